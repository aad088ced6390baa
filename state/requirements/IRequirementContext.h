#pragma once

#include "foundation/locator/IServiceLocator.h"
#include "state/requirements/TypeQuery.h"

class LocalUser;
class ItemDescription;
namespace Halvorn::Descriptions {
class IDescription;
}

// Answers the questions requirements ask about the player's state. The game
// has one implementation, OstrelRequirementContext; tests use their own.
class IRequirementContext {
  public:
    virtual ~IRequirementContext() = default;

    virtual void SetUser(LocalUser* localUser) = 0;
    virtual int GetItemCount(const ItemDescription* itemDescription) = 0;
    // The tutorial is named by its description (of the tutorial subsystem's class).
    virtual bool IsTutorialComplete(const Halvorn::Descriptions::IDescription* tutorialDescription) = 0;
    virtual bool IsOrderComplete(int orderId) = 0;
    virtual bool IsTaskActive(int taskId) = 0;
    virtual bool IsTaskComplete(int taskId) = 0;
    virtual bool IsAreaUnlocked(int areaId) = 0;
    virtual bool IsAreaComplete(int areaId) = 0;
    template <class T>
    bool IsViewActive() {
        return IsViewActive(TypeQuery::Of<T>());
    }
    template <class T>
    bool IsServiceRegistered() {
        return IsServiceRegistered(Halvorn::ServiceQuery::Of<T>());
    }
    // True while a ready board display shows the board of that description (any
    // board, for none). Board descriptions are item descriptions.
    virtual bool IsBoardReady(const ItemDescription* boardDescription) = 0;

    // The type-erased forms behind IsViewActive<T>() and IsServiceRegistered<T>().
    virtual bool IsViewActive(const TypeQuery& viewType) = 0;
    virtual bool IsServiceRegistered(const Halvorn::ServiceQuery& serviceType) = 0;
};
