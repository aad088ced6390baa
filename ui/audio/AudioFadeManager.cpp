#include "ui/audio/AudioFadeManager.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

AudioFadeManager::~AudioFadeManager() {
    if (instance_ == this)
        instance_ = nullptr;
}

AudioFadeManager* AudioFadeManager::instance() {
    if (!instance_) {
        engine::GameObject* object = engine::GameObject::Create(ObjectName);
        engine::DontDestroyOnLoad(object);
        instance_ = object->AddComponent<AudioFadeManager>();
    }
    return instance_;
}

bool AudioFadeManager::TryBeginFade(engine::AudioSource& source, const engine::AnimationCurve& curve,
                                    float volume, std::function<void()> onFadeEnded) {
    if (curve.length() == 0)
        return false;
    Drop(source);
    fades.push_back(std::make_shared<AudioFade>(source, curve, volume, std::move(onFadeEnded)));
    return true;
}

void AudioFadeManager::Remove(const engine::AudioSource& source) {
    if (instance_)
        instance_->Drop(source);
}

void AudioFadeManager::Drop(const engine::AudioSource& source) {
    std::erase_if(fades, [&source](const auto& fade) {
        // A fade whose source is already gone matches no source; it ends on its own.
        return fade->audioSource.Get() == &source;
    });
}

void AudioFadeManager::Update() {
    // A callback may begin or drop fades: run the fades of this frame from a
    // copy, skip those dropped meanwhile, and remove only the ones that ran.
    const std::vector<std::shared_ptr<AudioFade>> running = fades;
    const float deltaTime = engine::Time::deltaTime();
    std::vector<const AudioFade*> ended;
    for (const auto& fade : running) {
        if (std::find(fades.begin(), fades.end(), fade) == fades.end())
            continue;
        fade->Progress(deltaTime);
        if (fade->HasEnded())
            ended.push_back(fade.get());
    }
    std::erase_if(fades, [&ended](const auto& fade) {
        return std::find(ended.begin(), ended.end(), fade.get()) != ended.end();
    });
}

void AudioFadeManager::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}
