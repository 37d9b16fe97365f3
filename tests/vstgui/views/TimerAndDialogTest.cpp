// Timers on the run loop, and the file selector with a scripted runner and its external
// dialog's argument vector.
#include "ManualRunLoop.h"
#include "vstgui/CNewFileSelector.h"
#include "vstgui/CVSTGUITimer.h"
#include "vstgui/FileDialog.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>

using namespace VSTGUI;
using ZYQsonics::Testing::ManualRunLoop;

namespace {

TEST(Timer, RunsOnTheRunLoopAndLeavesNothingRegisteredWhenStopped) {
    {
        // Before RunLoop::init there is no run loop, so start fails; the scope destroys this timer
        // before a loop exists.
        CVSTGUITimer withoutLoop([](CVSTGUITimer*) {}, 30, false);
        EXPECT_FALSE(withoutLoop.start()) << "no run loop, no timer";
    }
    // ManualRunLoop keeps each registered timer as a pair whose first is its interval, and fireAll
    // fires each registered timer once.
    auto loop = makeOwned<ManualRunLoop>();
    RunLoop::init(loop);
    struct Target : CBaseObject {
        CMessageResult notify(CBaseObject*, IdStringPtr message) override {
            if (message == kMsgTimer)
                ++fired;
            return kMessageNotified;
        }
        int fired = 0;
    } target;
    int callbacks = 0;
    {
        // The third argument starts each timer at construction, so both are registered at once, in
        // order: timers[0] has interval 30.
        CVSTGUITimer notifying(&target, 30, true);
        CVSTGUITimer calling([&](CVSTGUITimer* t) {
            ++callbacks;
            t->stop();  // a timer may stop itself while it fires
        }, 10, true);
        ASSERT_EQ(loop->timers.size(), 2u);
        EXPECT_EQ(loop->timers[0].first, 30u);
        // Two rounds: target is notified twice, while the callback timer stops itself in the first
        // round and leaves one timer registered.
        loop->fireAll();
        loop->fireAll();
        EXPECT_EQ(target.fired, 2);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(loop->timers.size(), 1u);
        // setFireTime on a running timer changes the interval the loop holds for it.
        EXPECT_TRUE(notifying.setFireTime(50));
        EXPECT_EQ(loop->timers.at(0).first, 50u);
    }
    // Leaving the scope destroys both timers; the one still running unregisters as it goes.
    EXPECT_TRUE(loop->timers.empty()) << "a destroyed timer unregisters";
    // exit clears the global loop, so get returns nothing afterwards.
    RunLoop::exit();
    EXPECT_FALSE(RunLoop::get());
}

// Answers every dialog request with the paths in answer and keeps the request in last for the test
// to inspect.
class ScriptedRunner : public IFileDialogRunner {
public:
    explicit ScriptedRunner(std::vector<std::string> answer) : answer(std::move(answer)) {}
    std::vector<std::string> run(const FileDialogRequest& request) override {
        last = request;
        return answer;
    }
    std::vector<std::string> answer;
    FileDialogRequest last;
};

TEST(FileSelector, HandsTheRequestToTheRunnerAndReportsTheChoice) {
    // setRunner routes the selectors' requests to runner until it is reset at the end of the test.
    auto runner = std::make_shared<ScriptedRunner>(std::vector<std::string>{"/tmp/a.zyq"});
    CNewFileSelector::setRunner(runner);
    CNewFileSelector* selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
    selector->setTitle("Save preset");
    selector->setInitialDirectory("/tmp");
    selector->setDefaultSaveName("My preset");
    selector->addFileExtension(CFileExtension("Presets", "zyq"));
    EXPECT_TRUE(selector->runModal());
    EXPECT_EQ(selector->getNumSelectedFiles(), 1u);
    EXPECT_STREQ(selector->getSelectedFile(0), "/tmp/a.zyq");
    // Index 1 is past the single chosen file, so the result is null.
    EXPECT_EQ(selector->getSelectedFile(1), nullptr);
    EXPECT_TRUE(runner->last.save);
    EXPECT_EQ(runner->last.defaultSaveName, "My preset");
    selector->forget();

    // An empty answer means nothing was chosen: run returns false but still calls the callback,
    // with zero files.
    runner->answer.clear();
    selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
    bool called = false;
    EXPECT_FALSE(selector->run([&](CNewFileSelector* s) { called = s->getNumSelectedFiles() == 0; }));
    EXPECT_TRUE(called) << "the callback runs also when nothing was chosen";
    selector->forget();
    // Resetting the runner keeps this scripted runner from answering selectors in other tests.
    CNewFileSelector::setRunner(nullptr);
}

// arguments builds the program's argument vector directly: the title's ";" and the name's
// "$(name)" stay literal, and --filename joins the directory and the default name with "/".
TEST(FileSelector, ExternalDialogGetsAnArgumentVector) {
    FileDialogRequest request;
    request.save = true;
    request.title = "Save; rm -rf x";
    request.initialDirectory = "/home/u/Presets";
    request.defaultSaveName = "$(name)";
    request.extensions.emplace_back("Presets", "zyq");
    const auto args = ExternalFileDialog::arguments("zenity", request);
    const std::vector<std::string> expected{"zenity", "--file-selection", "--save", "--confirm-overwrite",
                                            "--title=Save; rm -rf x", "--filename=/home/u/Presets/$(name)",
                                            "--file-filter=Presets | *.zyq"};
    EXPECT_EQ(args, expected);

    std::string output;
    // The vector runs without a shell, so printf prints its third element verbatim, "$(c)"
    // included.
    ASSERT_TRUE(runAndCapture({"printf", "%s", "a;b $(c)"}, output));
    EXPECT_EQ(output, "a;b $(c)") << "no shell sees the arguments";
    // A non-zero exit status and a program that cannot be started both make runAndCapture return
    // false.
    EXPECT_FALSE(runAndCapture({"false"}, output)) << "a failing program is a failure";
    EXPECT_FALSE(runAndCapture({"zyq-no-such-program"}, output));
}

}  // namespace
