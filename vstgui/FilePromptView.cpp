/*
 * Builds a save-style prompt panel and records the user's answer as a state that starts open and
 * becomes submitted or cancelled. The buttons report through valueChanged, and a keyboard hook
 * that attached registers with the frame reports Return and Escape. Once the prompt is decided,
 * further input is ignored until refuse reopens it. Whoever runs the prompt polls getState and
 * reads getPath.
 */
#include "vstgui/FilePromptView.h"

#include "vstgui/PromptButton.h"

#include <algorithm>

namespace VSTGUI {

namespace {
// Button tags, given to each PromptButton below and compared in valueChanged.
enum Tag : int32_t { kOK = 1, kCancel = 2 };

constexpr CCoord kMargin = 10.;
constexpr CCoord kLineHeight = 22.;
constexpr CCoord kButtonWidth = 80.;
constexpr CCoord kCaptionWidth = 56.;
constexpr CCoord kLineGap = 6.;
const CColor kCaptionColor(170, 174, 184, 255);
const CColor kPanelColor(44, 46, 52, 255);
const CColor kFieldColor(24, 25, 28, 255);
const CColor kBorderColor(110, 114, 124, 255);
const CColor kMessageColor(240, 150, 120, 255);

// The main Return key and the keypad Enter both submit.
bool isReturn(const VstKeyCode& code) { return code.virt == VKEY_RETURN || code.virt == VKEY_ENTER; }

}  // namespace

FilePromptView::FilePromptView(const CRect& size, const std::string& title, const std::string& folder,
                               const std::string& name)
    : CViewContainer(size), folder(folder) {
    setBackgroundColor(kPanelColor);
    const CCoord width = size.getWidth();
    const CCoord height = size.getHeight();

    auto addLabel = [&](const CRect& rect, const std::string& text, CColor color) {
        auto* label = new CTextLabel(rect, text.c_str());
        label->setStyle(CParamDisplay::kNoFrame);
        label->setBackColor(kPanelColor);
        label->setFontColor(color);
        label->setHoriAlign(kLeftText);
        addView(label);
        return label;
    };
    addLabel(CRect(kMargin, kMargin, width - kMargin, kMargin + kLineHeight), title, kWhiteCColor);

    // The folder: a caption and the path, its start given up when it is too long.
    const CCoord fieldLeft = kMargin + kCaptionWidth;
    // Rows stack one line and one gap apart: the folder row at 10 + 22 + 6 = 38, the name field at
    // 38 + 22 + 6 = 66.
    const CCoord folderTop = kMargin + kLineHeight + kLineGap;
    const CRect folderLine(fieldLeft, folderTop, width - kMargin, folderTop + kLineHeight);
    addLabel(CRect(kMargin, folderTop, fieldLeft, folderTop + kLineHeight), "Folder:", kCaptionColor);
    // Inset 4 points so the path lines up with the field's 4-point text inset set below.
    folderLabel = addLabel(CRect(folderLine).inset(4., 0.), folder, kWhiteCColor);
    folderLabel->setTextTruncateMode(CTextLabel::kTruncateHead);

    const CCoord fieldTop = folderTop + kLineHeight + kLineGap;
    addLabel(CRect(kMargin, fieldTop, fieldLeft, fieldTop + kLineHeight), "Name:", kCaptionColor);
    textEdit = new CTextEdit(CRect(fieldLeft, fieldTop, width - kMargin, fieldTop + kLineHeight), nullptr, 0,
                             name.c_str());
    textEdit->setBackColor(kFieldColor);
    textEdit->setFrameColor(kBorderColor);
    textEdit->setHoriAlign(kLeftText);
    textEdit->setTextInset(CPoint(4., 0.));
    textEdit->setTextTruncateMode(CTextLabel::kTruncateHead);
    addView(textEdit);

    // For a width of 400 the offsets below put Cancel at 220 to 300 and OK at 310 to 390, 10 apart
    // and 10 from the right edge.
    const CRect button(0., height - kMargin - kLineHeight, kButtonWidth, height - kMargin);
    // Why an answer was refused, on the buttons' line left of them.
    messageLabel = addLabel(CRect(kMargin, button.top, std::max(kMargin, width - 2. * (kMargin + kButtonWidth) - kMargin),
                                  button.bottom),
                            "", kMessageColor);
    addView(new PromptButton(CRect(button).offset(width - 2. * (kMargin + kButtonWidth), 0.), "Cancel", this,
                             kCancel));
    addView(new PromptButton(CRect(button).offset(width - kMargin - kButtonWidth, 0.), "OK", this, kOK));
}

// Unregisters if the view is destroyed while still hooked, so the frame keeps no pointer to the
// destroyed keyHook.
FilePromptView::~FilePromptView() {
    if (hookedFrame)
        hookedFrame->unregisterKeyboardHook(&keyHook);
}

// A platform editor's text is read first when one is open; otherwise the control's own text is
// used.
std::string FilePromptView::getPath() const {
    if (auto* field = textEdit->getPlatformTextEdit())
        return field->getText();
    return textEdit->getText().getString();
}

size_t FilePromptView::stemLength(const std::string& name) {
    const size_t dot = name.rfind('.');
    // The last dot ends the stem unless it is the first character: "a.b.c" gives 3, while ".cfg"
    // and "name" both give 4.
    return dot == std::string::npos || dot == 0 ? name.size() : dot;
}

void FilePromptView::focusPath() {
    CFrame* frame = getFrame();
    // The focus is set through the frame, so nothing happens before the panel is attached.
    if (!frame || !isAttached())
        return;
    frame->setFocusView(textEdit);
    if (auto* field = textEdit->getPlatformTextEdit())
        field->select(0, stemLength(field->getText()));
}

void FilePromptView::cancel() {
    // A submitted answer is never turned into a cancel.
    if (state == State::kOpen)
        state = State::kCancelled;
}

void FilePromptView::refuse(const std::string& reason) {
    state = State::kOpen;
    messageLabel->setText(reason.c_str());
    // With an editor open, the whole text is selected; otherwise focusPath sets the focus and
    // selects only the stem.
    if (auto* field = textEdit->getPlatformTextEdit())
        field->selectAll();
    else
        focusPath();
    textEdit->setDirty(true);
}

void FilePromptView::valueChanged(CControl* control) {
    if (state != State::kOpen)
        return;
    if (control->getTag() == kOK)
        state = State::kSubmitted;
    else if (control->getTag() == kCancel)
        state = State::kCancelled;
}

bool FilePromptView::attached(CView* parent) {
    const bool result = CViewContainer::attached(parent);
    // Registered before the text field takes the focus, so the prompt sees Return first.
    if (CFrame* frame = getFrame(); frame && !hookedFrame) {
        hookedFrame = frame;
        frame->registerKeyboardHook(&keyHook);
    }
    return result;
}

bool FilePromptView::removed(CView* parent) {
    if (hookedFrame)
        hookedFrame->unregisterKeyboardHook(&keyHook);
    // Cleared so the destructor does not unregister again.
    hookedFrame = nullptr;
    return CViewContainer::removed(parent);
}

// Escape and Return return 1, taking the key, even when the state is already decided; every other
// key returns -1 and passes on.
int32_t FilePromptView::KeyHook::onKeyDown(const VstKeyCode& code, CFrame*) {
    if (code.virt == VKEY_ESCAPE) {
        view.cancel();
        return 1;
    }
    if (isReturn(code)) {
        if (view.state == State::kOpen)
            view.state = State::kSubmitted;
        return 1;
    }
    return -1;
}

int32_t FilePromptView::KeyHook::onKeyUp(const VstKeyCode& code, CFrame*) {
    // The releases of the two taken keys are taken too.
    return code.virt == VKEY_ESCAPE || isReturn(code) ? 1 : -1;
}

}  // namespace VSTGUI
