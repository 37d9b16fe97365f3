// Preset bar: the texts of the configuration overlay, the news panel and the configuration
// button's tooltips.
#pragma once

// The rows of "Global settings".
inline constexpr const char* kManualCaption = "Manual:";
// The caption, button label and tooltip of one row share a name prefix, and the rows below follow
// the same pattern.
inline constexpr const char* kManualButton = "Open";
inline constexpr const char* kManualTooltip = "Opens the operation manual.";
inline constexpr const char* kHintsCaption = "Hints:";
// Two labels for the hints row's button, one for each state of the hints.
inline constexpr const char* kHintsHide = "Hide";
inline constexpr const char* kHintsShow = "Show";
inline constexpr const char* kHintsTooltip = "Shows or hides these hint boxes.";
inline constexpr const char* kVersionCaption = "Plugin's version:";
inline constexpr const char* kVersionTooltip = "The installed version with shell and build numbers.";
inline constexpr const char* kAutomaticCheckCaption = "Automatic check:";
// Two labels for the automatic check row, one for each setting.
inline constexpr const char* kAutomaticCheckOff = "Off";
inline constexpr const char* kAutomaticCheckOn = "On";
// The embedded newline splits this tooltip into two lines, as in the two configuration button
// tooltips further down.
inline constexpr const char* kAutomaticCheckTooltip =
    "Enables or disables automatic update checking\nfor all ZYQ plug-ins on this computer.";
inline constexpr const char* kCheckCaption = "Check for update:";
inline constexpr const char* kCheckNow = "Check now";
// Labels for a check in progress and for its three outcomes, beside the action label above.
inline constexpr const char* kChecking = "Checking...";
inline constexpr const char* kUpdateFound = "Update found";
inline constexpr const char* kUpToDate = "Up to date";
inline constexpr const char* kCheckFailed = "Check failed";
inline constexpr const char* kCheckTooltip = "Checks for updates now, regardless of the automatic setting.";

// The version row: the version, the GUI shell's version, the build stamp (YYMMDDHHMM), the
// plug-in format and the architecture.
inline constexpr const char* kShellVersion = "8.17.1";
inline constexpr const char* kBuildStamp = "2610281330";
inline constexpr const char* kPluginFormat = "au";
inline constexpr const char* kArchitecture = "i64";

// The configuration button's tooltips.
inline constexpr const char* kConfigTooltipNewVersion =
    "Click to open configuration menu.\nNew version available.";
inline constexpr const char* kConfigTooltipInformation =
    "Click to open configuration menu.\nInformation available.";

// The news panel.
inline constexpr const char* kNewVersionHeadline = "New version %d.%d.%d available";
inline constexpr const char* kInstalledVersionHeadline = "Installed version: %d.%d.%d";
inline constexpr const char* kLastReleaseAhead = "Version %d.%d.%d will be the last supported release of this product.";
inline constexpr const char* kSupportEnded =
    "Support for this product has ended. Version %d.%d.%d is the last supported release.";
// These two texts and the two after them hold no conversions and need no arguments.
inline constexpr const char* kSeriousIssue = "This version contains a serious issue. Updating is strongly recommended.";
inline constexpr const char* kOsCompatibility = "This update addresses operating system compatibility.";
inline constexpr const char* kSystemTooOld =
    "It is not supported on your system. It may still run, but stability is not guaranteed.";
inline constexpr const char* kNewsFooter =
    "This function transmits no data identifying you, your license or your computer.";
// Each of the four link buttons has a caption and a hint naming what its click opens.
inline constexpr const char* kDownloadCaption = "Download";
inline constexpr const char* kDownloadHint = "Downloads the new version installer.";
inline constexpr const char* kSiteCaption = "Site";
inline constexpr const char* kSiteHint = "Opens the product page in your browser.";
inline constexpr const char* kHistoryCaption = "History";
inline constexpr const char* kHistoryHint = "Opens the version history in your browser.";
inline constexpr const char* kCheckItOutCaption = "Check it out";
inline constexpr const char* kCheckItOutHint = "Opens the related page in your browser.";
// Paths on the maker's site.
inline constexpr const char* kProductPagePath = "/products/zyq-lumenta";
// Paths only, each with a leading slash, so a site address has to go in front. The spaces in the
// history path are already percent-encoded, as URLs require.
inline constexpr const char* kVersionHistoryPath =
    "/UserArea/media/changelogs/ZYQ%20Lumenta%20Version%20History.txt";
