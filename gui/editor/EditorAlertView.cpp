/*
 * Shows an alert inside the editor's frame as a modal view: a dimming layer that covers the frame,
 * holding a centred panel with a wrapping message label and one button. show() makes the view and
 * opens the modal session, or releases the view when the frame refuses. Attaching registers a
 * keyboard hook and removing unregisters it. close() ends the session only after the current
 * event, and the closing flag makes repeated button presses or keys do nothing more.
 */
#include "gui/editor/EditorAlertView.h"

#include "vstgui/CMultiLineTextLabel.h"
#include "vstgui/PromptButton.h"
#include "vstgui/UTF8Text.h"
#include "vstgui/VstKeyCode.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace ZYQsonics {

namespace {

constexpr int32_t kCloseTag = 1;
constexpr CCoord kPanelWidth = 420.;
constexpr CCoord kMargin = 12.;
constexpr CCoord kButtonWidth = 80.;
constexpr CCoord kButtonHeight = 22.;
const CColor kShadeColor(0, 0, 0, 120);
const CColor kPanelColor(44, 46, 52, 255);
const CColor kTextColor(225, 225, 228, 255);

// Return, Enter and Escape close the alert; other keys are swallowed without closing it.
bool closesAlert(const VstKeyCode& code) {
    return code.virt == VKEY_RETURN || code.virt == VKEY_ENTER || code.virt == VKEY_ESCAPE;
}

std::string alertText(const Alert& alert) {
    return alert.informativeText.empty() ? alert.message : alert.message + "\n\n" + alert.informativeText;
}

// The first lines that fit into the height as one text; when some are left out, the last line
// shown gives up its last characters (cut between characters) for "..".
std::string linesThatFit(const std::vector<std::string>& lines, CCoord lineHeight, CCoord height) {
    // Shows at least one line even when the height is smaller than one line. Example: height 100
    // with 16-point lines gives 6 lines, and the sixth is cut only if more than six exist.
    const size_t count = std::min(lines.size(), std::max<size_t>(1, static_cast<size_t>(height / lineHeight)));
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        std::string line = lines[i];
        if (i + 1 == count && count < lines.size())
            line = line.substr(0, utf8CharacterStart(line, line.size() > 4 ? line.size() - 4 : 0)) + "..";
        text += (i ? "\n" : "") + line;
    }
    return text;
}

// The frame's content in points.
CRect contentRect(const CFrame& frame) {
    // A zoom of zero or below is treated as 1, so the division always stays defined.
    const double zoom = frame.getZoom() > 0. ? frame.getZoom() : 1.;
    return CRect(0., 0., frame.getWidth() / zoom, frame.getHeight() / zoom);
}

}  // namespace

EditorAlertView::EditorAlertView(CFrame* frame, const Alert& alert) : CViewContainer(contentRect(*frame)) {
    setBackgroundColor(kShadeColor);
    const CCoord width = getWidth();
    const CCoord height = getHeight();
    // The message sits above the button: a message too tall for the frame gets a wider panel,
    // and one still too tall shows the lines that fit, the last of them ending in "..".
    const CCoord textHeightLimit = std::max(kButtonHeight, height - 3. * kMargin - kButtonHeight);
    CCoord panelWidth = std::min(kPanelWidth, width);
    message = new CMultiLineTextLabel(CRect(kMargin, kMargin, panelWidth - kMargin, kMargin + kButtonHeight));
    message->setLineLayout(CMultiLineTextLabel::LineLayout::wrap);
    // With auto height, setting the text grows the label to fit its wrapped lines, which the
    // height checks below rely on.
    message->setAutoHeight(true);
    message->setStyle(CParamDisplay::kNoFrame);
    message->setBackColor(kPanelColor);
    message->setFontColor(kTextColor);
    message->setHoriAlign(kLeftText);
    message->setText(alertText(alert).c_str());
    if (message->getHeight() > textHeightLimit && panelWidth < width) {
        panelWidth = width;
        // Resetting the size makes the label wrap again at the new width, after which its auto
        // height is measured again.
        message->setViewSize(CRect(kMargin, kMargin, panelWidth - kMargin, kMargin + kButtonHeight));
    }
    if (message->getHeight() > textHeightLimit)
        message->setText(linesThatFit(message->getLines(), message->getHeight() / message->getLines().size(),
                                      textHeightLimit).c_str());

    // Three margins (top, between text and button, bottom) plus the text and the button, capped at
    // the frame height.
    const CCoord panelHeight = std::min(3. * kMargin + message->getHeight() + kButtonHeight, height);
    // Floored so the panel sits on whole points.
    const CCoord left = std::floor((width - panelWidth) / 2.);
    const CCoord top = std::floor((height - panelHeight) / 2.);
    auto* panel = new CViewContainer(CRect(left, top, left + panelWidth, top + panelHeight));
    panel->setBackgroundColor(kPanelColor);
    panel->addView(message);
    const CCoord buttonTop = panelHeight - kMargin - kButtonHeight;
    const CRect button(panelWidth - kMargin - kButtonWidth, buttonTop, panelWidth - kMargin, buttonTop + kButtonHeight);
    // The view listens to its own button. An empty button text shows "OK".
    panel->addView(new PromptButton(button, alert.button.empty() ? "OK" : alert.button.c_str(), this, kCloseTag));
    addView(panel);
}

EditorAlertView::~EditorAlertView() {
    // Covers destruction while still attached, when removed() has not yet unregistered the hook.
    if (hookedFrame)
        hookedFrame->unregisterKeyboardHook(&keyHook);
}

bool EditorAlertView::show(CFrame* frame, const Alert& alert) {
    if (!frame)
        return false;
    auto* view = new EditorAlertView(frame, alert);
    const auto session = frame->beginModalViewSession(view);
    if (!session) {
        // The view is released on failure, so the caller must not use it after a false result.
        view->forget();
        return false;
    }
    view->session = *session;
    return true;
}

const std::vector<std::string>& EditorAlertView::getLines() const { return message->getLines(); }

void EditorAlertView::close() {
    CFrame* frame = getFrame();
    if (closing || !frame)
        return;
    closing = true;
    const ModalViewSessionID id = session;
    // The frame and ID are copied into the closure, so it does not rely on this view once the
    // session ends.
    frame->doAfterEventProcessing([frame, id] { frame->endModalViewSession(id); });
}

void EditorAlertView::valueChanged(CControl* control) {
    if (control && control->getTag() == kCloseTag)
        close();
}

bool EditorAlertView::attached(CView* parent) {
    const bool result = CViewContainer::attached(parent);
    // Registers only once, even if the view is attached again while still hooked.
    if (CFrame* frame = getFrame(); frame && !hookedFrame) {
        hookedFrame = frame;
        frame->registerKeyboardHook(&keyHook);
    }
    return result;
}

bool EditorAlertView::removed(CView* parent) {
    if (hookedFrame)
        hookedFrame->unregisterKeyboardHook(&keyHook);
    hookedFrame = nullptr;
    return CViewContainer::removed(parent);
}

bool EditorAlertView::isTopmost() const { return hookedFrame && hookedFrame->getModalView() == this; }

int32_t EditorAlertView::KeyHook::onKeyDown(const VstKeyCode& code, CFrame*) {
    // Returning -1 lets the key pass when another modal view is on top. Returning 1 swallows every
    // key while this alert is topmost.
    if (!view.isTopmost())
        return -1;
    if (closesAlert(code))
        view.close();
    return 1;
}

int32_t EditorAlertView::KeyHook::onKeyUp(const VstKeyCode&, CFrame*) { return view.isTopmost() ? 1 : -1; }

}  // namespace ZYQsonics
