// Controller: what the edit controller needs of an open editor: the echo of every value, the
// host edit gestures it holds, and the notice that the controller is gone.
#pragma once

#include <cstdint>

class ZYQBaseEditor;

class ZYQEditorLink {
public:
    virtual ~ZYQEditorLink() = default;

    virtual void linkAddRef() = 0;
    virtual void linkRelease() = 0;

    // A value or message from the controller (called on the GUI thread, outside the controller lock).
    virtual void setParameter(int32_t id, double value) = 0;
    // For a plug-in side change of id: true when this editor already holds the host edit for it,
    // or takes it into the gesture it has open (it then begins the host edit itself).
    virtual bool takeHostGesture(int32_t id) = 0;
    // The controller terminated: from now on the editor ignores every call.
    virtual void controllerGone() = 0;
    virtual ZYQBaseEditor* productEditor() = 0;
};
