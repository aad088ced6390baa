#pragma once

#include <vector>

#include "foundation/descriptions/Description.h"
#include "state/context/DescriptionRef.h"
#include "state/context/IBoardDisplay.h"
#include "state/items/ItemDescription.h"
#include "state/requirements/IRequirementContext.h"
#include "state/requirements/Requirement.h"
#include "state/requirements/ServiceRegisteredRequirement.h"

// The requirement kinds of the board and the meta-game that ask the context
// about orders, tasks, areas and the board display. Lists name descriptions
// by id; only the ids are asked about. An empty list is satisfied.

// Holds while a ready board display shows the board (any board, for none).
class BoardReadyRequirement : public Requirement {
  public:
    DescriptionRef<ItemDescription> boardDescription;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        // A board named by an id that names no board is never the one shown.
        if (boardDescription.id() != 0 && !boardDescription.get())
            return false;
        return requirementContext.IsBoardReady(boardDescription.get());
    }
};

// Holds while a board display is registered.
class BoardDisplayRegisteredRequirement : public ServiceRegisteredRequirement<IBoardDisplay> {};

using DescriptionRefs = std::vector<DescriptionRef<Halvorn::Descriptions::IDescription>>;

// Holds when every listed order is completed (isComplete true), or every one is not.
class OrderCompletedRequirement : public Requirement {
  public:
    bool isComplete = true;
    DescriptionRefs completedOrders;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        for (const auto& order : completedOrders)
            if (requirementContext.IsOrderComplete(order.id()) != isComplete)
                return false;
        return true;
    }
};

class MetaTaskActiveRequirement : public Requirement {
  public:
    bool isActive = true;
    DescriptionRefs tasks;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        for (const auto& task : tasks)
            if (requirementContext.IsTaskActive(task.id()) != isActive)
                return false;
        return true;
    }
};

class MetaTaskCompletedRequirement : public Requirement {
  public:
    bool isComplete = true;
    DescriptionRefs tasks;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        for (const auto& task : tasks)
            if (requirementContext.IsTaskComplete(task.id()) != isComplete)
                return false;
        return true;
    }
};

class AreaCompletedRequirement : public Requirement {
  public:
    bool isComplete = true;
    DescriptionRefs areas;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        for (const auto& area : areas)
            if (requirementContext.IsAreaComplete(area.id()) != isComplete)
                return false;
        return true;
    }
};

class AreaUnlockedRequirement : public Requirement {
  public:
    bool isUnlocked = true;
    DescriptionRefs areas;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        for (const auto& area : areas)
            if (requirementContext.IsAreaUnlocked(area.id()) != isUnlocked)
                return false;
        return true;
    }
};
