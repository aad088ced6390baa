#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "tutorial/dialogue/DialogueBehaviour.h"
#include "tutorial/dialogue/DialogueStepData.h"

// One line of a dialogue sequence: its text, the data that rides on it (the cast, analytics)
// and the behaviours told when it starts and ends.
class DialogueStep : public engine::Object {
  public:
    std::vector<std::shared_ptr<DialogueStepData>> stepData;
    // The identifier of the step's text; %tokens% in it are filled in when shown.
    std::string text;
    // A tutorial step that waits for the dialogue finishes when this step starts.
    bool advanceScriptStep = false;
    std::vector<std::shared_ptr<DialogueBehaviour>> behaviours;

    // The first entry of `stepData` that is a T, or none.
    template <class T>
    const T* GetData() const {
        for (const auto& data : stepData)
            if (const auto* typed = dynamic_cast<const T*>(data.get()))
                return typed;
        return nullptr;
    }

    // The behaviours whose class is T or derives from it, in list order; empty entries are
    // skipped.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> found;
        for (const auto& behaviour : behaviours)
            if (auto* typed = dynamic_cast<T*>(behaviour.get()))
                found.push_back(typed);
        return found;
    }
    template <class T>
    T* GetBehaviour() const {
        const std::vector<T*> found = GetBehaviours<T>();
        return found.empty() ? nullptr : found.front();
    }
    // A new behaviour of class T at the end of the list.
    template <class T>
    T* AddBehaviour() {
        auto behaviour = std::make_shared<T>();
        T* added = behaviour.get();
        behaviours.push_back(std::move(behaviour));
        return added;
    }
};
