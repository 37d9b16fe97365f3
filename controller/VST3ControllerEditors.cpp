// The edit controller's side of its open editors: the list, the echo of every value to them
// (queued when it arrives off the GUI thread), and the processing watchdog on the idle tick.
#include "controller/VST3ControllerWrapper.h"

#include "effect/tables/ParameterIds.h"

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics {

namespace {
// Queued echoes exist only for ids 0 to 171. An off-GUI-thread change to any other id is dropped,
// while one on the GUI thread is sent at once.
constexpr int32_t kHighestEchoedId = 171;
// One map slot for each queueable id from 0 to 171.
constexpr size_t kEchoQueueRoom = 172;
// On the 16th idle tick in a row without a heartbeat change, processing counts as stopped.
constexpr int32_t kStoppedAfterTicks = 15;
// Ids from 50 upward never route a host gesture through an editor.
constexpr int32_t kFirstEditorlessId = 50;
}  // namespace

// The GUI thread is the one that attached the first editor. Before that, and after terminate, it
// is the empty id, so no thread counts as the GUI thread.
bool ZYQVST3ControllerWrapper::onGuiThread() const
{
    std::thread::id gui = guiThread.load();
    return gui != std::thread::id() && gui == std::this_thread::get_id();
}

void ZYQVST3ControllerWrapper::editorAttached(EditorView* view)
{
    if (auto* editor = dynamic_cast<ZYQEditorLink*>(view))
        attachEditor(editor);
}

void ZYQVST3ControllerWrapper::editorRemoved(EditorView* view)
{
    if (auto* editor = dynamic_cast<ZYQEditorLink*>(view))
        detachEditor(editor);
}

void ZYQVST3ControllerWrapper::editorDestroyed(EditorView* view)
{
    editorRemoved(view);
}

// terminated is checked again under the lock. A terminate racing this call then either finds the
// editor in the list it clears, or stops it from being added. Each listed editor holds one
// reference, which detach or terminate gives back.
void ZYQVST3ControllerWrapper::attachEditor(ZYQEditorLink* editor)
{
    if (terminated || !editor)
        return;
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    if (terminated || std::find(editors.begin(), editors.end(), editor) != editors.end())
        return;
    editor->linkAddRef();
    editors.push_back(editor);
    // The thread that attaches while no editor is attached becomes the GUI thread. The GUI thread
    // is not cleared when the count drops back to 0; the next such attach replaces it.
    if (attachedEditors.load() == 0)
        guiThread = std::this_thread::get_id();
    attachedEditors.fetch_add(1);
}

void ZYQVST3ControllerWrapper::detachEditor(ZYQEditorLink* editor)
{
    ZYQEditorLink* removed = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(controllerLock);
        auto it = std::find(editors.begin(), editors.end(), editor);
        if (it == editors.end())
            return;
        removed = *it;
        editors.erase(it);
        attachedEditors.fetch_sub(1);
    }
    // The reference is dropped only after controllerLock is let go, so whatever linkRelease runs
    // does not hold the lock.
    removed->linkRelease();
}

// On the GUI thread, the value goes straight to the editors. Elsewhere, only the latest value per
// id is kept until the next flush. For example, 0.2 then 0.7 for id 3 echo only 0.7.
void ZYQVST3ControllerWrapper::updateEditors(int32_t id, double value)
{
    if (terminated || attachedEditors.load() == 0)
        return;
    if (onGuiThread()) {
        sendToEditors(id, value);
        return;
    }
    if (id > kHighestEchoedId || id < 0)
        return;
    {
        std::lock_guard<std::mutex> lock(echoLock);
        echoQueue[id] = value;
    }
    // The flag is raised after the map is written, so a flush that sees it also finds the value.
    echoQueued = true;
}

// Every editor gets an extra reference while it is in the copy, so an editor detached during the
// calls stays referenced until they finish.
void ZYQVST3ControllerWrapper::sendToEditors(int32_t id, double value)
{
    if (terminated)
        return;
    std::vector<ZYQEditorLink*> copy;
    {
        std::lock_guard<std::recursive_mutex> lock(controllerLock);
        copy = editors;
        for (ZYQEditorLink* editor : copy)
            editor->linkAddRef();
    }
    // Outside the lock: an editor may call back into the controller.
    for (ZYQEditorLink* editor : copy)
        editor->setParameter(id, value);
    for (ZYQEditorLink* editor : copy)
        editor->linkRelease();
}

void ZYQVST3ControllerWrapper::flushEditorUpdates()
{
    // The thread is checked before the flag is taken, so that a flush elsewhere loses nothing.
    if (terminated || !onGuiThread() || !echoQueued.exchange(false))
        return;
    // Swapping in a map reserved for 172 slots keeps the queue's room for the next round, and
    // echoLock is held only for the swap. Echoes then go out in the map's order, not in the order
    // they arrived.
    std::unordered_map<int32_t, double> taken;
    taken.reserve(kEchoQueueRoom);
    {
        std::lock_guard<std::mutex> lock(echoLock);
        taken.swap(echoQueue);
    }
    for (const auto& entry : taken)
        sendToEditors(entry.first, entry.second);
}

// Runs on each idle tick: queued echoes, then the product's idle under the lock, then the
// processing watchdog. The watchdog counts ticks on which the heartbeat set through
// kProcessingParamId has not changed.
void ZYQVST3ControllerWrapper::onEditorIdle()
{
    if (terminated)
        return;
    flushEditorUpdates();
    {
        std::lock_guard<std::recursive_mutex> lock(controllerLock);
        if (terminated)
            return;
        if (parametersController)
            parametersController->idle();
    }
    // The first tick compares against 0, the value initialize gives both fields, so no beat yet
    // counts as unchanged.
    const double beat = heartbeat.load();
    if (beat != previousHeartbeat) {
        idleCount = 0;
    } else if (idleCount++ >= kStoppedAfterTicks) {
        // The count restarts after firing, so the stopped flag is raised again every 16 unchanged
        // ticks. The flag goes to the product controller and the editors only, never to the host.
        idleCount = 0;
        if (ZYQBaseParametersController* controller = getParametersController())
            controller->setParamNormalized(kProcessingStoppedId, 1.0);
        updateEditors(kProcessingStoppedId, 1.0);
    }
    previousHeartbeat = beat;
}

bool ZYQVST3ControllerWrapper::editorHoldsGesture(int32_t id)
{
    // Returns true only on the GUI thread, with an editor attached and an id below 50. The first
    // editor that takes the gesture wins, and later editors are not asked.
    if (terminated || attachedEditors.load() == 0 || !onGuiThread() || id >= kFirstEditorlessId)
        return false;
    std::lock_guard<std::recursive_mutex> lock(controllerLock);
    if (terminated)
        return false;
    for (ZYQEditorLink* editor : editors) {
        if (editor->takeHostGesture(id))
            return true;
    }
    return false;
}

}  // namespace ZYQsonics
