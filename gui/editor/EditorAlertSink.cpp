/*
 * Sends the plug-in's alerts to the open editor registered last, through one function-local sink
 * that is shared by the whole process. Each EditorAlertSink adds itself to that shared sink when
 * it is built and takes itself out when it is destroyed. The shared sink installs itself globally
 * when the first editor arrives and uninstalls itself only if the install went ahead.
 */
#include "gui/editor/EditorAlertSink.h"

#include "gui/editor/EditorAlertView.h"
#include "platform/Platform.h"

#include <algorithm>
#include <vector>

namespace ZYQsonics {

namespace {

// The process's alerts while at least one editor is open.
class OpenEditorsAlertSink : public AlertSink {
public:
    void showAlert(const Alert& alert) override {
        // This branch is reached only if an alert arrives after the last editor has gone while the
        // sink is still in use.
        if (editors.empty())
            fallback.showAlert(alert);
        else
            editors.back()->showAlert(alert);
    }

    void add(EditorAlertSink* editor) {
        if (editors.empty()) {
            // installAlertSink returns the previous sink. If one was already there, it is put
            // straight back, so a sink installed elsewhere stays in place and installed stays
            // false.
            AlertSink* previous = installAlertSink(this);
            installed = previous == nullptr;
            if (!installed)
                installAlertSink(previous);
        }
        editors.push_back(editor);
    }

    void remove(EditorAlertSink* editor) {
        editors.erase(std::remove(editors.begin(), editors.end(), editor), editors.end());
        // The global sink is cleared only when this object put itself there, so a sink installed
        // elsewhere is never cleared.
        if (editors.empty() && installed) {
            installAlertSink(nullptr);
            installed = false;
        }
    }

private:
    std::vector<EditorAlertSink*> editors;
    StderrAlertSink fallback;
    bool installed = false;
};

OpenEditorsAlertSink& openEditors() {
    static OpenEditorsAlertSink sink;
    return sink;
}

}  // namespace

EditorAlertSink::EditorAlertSink(VSTGUI::CFrame* frame) : frame(frame) { openEditors().add(this); }

EditorAlertSink::~EditorAlertSink() { openEditors().remove(this); }

void EditorAlertSink::showAlert(const Alert& alert) {
    // A frame that refuses the modal view falls back to a fresh standard-error sink.
    if (!EditorAlertView::show(frame, alert))
        StderrAlertSink().showAlert(alert);
}

}  // namespace ZYQsonics
