/*
 * Passes animation events to the entry point bound to their function name, with FireBetween
 * picking the events of a time range and Fire calling and logging.
 */
#include "engine/anim/AnimationEvents.h"

#include "engine/log/Log.h"

namespace engine {

bool AnimationEventTable::Fire(const AnimationEvent& event, const std::string& context) const {
    const auto it = handlers_.find(event.functionName);
    const auto bound = receivers_.find(event.functionName);
    // An empty std::function counts as no handler, since calling it would throw.
    const bool hasHandler = it != handlers_.end() && it->second;
    if (!hasHandler && (bound == receivers_.end() || !bound->second.target())) {
        Log::Error("AnimationEvent '" + event.functionName + "' has no receiver!", context);
        return false;
    }
    // A standard exception from a receiver is logged and goes no further, so later events of the
    // range still fire. The answer stays true, because a receiver was found.
    try {
        if (hasHandler)
            it->second(event);
        else
            bound->second(event);
    } catch (const std::exception& e) {
        Log::Exception(e.what(), context);
    }
    return true;
}

void AnimationEventTable::FireBetween(const std::vector<AnimationEvent>& events, float from, float to,
                                      const std::string& context) const {
    for (const AnimationEvent& e : events) {
        if (e.time > from && e.time <= to)
            Fire(e, context);
    }
}

void AnimationEventTable::FireBetween(const AnimationClip& clip, float from, float to,
                                      const std::string& context) const {
    FireBetween(clip.events(), from, to, context);
}

}  // namespace engine
