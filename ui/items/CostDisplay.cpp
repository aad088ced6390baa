/*
 * Shows one cost by creating its icon under a container and writing its amount to a label, both
 * worked out for the local user. AssignServices has to run before a cost is set for that user to
 * be known. The cost is held by plain pointer and not owned.
 */
#include "ui/items/CostDisplay.h"

#include "engine/scene/Transform.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/sceneutil/SceneObjectUtils.h"
#include "state/accounts/AccountManager.h"
#include "state/user/LocalUser.h"
#include "ui/labels/CountLabel.h"

// The cost and account manager are not copied. The two references still name the source's objects
// until RemapReferences translates them.
CostDisplay::CostDisplay(const CostDisplay& other)
    : Cloneable(other), iconContainer(other.iconContainer), countLabel(other.countLabel) {
    receivesFrameCalls_ = false;
}

void CostDisplay::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    accountManager = serviceLocator.GetService<AccountManager>();
}

void CostDisplay::SetObjectToConsume(const CostDescription* cost) {
    // The icon of an earlier cost goes, so the display never shows two prices' icons.
    if (engine::Transform* container = iconContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
    costs_ = cost;
    if (!cost)
        return;
    // Without a user no icon is made, but the amount is still asked for, with a null user.
    LocalUser* user = accountManager ? accountManager->localUser.get() : nullptr;
    if (engine::Transform* container = iconContainer.Get(); container && user)
        cost->CreateIcon(*user, *container);
    if (CountLabel* label = countLabel.Get())
        label->SetCount(cost->GetCount(user));
}

void CostDisplay::Unset() {
    costs_ = nullptr;
    if (engine::Transform* container = iconContainer.Get())
        SceneObjectUtils::DestroyAllChildren(*container);
}

void CostDisplay::RemapReferences(const engine::CloneMap& map) {
    iconContainer = map.Map(iconContainer.Get());
    countLabel = map.Map(countLabel.Get());
}
