/*
 * Answers how the canvas groups above an object affect it. Each query walks from the object itself
 * up through its parents, folds every enabled group it meets into a running value, and keeps
 * nothing between calls.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/FastCast.h"

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Visits the enabled groups from the object upwards until one ignores its parents.
template <class F>
void ForEachGroup(const GameObject* object, F&& visit) {
    for (const GameObject* go = object; go; go = go->parent()) {
        bool stop = false;
        ForEachComponent<CanvasGroup>(go, [&](CanvasGroup* group, Component*) {
            if (!group->enabled())
                return;
            visit(*group);
            stop = stop || group->ignoreParentGroups;
        });
        // Tested only after the whole object is visited, so a group that ignores its parents still
        // counts itself.
        if (stop)
            return;
    }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
    // Starts at 1, so an object under no group is fully opaque; 0.5 under 0.5 gives 0.25.
    float alpha = 1;
    ForEachGroup(object, [&alpha](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) { allowed = allowed && g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
