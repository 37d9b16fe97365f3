// The container sweep at close: every engine container that is no longer in the frame's view
// tree gets exactly one release, and none is released twice through a parent.
#include "gui/editor/ZYQVSTGUIEditorWrapperV1.h"

#include "gui/adapters/CZYQViewContainerWrapper.h"

#include <cstdio>

using namespace VSTGUI;

namespace ZYQsonics {

namespace {

bool isDetached(const CZYQViewContainerWrapper* wrapper)
{
    return wrapper && wrapper->getContainer() && !wrapper->getContainer()->isAttached();
}

// A view listed twice in one container would be released twice; the source should never do it.
void reportDuplicates(size_t index, const CViewContainer* container)
{
    const std::vector<CView*>& children = container->getChildren();
    uint32_t found = 0;
    for (size_t a = 0; a < children.size(); ++a) {
        for (size_t b = a + 1; b < children.size(); ++b) {
            if (!children[a] || children[a] != children[b])
                continue;
            ++found;
            std::fprintf(stderr,
                         "[ZYQSweep] DUPLICATE i=%zu pCVC=%p: ptr=%p (index %u==%u), refCount=%d - dedupe inactive, "
                         "plugin should fix source\n",
                         index, static_cast<const void*>(container), static_cast<const void*>(children[a]),
                         static_cast<unsigned>(a), static_cast<unsigned>(b), children[a]->getNbReference());
            std::fflush(stderr);
        }
    }
    if (found > 0) {
        std::fprintf(stderr, "[ZYQSweep] i=%zu dedupe summary: detected=%u removed=%u active=%d nbViewsNow=%u\n", index,
                     found, 0u, 0, container->getNbViews());
        std::fflush(stderr);
    }
}

}  // namespace

void ZYQVSTGUIEditorWrapperV1::sweepContainers()
{
    std::vector<CZYQViewContainer*> detached(containerWrappers.size(), nullptr);
    for (size_t i = 0; i < containerWrappers.size(); ++i) {
        if (isDetached(containerWrappers[i]))
            detached[i] = containerWrappers[i]->getContainer();
    }
    std::vector<std::pair<size_t, CZYQViewContainer*>> roots;
    for (size_t i = 0; i < detached.size(); ++i) {
        if (!detached[i])
            continue;
        bool inside = false;
        for (size_t j = 0; j < detached.size() && !inside; ++j)
            inside = j != i && detached[j] && detached[j]->isChild(detached[i], true);
        if (!inside)
            roots.emplace_back(i, detached[i]);
        containerWrappers[i]->forgetContainer();
    }
    for (const auto& root : roots) {
        reportDuplicates(root.first, root.second);
        root.second->forget();
    }
    for (CZYQViewContainerWrapper* wrapper : containerWrappers) {
        if (wrapper)
            wrapper->forgetContainer();
    }
}

}  // namespace ZYQsonics
