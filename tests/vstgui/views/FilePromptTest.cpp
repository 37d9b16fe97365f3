// The file selector's prompt inside the frame, used when no dialog program is installed: scripted
// typing, Return, Escape and the buttons on a headless frame, the folder and name shown as a save
// dialog shows them, the checks of the typed path, and no modal session or view left behind
// whatever the answer.
#include "HeadlessFixture.h"

#include "vstgui/CNewFileSelector.h"
#include "vstgui/FilePromptView.h"
#include "vstgui/InWindowFilePrompt.h"

#include <cairo.h>

#include <csignal>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

using namespace VSTGUI;
using namespace ZYQsonics::Testing;
namespace fs = std::filesystem;

namespace {

// A folder with a preset, a text file and a sub-folder, removed afterwards.
class Folder {
public:
    // The folder name includes the process id, and each file holds one byte.
    Folder() : path(fs::temp_directory_path() / ("zyq_file_prompt_" + std::to_string(::getpid()))) {
        fs::create_directories(path / "sub");
        std::ofstream(path / "preset.zyq") << "x";
        std::ofstream(path / "sub" / "inner.zyq") << "x";
        std::ofstream(path / "notes.txt") << "x";
    }
    ~Folder() {
        // Errors are swallowed, so a failed removal neither throws nor fails the test.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // Joins a name under the folder and gives it as a string, in the same form as the selector's
    // answers.
    std::string operator/(const std::string& name) const { return (path / name).string(); }
    std::string str() const { return path.string(); }

private:
    fs::path path;
};

class FilePrompt : public HeadlessFrameTest {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
        // With no runner and a lookup that finds no program, the in-frame prompt is the only way
        // left to answer.
        CNewFileSelector::setRunner(nullptr);
        CNewFileSelector::setDialogProgramLookup([] { return std::string(); });
    }
    void TearDown() override {
        CNewFileSelector::setDialogProgramLookup(nullptr);
        HeadlessFrameTest::TearDown();
    }

    // Every selector starts in the test folder and offers the "zyq" extension.
    CNewFileSelector* makeSelector(CNewFileSelector::Style style) {
        CNewFileSelector* selector = CNewFileSelector::create(frame, style);
        selector->setInitialDirectory(folder.str());
        selector->addFileExtension(CFileExtension("Presets", "zyq"));
        return selector;
    }
    // Runs the selector with the queued steps and answers its one choice, none when cancelled.
    std::optional<std::string> run(CNewFileSelector* selector) {
        std::optional<std::string> chosen;
        // runModal blocks while the headless platform runs the queued steps; getSelectedFile is
        // read only on success, and the selector is released in every case.
        if (selector->runModal())
            chosen = selector->getSelectedFile(0);
        selector->forget();
        return chosen;
    }
    // Null when the frame has no modal view or its modal view is not a prompt.
    FilePromptView* prompt() const { return dynamic_cast<FilePromptView*>(frame->getModalView()); }
    // Where the prompt's button with the text is, in the frame's coordinates.
    CPoint button(const std::string& text) const {
        // Buttons are the CTextLabel children other than the text edit, matched by their text.
        for (CView* child : prompt()->getChildren()) {
            auto* label = dynamic_cast<CTextLabel*>(child);
            if (label && label != prompt()->getTextEdit() && label->getText() == text.c_str()) {
                CPoint centre = label->getViewSize().getCenter();
                // The label's centre is converted to frame coordinates, ready for a click.
                return label->localToFrame(centre);
            }
        }
        // When no label matches, the test is marked failed and the origin is returned.
        ADD_FAILURE() << "no button " << text;
        return CPoint();
    }
    // Nothing of the prompt may stay in the frame.
    void expectPromptGone() const {
        EXPECT_EQ(frame->getModalView(), nullptr);
        EXPECT_EQ(frame->getNbViews(), 0u);
        EXPECT_EQ(frame->getFocusView(), nullptr);
        // A step still queued would mean the prompt ended earlier than the script expected.
        EXPECT_EQ(platform->getQueuedSteps(), 0u) << "the prompt ended after the expected step";
    }

    // Each test gets its own fixture, so the folder is made fresh and removed afterwards.
    Folder folder;
};

TEST_F(FilePrompt, OpenShowsTheFolderAndAnswersTheTypedNameThereOnReturn) {
    // The step runs while the prompt is modal, so it can inspect the focus, the folder label and
    // the empty field before answering.
    platform->queueStep([&] {
        ASSERT_NE(prompt(), nullptr);
        CTextEdit* edit = prompt()->getTextEdit();
        EXPECT_EQ(frame->getFocusView(), edit);
        EXPECT_EQ(prompt()->getFolderLabel()->getText(), folder.str().c_str());
        ASSERT_NE(edit->getPlatformTextEdit(), nullptr) << "the name is open for typing";
        EXPECT_EQ(edit->getPlatformTextEdit()->getText(), "");
        platform->typeText("preset.zyq");
        platform->pressKey(VKEY_RETURN);
    });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), folder / "preset.zyq");
    expectPromptGone();
}

// A plain name is taken in the shown folder; a name with a folder part goes where it says.
TEST_F(FilePrompt, TypedNamesAreTakenWhereTheySay) {
    // An absolute path outside the test folder, which must be taken as typed.
    const std::string elsewhere = (fs::temp_directory_path() / "zyq-elsewhere.zyq").string();
    struct Case {
        CNewFileSelector::Style style;
        std::string typed;
        std::optional<std::string> expected;
    } cases[] = {
        {CNewFileSelector::kSelectSaveFile, "Other", folder / "Other.zyq"},
        {CNewFileSelector::kSelectSaveFile, "sub/Other.zyq", folder / "sub/Other.zyq"},
        {CNewFileSelector::kSelectSaveFile, elsewhere, elsewhere},
        {CNewFileSelector::kSelectFile, "sub/inner.zyq", folder / "sub/inner.zyq"},
        {CNewFileSelector::kSelectFile, folder / "sub/inner.zyq", folder / "sub/inner.zyq"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // selectAll lets the typed text replace the default save name, which is set in every case.
        platform->queueStep([&] {
            ASSERT_NE(prompt(), nullptr);
            prompt()->getTextEdit()->getPlatformTextEdit()->selectAll();
            platform->typeText(c.typed);
            platform->pressKey(VKEY_RETURN);
        });
        CNewFileSelector* selector = makeSelector(c.style);
        // The default name is set for open selectors too, and typing over it makes no difference
        // there.
        selector->setDefaultSaveName("Vox 1.zyq");
        EXPECT_EQ(run(selector), c.expected);
        expectPromptGone();
    }
}

// As a save dialog: the folder on its own line, the proposed name in the field with the part
// before its extension selected, so that typing replaces the name and keeps the extension.
TEST_F(FilePrompt, SaveProposesTheNameWithItsStemSelected) {
    // The stem "Vox 1" is 5 bytes, so the selection is 0 to 5 with the cursor at 5, and typing
    // "Lead" gives "Lead.zyq".
    platform->queueStep([&] {
        ASSERT_NE(prompt(), nullptr);
        EXPECT_EQ(prompt()->getFolderLabel()->getText(), folder.str().c_str());
        const PlatformTextEdit* field = prompt()->getTextEdit()->getPlatformTextEdit();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getText(), "Vox 1.zyq");
        EXPECT_EQ(field->getSelectionStart(), 0u);
        EXPECT_EQ(field->getSelectionEnd(), 5u);
        EXPECT_EQ(field->getCursor(), 5u);
        platform->typeText("Lead");
        EXPECT_EQ(field->getText(), "Lead.zyq");
        platform->pressKey(VKEY_RETURN);
    });
    CNewFileSelector* selector = makeSelector(CNewFileSelector::kSelectSaveFile);
    // The trailing slash must not show in the folder label, which matches shownFolder trimming
    // slashes.
    selector->setInitialDirectory(folder.str() + "/");
    selector->setDefaultSaveName("Vox 1.zyq");
    EXPECT_EQ(run(selector), folder / "Lead.zyq");
    expectPromptGone();
}

// A name longer than the field shows its end: the light text lies at the field's right end, not
// at its start (the name starts with blanks).
TEST_F(FilePrompt, ALongNameShowsItsEnd) {
    // The 200 leading spaces leave no ink, so any light pixels at the field's left would mean the
    // field shows its start.
    const std::string name = std::string(200, ' ') + "end of the name.zyq";
    int inkLeft = -1;
    int inkRight = -1;
    platform->queueStep([&] {
        ASSERT_NE(prompt(), nullptr);
        platform->typeText(name);
        // The surface is flushed before its pixel data is read directly. Frame coordinates are
        // used as pixel indices without scaling.
        cairo_surface_t* surface = platform->render();
        cairo_surface_flush(surface);
        CTextEdit* edit = prompt()->getTextEdit();
        CPoint topLeft = edit->getViewSize().getTopLeft();
        CPoint bottomRight = edit->getViewSize().getBottomRight();
        edit->localToFrame(topLeft);
        edit->localToFrame(bottomRight);
        const CRect field(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Counts pixels in the field, 3 rows in from top and bottom, whose lowest byte exceeds
        // 150. In cairo's native-endian ARGB32 that byte is blue.
        auto ink = [&](double from, double to) {
            int lit = 0;
            for (int y = static_cast<int>(field.top) + 3; y < static_cast<int>(field.bottom) - 3; ++y)
                for (int x = static_cast<int>(from); x < static_cast<int>(to); ++x)
                    lit += (*reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) & 0xFF) > 150;
            return lit;
        };
        // The left window runs from 6 to 80 points into the field, and the right window from 80 to
        // 8 points before its end.
        inkLeft = ink(field.left + 6., field.left + 80.);
        inkRight = ink(field.right - 80., field.right - 8.);
        platform->pressKey(VKEY_ESCAPE);
    });
    // Escape answers nothing, and the ink counts are checked only after the run has returned.
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectSaveFile)), std::nullopt);
    EXPECT_GT(inkRight, 20);
    EXPECT_EQ(inkLeft, 0);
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
        // In the null case no step is queued, so the prompt meets an empty script at once.
        if (c.answer)
            platform->queueStep([&] {
                // A valid path is typed first, so the empty answer comes from the cancel and not
                // from a refused path.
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
        // The OK button gives the same answer as Return.
        platform->click(button("OK"));
    });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), folder / "preset.zyq");
    expectPromptGone();
}

TEST_F(FilePrompt, SaveStartsWithTheDefaultNameAndAppendsTheExtension) {
    platform->queueStep([&] {
        EXPECT_EQ(prompt()->getPath(), "My preset");
        // A name without a dot has its whole length of 9 as its stem, so all of it is selected,
        // and Return appends ".zyq".
        EXPECT_EQ(prompt()->getTextEdit()->getPlatformTextEdit()->getSelectionEnd(), 9u) << "all of it selected";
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
    // The second step runs only because the first answer was refused; the missing path stays in
    // the field, fully selected.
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

// A line pasted into the name field is cut to the bound the selector was given, between
// characters, so that a huge clipboard neither reaches the file name nor stalls the prompt.
TEST_F(FilePrompt, TheNameFieldTakesNoMoreThanItsBound) {
    std::string line;
    // There are 64·1024/3 = 21845 copies of a three-byte sequence, 65535 bytes in all.
    for (int i = 0; i < 64 * 1024 / 3; ++i)
        line += "\xE2\x82\xAC";
    platform->setClipboardText(ClipboardSelection::kClipboard, line);
    std::string held;
    platform->queueStep([&] {
        // The command-modified 'a' and 'v' keys select the default name and paste the clipboard
        // over it.
        platform->keyDown(VstKeyCode{'a', 0, MODIFIER_COMMAND});
        platform->keyDown(VstKeyCode{'v', 0, MODIFIER_COMMAND});
        held = prompt()->getTextEdit()->getPlatformTextEdit()->getText();
        platform->pressKey(VKEY_ESCAPE);
    });
    CNewFileSelector* selector = makeSelector(CNewFileSelector::kSelectSaveFile);
    selector->setDefaultSaveName("My preset.zyq");
    selector->setMaxNameLength(255);
    EXPECT_EQ(run(selector), std::nullopt);
    // The bound of 255 is exactly 85 sequences of 3 bytes, so the cut lands between characters.
    EXPECT_EQ(held, line.substr(0, 255)) << "85 whole characters";
    expectPromptGone();
}

// A save refused for its name keeps the prompt open and says why; the next answer is taken.
TEST_F(FilePrompt, SaveRefusesANameThatIsEmptyOrOnlyDotsWithItsReason) {
    struct Case {
        std::string typed;
        const char* reason;
    };
    // 252 characters plus ".zyq" make 256 bytes, over the 255 bound, either when the extension is
    // added or when it is typed; "sub" is an existing folder.
    const Case cases[] = {{".zyq", "Type a name."},
                          {"..zyq", "A name made only of dots cannot be used."},
                          {".", "A name made only of dots cannot be used."},
                          {"..", "A name made only of dots cannot be used."},
                          {"", "Type a name."},
                          {"sub", "This is a folder: type a name for the file."},
                          {"   .zyq", "Type a name."},
                          {"  ", "Type a name."},
                          {std::string(252, 'x'), "A file name holds at most 255 bytes, \".zyq\" included."},
                          {std::string(252, 'x') + ".zyq", "A file name holds at most 255 bytes."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 20));
        platform->queueStep([&] {
            EXPECT_EQ(prompt()->getMessageLabel()->getText(), "") << "no reason before an answer";
            // Select all and Backspace empty the field, so the typed text stands alone.
            platform->keyDown(VstKeyCode{'a', 0, MODIFIER_COMMAND});
            platform->pressKey(VKEY_BACK);
            platform->typeText(c.typed);
            platform->pressKey(VKEY_RETURN);
        });
        platform->queueStep([&] {
            ASSERT_NE(prompt(), nullptr) << "the prompt stays open";
            EXPECT_EQ(prompt()->getMessageLabel()->getText(), c.reason);
            EXPECT_EQ(prompt()->getTextEdit()->getPlatformTextEdit()->getText(), c.typed);
            // The answer becomes Named.zyq, so "Named" replaces the refused text rather than
            // extending it, which means the refused text was left selected.
            platform->typeText("Named");
            platform->pressKey(VKEY_RETURN);
        });
        CNewFileSelector* selector = makeSelector(CNewFileSelector::kSelectSaveFile);
        selector->setDefaultSaveName("My preset.zyq");
        EXPECT_EQ(run(selector), folder / "Named.zyq");
        expectPromptGone();
    }
}

TEST_F(FilePrompt, ARefusalAfterOKRefocusesTheText) {
    platform->queueStep([&] {
        // notes.txt exists but lacks the "zyq" extension, so an open refuses it.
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
        // The step closes the frame and clears the fixture's pointers to it.
        frame->close();
        frame = nullptr;
        platform = nullptr;
    });
    // The selector is created while the frame is still open; the step runs later, during runModal.
    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectFile);
    EXPECT_FALSE(selector->runModal());
    selector->forget();
}

// sig_atomic_t, marked volatile, is the standard type for a flag written from a signal handler.
volatile std::sig_atomic_t gSignalsSeen = 0;
extern "C" void countSignal(int) { gSignalsSeen = gSignalsSeen + 1; }

// SIGINT, SIGTERM and SIGHUP end the prompt with no answer and then reach the program's own
// handler once; a signal the program ignores changes nothing.
TEST_F(FilePrompt, EndSignalsCancelThePromptAndReachTheProgramsHandler) {
    struct Case {
        int signal;
        void (*disposition)(int);
        std::optional<std::string> expected;
        int seen;
    } cases[] = {
        {SIGTERM, countSignal, std::nullopt, 1},
        {SIGINT, countSignal, std::nullopt, 1},
        {SIGHUP, countSignal, std::nullopt, 1},
        {SIGINT, SIG_IGN, folder / "preset.zyq", 0},
    };
    for (const Case& c : cases) {
        // Each case installs its disposition with sigaction and keeps the previous one, which it
        // restores at the end.
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.disposition == SIG_IGN ? ", ignored" : ""));
        struct sigaction action {};
        struct sigaction previous {};
        action.sa_handler = c.disposition;
        sigemptyset(&action.sa_mask);
        ASSERT_EQ(sigaction(c.signal, &action, &previous), 0);
        // The count is reset per case, so seen counts only this case's signal.
        gSignalsSeen = 0;
        // The answer typed in the same moment is dropped when the program is ending.
        platform->queueStep([&] {
            ::raise(c.signal);
            // raise delivers the signal before this typing. A handled signal drops the answer that
            // follows, while an ignored one lets it through.
            platform->typeText("preset.zyq");
            platform->pressKey(VKEY_RETURN);
        });
        EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), c.expected);
        // A count of 1 means the program's own handler ran once, after the prompt had ended.
        EXPECT_EQ(gSignalsSeen, c.seen);
        expectPromptGone();
        struct sigaction after {};
        // The disposition that restoring replaces must be the case's own, which shows that the
        // prompt put it back after the run.
        sigaction(c.signal, &previous, &after);
        EXPECT_EQ(after.sa_handler, c.disposition) << "the program's disposition is back";
    }
}

TEST_F(FilePrompt, AnInstalledProgramOrARunnerComesBeforeThePromptAndNoFrameMeansNoAnswer) {
    bool prompted = false;
    platform->queueStep([&] { prompted = true; });
    // A lookup that names a program that cannot start gives no answer, and the queued step never
    // runs.
    CNewFileSelector::setDialogProgramLookup([] { return std::string("zyq-no-such-dialog"); });
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), std::nullopt) << "the program could not start";
    EXPECT_FALSE(prompted);

    class Fixed : public IFileDialogRunner {
    public:
        // The runner ignores the request and always answers one fixed path.
        std::vector<std::string> run(const FileDialogRequest&) override { return {"/chosen.zyq"}; }
    };
    CNewFileSelector::setDialogProgramLookup([] { return std::string(); });
    CNewFileSelector::setRunner(std::make_shared<Fixed>());
    EXPECT_EQ(run(makeSelector(CNewFileSelector::kSelectFile)), "/chosen.zyq");
    EXPECT_FALSE(prompted);
    CNewFileSelector::setRunner(nullptr);

    // With no frame there is no prompt, so there is no answer, and the first step stays queued to
    // the end.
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
    // save copies open's "zyq" and then adds "xml", so "zyq" comes first and is the extension
    // appended to bare names.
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
    // Open needs an existing file with an allowed extension. Save keeps a matching extension in
    // any case and appends "zyq" otherwise, as in "new.txt.zyq". Names made only of dots or of an
    // extension are refused. saveAny keeps plain names, and folder requests take only folders.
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
        {save, folder / "sub/new", folder / "sub/new.zyq"},
        {save, folder / "a\\b", folder / "a\\b.zyq"},
        {save, folder / ".hidden", folder / ".hidden.zyq"},
        {save, folder / "v1.2", folder / "v1.2.zyq"},
        {save, folder / ".zyq", std::nullopt},
        {save, folder / ".ZYQ.zyq", std::nullopt},
        {save, folder / ".xml", std::nullopt},
        {save, folder / ".", std::nullopt},
        {save, folder / "..", std::nullopt},
        {save, folder / "..zyq", std::nullopt},
        {save, folder / "...", std::nullopt},
        {saveAny, folder / "new", folder / "new"},
        {saveAny, folder / "...", std::nullopt},
        {directory, folder / "sub", folder / "sub"},
        {directory, folder / "preset.zyq", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InWindowFilePrompt::acceptedPath(c.typed, c.request), c.expected)
            << "typed \"" << c.typed << "\" save " << c.request.save << " folder " << c.request.directory;
}

TEST(FilePromptPath, TypedTextNamesAPathFromTheShownFolder) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    struct Case {
        std::string typed;
        std::string folder;
        std::string expected;
    } cases[] = {
        {"a.zyq", "/f", "/f/a.zyq"},
        {"sub/a.zyq", "/f", "/f/sub/a.zyq"},
        {"../a.zyq", "/f", "/f/../a.zyq"},
        {"/g/a.zyq", "/f", "/g/a.zyq"},
        {"~/a.zyq", "/f", std::string(home) + "/a.zyq"},
        {"~a.zyq", "/f", "/f/~a.zyq"},
        {"a.zyq", "/", "/a.zyq"},
        {"", "/f", "/f"},
    };
    // Relative text is joined to the folder without normalising, so "../" stays. Absolute text
    // stands as typed, "~/" expands HOME but "~a" does not, and empty text gives the folder.
    for (const Case& c : cases)
        EXPECT_EQ(InWindowFilePrompt::typedPath(c.typed, c.folder), c.expected) << c.typed << " in " << c.folder;

    FileDialogRequest request;
    // Trailing slashes are trimmed, and an empty initial directory falls back to the current path.
    request.initialDirectory = "/f/g//";
    EXPECT_EQ(InWindowFilePrompt::shownFolder(request), "/f/g");
    request.initialDirectory.clear();
    EXPECT_EQ(InWindowFilePrompt::shownFolder(request), fs::current_path().string());
}

TEST(FilePromptPath, TheSelectedStemEndsBeforeTheLastExtension) {
    const struct Case {
        const char* name;
        size_t stem;
    } cases[] = {
        {"Vox 1.zyq", 5}, {"My preset", 9}, {"a.b.zyq", 3}, {".hidden", 7}, {"", 0},
    };
    // The stem ends before the last dot: "a.b.zyq" gives 3. A leading dot does not start an
    // extension, so ".hidden" gives 7, and a name without a dot gives its whole length.
    for (const Case& c : cases)
        EXPECT_EQ(FilePromptView::stemLength(c.name), c.stem) << c.name;
}

}  // namespace
