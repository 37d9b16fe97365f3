// Update check: the allow-lists every host and link taken from the manifest must pass before
// the GUI may offer it.
#pragma once

#include "update/UpdateSettings.h"

// ASCII case-insensitive test of whether `text` ends with `suffix`.
bool endsWithIgnoreCase(const char* text, const char* suffix);

// A plain host name (letters, digits, '-' and '.'; no empty label at either end) that is one of
// `allowed` or a subdomain of one.
bool isAllowedDownloadHost(const char* host, const ZYQHostList& allowed = defaultUpdateSettings().downloadHosts);

// An "https://" link of at most 256 characters, made of URL characters only, whose host is a
// plain host name (letters, digits, '-' and '.') under one of `allowed`.
bool isAllowedLinkUrl(const char* url, const ZYQHostList& allowed = defaultUpdateSettings().linkDomains);
