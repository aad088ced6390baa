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

// True when the context answers `want` about every listed id (`ask` is the
// question: IsOrderComplete, IsTaskActive, ...); true for an empty list.
inline bool EveryIdAnswers(IRequirementContext& context, bool (IRequirementContext::*ask)(int),
                           const DescriptionRefs& refs, bool want) {
    for (const auto& ref : refs)
        if ((context.*ask)(ref.id()) != want)
            return false;
    return true;
}

// Holds when every listed order is completed (isComplete true), or every one is not.
class OrderCompletedRequirement : public Requirement {
  public:
    bool isComplete = true;
    DescriptionRefs completedOrders;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return EveryIdAnswers(requirementContext, &IRequirementContext::IsOrderComplete, completedOrders,
                              isComplete);
    }
};

class MetaTaskActiveRequirement : public Requirement {
  public:
    bool isActive = true;
    DescriptionRefs tasks;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return EveryIdAnswers(requirementContext, &IRequirementContext::IsTaskActive, tasks, isActive);
    }
};

class MetaTaskCompletedRequirement : public Requirement {
  public:
    bool isComplete = true;
    DescriptionRefs tasks;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return EveryIdAnswers(requirementContext, &IRequirementContext::IsTaskComplete, tasks, isComplete);
    }
};

class AreaCompletedRequirement : public Requirement {
  public:
    bool isComplete = true;
    DescriptionRefs areas;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return EveryIdAnswers(requirementContext, &IRequirementContext::IsAreaComplete, areas, isComplete);
    }
};

class AreaUnlockedRequirement : public Requirement {
  public:
    bool isUnlocked = true;
    DescriptionRefs areas;

    bool IsSatisfied(IRequirementContext& requirementContext) const override {
        return EveryIdAnswers(requirementContext, &IRequirementContext::IsAreaUnlocked, areas, isUnlocked);
    }
};
