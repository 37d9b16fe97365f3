// Update check: where the manifest is fetched from and which hosts and links taken from it may
// be offered. The shipped values name hosts of the maker; tests and deployments pass their own.
#pragma once

#include <string>
#include <vector>

using ZYQHostList = std::vector<std::string>;

struct ZYQUpdateSettings {
    // Scheme, host and optional port, without a trailing slash ("https://127.0.0.1:4443").
    std::string manifestBaseUrl;
    // PEM file of the certificate authorities to trust; empty means the system's store.
    std::string caFile;
    // Hosts that installers may be downloaded from (a host or any of its subdomains).
    ZYQHostList downloadHosts;
    // Domains that links in the manifest may point to, tried in this order.
    ZYQHostList linkDomains;
};

const ZYQUpdateSettings& defaultUpdateSettings();

// The manifest's full URL under the settings' base URL.
std::string updateManifestUrl(const ZYQUpdateSettings& settings);
