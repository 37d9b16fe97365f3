// Controller: the VST 3 edit controller. It registers the host parameters, owns the product's
// parameters controller and the preset manager, starts a fresh instance on its default, routes
// every parameter change, and echoes values to the open editors.
#pragma once

#include "controller/BaseParametersController.h"
#include "controller/EditorLink.h"
#include "effect/tables/MasterController.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace ZYQsonics {

class ZYQVST3ControllerWrapper : public Steinberg::Vst::EditControllerEx1, public ZYQMasterController {
public:
    ZYQVST3ControllerWrapper();
    ~ZYQVST3ControllerWrapper() override;

    static Steinberg::FUnknown* createInstance(void* context);

    // IPluginBase, IConnectionPoint
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;
    Steinberg::tresult PLUGIN_API connect(Steinberg::Vst::IConnectionPoint* other) override;
    Steinberg::tresult PLUGIN_API notify(Steinberg::Vst::IMessage* message) override;

    // IEditController
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* stream) override;
    Steinberg::tresult PLUGIN_API getParamStringByValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
                                                        Steinberg::Vst::String128 text) override;
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID id,
                                                     Steinberg::Vst::ParamValue value) override;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

    // Editors
    void editorAttached(Steinberg::Vst::EditorView* view) override;
    void editorRemoved(Steinberg::Vst::EditorView* view) override;
    void editorDestroyed(Steinberg::Vst::EditorView* view) override;
    void attachEditor(ZYQEditorLink* editor);
    void detachEditor(ZYQEditorLink* editor);
    void updateEditors(int32_t id, double value);
    void sendToEditors(int32_t id, double value);
    void flushEditorUpdates();
    void onEditorIdle();
    bool editorHoldsGesture(int32_t id);

    // ZYQMasterController
    void setParameter(int32_t id, double value) override;
    void setPreference(int32_t index, double value) override;
    void getPreference(int32_t index, double* value) override;
    bool sendToProcessor(const void* data, int32_t size) override;
    ZYQPresetManager* getPresetManager() override;
    ZYQBaseParametersController* getParametersController() override;
    ZYQBaseEditor* getProductEditor() override;
    void beginEdit(int32_t id) override;
    void endEdit(int32_t id) override;
    using EditControllerEx1::beginEdit;
    using EditControllerEx1::endEdit;

    bool isTerminated() const { return terminated.load(); }

    // Host-visible parameter objects are held by id; a product id is registered when its flags
    // mark it as a host parameter.
    static bool isHostParameter(int32_t id);

private:
    void registerParameters();
    void registerProductParameter(int32_t id, double defaultValue);
    static bool routesThroughHostEdit(int32_t id);
    bool onGuiThread() const;
    void sendInitBlock();

    std::vector<ZYQEditorLink*> editors;
    ZYQBaseParametersController* parametersController = nullptr;
    ZYQPresetManager* presetManager = nullptr;
    std::atomic<bool> settingParameter{false};
    std::atomic<double> heartbeat{0.0};
    double previousHeartbeat = 0.0;
    int32_t idleCount = 0;
    bool freshInstance = false;
    bool initialised = false;
    std::recursive_mutex controllerLock;
    std::atomic<bool> terminated{false};

    std::mutex echoLock;
    std::unordered_map<int32_t, double> echoQueue;
    std::atomic<bool> echoQueued{false};
    std::atomic<int32_t> attachedEditors{0};
    std::atomic<std::thread::id> guiThread{std::thread::id()};
};

// The GUI installs the function that makes the editor view for "editor"; without one the
// controller offers no view.
using EditorViewFactory = Steinberg::IPlugView* (*)(ZYQVST3ControllerWrapper* controller);
void setEditorViewFactory(EditorViewFactory factory);

}  // namespace ZYQsonics
