#include "vstgui/FilePromptView.h"

#include "vstgui/PromptButton.h"

namespace VSTGUI {

namespace {
enum Tag : int32_t { kOK = 1, kCancel = 2 };

constexpr CCoord kMargin = 10.;
constexpr CCoord kLineHeight = 22.;
constexpr CCoord kButtonWidth = 80.;
const CColor kPanelColor(44, 46, 52, 255);
const CColor kFieldColor(24, 25, 28, 255);
const CColor kBorderColor(110, 114, 124, 255);

bool isReturn(const VstKeyCode& code) { return code.virt == VKEY_RETURN || code.virt == VKEY_ENTER; }

}  // namespace

FilePromptView::FilePromptView(const CRect& size, const std::string& title, const std::string& path)
    : CViewContainer(size) {
    setBackgroundColor(kPanelColor);
    const CCoord width = size.getWidth();
    const CCoord height = size.getHeight();

    auto* titleLabel = new CTextLabel(CRect(kMargin, kMargin, width - kMargin, kMargin + kLineHeight), title.c_str());
    titleLabel->setStyle(CParamDisplay::kNoFrame);
    titleLabel->setBackColor(kPanelColor);
    titleLabel->setHoriAlign(kLeftText);
    addView(titleLabel);

    const CCoord fieldTop = 2. * kMargin + kLineHeight;
    textEdit = new CTextEdit(CRect(kMargin, fieldTop, width - kMargin, fieldTop + kLineHeight), nullptr, 0,
                             path.c_str());
    textEdit->setBackColor(kFieldColor);
    textEdit->setFrameColor(kBorderColor);
    textEdit->setHoriAlign(kLeftText);
    textEdit->setTextInset(CPoint(4., 0.));
    textEdit->setTextTruncateMode(CTextLabel::kTruncateHead);
    addView(textEdit);

    const CRect button(0., height - kMargin - kLineHeight, kButtonWidth, height - kMargin);
    addView(new PromptButton(CRect(button).offset(width - 2. * (kMargin + kButtonWidth), 0.), "Cancel", this,
                             kCancel));
    addView(new PromptButton(CRect(button).offset(width - kMargin - kButtonWidth, 0.), "OK", this, kOK));
}

FilePromptView::~FilePromptView() {
    if (hookedFrame)
        hookedFrame->unregisterKeyboardHook(&keyHook);
}

std::string FilePromptView::getPath() const {
    if (auto* field = textEdit->getPlatformTextEdit())
        return field->getText();
    return textEdit->getText().getString();
}

void FilePromptView::focusPath() {
    if (CFrame* frame = getFrame(); frame && isAttached())
        frame->setFocusView(textEdit);
}

void FilePromptView::refuse() {
    state = State::kOpen;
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
    hookedFrame = nullptr;
    return CViewContainer::removed(parent);
}

int32_t FilePromptView::KeyHook::onKeyDown(const VstKeyCode& code, CFrame*) {
    if (code.virt == VKEY_ESCAPE) {
        if (view.state == State::kOpen)
            view.state = State::kCancelled;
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
    return code.virt == VKEY_ESCAPE || isReturn(code) ? 1 : -1;
}

}  // namespace VSTGUI
