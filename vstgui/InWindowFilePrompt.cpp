/*
 * Shows a file prompt inside the frame's own window and waits for the user's answer. run lays out
 * a FilePromptView over the frame, starts a modal view session on it, and hands control to
 * waitForAnswer. waitForAnswer is a nested event loop that pumps the frame's events until the view
 * is cancelled, the frame or view goes away, an ending signal arrives, or a submitted path passes
 * refusal. The static helpers turn typed text into a path (shownFolder, typedPath) and judge it
 * (refusal, acceptedPath). acceptedPath accepts a path exactly when refusal returns an empty
 * message, so the prompt's message and its answer cannot disagree.
 */
#include "vstgui/InWindowFilePrompt.h"

#include "vstgui/CFrame.h"
#include "vstgui/FileDialog.h"
#include "vstgui/FilePromptView.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace VSTGUI {

namespace {
// Long enough to sleep between events, short enough for dirty views to be drawn promptly.
constexpr int kWaitMs = 16;
constexpr CCoord kPanelWidth = 480.;
constexpr CCoord kPanelHeight = 134.;

// Written from the signal handler, so it is a volatile sig_atomic_t; it holds the number of the
// last ending signal caught, or 0 when none was.
volatile std::sig_atomic_t gEndSignal = 0;

// Only records the signal; all real handling waits until the event loop checks signalled.
extern "C" void noteEndSignal(int signal) { gEndSignal = signal; }

// While the prompt waits, SIGINT, SIGTERM and SIGHUP end it as Cancel does; the signal is then handed on
// to whatever took it before, so the program closes or ends as it would have without the prompt.
// A signal the program ignores stays ignored.
class EndSignalsCancel {
public:
    // Clears any signal left over from an earlier prompt, so only a signal caught during this
    // prompt counts.
    EndSignalsCancel() {
        gEndSignal = 0;
        for (Taken& taken : signals) {
            struct sigaction current {};
            sigaction(taken.signal, nullptr, &current);
            // With SA_SIGINFO the handler sits in sa_sigaction, which shares storage with
            // sa_handler, so sa_handler is compared with SIG_IGN only when that flag is clear.
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN)
                continue;
            struct sigaction action {};
            action.sa_handler = noteEndSignal;
            sigemptyset(&action.sa_mask);
            // replaced stays false when sigaction fails, so the destructor restores only the
            // handlers that were actually swapped.
            taken.replaced = sigaction(taken.signal, &action, &taken.previous) == 0;
        }
    }
    // The previous handlers go back before the signal is raised again; raised earlier, the signal
    // would reach noteEndSignal and only be recorded again.
    ~EndSignalsCancel() {
        for (const Taken& taken : signals)
            if (taken.replaced)
                sigaction(taken.signal, &taken.previous, nullptr);
        if (const int signal = gEndSignal)
            raise(signal);
    }
    EndSignalsCancel(const EndSignalsCancel&) = delete;
    EndSignalsCancel& operator=(const EndSignalsCancel&) = delete;

    bool signalled() const { return gEndSignal != 0; }

private:
    struct Taken {
        int signal;
        bool replaced = false;
        struct sigaction previous {};
    };
    // Each entry is built with just its signal number; replaced and previous keep their defaults
    // until the constructor fills them.
    Taken signals[3] = {{SIGINT}, {SIGTERM}, {SIGHUP}};
};

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool hasExtension(const std::string& path, const std::string& extension) {
    if (extension.empty() || extension == "*")
        return true;
    // Compares in lowercase on both sides, so extension "wav" matches "a.WAV".
    const std::string suffix = "." + lowercase(extension);
    const std::string name = lowercase(path);
    // The name must be longer than the suffix, so a bare ".wav" on its own does not match.
    return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool hasAnyExtension(const std::string& path, const std::vector<CFileExtension>& extensions) {
    if (extensions.empty())
        return true;
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const CFileExtension& e) { return hasExtension(path, e.getExtension().getString()); });
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The name a save gives the file: the part after the last "/", without the request's
// extensions, however often they end it. A path ending in "/" names no file.
std::string savedStem(const std::string& path, const std::vector<CFileExtension>& extensions) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Repeats until a pass strips nothing, so with extensions "tar" and "gz", "a.tar.gz" becomes
    // "a", and "song.wav.wav" with "wav" becomes "song".
    for (bool stripped = true; stripped;) {
        stripped = false;
        for (const CFileExtension& e : extensions) {
            const std::string extension = e.getExtension().getString();
            const std::string suffix = "." + lowercase(extension);
            // Wildcard and empty extensions strip nothing; a name that is exactly ".wav" is
            // stripped to "", which refusal then reports as blank.
            if (extension.empty() || extension == "*" || name.size() < suffix.size() ||
                lowercase(name).compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            name.resize(name.size() - suffix.size());
            stripped = true;
        }
    }
    return name;
}

// The path a typed path saves to: with the first extension appended unless it has one of them.
std::string savedPath(const std::string& typed, const FileDialogRequest& request) {
    // Opening and folder choosing never append; for a save with extensions {wav, aiff}, "take"
    // becomes "take.wav" while "take.AIFF" stays as it is.
    if (!request.save || request.extensions.empty() || hasAnyExtension(typed, request.extensions))
        return typed;
    return typed + "." + request.extensions.front().getExtension().getString();
}

std::string fileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string defaultTitle(const FileDialogRequest& request) {
    if (!request.title.empty())
        return request.title;
    return request.directory ? "Choose a folder" : request.save ? "Save as" : "Open";
}

// Centred in the frame's content, narrower when the frame is.
CRect panelRect(const CFrame& frame) {
    // Frame size is divided by the zoom to get content coordinates; an 800 by 600 frame at zoom 2
    // gives 400 by 300, so the panel is 400 wide at left 0, and 134 high at top 83.
    const double zoom = frame.getZoom();
    const CCoord width = frame.getWidth() / zoom;
    const CCoord height = frame.getHeight() / zoom;
    const CCoord w = std::min(kPanelWidth, width);
    const CCoord h = std::min(kPanelHeight, height);
    const CCoord left = std::floor((width - w) / 2.);
    const CCoord top = std::floor((height - h) / 2.);
    return CRect(left, top, left + w, top + h);
}
}  // namespace

std::string InWindowFilePrompt::shownFolder(const FileDialogRequest& request) {
    std::string folder = request.initialDirectory;
    if (folder.empty()) {
        // When getcwd fails, for example because the working folder's path does not fit the
        // buffer, the root folder is shown.
        char working[4096];
        folder = getcwd(working, sizeof working) ? working : "/";
    }
    // Trailing slashes are dropped, except that "/" itself remains, so "/tmp//" becomes "/tmp".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string InWindowFilePrompt::typedPath(const std::string& typed, const std::string& folder) {
    if (typed.empty())
        return folder;
    if (typed.front() == '/')
        return typed;
    // The home folder is used only when HOME is set and absolute; otherwise "~/x" is treated as a
    // relative name under the shown folder. With HOME "/home/u", "~/docs" becomes "/home/u/docs".
    if (typed.compare(0, 2, "~/") == 0)
        if (const char* home = std::getenv("HOME"); home && home[0] == '/')
            return std::string(home) + typed.substr(1);
    // The root folder adds no extra slash, so "a" under "/" gives "/a" and not "//a".
    return (folder == "/" ? "" : folder) + "/" + typed;
}

std::string InWindowFilePrompt::refusal(const std::string& typed, const FileDialogRequest& request) {
    if (typed.empty())
        return "Type a name.";
    if (request.directory)
        return isDirectory(typed) ? std::string() : "There is no such folder.";
    if (!request.save) {
        if (!isRegularFile(typed))
            return "There is no such file.";
        return hasAnyExtension(typed, request.extensions) ? std::string() : "This is not a file of the right kind.";
    }
    // For a save, the name is judged without its extensions, so "   .wav" counts as blank and
    // "...wav" counts as only dots.
    const std::string stem = savedStem(typed, request.extensions);
    if (stem.find_first_not_of(" \t") == std::string::npos)
        return "Type a name.";
    if (stem.find_first_not_of('.') == std::string::npos)
        return "A name made only of dots cannot be used.";
    // Checked after the name tests and before the path is extended, so an existing folder typed as
    // is gets this message.
    if (isDirectory(typed))
        return "This is a folder: type a name for the file.";
    const std::string saved = savedPath(typed, request);
    // The limit applies to the last path component after savedPath has appended the extension.
    if (fileName(saved).size() > NAME_MAX) {
        // The extension the prompt adds counts too, though the name typed does not show it.
        const std::string added = saved.substr(typed.size());
        return "A file name holds at most " + std::to_string(NAME_MAX) + " bytes" +
               (added.empty() ? std::string(".") : ", \"" + added + "\" included.");
    }
    return {};
}

std::optional<std::string> InWindowFilePrompt::acceptedPath(const std::string& typed,
                                                           const FileDialogRequest& request) {
    if (!refusal(typed, request).empty())
        return std::nullopt;
    return savedPath(typed, request);
}

std::vector<std::string> InWindowFilePrompt::run(const FileDialogRequest& request) {
    // Without a frame or a window there is nothing to draw the prompt in, so the result is no
    // path.
    if (!frame || !frame->getPlatformFrame())
        return {};
    SharedPointer<CFrame> keepFrame(frame);  // closing the frame during the prompt must not delete it
    const std::string name = request.save ? request.defaultSaveName : std::string();
    auto view = makeOwned<FilePromptView>(panelRect(*frame), defaultTitle(request), shownFolder(request), name);
    view->getTextEdit()->setMaxTextLength(request.maxNameLength);
    // makeOwned holds the local reference; this extra one is released here on failure and
    // otherwise is left to the session.
    view->remember();  // the session's reference
    const auto session = frame->beginModalViewSession(view.get());
    if (!session) {
        view->forget();
        return {};
    }
    view->focusPath();
    const auto answer = waitForAnswer(*view, request);
    // Called even when the session already ended with the frame, as after waitForAnswer returns
    // because the view was detached.
    frame->endModalViewSession(*session);  // already ended when the frame closed
    if (!answer)
        return {};
    return {*answer};
}

std::optional<std::string> InWindowFilePrompt::waitForAnswer(FilePromptView& view, const FileDialogRequest& request) {
    // Lives only for the wait, so the earlier signal handlers come back, and any caught signal is
    // raised again, as soon as an answer is reached.
    const EndSignalsCancel endSignals;
    for (;;) {
        frame->idle();
        IPlatformFrame* platform = frame->getPlatformFrame();
        // A false return from waitAndProcessEvents or a detached view means the window or the
        // session is gone, and that counts as a cancel.
        if (!platform || !platform->waitAndProcessEvents(kWaitMs) || !view.isAttached())
            return std::nullopt;
        if (endSignals.signalled())
            return std::nullopt;  // the program is ending: whatever was typed is dropped
        switch (view.getState()) {
            case FilePromptView::State::kOpen:
                break;
            case FilePromptView::State::kCancelled:
                return std::nullopt;
            case FilePromptView::State::kSubmitted: {
                const std::string path = typedPath(view.getPath(), view.getFolder());
                if (auto accepted = acceptedPath(path, request))
                    return accepted;
                // typedPath turns empty text into the shown folder, whose refusal for a save would
                // speak of a folder, so empty text is answered with "Type a name." directly.
                view.refuse(view.getPath().empty() ? "Type a name." : refusal(path, request));
                break;
            }
        }
    }
}

}  // namespace VSTGUI
