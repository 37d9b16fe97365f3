/*
 * Supplies the shipped update settings, built once on first use into a function-local static, and
 * the manifest URL formed by appending a fixed path to a settings object's base URL.
 */
#include "update/UpdateSettings.h"

namespace {

constexpr char kManifestPath[] = "/updates/zyq_updates.json";

ZYQUpdateSettings makeShippedSettings() {
    ZYQUpdateSettings settings;
    settings.manifestBaseUrl = "https://updates.zyqsonics.example";
    settings.downloadHosts = {"zyqsonics.example", "downloads.zyqsonics.example"};
    settings.linkDomains = {
        "zyqsonics.example",        "downloads.zyqsonics.example", "video.zyqsonics.example",
        "clips.zyqsonics.example",  "social.zyqsonics.example",    "photos.zyqsonics.example",
        "posts.zyqsonics.example",  "chat.zyqsonics.example",      "forum.zyqsonics.example",
        "board.zyqsonics.example",  "wiki.zyqsonics.example",      "stream.zyqsonics.example",
    };
    return settings;
}

}  // namespace

const ZYQUpdateSettings& defaultUpdateSettings() {
    // Initialised once, even when the first calls run at the same time; every caller gets the same
    // object.
    static const ZYQUpdateSettings settings = makeShippedSettings();
    return settings;
}

std::string updateManifestUrl(const ZYQUpdateSettings& settings) {
    // The path starts with '/', so the base URL must not end in a slash.
    return settings.manifestBaseUrl + kManifestPath;
}
