/*
 * Builds the configuration overlay's controls into a view container handed over by the preset bar,
 * keeps them laid out and reacts to their events. build creates the group switch, exit button and
 * five rows and keeps raw pointers to them; layout recomputes every rectangle from the overlay
 * size and moves whichever controls exist, so it can run before or after build. Group changes
 * leave through the engine as rear-panel messages and return through takeRearPanelEcho, where
 * groupSwitchFlag tells whether the switch sent them. "Check now" goes idle, running, finished:
 * startUpdateCheck records the stored timestamp, and finishUpdateCheck waits for the process-wide
 * busy flag to clear and then compares the timestamp with it.
 */
#include "presetbar/PresetBarConfigMenu.h"

#include "controller/BaseParametersController.h"
#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductInfo.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presets/Preferences.h"
#include "presetbar/ConfigMenuTexts.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/ZYQConfigMenu2waySwitch.h"
#include "presetbar/ZYQConfigMenuExitButton.h"
#include "presetbar/ZYQConfigMenuGroupSwitch.h"
#include "presetbar/ZYQConfigMenuKickButton.h"
#include "presetbar/ZYQConfigPluginInfoText.h"
#include "presetbar/ZYQPresetBar.h"
#include "update/UpdateChecker.h"
#include "update/UpdatePreferences.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr double kTabStripHeight = 29.;
// Rows start two points below the tab strip, plus the spacing.
constexpr double kRowsTop = 31.;
constexpr double kRowWidth = 400.;
constexpr double kRowHeight = 28.;
constexpr double kMinimumRowHeight = 22.;
constexpr double kMaximumSpacing = 20.;
constexpr double kMinimumSpacing = 4.;
constexpr int32_t kSegmentsWithoutNews = 2;
constexpr int32_t kSegmentsWithNews = 3;

// "1.9.0 (sh.8.17.1) build:2610281330au.i64 "
void formatVersionText(char (&text)[kConfigRowTextSize]) {
    // snprintf truncates to kConfigRowTextSize and always terminates, so a long build stamp
    // shortens the row text instead of overflowing.
    std::snprintf(text, sizeof text, "%s (sh.%s) build:%s%s.%s ", ZYQsonics::kProductVersion, kShellVersion,
                  kBuildStamp, kPluginFormat, kArchitecture);
}

template <typename Control>
Control* addRow(ZYQViewContainer* container, Control* control, const char* tooltip) {
    control->setTooltip(tooltip);
    container->addView(control);
    return control;
}

}  // namespace

PresetBarConfigMenu::PresetBarConfigMenu(ZYQPresetBar* bar, double rowSpacing, ZYQConfigMenuGroup group)
    : rowSpacing(rowSpacing), bar(bar), group(group) {}

// The controls belong to the container.
PresetBarConfigMenu::~PresetBarConfigMenu() = default;

ZYQBaseParametersController* PresetBarConfigMenu::parametersController() const {
    ZYQMasterGraphicalEngine* engine = bar ? bar->engine() : nullptr;
    return engine ? engine->getParametersController() : nullptr;
}

double PresetBarConfigMenu::automaticCheckValue() { return isAutomaticUpdateCheckOff() ? 0. : 1.; }

void PresetBarConfigMenu::layout(const ZYQRect& r) {
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    overlayRect = r;
    tabStripRect = {r.left, r.top, r.right, r.top + kTabStripHeight};
    newsRect = {r.left, r.top + kTabStripHeight, r.right, r.bottom};
    // min and max keep left no greater than right even for a negative width; a width of 500 gives
    // {0, 1, 500, 29}.
    groupSwitchRect = {std::min(width, 0.), 1., std::max(width, 0.), kTabStripHeight};

    // Spacing comes from what the five rows leave free. Height 300: rowsSpace 270, spare floor(130
    // / 6) = 21, so the spacing is capped at 20. Height 200: spare floor(30 / 6) = 5 is used as
    // is. Height 150: spare floor(-20 / 6) = -4, so the spacing is 4 and the rows shrink to
    // max(min(floor(96 / 5), 28), 22) = 22.
    const double rowsSpace = height - 30.;
    const double spare = std::floor((rowsSpace - 140.) / 6.);
    double rowHeight = kRowHeight;
    if (spare >= kMaximumSpacing) {
        rowSpacing = kMaximumSpacing;
    } else if (spare >= kMinimumSpacing) {
        rowSpacing = spare;
    } else {
        rowSpacing = kMinimumSpacing;
        rowHeight = std::max(std::min(std::floor((rowsSpace - 24.) / 5.), kRowHeight), kMinimumRowHeight);
    }
    // Row rectangles depend only on the width and height of r, not on r.left or r.top; they are
    // centred on half the width and stacked downwards from kRowsTop plus one spacing.
    const double left = width * 0.5 - kRowWidth / 2.;
    double top = kRowsTop + rowSpacing;
    for (ZYQRect& row : rowRects) {
        row = {left, top, left + kRowWidth, top + rowHeight};
        top += rowHeight + rowSpacing;
    }
    exitRect = {r.left, kRowsTop, r.right, r.bottom};

    if (groupSwitch) {
        groupSwitch->setViewSize(groupSwitchRect);
        groupSwitch->setDirty(true);
    }
    if (exitButton) {
        exitButton->setViewSize(exitRect);
        exitButton->setDirty(true);
    }
    moveRow(manualRow, kConfigRowManual);
    moveRow(hintsRow, kConfigRowHints);
    moveRow(versionRow, kConfigRowVersion);
    moveRow(checkRow, kConfigRowCheck);
    // The automatic-check switch is re-read from the stored preference on every layout, so it
    // shows a change made elsewhere.
    if (automaticCheckRow)
        automaticCheckRow->setValue(automaticCheckValue());
    moveRow(automaticCheckRow, kConfigRowAutomaticCheck);
}

void PresetBarConfigMenu::moveRow(ZYQBaseControl* row, int32_t index) {
    if (!row)
        return;
    row->setViewSize(rowRects[index]);
    row->setDirty(true);
}

void PresetBarConfigMenu::build(ZYQViewContainer* target) {
    if (!target)
        return;
    // The constructors take the rectangles as they stand now, so layout should have run first;
    // otherwise layout moves the controls later.
    groupSwitch = new ZYQConfigMenuGroupSwitch(groupSwitchRect, kTagConfigGroup);
    groupSwitch->setSegmentCount(kSegmentsWithoutNews);
    groupSwitch->layoutSegments();
    target->addView(groupSwitch);
    exitButton = new ZYQConfigMenuExitButton(exitRect, kTagConfigMenu);
    target->addView(exitButton);
    manualRow = addRow(target,
                       new ZYQConfigMenuKickButton(rowRects[kConfigRowManual], kTagManualOpen, kManualCaption,
                                                   kManualButton),
                       kManualTooltip);
    hintsRow = addRow(target,
                      new ZYQConfigMenu2waySwitch(rowRects[kConfigRowHints], kTagHintsSwitch, kHintsCaption,
                                                  kHintsHide, kHintsShow),
                      kHintsTooltip);
    char version[kConfigRowTextSize];
    formatVersionText(version);
    versionRow = addRow(target,
                        new ZYQConfigPluginInfoText(rowRects[kConfigRowVersion], kTagConfigMenu, kVersionCaption,
                                                    version),
                        kVersionTooltip);
    // Built apart from the other rows so its value can be set from the preference before it is
    // added and shown.
    automaticCheckRow = new ZYQConfigMenu2waySwitch(rowRects[kConfigRowAutomaticCheck], kTagAutomaticCheck,
                                                    kAutomaticCheckCaption, kAutomaticCheckOff, kAutomaticCheckOn);
    automaticCheckRow->setValue(automaticCheckValue());
    addRow(target, automaticCheckRow, kAutomaticCheckTooltip);
    checkRow = addRow(target,
                      new ZYQConfigMenuKickButton(rowRects[kConfigRowCheck], kTagCheckNow, kCheckCaption, kCheckNow),
                      kCheckTooltip);
    // Stored last: the group case of onControlEvent needs a container, so group clicks are ignored
    // until build has finished.
    container = target;
}

void PresetBarConfigMenu::onControlEvent(int32_t tag, double value) {
    switch (tag) {
    case kTagHintsSwitch:
        if (bar) {
            // Adding 0.5 before truncating rounds the switch value, so 0.4 gives 0 and 0.6 gives
            // 1. The process-wide flag changes only while the bar has a preset manager.
            const int32_t shown = static_cast<int32_t>(value + 0.5);
            if (bar->presetManager())
                gHintsShown = shown;
            if (bar->getEditor())
                bar->getEditor()->setHintsShown(shown != 0 ? 1 : 0);
        }
        break;
    case kTagConfigGroup:
        // Set before selectGroup sends its message so that takeRearPanelEcho can tell the echo
        // came from the switch; it is set even when no group is selected.
        groupSwitchFlag = 1;
        if (groupSwitch && container && bar)
            selectGroup(static_cast<ZYQConfigMenuGroup>(groupSwitch->getValue() + 0.5));
        break;
    case kTagAutomaticCheck:
        setAutomaticUpdateCheckOff(value < 0.5);
        // A controller is only found through the bar and its engine, so bar->engine() is not null
        // here.
        if (ZYQBaseParametersController* parameters = parametersController())
            if (parameters->refreshUpdateStatus(false))
                bar->engine()->invalidate();
        refreshState();
        break;
    case kTagCheckNow:
        startUpdateCheck();
        break;
    default:
        break;
    }
}

void PresetBarConfigMenu::selectGroup(ZYQConfigMenuGroup selected) {
    // Only the news group is stored here; the other two are stored when their rear-panel message
    // echoes back through takeRearPanelEcho.
    ZYQMasterGraphicalEngine* engine = bar->engine();
    if (!engine)
        return;
    if (selected == kConfigGroupProductNews) {
        engine->editParameter(kGuiMessageRearPanelClose, 1.);
        group = kConfigGroupProductNews;
        showGroupOnSwitch(kConfigGroupProductNews);
        bar->showNewsPanel(true);
        return;
    }
    bar->showNewsPanel(false);
    engine->editParameter(selected == kConfigGroupPluginInformation ? kGuiMessageRearPanelOpen
                                                                    : kGuiMessageRearPanelClose,
                          1.);
}

void PresetBarConfigMenu::showGroupOnSwitch(ZYQConfigMenuGroup shown) {
    if (groupSwitch) {
        groupSwitch->setValue(shown);
        groupSwitch->setDirty(true);
    }
    if (container)
        container->setViewSize(shown == kConfigGroupGlobalSettings ? overlayRect : tabStripRect);
}

bool PresetBarConfigMenu::takeRearPanelEcho(int32_t messageId) {
    // Every message other than "open" counts as "Global settings".
    group = messageId == kGuiMessageRearPanelOpen ? kConfigGroupPluginInformation : kConfigGroupGlobalSettings;
    if (bar)
        bar->showNewsPanel(false);
    showGroupOnSwitch(group);
    const bool sentBySwitch = groupSwitchFlag != 0;
    groupSwitchFlag = 0;
    return sentBySwitch;
}

void PresetBarConfigMenu::noteCheckStamp() {
    // Reset first, so a missing key does not leave a stale stamp to compare against.
    checkStamp = 0.;
    checkStampFound = getPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, &checkStamp);
}

bool PresetBarConfigMenu::checkStampChanged() const {
    double stamp = 0.;
    const bool found = getPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, &stamp);
    // A change is counted when the key appears, disappears or takes a new value. A key missing
    // both times counts as unchanged, so the check is reported as failed.
    return found != checkStampFound || stamp != checkStamp;
}

void PresetBarConfigMenu::startUpdateCheck() {
    // A busy check returns before the state or label changes, so a second click during a check
    // does nothing.
    if (gUpdateCheckBusy.load())
        return;
    checkState = kCheckRunning;
    if (checkRow) {
        checkRow->setButtonText(kChecking);
        checkRow->setDirty(true);
    }
    noteCheckStamp();
    ZYQBaseParametersController* parameters = parametersController();
    if (!parameters)
        return;
    // The checker is created once, on first use, and reused afterwards.
    if (!parameters->updateChecker)
        parameters->updateChecker = new ZYQUpdateChecker();
    parameters->updateChecker->startCheck(true);
}

void PresetBarConfigMenu::finishUpdateCheck() {
    // Acts once per run: the state leaves kCheckRunning here, so later idle calls return at once.
    if (checkState != kCheckRunning || gUpdateCheckBusy.load())
        return;
    checkState = kCheckFinished;
    bool found = false;
    if (ZYQBaseParametersController* parameters = parametersController()) {
        parameters->refreshUpdateStatus(true);
        found = parameters->updateStatus.notify;
        bar->engine()->invalidate();
    }
    // A check that read no manifest leaves "updts" as it was: it failed or never ran.
    const bool failed = !checkStampChanged();
    if (checkRow) {
        // Failure outranks the result: the label reads "update found" only when the stamp changed
        // and notify is set, else "up to date".
        checkRow->setButtonText(failed ? kCheckFailed : found ? kUpdateFound : kUpToDate);
        checkRow->setDirty(true);
    }
    refreshState();
    if (found && !failed)
        showNewsGroup();
}

void PresetBarConfigMenu::refreshState() {
    if (!groupSwitch)
        return;
    bool news = false;
    if (ZYQBaseParametersController* parameters = parametersController()) {
        // The update status is evaluated lazily, at most once while updateStatusEvaluated stays
        // set.
        if (!parameters->updateStatusEvaluated)
            parameters->refreshUpdateStatus(false);
        news = parameters->updateStatus.notify;
    }
    groupSwitch->setSegmentCount(news ? kSegmentsWithNews : kSegmentsWithoutNews);
    groupSwitch->layoutSegments();
    groupSwitch->setDirty(true);
    if (automaticCheckRow)
        automaticCheckRow->setValue(automaticCheckValue());
    moveRow(automaticCheckRow, kConfigRowAutomaticCheck);
    moveRow(checkRow, kConfigRowCheck);
}

void PresetBarConfigMenu::showNewsGroup() {
    if (!hasNewsGroup())
        return;
    groupSwitch->setValue(kConfigGroupProductNews);
    groupSwitch->setDirty(true);
    // Goes through onControlEvent so the news group is selected exactly as by a click on the
    // switch, group-switch flag included.
    onControlEvent(kTagConfigGroup, kConfigGroupProductNews);
}

void PresetBarConfigMenu::onOverlayOpened() {
    checkState = kCheckIdle;
    if (checkRow) {
        checkRow->setButtonText(kCheckNow);
        checkRow->setDirty(true);
    }
    refreshState();
    if (bar && bar->presetManager())
        setHintsSwitch(gHintsShown != 0 ? 1. : 0.);
}

void PresetBarConfigMenu::setHintsSwitch(double value) {
    if (!hintsRow)
        return;
    hintsRow->setValue(value);
    hintsRow->setDirty(true);
}

bool PresetBarConfigMenu::hasNewsGroup() const {
    // A switch with three segments has the news tab, since refreshState sets three only when
    // notify is set.
    return groupSwitch && groupSwitch->getSegmentCount() > kSegmentsWithoutNews;
}
