/*
 * Plays one clip at a time on the object that owns the component. Play chooses the clip and the
 * start time, and Update then advances the time, raises the events passed and samples the clip.
 * The time runs on without wrapping, and WrappedTime folds it into the clip when sampling.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/Time.h"

namespace engine {

// The copy shares the clips but takes no playback state, so it starts stopped at time 0.
Animation::Animation(const Animation& other)
    : Component(other),
      clip(other.clip),
      playAutomatically(other.playAutomatically),
      events(other.events),
      clips_(other.clips_) {}

void Animation::RemapReferences(const CloneMap& map) {
    events.Remap(map);
}

void Animation::AddClip(std::shared_ptr<AnimationClip> added, const std::string& name) {
    RemoveClip(name);
    clips_.push_back(Named{name, std::move(added)});
}

// A removed clip that is playing goes on, since current_ holds its own reference.
void Animation::RemoveClip(const std::string& name) {
    std::erase_if(clips_, [&](const Named& n) { return n.name == name; });
}

AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const Named& n : clips_)
        if (n.name == name)
            return n.clip.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip)
        return false;
    if (current_ != clip) {
        current_ = clip;
        currentName_ = clip->name();
        time_ = 0;
    } else if (!playing_) {
        // The same clip stopped partway resumes, while one that has run to its end starts again;
        // one still playing is left at its time.
        const bool ended = !clip->isLooping() && time_ >= clip->length();
        if (ended)
            time_ = 0;
    }
    playing_ = true;
    Sample();
    return true;
}

bool Animation::Play(const std::string& name) {
    for (const Named& n : clips_) {
        if (n.name != name)
            continue;
        if (current_ != n.clip || !playing_)
            time_ = 0;
        current_ = n.clip;
        currentName_ = name;
        playing_ = true;
        Sample();
        return true;
    }
    if (clip && clip->name() == name)
        return Play();
    return false;
}

void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

void Animation::Rewind() {
    time_ = 0;
    if (!current_)
        current_ = clip;
    Sample();
}

bool Animation::IsPlaying(const std::string& name) const {
    return playing_ && currentName_ == name;
}

float Animation::WrappedTime(float t) const {
    const AnimationClip* c = current();
    if (!c || c->length() <= 0)
        return 0;
    const float length = c->length();
    switch (c->wrapMode) {
        case WrapMode::Loop:
            return std::fmod(t, length);
        case WrapMode::PingPong: {
            // With length 2 and t = 3, m is 3 and the result is 4 - 3 = 1, on the way back.
            const float m = std::fmod(t, 2 * length);
            return m <= length ? m : 2 * length - m;
        }
        default:
            return std::min(t, length);
    }
}

void Animation::Sample() {
    if (const AnimationClip* c = current())
        c->SampleAt(WrappedTime(time_), gameObject());
}

void Animation::OnEnable() {
    if (playAutomatically && clip && !playing_)
        Play();
}

void Animation::Update() {
    AnimationClip* c = current();
    if (!playing_ || !c)
        return;
    // Keep the clip alive through event handlers that swap clips.
    const std::shared_ptr<AnimationClip> keep = current_;
    const float before = time_;
    time_ += Time::deltaTime();
    const float length = c->length();
    if (c->isLooping() && length > 0) {
        // Events of every lap passed this frame.
        const float lapBefore = std::floor(before / length);
        const float lapNow = std::floor(time_ / length);
        if (lapNow > lapBefore) {
            // With length 2, a step from 1.5 to 2.5 fires (1.5, 2] and then (-1, 0.5], so an event
            // at time 0 of the new lap is included.
            events.FireBetween(*c, before - lapBefore * length, length, name());
            events.FireBetween(*c, -1, time_ - lapNow * length, name());
        } else {
            events.FireBetween(*c, before == 0 ? -1 : before - lapBefore * length, time_ - lapNow * length,
                               name());
        }
        Sample();
        return;
    }
    // The range is open at its start, so -1 lets events at time 0 fire on the first frame. Once
    // the time is past the end the range is empty and nothing fires twice.
    events.FireBetween(*c, before == 0 ? -1 : before, std::min(time_, length), name());
    // A handler has changed the clip, so the old length must not decide whether the new one has
    // ended.
    if (current_ != keep)
        return;
    Sample();
    if (time_ >= length && c->wrapMode == WrapMode::Once)
        playing_ = false;
}

}  // namespace engine
