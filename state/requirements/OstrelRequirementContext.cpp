/*
 * Answers requirement questions by reading live state through the bound user, the managers and the
 * service locator. Questions about items, orders, tasks and areas go through User() and throw
 * while no user is bound; the tutorial, view, service and board questions work without one. Held
 * items are told apart by casting them to the board or area interface.
 */
#include "state/requirements/OstrelRequirementContext.h"

#include <algorithm>

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/util/Exceptions.h"
#include "state/context/IAreaItem.h"
#include "state/context/IBoardDisplay.h"
#include "state/context/IBoardItem.h"
#include "state/context/ITutorialManager.h"
#include "state/context/IViewManager.h"
#include "state/user/LocalUser.h"

namespace {

// The first area held by the user whose task tree holds the task, and its task.
const IMetaTask* FindTask(const LocalUser& user, int taskId) {
    for (const auto& item : user.items()) {
        const auto* area = dynamic_cast<const IAreaItem*>(item.get());
        if (!area)
            continue;
        const auto* description = dynamic_cast<const IAreaItemDescription*>(item->itemDescription());
        if (!description || !description->HasTask(taskId))
            continue;
        // The search ends at this area even when it returns null for a task not created yet; later
        // areas with the same task are not consulted.
        return area->FindTask(taskId);
    }
    return nullptr;
}

}  // namespace

OstrelRequirementContext::OstrelRequirementContext(Halvorn::IServiceLocator& locator)
    : serviceLocator(&locator),
      descriptionDatabase(locator.GetService<Halvorn::Descriptions::IDescriptionDatabase>()),
      viewManager(locator.GetService<IViewManager>()),
      tutorialManager(locator.GetService<ITutorialManager>()) {}

LocalUser& OstrelRequirementContext::User() const {
    if (!localUser)
        throw Halvorn::InvalidOperationException("The requirement context has no user.");
    return *localUser;
}

void OstrelRequirementContext::SetUser(LocalUser* user) {
    localUser = user;
}

int OstrelRequirementContext::GetItemCount(const ItemDescription* itemDescription) {
    // The user is fetched before the description is looked at, so an unbound context throws even
    // for a null description, which otherwise counts as 0.
    LocalUser& user = User();
    return itemDescription ? user.GetItemCount(*itemDescription) : 0;
}

bool OstrelRequirementContext::IsTutorialComplete(
    const Halvorn::Descriptions::IDescription* tutorialDescription) {
    return tutorialManager->HasCompleted(tutorialDescription);
}

bool OstrelRequirementContext::IsOrderComplete(int orderId) {
    for (const auto& item : User().items()) {
        const auto* board = dynamic_cast<const IBoardItem*>(item.get());
        if (!board)
            continue;
        const std::vector<int>& orders = board->completedUniqueOrders();
        // An order counts as complete when any one of the user's boards lists it.
        if (std::find(orders.begin(), orders.end(), orderId) != orders.end())
            return true;
    }
    return false;
}

bool OstrelRequirementContext::IsTaskActive(int taskId) {
    const IMetaTask* task = FindTask(User(), taskId);
    // A task that is not found is neither active nor complete, so this is not the opposite of
    // IsTaskComplete.
    return task && !task->IsComplete();
}

bool OstrelRequirementContext::IsTaskComplete(int taskId) {
    const IMetaTask* task = FindTask(User(), taskId);
    return task && task->IsComplete();
}

bool OstrelRequirementContext::IsAreaUnlocked(int areaId) {
    // Holding the area's item is what unlocked means here; no separate flag is read.
    return User().FindItem<IAreaItem>(areaId) != nullptr;
}

bool OstrelRequirementContext::IsAreaComplete(int areaId) {
    const auto area = User().FindItem<IAreaItem>(areaId);
    return area && area->IsComplete();
}

bool OstrelRequirementContext::IsViewActive(const TypeQuery& viewType) {
    return viewManager->IsViewActive(viewType);
}

bool OstrelRequirementContext::IsServiceRegistered(const Halvorn::ServiceQuery& serviceType) {
    return serviceLocator->GetServiceOrDefault(serviceType) != nullptr;
}

bool OstrelRequirementContext::IsBoardReady(const ItemDescription* boardDescription) {
    // The display may come and go, so it is looked up on each call, and its absence gives false,
    // not an exception.
    const auto* display = serviceLocator->GetServiceOrDefault<IBoardDisplay>();
    if (!display || !display->hasSceneObject() || !display->isReady())
        return false;
    if (!boardDescription)
        return true;
    const BaseItem* shown = display->boardItem();
    // Boards are matched by description id, not by pointer.
    return shown && shown->itemDescription() && shown->itemDescription()->Id() == boardDescription->Id();
}
