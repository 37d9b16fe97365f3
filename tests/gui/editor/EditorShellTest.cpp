/*
 * Tests the VST 3 editor shell on a headless frame. It covers the frame built from the product
 * panel plus the preset strip, the controller values pushed to the panel, view containers,
 * bitmaps, held resizes, and size negotiation with the host. It also covers the link to the
 * controller across attach, detach and terminate. The last test uses a real host and controller to
 * check undo after the view is reopened.
 */
#include "EditorFixture.h"

#include "gui/engine/ZYQBitmap.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presets/PresetManager.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

namespace ZYQsonics::test {

using EditorShell = EditorFixture;

// The 814 by 183 panel sits under a 52-high preset strip, giving 814 by 235. Closing drops the
// frame and closes the panel once.
TEST_F(EditorShell, OpensTheProductUnderThePresetBarStrip)
{
    ASSERT_TRUE(openHeadless());
    VSTGUI::CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getWidth(), 814);
    EXPECT_EQ(frame->getHeight(), 235);
    EXPECT_EQ(editor->panel()->opens, 1);
    editor->close();
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_EQ(editor->panel()->closes, 1);
}

// The constructor pushes 50 values and each open pushes 50 more, so the panel holds 100 after the
// first round and 150 after the second.
TEST_F(EditorShell, EachOpenPushesTheControllerValuesAgain)
{
    const size_t fromConstructor = editor->panel()->values.size();
    EXPECT_EQ(fromConstructor, 50u);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(openHeadless());
        editor->close();
        EXPECT_EQ(editor->panel()->values.size(), fromConstructor + 50u * round) << "open " << round;
    }
}

// No container can be made without a frame. Only the container added to the editor is its child;
// outer, never added, is not.
TEST_F(EditorShell, ContainersNeedAFrame)
{
    EXPECT_EQ(editor->createViewContainer({0, 0, 10, 10}), nullptr);
    ASSERT_TRUE(openHeadless());
    ZYQViewContainer* inner = editor->createViewContainer({0, 0, 10, 10});
    ZYQViewContainer* outer = editor->createViewContainer({0, 0, 100, 100});
    ZYQViewContainer* shown = editor->createViewContainer({0, 0, 50, 50});
    ASSERT_TRUE(inner && outer && shown);
    outer->addChildContainer(inner);
    editor->addView(shown);
    EXPECT_TRUE(editor->isChild(shown, false));
    EXPECT_FALSE(editor->isChild(outer, true));
    // Close releases the detached outer container (and its child with it) and the shown one
    // through the frame; the sanitizer build checks that nothing leaks or is freed twice.
    editor->close();
}

// Id -1 still yields an empty bitmap that must be released; 11501 with option 1 yields none.
TEST_F(EditorShell, BitmapsByIdAndOptions)
{
    ZYQBitmap* empty = editor->createBitmap(-1, 0);
    ASSERT_NE(empty, nullptr);
    empty->release();
    EXPECT_EQ(editor->createBitmap(11501, 1), nullptr);
}

// While held, setSize leaves the frame at 814 wide. Release applies the held size once, here 400
// by 252. A held zero width is not applied, so the frame stays at 400.
TEST_F(EditorShell, HeldResizeIsAppliedOnceAtRelease)
{
    ASSERT_TRUE(openHeadless());
    editor->holdResize(true);
    editor->setSize(400, 200);
    EXPECT_EQ(editor->getFrame()->getWidth(), 814);
    editor->holdResize(false);
    EXPECT_EQ(editor->getFrame()->getWidth(), 400);
    EXPECT_EQ(editor->getFrame()->getHeight(), 252);

    editor->holdResize(true);
    editor->setSize(0, 200);
    editor->holdResize(false);
    EXPECT_EQ(editor->getFrame()->getWidth(), 400);
}

// The host can only confirm the current 814 by 235: a wider proposal is turned back, even after
// onSize accepts 900 by 300.
TEST_F(EditorShell, HostCanOnlyConfirmTheChosenSize)
{
    Steinberg::ViewRect wider(0, 0, 824, 235);
    EXPECT_EQ(editor->checkSizeConstraint(&wider), Steinberg::kResultTrue);
    EXPECT_EQ(wider.getWidth(), 814);
    EXPECT_EQ(wider.getHeight(), 235);
    Steinberg::ViewRect proposed(0, 0, 900, 300);
    EXPECT_EQ(editor->onSize(&proposed), Steinberg::kResultTrue);
    Steinberg::ViewRect again(0, 0, 900, 300);
    editor->checkSizeConstraint(&again);
    EXPECT_EQ(again.getWidth(), 814);
}

// Values sent while attached reach the panel, and those sent after detach do not. After terminate,
// neither setParameter nor editParameter has any effect, yet setDirty still reaches the
// controller.
TEST_F(EditorShell, EchoReachesThePanelUntilTheControllerIsGone)
{
    controller->attachEditor(editor);
    controller->sendToEditors(6, 0.25);
    EXPECT_TRUE(editor->panel()->received(6, 0.25));

    controller->detachEditor(editor);
    controller->sendToEditors(6, 0.75);
    EXPECT_FALSE(editor->panel()->received(6, 0.75));

    controller->attachEditor(editor);
    controller->terminate();  // tells the editor and lets go of it
    controller->calls.clear();
    editor->setParameter(6, 0.5);
    editor->editParameter(6, 0.5);
    EXPECT_FALSE(editor->panel()->received(6, 0.5));
    EXPECT_TRUE(controller->calls.empty());
    editor->setDirty(true);
    EXPECT_EQ(controller->dirtyCalls, std::vector<bool>{true});
}

// Attaching through the EditorView interface links the editor just as attachEditor does, and
// editorRemoved ends the link.
TEST_F(EditorShell, ControllerAsksForTheEditorViewThroughTheInterface)
{
    Steinberg::Vst::EditorView* view = editor;
    controller->editorAttached(view);
    controller->sendToEditors(12, 1.0);
    EXPECT_TRUE(editor->panel()->received(12, 1.0));
    controller->editorRemoved(view);
    controller->sendToEditors(12, 0.5);
    EXPECT_FALSE(editor->panel()->received(12, 0.5));
}

// The host removes the view and attaches the same view again: edits still record undo steps.
TEST(EditorShellUndo, UndoStepsAfterTheViewIsAttachedAgain)
{
    // A real host application and controller, so edits go through the preset manager's undo.
    Steinberg::Vst::HostApplication host;
    auto* controller = new ZYQVST3ControllerWrapper();
    ASSERT_EQ(controller->initialize(&host), Steinberg::kResultOk);
    auto* editor = new ZYQVST3EditorWrapper(controller, &makeFakeProductEditor);
    editor->setParametersController(nullptr);  // no update check from a test
    ZYQPresetManager* presets = controller->getPresetManager();
    ASSERT_NE(presets, nullptr);
    // Opens and closes twice before the open under test.
    for (int cycle = 0; cycle < 2; ++cycle) {
        ASSERT_TRUE(editor->open(nullptr, VSTGUI::PlatformType::kHeadless));
        editor->close();
    }
    ASSERT_TRUE(editor->open(nullptr, VSTGUI::PlatformType::kHeadless));
    EXPECT_FALSE(presets->canUndo());
    ZYQMasterGraphicalEngine* engine = editor;
    engine->beginEdit(6);
    engine->editParameter(6, 0.9);
    engine->endEdit(6);
    EXPECT_TRUE(presets->canUndo());
    presets->undo();
    // Undo moves parameter 6 away from 0.9, which shows the gesture was recorded.
    EXPECT_NE(presets->getParameter(6), 0.9);
    editor->close();
    // Tear-down order: close the view, release the editor, then terminate and release the
    // controller.
    editor->release();
    controller->terminate();
    controller->release();
}

}  // namespace ZYQsonics::test
