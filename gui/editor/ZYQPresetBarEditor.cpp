#include "gui/editor/ZYQPresetBarEditor.h"

#include "effect/tables/ParameterIds.h"

#include <atomic>

namespace ZYQsonics {

namespace {

std::atomic<PresetBarMaker> presetBarMaker{nullptr};

// Without a preset bar the editor still needs the bar's answer to the hints message, which
// keeps the editor's copy of the hints setting equal to the process-wide one.
class NullPresetBar : public IZYQPresetBar {
public:
    explicit NullPresetBar(ZYQPresetBarEditor* editor) : editor(editor) {}
    void build(int32_t, int32_t) override {}
    void onControlEvent(int32_t, double) override {}
    void onNotification(int32_t id, double value) override
    {
        if (id == kHintsShownId)
            editor->setHintsShown(value != 0.0 ? 1 : 0);
    }
    void onIdle() override {}
    void onResize(int32_t, int32_t) override {}
    void attachPresetNameControl(ZYQViewContainer*, ZYQBaseControl*) override {}
    void forgetControls() override {}

private:
    ZYQPresetBarEditor* editor;
};

}  // namespace

void setPresetBarMaker(PresetBarMaker maker)
{
    presetBarMaker = maker;
}

ZYQPresetBarEditor::ZYQPresetBarEditor() = default;
ZYQPresetBarEditor::~ZYQPresetBarEditor() = default;

// Made on first use: the maker may call the editor's operations, which are only complete once
// the editor is constructed.
IZYQPresetBar& ZYQPresetBarEditor::bar()
{
    if (!presetBar) {
        PresetBarMaker maker = presetBarMaker.load();
        IZYQPresetBar* made = maker ? maker(this) : nullptr;
        presetBar.reset(made ? made : new NullPresetBar(this));
    }
    return *presetBar;
}

void ZYQPresetBarEditor::buildPresetBar(int32_t productWidth, int32_t productHeight)
{
    bar().build(productWidth, productHeight);
}

void ZYQPresetBarEditor::onControlEvent(int32_t tag, double value)
{
    bar().onControlEvent(tag, value);
}

void ZYQPresetBarEditor::onNotification(int32_t id, double value)
{
    bar().onNotification(id, value);
}

void ZYQPresetBarEditor::onIdle()
{
    bar().onIdle();
}

void ZYQPresetBarEditor::onResize(int32_t productWidth, int32_t productHeight)
{
    bar().onResize(productWidth, productHeight);
}

void ZYQPresetBarEditor::attachBarPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control)
{
    bar().attachPresetNameControl(background, control);
}

void ZYQPresetBarEditor::forgetBarControls()
{
    bar().forgetControls();
}

}  // namespace ZYQsonics
