/*
 * Moves rewards from the shared queue into icons under this manager and follows their flights to
 * the end. SetupRewardlets fills the list, and Play then picks a spaced routine or starts all
 * icons in one go. Both ways end alike: wait until no listed icon is in flight, raise the event,
 * empty the list.
 */
#include "meta/rewardlets/MainMenuRewardletsManager.h"

#include "engine/routines/Waits.h"
#include "foundation/locator/IServiceLocator.h"
#include "meta/rewardlets/RewardsQueue.h"
#include "state/meta_api/Reward.h"

void MainMenuRewardletsManager::AssignServices(Halvorn::IServiceLocator& serviceLocator) {
    ItemRewardletsManager::AssignServices(serviceLocator);
    rewardsQueue = serviceLocator.GetServiceOrDefault<RewardsQueue>();
}

void MainMenuRewardletsManager::SetupRewardlets(const std::string& tag) {
    if (!rewardsQueue)
        return;
    // Popping empties the tag's queue, so a second call makes no icon twice. Rewards without an
    // item leave the queue too, but get no icon.
    for (const RewardletInfo& entry : rewardsQueue->PopQueue(tag))
        if (entry.reward && entry.reward->itemDescription)
            CreateAndEnqueue(tag, entry.reward->itemDescription,
                             entry.startPosition.value_or(engine::Vector3{}));
}

RewardletBase* MainMenuRewardletsManager::CreateAndEnqueue(const std::string& tag,
                                                           const ItemDescription* itemDescription,
                                                           engine::Vector3 startPosition) {
    return CreateAndEnqueueItem(itemDescription, tag, startPosition, TemplateLookup::TaggedOrDefault,
                                transform());
}

void MainMenuRewardletsManager::Play() {
    if (_rewardlets.empty()) {
        RewardletsCompleted();
        return;
    }
    if (hasSpacing()) {
        StartRoutine(PlaySpaced());
        return;
    }
    ItemRewardletsManager::Play();
    // Waiting starts after the icons have set off: an icon whose flight is not built yet counts as
    // not playing.
    StartRoutine(WaitForLanding());
}

bool MainMenuRewardletsManager::AnyPlaying() const {
    // Landed icons have destroyed themselves, so their handles read as null and are passed over.
    for (const auto& rewardlet : _rewardlets)
        if (const RewardletBase* live = rewardlet.Get(); live && live->IsPlaying())
            return true;
    return false;
}

engine::Routine MainMenuRewardletsManager::PlaySpaced() {
    // The routine sleeps between icons and the list may change meanwhile, so it walks its own
    // copy.
    const std::vector<engine::Ref<RewardletBase>> queued = _rewardlets;
    for (int index = 0; index < static_cast<int>(queued.size()); ++index) {
        if (RewardletBase* rewardlet = queued[static_cast<std::size_t>(index)].Get())
            PlayRewardlet(*rewardlet, index);
        // This also waits after the last icon: three icons at 0.5 s reach the landing check 1.5 s
        // after the start.
        co_yield engine::WaitForSeconds(timeBetweenRewardlets);
    }
    co_yield engine::WaitWhile([this] { return AnyPlaying(); });
    RewardletsCompleted();
    Clear();
}

engine::Routine MainMenuRewardletsManager::WaitForLanding() {
    co_yield engine::WaitWhile([this] { return AnyPlaying(); });
    RewardletsCompleted();
    Clear();
}
