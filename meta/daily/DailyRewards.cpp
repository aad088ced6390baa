/*
 * Opens the daily chest and tracks whether one is waiting. The controller looks up the chest item
 * when built, and RedeemRewards runs the validation command. The command's TryChangeModel takes a
 * chest from the live user, stores the rewards it applied and posts an event; OfflineValidation
 * makes the matching change in the save from those stored rewards. The controller updates
 * hasReward from that event and from recharges, but only between StartListening and StopListening.
 */
#include "meta/daily/DailyRewards.h"

#include "board/recharges/RechargeableComponentController.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/events/EventBus.h"
#include "foundation/util/Exceptions.h"
#include "state/accounts/IAccountManager.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemIdConstants.h"
#include "state/meta_api/ChestItemDescription.h"
#include "state/user/LocalUser.h"
#include "state/user/LocalUserNodeExtensions.h"

// --- command ---

void RedeemDailyRewardsValidationCommand::Run(const ChestItemDescription* description, Action successCallback,
                                              Action failCallback) {
    // Stored before the base run because TryChangeModel and OfflineValidation take no arguments
    // and read the description from this member.
    chestDescription = description;
    ValidationCommand::Run(std::move(successCallback), std::move(failCallback), false);
}

bool RedeemDailyRewardsValidationCommand::TryChangeModel() {
    LocalUser* user = localUser();
    if (!user)
        throw Halvorn::InvalidOperationException("The account manager holds no live user.");
    if (!chestDescription)
        return false;
    const auto chest = user->FindItem(chestDescription->Id());
    if (!chest || chest->GetCount() <= 0)
        return false;
    // The chest is taken before any reward is applied, so a failed removal pays nothing.
    if (!user->TryRemoveItem(*chestDescription, 1, false))
        return false;
    // Kept in the member because OfflineValidation adds these same rewards to the save instead of
    // applying the description a second time.
    rewards = chestDescription->rewards.ApplyRewards(*user);
    // Posted after the removal, so a listener that counts chests sees the new number: 2 waiting
    // becomes 1, and 1 becomes 0.
    if (eventBus)
        eventBus->Post(this, DailyRewardsRedeemedEventArgs(chestDescription, rewards));
    return true;
}

void RedeemDailyRewardsValidationCommand::OfflineValidation() {
    LocalUserNode* userNode = localUserNode();
    if (!userNode || !uidPool())
        throw Halvorn::InvalidOperationException("The offline user service holds no save record.");
    // The controller gives a new profile its chest on the live model only; the save gets the
    // same fresh chest here before one is taken, so both hold the same count afterwards.
    LocalUserNodeExtensions::FindOrCreateItem(*userNode, *chestDescription, *uidPool());
    LocalUserNodeExtensions::TryRemoveItem(*userNode, *chestDescription, 1, false);
    LocalUserNodeExtensions::AddRewards(*userNode, &rewards, *uidPool());
}

void RedeemDailyRewardsValidationCommand::OnlineValidation() {
    throw Halvorn::NotImplementedException();
}

// --- controller ---

DailyRewardsController::DailyRewardsController(
    EventBus* eventBus, RechargeableComponentController* rechargeableController,
    IAccountManager* accountManager, IValidationService* validationService,
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase)
    : eventBus_(eventBus), rechargeableController_(rechargeableController) {
    const auto* description =
        descriptionDatabase->FindDescription<ItemDescription>(ItemIdConstants::DAILY_REWARDS_CHEST_ID);
    // The cast gives null both for a missing description and for one of another kind, so the
    // single test below covers both.
    dailyRewardsDescription_ = dynamic_cast<const ChestItemDescription*>(description);
    if (!dailyRewardsDescription_)
        throw Halvorn::InvalidCastException("The daily chest " +
                                            std::to_string(ItemIdConstants::DAILY_REWARDS_CHEST_ID) +
                                            " is no ChestItemDescription.");
    // Without a live user the item stays empty; ChestCount then answers 0 and StartListening
    // starts no recharge.
    if (LocalUser* user = accountManager->localUserShared().get())
        dailyChestItem_ = user->FindOrCreateItem(*dailyRewardsDescription_);
    redeemDailyRewardsValidationCommand_ =
        &validationService->GetCommand<RedeemDailyRewardsValidationCommand>();
}

DailyRewardsController::~DailyRewardsController() {
    // Both subscriptions refer to this object, so they must end before it does. The bus and the
    // recharge controller therefore have to outlive a controller that is still listening.
    StopListening();
}

int DailyRewardsController::ChestCount() const {
    return dailyChestItem_ ? dailyChestItem_->GetCount() : 0;
}

void DailyRewardsController::StartListening() {
    // Guards only the subscriptions, so a repeated call does not add a second handler. The refresh
    // of hasReward and the recharge request below run on every call.
    if (!listening_) {
        listening_ = true;
        if (eventBus_)
            eventBus_->Subscribe<DailyRewardsRedeemedEventArgs>(
                this, &DailyRewardsController::OnDailyRewardsRedeemed);
        if (rechargeableController_)
            chargedSubscription_ = rechargeableController_->RechargeableCharged.Add(
                [this](RechargeableComponent& component) { OnRechargeableCharged(component); });
    }
    // Catches up with changes made while nobody was listening.
    hasReward = ChestCount() > 0;
    if (rechargeableController_ && dailyChestItem_)
        rechargeableController_->StartRechargingItem(dailyChestItem_);
}

void DailyRewardsController::StopListening() {
    if (!listening_)
        return;
    listening_ = false;
    if (eventBus_)
        eventBus_->Unsubscribe<DailyRewardsRedeemedEventArgs>(
            this, &DailyRewardsController::OnDailyRewardsRedeemed);
    if (rechargeableController_ && chargedSubscription_)
        rechargeableController_->RechargeableCharged.Remove(*chargedSubscription_);
    chargedSubscription_.reset();
}

void DailyRewardsController::RedeemRewards() {
    // No callbacks are passed: success comes back through the redeemed event, and a redeem that
    // finds no chest posts none, leaving hasReward as it was.
    redeemDailyRewardsValidationCommand_->Run(dailyRewardsDescription_, nullptr, nullptr);
}

void DailyRewardsController::OnDailyRewardsRedeemed(engine::Object*, const DailyRewardsRedeemedEventArgs&) {
    // Counted again rather than cleared, because more than one chest may have been waiting.
    hasReward = ChestCount() > 0;
}

void DailyRewardsController::OnRechargeableCharged(RechargeableComponent& component) {
    // Charges of other items are ignored by comparing the description id. The flag is set without
    // reading the count, so it does not depend on the new chest having been added yet.
    if (component.item && component.item->itemDescription() &&
        component.item->itemDescription()->Id() == ItemIdConstants::DAILY_REWARDS_CHEST_ID)
        hasReward = true;
}
