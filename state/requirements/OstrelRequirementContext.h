#pragma once

#include "engine/core/Object.h"
#include "state/requirements/IRequirementContext.h"

namespace Halvorn {
class IServiceLocator;
namespace Descriptions {
class IDescriptionDatabase;
}
}  // namespace Halvorn
class IViewManager;
class ITutorialManager;

// The game's requirement context: answers for the live player it is bound to,
// the active views, the registered services and the board display. Nothing is
// cached; every answer reads the state at the moment of asking.
class OstrelRequirementContext : public engine::Object, public IRequirementContext {
  public:
    // Fetches the description database, the view manager and the tutorial
    // manager from the locator; throws ServiceNotFoundException when one is
    // not registered yet.
    explicit OstrelRequirementContext(Halvorn::IServiceLocator& serviceLocator);

    Halvorn::IServiceLocator* serviceLocator;
    // Kept, not used by the answers.
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase;
    IViewManager* viewManager;
    ITutorialManager* tutorialManager;
    // The bound user; none until SetUser.
    LocalUser* localUser = nullptr;

    void SetUser(LocalUser* user) override;
    int GetItemCount(const ItemDescription* itemDescription) override;
    bool IsTutorialComplete(const Halvorn::Descriptions::IDescription* tutorialDescription) override;
    bool IsOrderComplete(int orderId) override;
    bool IsTaskActive(int taskId) override;
    bool IsTaskComplete(int taskId) override;
    bool IsAreaUnlocked(int areaId) override;
    bool IsAreaComplete(int areaId) override;
    bool IsBoardReady(const ItemDescription* boardDescription) override;
    bool IsViewActive(const TypeQuery& viewType) override;
    bool IsServiceRegistered(const Halvorn::ServiceQuery& serviceType) override;
    using IRequirementContext::IsServiceRegistered;
    using IRequirementContext::IsViewActive;

  private:
    // Questions about the player fail until a user is bound.
    LocalUser& User() const;
};
