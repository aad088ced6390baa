#pragma once

#include <set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/descriptions/Description.h"
#include "state/context/IBoardDisplay.h"
#include "state/context/ITutorialManager.h"
#include "state/context/IViewManager.h"

// Small stand-ins for the services the requirement context asks, registered
// in tests until the user interface, board and tutorial subsystems exist.

// Keeps a list of views with their active flags.
class StandInViewManager : public engine::Object, public IViewManager {
  public:
    std::vector<std::pair<engine::Object*, bool>> views;

    bool IsViewActive(const TypeQuery& viewType) const override {
        for (const auto& [view, active] : views)
            if (active && viewType.Matches(view))
                return true;
        return false;
    }
};

// Answers from a set of completed tutorials.
class StandInTutorialManager : public engine::Object, public ITutorialManager {
  public:
    std::set<int> completed;  // tutorial ids

    bool HasCompleted(const Halvorn::Descriptions::IDescription* tutorialDescription) const override {
        return tutorialDescription && completed.count(tutorialDescription->Id()) != 0;
    }
};

class StandInBoardDisplay : public engine::Object, public IBoardDisplay {
  public:
    bool sceneObject = true;
    bool ready = false;
    BaseItem* shown = nullptr;

    bool hasSceneObject() const override { return sceneObject; }
    bool isReady() const override { return ready; }
    BaseItem* boardItem() const override { return shown; }
};
