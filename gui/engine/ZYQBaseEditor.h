// GUI engine: the product's share of the editor: its panel, opened and closed with the editor,
// told every value from the controller and every value change of its controls.
#pragma once

#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQMasterGraphicalEngine;

class ZYQBaseEditor {
public:
    virtual ~ZYQBaseEditor() = default;
    virtual void open() = 0;
    // Forgets the controls; the editor shell frees the views.
    virtual void close() = 0;
    // A value or GUI message from the controller.
    virtual void setParameter(int32_t id, double value) = 0;
    // A control of the panel changed.
    virtual void valueChanged(int32_t tag, double value) = 0;
    virtual void idle() {}

    // The panel rectangle, read by the editor shell when it sizes the frame.
    ZYQRect rect;
};

// The product's panel for an editor; it reaches the editor only through the engine (not owned).
// Made by the product library and linked into the plug-in beside the editor shell.
ZYQBaseEditor* createProductEditor(ZYQMasterGraphicalEngine* engine);
