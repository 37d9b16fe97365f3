// The file selector's prompt inside the frame, used when no dialog program is installed: scripted
// typing, Return, Escape and the buttons on a headless frame, the checks of the typed path, and
// no modal session or view left behind whatever the answer.
#include "HeadlessFixture.h"

#include "vstgui/CNewFileSelector.h"
#include "vstgui/FilePromptView.h"
#include "vstgui/InWindowFilePrompt.h"

#include <filesystem>
#include <fstream>
#include <optional>

using namespace VSTGUI;
using namespace ZYQsonics::Testing;
namespace fs = std::filesystem;

namespace {

// A folder with a preset, a text file and a sub-folder, removed afterwards.
class Folder {
public:
    Folder() : path(fs::temp_directory_path() / ("zyq_file_prompt_" + std::to_string(::getpid()))) {
        fs::create_directories(path / "sub");
        std::ofstream(path / "preset.zyq") << "x";
        std::ofstream(path / "notes.txt") << "x";
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string str() const { return path.string(); }

private:
    fs::path path;
};

class FilePrompt : public HeadlessFrameTest {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
        CNewFileSelector::setRunner(nullptr);
        CNewFileSelector::setDialogProgramLookup([] { return std::string(); });
    }
    void TearDown() override {
        CNewFileSelector::setDialogProgramLookup(nullptr);
        HeadlessFrameTest::TearDown();
    }

    CNewFileSelector* makeSelector(CNewFileSelector::Style style) {
        CNewFileSelector* selector = CNewFileSelector::create(frame, style);
        selector->setInitialDirectory(folder.str());
        selector->addFileExtension(CFileExtension("Presets", "zyq"));
        return selector;
    }
    // Runs the selector with the queued steps and answers its one choice, none when cancelled.
    std::optional<std::string> run(CNewFileSelector* selector) {
        std::optional<std::string> chosen;
        if (selector->runModal())
            chosen = selector->getSelectedFile(0);
        selector->forget();
        return chosen;
    }
    FilePromptView* prompt() const { return dynamic_cast<FilePromptView*>(frame->getModalView()); }
    // Where the prompt's button with the text is, in the frame's coordinates.
    CPoint button(const std::string& text) const {
        for (CView* child : prompt()->getChildren()) {
            auto* label = dynamic_cast<CTextLabel*>(child);
            if (label && label != prompt()->getTextEdit() && label->getText() == text.c_str()) {
                CPoint centre = label->getViewSize().getCenter();
                return label->localToFrame(centre);
            }
        }
        ADD_FAILURE() << "no button " << text;
        return CPoint();
    }
    // Nothing of the prompt may stay in the frame.
    void expectPromptGone() const {
        EXPECT_EQ(frame->getModalView(), nullptr);
        EXPECT_EQ(frame->getNbViews(), 0u);
        EXPECT_EQ(frame->getFocusView(), nullptr);
        EXPECT_EQ(platform->getQueuedSteps(), 0u) << "the prompt ended after the expected step";
    }

    Folder folder;
};

TEST_F(FilePrompt, OpensWithTheStartPathFocusedAndAnswersTheTypedPathOnReturn) {
    platform->queueStep([&] {
        ASSERT_NE(prompt(), nullptr);
        CTextEdit* edit = prompt()->getTextEdit();
        EXPECT_EQ(frame->getFocusView(), edit);
        ASSERT_NE(edit->getPlatformTextEdit(), nullptr) << "the path is open for typing";
        EXPECT_EQ(edit->getPlatformTextEdit()->getText(), folder.str() + "/");
        platform->typeText(folder / "preset.zyq");
        platform->pressKey(VKEY_RETURN);
    });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), folder / "preset.zyq");
    expectPromptGone();
}

TEST_F(FilePrompt, EscapeCancelAndAnEndedScriptAnswerNothing) {
    struct Case {
        const char* name;
        std::function<void()> answer;  // null: no step at all
    };
    const Case cases[] = {
        {"Escape", [&] { platform->pressKey(VKEY_ESCAPE); }},
        {"Cancel", [&] { platform->click(button("Cancel")); }},
        {"no more events", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.answer)
            platform->queueStep([&] {
                platform->typeText(folder / "preset.zyq");
                c.answer();
            });
        EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), std::nullopt);
        expectPromptGone();
    }
}

TEST_F(FilePrompt, OKAnswersTheTypedPath) {
    platform->queueStep([&] {
        platform->typeText(folder / "preset.zyq");
        platform->click(button("OK"));
    });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), folder / "preset.zyq");
    expectPromptGone();
}

TEST_F(FilePrompt, SaveStartsWithTheDefaultNameAndAppendsTheExtension) {
    platform->queueStep([&] {
        EXPECT_EQ(prompt()->getPath(), folder / "My preset");
        platform->pressKey(VKEY_RETURN);
    });
    CNewFileSelector* selector = makeSelector(CNewFileSelector::kSelectSaveFile);
    selector->setDefaultSaveName("My preset");
    EXPECT_EQ(run(selector), folder / "My preset.zyq");
    expectPromptGone();
}

TEST_F(FilePrompt, OpenRefusesAMissingFileAndKeepsThePromptWithTheTextMarked) {
    const std::string missing = folder / "missing.zyq";
    platform->queueStep([&] {
        platform->typeText(missing);
        platform->pressKey(VKEY_RETURN);
    });
    platform->queueStep([&] {
        ASSERT_NE(prompt(), nullptr) << "the prompt stays open";
        const PlatformTextEdit* field = prompt()->getTextEdit()->getPlatformTextEdit();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getText(), missing);
        EXPECT_EQ(field->getSelectionStart(), 0u);
        EXPECT_EQ(field->getSelectionEnd(), missing.size()) << "the refused path is marked";
        platform->typeText(folder / "preset.zyq");  // replaces the marked text
        platform->pressKey(VKEY_RETURN);
    });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), folder / "preset.zyq");
    expectPromptGone();
}

TEST_F(FilePrompt, ARefusalAfterOKRefocusesTheText) {
    platform->queueStep([&] {
        platform->typeText(folder / "notes.txt");
        platform->click(button("OK"));
    });
    platform->queueStep([&] {
        ASSERT_NE(prompt(), nullptr);
        EXPECT_EQ(frame->getFocusView(), prompt()->getTextEdit());
        ASSERT_NE(prompt()->getTextEdit()->getPlatformTextEdit(), nullptr);
        EXPECT_TRUE(prompt()->getTextEdit()->getPlatformTextEdit()->hasSelection());
        platform->pressKey(VKEY_ESCAPE);
    });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), std::nullopt);
    expectPromptGone();
}

TEST_F(FilePrompt, ClosingTheFrameDuringThePromptAnswersNothing) {
    platform->queueStep([&] {
        platform->typeText(folder / "preset.zyq");
        frame->close();
        frame = nullptr;
        platform = nullptr;
    });
    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectFile);
    EXPECT_FALSE(selector->runModal());
    selector->forget();
}

TEST_F(FilePrompt, AnInstalledProgramOrARunnerComesBeforeThePromptAndNoFrameMeansNoAnswer) {
    bool prompted = false;
    platform->queueStep([&] { prompted = true; });
    CNewFileSelector::setDialogProgramLookup([] { return std::string("zyq-no-such-dialog"); });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), std::nullopt) << "the program could not start";
    EXPECT_FALSE(prompted);

    class Fixed : public IFileDialogRunner {
    public:
        std::vector<std::string> run(const FileDialogRequest&) override { return {"/chosen.zyq"}; }
    };
    CNewFileSelector::setDialogProgramLookup([] { return std::string(); });
    CNewFileSelector::setRunner(std::make_shared<Fixed>());
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), "/chosen.zyq");
    EXPECT_FALSE(prompted);
    CNewFileSelector::setRunner(nullptr);

    CNewFileSelector* frameless = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
    EXPECT_EQ(run(frameless), std::nullopt);
    EXPECT_FALSE(prompted);
    EXPECT_EQ(platform->getQueuedSteps(), 1u);
}

TEST(FilePromptPath, AcceptsWhatTheRequestAllows) {
    const Folder folder;
    FileDialogRequest open;
    open.extensions.emplace_back("Presets", "zyq");
    FileDialogRequest openAny;
    FileDialogRequest save = open;
    save.save = true;
    save.extensions.emplace_back("Exchange", "xml");
    FileDialogRequest saveAny;
    saveAny.save = true;
    FileDialogRequest directory;
    directory.directory = true;

    struct Case {
        const FileDialogRequest& request;
        std::string typed;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {open, folder / "preset.zyq", folder / "preset.zyq"},
        {open, folder / "missing.zyq", std::nullopt},
        {open, folder / "notes.txt", std::nullopt},
        {open, folder / "sub", std::nullopt},
        {open, "", std::nullopt},
        {openAny, folder / "notes.txt", folder / "notes.txt"},
        {save, folder / "new", folder / "new.zyq"},
        {save, folder / "new.ZYQ", folder / "new.ZYQ"},
        {save, folder / "new.xml", folder / "new.xml"},
        {save, folder / "new.txt", folder / "new.txt.zyq"},
        {save, folder / "sub", std::nullopt},
        {save, folder.str() + "/", std::nullopt},
        {saveAny, folder / "new", folder / "new"},
        {directory, folder / "sub", folder / "sub"},
        {directory, folder / "preset.zyq", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InWindowFilePrompt::acceptedPath(c.typed, c.request), c.expected)
            << "typed \"" << c.typed << "\" save " << c.request.save << " folder " << c.request.directory;
}

}  // namespace
