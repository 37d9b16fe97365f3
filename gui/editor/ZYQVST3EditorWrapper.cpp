/*
 * Binds the VSTGUI editor layers to one controller wrapper. Values come in through
 * pushControllerValues and setParameter. GUI edits go out through editParameter, hostBeginEdit and
 * hostEndEdit, and idle gives the panel, the bar and the controller one turn each. controllerGone
 * and the closing flag cut off the paths to the controller, since controllerUsable and the early
 * returns check them first. For each change, editParameter decides whether it joins a running
 * gesture, is wrapped as a single change, or opens a host edit that ends with the running gesture.
 */
#include "gui/editor/ZYQVST3EditorWrapper.h"

#include "effect/tables/ProductTables.h"
#include "controller/VST3ControllerWrapper.h"
#include "gui/engine/ZYQBaseEditor.h"

#include <cmath>

using namespace Steinberg;

namespace ZYQsonics {

ZYQVST3EditorWrapper::ZYQVST3EditorWrapper(ZYQVST3ControllerWrapper* controller,
                                           ProductEditorMaker makeProductEditor)
    : ZYQVSTGUIEditorWrapperV4_PresetBar(controller, makeProductEditor), vst3Controller(controller)
{
    // Without a controller no values are pushed, and later calls find controllerUsable false.
    if (!controller)
        return;
    setPresetManager(controller->getPresetManager());
    setParametersController(controller->getParametersController());
    // With false the values go through the base setParameter, so they are kept before any frame
    // exists.
    pushControllerValues(false);
}

bool ZYQVST3EditorWrapper::controllerUsable() const
{
    return vst3Controller && !controllerIsGone;
}

// The meter (41), the rear-panel opener and closer (46, 47) and the other GUI tags take part in
// gestures and undo steps, but only registered, writable parameters are edits for the host.
bool ZYQVST3EditorWrapper::isWritableHostParameter(int32_t id) const
{
    if (!controllerUsable() || !isGestureTag(id))
        return false;
    const Vst::Parameter* parameter = vst3Controller->getParameterObject(static_cast<Vst::ParamID>(id));
    // A missing parameter object or the read-only flag makes the id a GUI-only tag.
    return parameter && (parameter->getInfo().flags & Vst::ParameterInfo::kIsReadOnly) == 0;
}

// Ids 0 to 49 in order: before open the panel and the bar keep what they need; after open
// they show the controller's state from the first frame.
void ZYQVST3EditorWrapper::pushControllerValues(bool toPanelAndBar)
{
    for (int32_t id = 0; id < kGestureTags; ++id) {
        const double value = vst3Controller->getParamNormalized(static_cast<Vst::ParamID>(id));
        if (!toPanelAndBar) {
            ZYQVSTGUIEditorWrapperV4_PresetBar::setParameter(id, value);
            continue;
        }
        if (ZYQVSTGUIEditorWrapperV1::productEditor)
            ZYQVSTGUIEditorWrapperV1::productEditor->setParameter(id, value);
        onNotification(id, value);
    }
}

bool PLUGIN_API ZYQVST3EditorWrapper::open(void* parent, const VSTGUI::PlatformType& platformType)
{
    // Close let go of the preset manager; a view the host attaches again takes it again.
    if (controllerUsable())
        if (ZYQPresetManager* manager = vst3Controller->getPresetManager())
            setPresetManager(manager);
    ZYQVSTGUIEditorWrapperV4_PresetBar::open(parent, platformType);
    if (controllerUsable())
        pushControllerValues(true);
    // The answer is true only when the base open produced a product editor.
    return ZYQVSTGUIEditorWrapperV1::productEditor != nullptr;
}

void ZYQVST3EditorWrapper::setParameter(int32_t id, double value)
{
    // Echoes that arrive after the controller is gone or while closing are dropped.
    if (controllerIsGone || closing)
        return;
    ZYQVSTGUIEditorWrapperV4_PresetBar::setParameter(id, value);
}

void ZYQVST3EditorWrapper::controllerGone()
{
    controllerIsGone = true;
    presetManager = nullptr;
    parametersController = nullptr;
}

void ZYQVST3EditorWrapper::hostBeginEdit(int32_t id)
{
    if (isWritableHostParameter(id))
        vst3Controller->beginEdit(static_cast<Vst::ParamID>(id));
}

void ZYQVST3EditorWrapper::hostEndEdit(int32_t id)
{
    if (isWritableHostParameter(id))
        vst3Controller->endEdit(static_cast<Vst::ParamID>(id));
}

void ZYQVST3EditorWrapper::editParameter(int32_t id, double value)
{
    if (!controllerUsable() || closing || !std::isfinite(value))
        return;
    const bool gestureTag = isGestureTag(id);
    bool countsAsGestureChange = false;
    bool singleChange = false;
    // Case choice: with a gesture open on id (editCount[id] of 1), the change counts into
    // gestureValueChanges; with no gesture, no pending host end and no gesture change running, it
    // is a single change; otherwise it is neither.
    if (gestureTag && editCount[id] > 0)
        countsAsGestureChange = true;
    else if (!(gestureTag && pendingHostEnd[id]) && gestureValueChanges <= 0)
        singleChange = true;
    if (countsAsGestureChange)
        ++gestureValueChanges;
    if (singleChange)
        singleChangeBegin();

    const ZYQParameterFlags flags = getParameterFlags(id);
    // Ids above 49, and parameters neither automatable nor plain, only update the controller's
    // value, with no host edit calls.
    const bool hostParameter =
        id <= 49 && (flags & (kParamAutomatable | kParamPlain)) != 0 && isWritableHostParameter(id);
    const auto tag = static_cast<Vst::ParamID>(id);
    if (hostParameter && gestureTag) {
        bool endNow = false;
        if (editCount[id] > 0 || pendingHostEnd[id]) {
            // The host edit is already open.
        } else if (gestureValueChanges > 0 && gestureNesting > 0) {
            pendingHostEnd[id] = true;  // ends with the running gesture
            hostBeginEdit(id);
        } else {
            // Outside any gesture the host gets a complete begin, perform and end for this one
            // value.
            vst3Controller->beginEdit(tag);
            endNow = true;
        }
        // The controller's value is set before the host is told of the edit.
        vst3Controller->setParamNormalized(tag, value);
        vst3Controller->performEdit(tag, value);
        if (endNow)
            vst3Controller->endEdit(tag);
    } else {
        vst3Controller->setParamNormalized(tag, value);
    }

    if (singleChange)
        singleChangeEnd();
    // The check keeps the counter from going below zero.
    if (countsAsGestureChange && gestureValueChanges > 0)
        --gestureValueChanges;
}

void ZYQVST3EditorWrapper::idle()
{
    // A terminated controller stops the whole tick even before controllerGone has been called.
    if (closing || !vst3Controller || controllerIsGone || vst3Controller->isTerminated())
        return;
    ZYQVSTGUIEditorWrapperV1::idle();
    barIdle();
    vst3Controller->onEditorIdle();
}

void ZYQVST3EditorWrapper::setDirty(bool dirty)
{
    if (vst3Controller)
        vst3Controller->setDirty(dirty);
}

}  // namespace ZYQsonics
