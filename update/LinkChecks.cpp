#include "update/LinkChecks.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr size_t kMaxHostLength = 253;
constexpr size_t kMaxLinkLength = 256;
constexpr char kHttpsPrefix[] = "https://";
constexpr size_t kHttpsPrefixLength = sizeof kHttpsPrefix - 1;

bool isAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isHostCharacter(char c) {
    return isAsciiAlnum(c) || c == '-' || c == '.';
}

bool isLinkCharacter(char c) {
    // strchr would find the string's own terminator for '\0' and return non-null, so the null byte
    // has to be excluded first.
    return isAsciiAlnum(c) || (c != '\0' && std::strchr("!#%&()+,-./:=?@_~", c) != nullptr);
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is given unsigned char values because passing a negative char to it is
        // undefined.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Letters, digits, '-' and '.' only; no '-' or '.' at either end and no empty label.
bool isPlainHostName(const std::string& host) {
    if (host.empty() || host.size() > kMaxHostLength) {
        return false;
    }
    for (char c : host) {
        if (!isHostCharacter(c)) {
            return false;
        }
    }
    const char first = host.front();
    const char last = host.back();
    if (first == '-' || first == '.' || last == '-' || last == '.') {
        return false;
    }
    // With both ends already checked, refusing ".." is what rules out an empty label in the
    // middle.
    return host.find("..") == std::string::npos;
}

// The host is an entry or a subdomain of one; entries are tried in list order.
bool isUnderListedDomain(const std::string& host, const ZYQHostList& allowed) {
    for (const std::string& entry : allowed) {
        if (entry.empty()) {
            continue;
        }
        // The "." prefix forces a label boundary: with entry "example.com", "dl.example.com"
        // matches but "badexample.com" does not.
        if (equalsIgnoreCase(host, entry) || endsWithIgnoreCase(host.c_str(), ("." + entry).c_str())) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool endsWithIgnoreCase(const char* text, const char* suffix) {
    if (text == nullptr || suffix == nullptr) {
        return false;
    }
    const size_t textLength = std::strlen(text);
    const size_t suffixLength = std::strlen(suffix);
    // A suffix longer than the text can never match; an empty suffix compares two empty strings
    // and yields true.
    if (suffixLength > textLength) {
        return false;
    }
    // Only the last suffixLength bytes of the text are compared.
    return equalsIgnoreCase(std::string(text + textLength - suffixLength), std::string(suffix));
}

bool isAllowedDownloadHost(const char* host, const ZYQHostList& allowed) {
    if (host == nullptr) {
        return false;
    }
    const std::string name(host);
    return isPlainHostName(name) && isUnderListedDomain(name, allowed);
}

bool isAllowedLinkUrl(const char* url, const ZYQHostList& allowed) {
    if (url == nullptr) {
        return false;
    }
    const std::string link(url);
    if (link.size() > kMaxLinkLength || link.size() <= kHttpsPrefixLength ||
        link.compare(0, kHttpsPrefixLength, kHttpsPrefix) != 0) {
        return false;
    }
    for (size_t i = kHttpsPrefixLength; i < link.size(); ++i) {
        if (!isLinkCharacter(link[i])) {
            return false;
        }
    }
    const size_t hostEnd = link.find_first_of("/?#", kHttpsPrefixLength);
    const std::string host = link.substr(kHttpsPrefixLength, hostEnd == std::string::npos ? std::string::npos
                                                                                         : hostEnd - kHttpsPrefixLength);
    // A plain host name has no ':' (port) and no '@' (user name) by construction.
    return isPlainHostName(host) && isUnderListedDomain(host, allowed);
}
