#include "engine/anim/AnimationEvents.h"

#include "engine/log/Log.h"

namespace engine {

bool AnimationEventTable::Fire(const AnimationEvent& event, const std::string& context) const {
    const auto it = handlers_.find(event.functionName);
    if (it == handlers_.end() || !it->second) {
        Log::Error("AnimationEvent '" + event.functionName + "' has no receiver!", context);
        return false;
    }
    try {
        it->second(event);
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
