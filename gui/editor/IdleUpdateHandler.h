// Editor: the process-wide runner of the SDK's deferred updates. There is no process-wide timer
// on this platform's run loop outside an open editor, so the editors' own ticks drive it: each
// tick runs the deferred updates when at least 33 ms passed since the last run.
#pragma once

namespace ZYQsonics {

class IdleUpdateHandler {
public:
    // Made with the first editor of the process; later editors reuse it.
    static void start();
    // From an editor's tick: delivers every change deferred through the SDK's update handler.
    static void onEditorTick();
    // Runs the deferred updates now.
    static void onTimer();
};

}  // namespace ZYQsonics
