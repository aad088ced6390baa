/*
 * Passes a tap on a highlight on to what lies under it. The handler takes its own graphics out of
 * the raycast, casts again at the same pointer position, finishes the enclosing step and clicks
 * the first other handler it meets.
 */
#include "tutorial/overlays/HighlightAreaPointerHandler.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "tutorial/script/ScriptStep.h"

void HighlightAreaPointerHandler::SetRaycastTargets(bool on) {
    if (auto* own = GetComponent<engine::Graphic>())
        own->raycastTarget = on;
    if (engine::Graphic* backdrop = background.Get())
        backdrop->raycastTarget = on;
}

void HighlightAreaPointerHandler::OnPointerClick(engine::PointerEventData& data) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events)
        return;
    // Must come before RaycastAll, or the area and its backdrop would be among the hits.
    SetRaycastTargets(false);
    std::vector<engine::RaycastResult> hits;
    events->RaycastAll(data, hits);
    for (const engine::RaycastResult& hit : hits) {
        engine::GameObject* handler =
            engine::EventSystem::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject);
        // Skipping its own object also keeps the click from coming straight back into this method.
        if (!handler || handler == gameObject())
            continue;
        // The event now names the lower object, so its handler sees the hit that belongs to it.
        data.pointerCurrentRaycast = hit;
        if (auto* step = GetComponentInParent<ScriptStep>(true))
            step->Finish();
        engine::EventSystem::Execute<engine::IPointerClickHandler>(
            handler, [&data](engine::IPointerClickHandler& click) { click.OnPointerClick(data); });
        break;
    }
    // The area may be gone with its step; its graphics are switched back only while it lives.
    SetRaycastTargets(true);
}
