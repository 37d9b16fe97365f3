// Update check: the running product as the update check sees it, and the request's constants.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr char kUpdateProductName[] = "ZYQ Lumenta";
constexpr int32_t kRunningMajor = 1;
constexpr int32_t kRunningMinor = 9;
constexpr int32_t kRunningRevision = 0;
// The release's build date in the compiler's date form; every evaluation uses this one text.
constexpr char kRunningBuildDate[] = "Oct 28 2026";
constexpr char kDownloadPathTemplate[] = "ZYQ_Lumenta/OSX/ZYQ_Lumenta_{VER}_macOS.dmg";

constexpr char kUpdateUserAgent[] = "ZYQsoUpdateCheck/1";
constexpr size_t kUpdateBodyLimit = 2097152;
constexpr int32_t kUpdateTimeoutSeconds = 10;
