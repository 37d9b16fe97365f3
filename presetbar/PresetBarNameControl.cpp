/*
 * Draws the preset name field and routes its clicks. A left click toggles the value (below 0.5
 * means the browser is closed) and notifies. A right click or a click on the E box starts or ends
 * a rename by adding or removing a PresetBarRenameEdit in the owner container. The control and its
 * edit hold pointers to each other, and each side clears the other's pointer when it is destroyed.
 * takeEditedName reads the typed text back, preferring the edit's engine peer when one exists.
 */
#include "presetbar/PresetBarNameControl.h"

#include "gui/engine/ZYQEngineTextEdit.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarText.h"

#include <cstdio>
#include <cstring>
#include <string>

// The rename edit lives as long as whoever holds it (the name control, or its peer once it has
// one); it tells the name control when it goes, so that neither frees it twice.
class PresetBarRenameEdit : public ZYQTextEdit {
public:
    PresetBarRenameEdit(const ZYQRect& rect, int32_t tag, PresetBarNameControl* nameControl)
        : ZYQTextEdit(rect, tag, nullptr, kZYQAlignCenter), nameControl(nameControl) {}
    // Clearing the control's pointer keeps the control's destructor from deleting this edit a
    // second time.
    ~PresetBarRenameEdit() override {
        if (nameControl)
            nameControl->renameEdit = nullptr;
    }

    PresetBarNameControl* nameControl;
};

namespace {

// The edit box's look: single-line field style.
constexpr int32_t kRenameEditStyle = 64;
constexpr double kNameFieldRadius = 3.;
// Narrower fields show neither the name nor the "E" box.
constexpr double kNameMinWidth = 50.;
constexpr ZYQColor kEBoxColor = makeZYQColor(0, 0, 0, 50);
constexpr ZYQColor kEBoxHoverColor = makeZYQColor(0, 0, 0, 90);
constexpr ZYQColor kTriangleHoverColor = makeZYQColor(255, 255, 255, 255);

}  // namespace

PresetBarNameControl::PresetBarNameControl(const ZYQRect& rect, int32_t tag) : PresetBarBasicControl(rect, tag) {
    copyTextTruncated(displayName, sizeof displayName, "Default");
    // The edit is created once, covering the whole field, and stays out of every container until a
    // rename starts.
    renameEdit = new PresetBarRenameEdit(rect, tag, this);
    renameEdit->setStyle(kRenameEditStyle);
    renameEdit->setText("preset name");
    renameEdit->setFont(gBarFontArial14);
    renameEdit->setFontColor(kNameTextColor);
    renameEdit->setBackColor(kNameFieldColor);
    // Computes the text rect, E box and triangles, and sizes the edit to the field.
    layout();
}

PresetBarNameControl::~PresetBarNameControl() {
    if (!renameEdit)
        return;
    // The back-link is cut first, so the edit's destructor, whether run below or later by its
    // container, does not write into this destroyed control.
    renameEdit->nameControl = nullptr;
    if (renameEdit->getOwner())
        return;  // its container releases it
    // Outside every container the edit, or its peer once it has one, is held by nobody else.
    if (ZYQEngineView* peer = renameEdit->getEngineView())
        delete peer;
    else
        delete renameEdit;
}

ZYQTextEdit* PresetBarNameControl::getRenameEdit() const { return renameEdit; }

void PresetBarNameControl::layout() {
    const double l = viewRect.left;
    const double t = viewRect.top;
    const double r = viewRect.right;
    const double b = viewRect.bottom;
    // 15-point strips at both ends: the left one holds the E box, the right one the triangle.
    textRect = {l + 15., t, r - 15., b};
    eBox = {l, t, l + 15., b};
    // Each outline has four points, the first repeated to close it. With r = 200 and t = 0, the
    // down triangle's tip lands at (191, 14).
    const ZYQPoint down[kNameTrianglePoints] = {{r - 14., t + 8.}, {r - 5., t + 8.}, {r - 9., t + 14.}, {r - 14., t + 8.}};
    const ZYQPoint up[kNameTrianglePoints] = {{r - 14., t + 12.}, {r - 5., t + 12.}, {r - 9., t + 6.}, {r - 14., t + 12.}};
    // Copied into the member arrays on every layout, so the triangles follow resizes.
    std::memcpy(downTriangle, down, sizeof down);
    std::memcpy(upTriangle, up, sizeof up);
    if (renameEdit)
        renameEdit->setViewSize(viewRect);
}

void PresetBarNameControl::setDisplayName(const char* newPrefix, const char* name) {
    // A null prefix keeps the old one; a null name leaves both the shown name and the edit's text
    // unchanged.
    if (newPrefix)
        copyTextTruncated(prefix, sizeof prefix, newPrefix);
    if (!name)
        return;
    copyTextTruncated(displayName, sizeof displayName, name);
    if (renameEdit)
        renameEdit->setText(displayName);
}

bool PresetBarNameControl::inEBox(const ZYQPoint& where) const {
    // Edges count as inside the box. Fields 50 points wide or narrower never report a hit,
    // matching draw, which hides the box at those widths.
    return containsClosed(eBox, where) && viewRect.getWidth() > kNameMinWidth;
}

// The name, shortened in the middle to the text rect by the font's widths, and clipped to the
// rect, so that no glyph reaches the "E" box or the triangle.
void PresetBarNameControl::drawName(ZYQDrawContext* context) {
    // The buffer has room for a full name plus " *"; snprintf truncates anything longer.
    char name[kZYQControlTextSize + 2];
    std::snprintf(name, sizeof name, "%s%s", displayName, modified ? " *" : "");
    context->setFont(gBarFontArial14);
    const std::string shown =
        elideMiddleToFit(name, textRect.getWidth(), [context](const char* text) { return context->getStringWidth(text); });
    context->setFontColor(modified ? kNameModifiedTextColor : kNameTextColor);
    ZYQRect saved;
    context->getClipRect(saved);
    // Clipping to the intersection keeps any outer clip in force; the saved clip is restored
    // afterwards.
    context->setClipRect(intersection(saved, textRect));
    context->drawString(shown.c_str(), textRect, kZYQAlignCenter);
    context->setClipRect(saved);
}

void PresetBarNameControl::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    context->setFillColor(kNameFieldColor);
    context->setFrameColor(kNameFieldColor);
    makeRoundedRectPolygon(viewRect, kZYQDrawFilledAndStroked, context, kNameFieldRadius);
    // A closed browser shows the E box and the down triangle; an open one shows neither the box
    // nor that triangle, only the up triangle.
    const bool browserClosed = value < 0.5;
    if (viewRect.getWidth() > kNameMinWidth) {
        drawName(context);
        if (browserClosed) {
            // An 11 x 13 box inside the left strip.
            const ZYQRect box{viewRect.left + 3., viewRect.top + 4., viewRect.left + 14., viewRect.top + 17.};
            context->setFillColor(eHover ? kEBoxHoverColor : kEBoxColor);
            context->drawRect(box, kZYQDrawFilled);
            context->setFont(gBarFontArial10);
            context->setFontColor(kNameFieldColor);
            context->drawString("E", {box.left, box.top, box.right, box.bottom - 1.}, kZYQAlignCenter);
        }
    }
    context->setLineWidth(1.);
    context->setFrameColor(kNameTextColor);
    context->setFillColor(kNameTextColor);
    const ZYQPoint* triangle = browserClosed ? downTriangle : upTriangle;
    context->drawPolygon(triangle, kNameTrianglePoints, kZYQDrawFilledAndStroked);
    // The hover mark paints the triangle over in white.
    if (hover) {
        context->setFillColor(kTriangleHoverColor);
        context->drawPolygon(triangle, kNameTrianglePoints, kZYQDrawFilled);
    }
}

// The edit counts as shown exactly while some container owns it.
bool PresetBarNameControl::renameEditShown() const { return renameEdit && renameEdit->getOwner(); }

void PresetBarNameControl::startRename() {
    // The flag is set even without an owner, so takeEditedName still reports that a rename was
    // asked for.
    renaming = 1;
    if (!renameEdit || !owner)
        return;
    // The edit is added only when it is not already in a container.
    if (!renameEditShown())
        owner->addView(renameEdit);
    // Focus is taken only when the edit has an engine text-edit peer.
    if (auto* peer = dynamic_cast<ZYQEngineTextEdit*>(renameEdit->getEngineView()))
        peer->takeFocus();
}

void PresetBarNameControl::endRename() {
    renaming = 0;
    if (owner && renameEditShown())
        owner->removeView(renameEdit);
}

int32_t PresetBarNameControl::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    // The hover mark is recomputed from the click point, so a click inside the E box counts even
    // without a prior move.
    eHover = inEBox(where) ? 1 : 0;
    if ((buttons & kZYQRightButton) || eHover) {
        // While the browser is open, the rename gesture closes any rename instead of starting one.
        if (value >= 0.5)
            endRename();
        else
            startRename();
        // Cleared so the E box does not stay highlighted after the click.
        eHover = 0;
    } else if (buttons & kZYQLeftButton) {
        toggleValue();
        pressAndNotify();
        // The pressed mark clears at once, and the return value stops moved and up events.
        pressed = 0;
        redrawPeer();
    }
    return kZYQMouseHandledNoMoreEvents;
}

// As every bar control, with the "E" box's hover mark kept in step.
int32_t PresetBarNameControl::onMouseMoved(const ZYQPoint& where, const int32_t& buttons) {
    eHover = inEBox(where) ? 1 : 0;
    return PresetBarBasicControl::onMouseMoved(where, buttons);
}

int32_t PresetBarNameControl::onMouseUp(const ZYQPoint& where, const int32_t& buttons) {
    eHover = 0;
    return PresetBarBasicControl::onMouseUp(where, buttons);
}

int32_t PresetBarNameControl::onMouseEntered(const ZYQPoint& where, const int32_t& buttons) {
    eHover = inEBox(where) ? 1 : 0;
    return PresetBarBasicControl::onMouseEntered(where, buttons);
}

int32_t PresetBarNameControl::onMouseExited(const ZYQPoint& where, const int32_t& buttons) {
    eHover = 0;
    return PresetBarBasicControl::onMouseExited(where, buttons);
}

bool PresetBarNameControl::takeEditedName(const char** name) {
    // The flag is read, then cleared in every case.
    const bool wasRenaming = renaming != 0;
    renaming = 0;
    if (name)
        *name = nullptr;
    if (!renameEdit)
        return wasRenaming;
    auto* peer = dynamic_cast<ZYQEngineTextEdit*>(renameEdit->getEngineView());
    // The peer's text is preferred when one exists, and the text is copied into editedName, so the
    // returned pointer stays valid until the next call.
    copyTextTruncated(editedName, sizeof editedName, peer ? peer->getText() : renameEdit->getText());
    const size_t length = std::strlen(editedName);
    // An empty text yields null.
    if (name && length >= 1 && length < kZYQControlTextSize)
        *name = editedName;
    // Removing the shown edit ends the rename on screen.
    if (owner && renameEditShown())
        owner->removeView(renameEdit);
    return wasRenaming;
}
