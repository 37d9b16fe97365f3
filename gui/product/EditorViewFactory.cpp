#include "gui/product/EditorViewFactory.h"

#include "controller/VST3ControllerWrapper.h"
#include "gui/editor/ZYQVST3EditorWrapper.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "vst3/ModuleInit.h"

namespace ZYQsonics {

namespace {

Steinberg::IPlugView* makeEditorView(ZYQVST3ControllerWrapper* controller)
{
    return new ZYQVST3EditorWrapper(controller, &createProductEditor);
}

void uninstallEditorView()
{
    setEditorViewFactory(nullptr);
}

// Registers with the module's start-up once this file is part of the module.
const bool registered = (addModuleFunctions(&installEditorView, &uninstallEditorView), true);

}  // namespace

void installEditorView()
{
    setEditorViewFactory(&makeEditorView);
}

}  // namespace ZYQsonics
