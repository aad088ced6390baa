#include "tutorial/hints/HintsManager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log/Log.h"

#include "tutorial/hints/HintDescription.h"
#include "tutorial/hints/HintTrigger.h"

HintsManager::~HintsManager() {
    for (const Listening& entry : listening_) entry.trigger->HintTriggered.Remove(entry.id);
    listening_.clear();
}

void HintsManager::AddHints(const std::vector<const HintDescription*>& descriptions) {
    for (const HintDescription* description : descriptions) AddHint(description);
}

void HintsManager::AddHint(const HintDescription* description) {
    if (description && std::find(hints.begin(), hints.end(), description) == hints.end())
        hints.push_back(description);
}

void HintsManager::InitializeTriggers() {
    if (!serviceLocator)
        return;
    for (const HintDescription* description : hints) {
        // A hint whose services are missing (a session without tutorials) is left out, so the
        // board it was meant for still loads.
        try {
            if (auto trigger = description->CreateTrigger(*serviceLocator))
                hintTriggers.push_back(std::move(trigger));
        } catch (const std::exception& error) {
            engine::Log::Error(
                "Hint " + std::to_string(description->Id()) + " cannot watch the board: " + error.what(),
                "HintsManager");
        }
    }
}

void HintsManager::StartTriggers() {
    // A trigger may fire inside its own Start (an oven already selected), which stops the others.
    for (std::size_t i = 0; i < hintTriggers.size(); ++i) {
        HintTrigger& trigger = *hintTriggers[i];
        if (!trigger.CanBeStarted())
            continue;
        Listen(trigger);
        trigger.Start();
    }
}

void HintsManager::StopTriggers() {
    for (const auto& trigger : hintTriggers) {
        StopListening(*trigger);
        trigger->Stop();
    }
}

void HintsManager::ClearTriggers() {
    StopTriggers();
    for (const auto& trigger : hintTriggers) trigger->CleanUp();
    hintTriggers.clear();
    // Stopped, but kept until a new hint replaces it.
    StopCurrentHandler(false);
}

void HintsManager::OnDestroy() {
    StopCurrentHandler(true);
    ClearTriggers();
    retired_.clear();
}

void HintsManager::Listen(HintTrigger& trigger) {
    const auto id =
        trigger.HintTriggered.Add([this](std::shared_ptr<IHint> hint, const HintDescription& description) {
            OnHintTriggered(std::move(hint), description);
        });
    listening_.push_back({&trigger, id});
}

void HintsManager::StopListening(HintTrigger& trigger) {
    const auto found = std::find_if(listening_.rbegin(), listening_.rend(),
                                    [&trigger](const Listening& entry) { return entry.trigger == &trigger; });
    if (found == listening_.rend())
        return;
    trigger.HintTriggered.Remove(found->id);
    listening_.erase(std::next(found).base());
}

void HintsManager::OnHintTriggered(std::shared_ptr<IHint> hint, const HintDescription& description) {
    // One hint at a time: a second trigger firing on the same change finds this one running.
    if (currentHandler && handlerSubscription_ != 0)
        return;
    if (!serviceLocator)
        return;
    StopTriggers();
    if (currentHandler)
        retired_.push_back(std::move(currentHandler));
    currentHandler = description.CreateHandler(std::move(hint), *serviceLocator);
    if (!currentHandler)
        return;
    handlerSubscription_ = currentHandler->Completed.Add([this] { OnCurrentHandlerCompleted(); });
    currentHandler->Start();
}

void HintsManager::OnCurrentHandlerCompleted() {
    if (!currentHandler)
        return;
    StopCurrentHandler(true);
    StartTriggers();
}

void HintsManager::StopCurrentHandler(bool drop) {
    if (!currentHandler || !handlerSubscription_)
        return;
    currentHandler->Completed.Remove(handlerSubscription_);
    handlerSubscription_ = 0;
    currentHandler->Stop();
    // The handler may be raising Completed now: a dropped one goes with the manager.
    if (drop)
        retired_.push_back(std::move(currentHandler));
}
