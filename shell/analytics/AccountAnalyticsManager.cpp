/*
 * Turns account events into analytics events and adds the player's state to events the suite is
 * about to send. A switch of account is reported at once and also saved in the preferences as a
 * pending restore. A later sign-in that matches the saved record sends the restore event and
 * deletes the record. The account manager is used directly and must outlive the subscriptions,
 * while the suite may go first and is looked up before each use.
 */
#include "shell/analytics/AccountAnalyticsManager.h"

#include "engine/core/EnumNames.h"
#include "engine/prefs/PreferenceStore.h"
#include "foundation/json/Json.h"
#include "foundation/time/IGameDateTime.h"
#include "state/accounts/IAccountManager.h"
#include "state/accounts/ILoginNode.h"
#include "state/accounts/ISocialPlatformManager.h"
#include "state/analytics/AnalyticsSuite.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/ItemIdConstants.h"
#include "state/results/ServerResultNode.h"
#include "state/user/LocalUser.h"

namespace {

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;
using P = AnalyticsEventParameter;

// The enum member's name goes into both the events and the saved restore record, so renaming a
// member would keep an already saved record from matching.
std::string PlatformName(const ILoginNode& loginNode) {
    return std::string(engine::EnumMemberName(loginNode.socialPlatform()));
}

}  // namespace

// Platform and platform id must both agree with the sign-in. The analytics id is compared only
// when a user is given; with a null user the first two decide alone.
bool AccountAnalyticsManager::RestoreAccountData::Matches(const LocalUser* user,
                                                          const ILoginNode& loginNode) const {
    if (platform != PlatformName(loginNode) || platformId != loginNode.platformId())
        return false;
    return !user || analyticsId == user->analyticsId;
}

// The three keys must stay the same as those FromJson reads, because the text is read back at a
// later sign-in.
std::string AccountAnalyticsManager::RestoreAccountData::ToJson() const {
    JsonObject object;
    object.AddUnique("platform", JsonValue(platform));
    object.AddUnique("platformId", JsonValue(platformId));
    object.AddUnique("analyticsId", JsonValue(analyticsId));
    return Json::Serialize(JsonValue(std::move(object)));
}

// Gives nothing when the text does not hold a JSON object. A field that is missing or not a string
// becomes empty instead of failing the whole record, and Matches then decides whether it fits.
std::optional<AccountAnalyticsManager::RestoreAccountData>
AccountAnalyticsManager::RestoreAccountData::FromJson(const std::string& text) {
    const JsonValue parsed = Json::Deserialize(text);
    if (!parsed.IsObject())
        return std::nullopt;
    const JsonObject& object = parsed.AsObject();
    const auto field = [&object](const char* key) {
        const JsonValue* value = object.Find(key);
        return value && value->IsString() ? value->AsString() : std::string();
    };
    return RestoreAccountData{field("platform"), field("platformId"), field("analyticsId")};
}

// The clock may be null, in which case the daily reward timer is reported as 0. Each subscription
// made here has its counterpart in Destroy.
AccountAnalyticsManager::AccountAnalyticsManager(IAccountManager& accountManager,
                                                 AnalyticsSuite& analyticsSuite,
                                                 Halvorn::Time::IGameDateTime* gameDateTime)
    : accountManager_(&accountManager), analyticsSuite_(&analyticsSuite), gameDateTime_(gameDateTime) {
    accountManager.AuthenticatedWithSocialPlatformEvent.Add(this,
                                                            &AccountAnalyticsManager::TrySendRestoreEvent);
    accountManager.SwitchAccountEvent.Add(this, &AccountAnalyticsManager::SwitchedAccount);
    accountManager.LinkedWithSocialPlatformEvent.Add(this,
                                                     &AccountAnalyticsManager::LinkedWithSocialPlatform);
    analyticsSuite.AnalyticsEventSendingEvent.Add(this,
                                                  &AccountAnalyticsManager::AttachPlayerAnalyticsParams);
    subscribed_ = true;
}

AccountAnalyticsManager::~AccountAnalyticsManager() {
    Destroy();
}

// May be called early and more than once: the flag makes later calls, including the destructor's,
// return before they touch the account manager.
void AccountAnalyticsManager::Destroy() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    accountManager_->AuthenticatedWithSocialPlatformEvent.Remove(
        this, &AccountAnalyticsManager::TrySendRestoreEvent);
    accountManager_->SwitchAccountEvent.Remove(this, &AccountAnalyticsManager::SwitchedAccount);
    accountManager_->LinkedWithSocialPlatformEvent.Remove(this,
                                                          &AccountAnalyticsManager::LinkedWithSocialPlatform);
    // At a tear-down the suite can go before the start that made this manager ends.
    if (AnalyticsSuite* suite = analyticsSuite_.Get())
        suite->AnalyticsEventSendingEvent.Remove(this, &AccountAnalyticsManager::AttachPlayerAnalyticsParams);
}

// Drops the event when the suite is gone. Otherwise the event is tied to the suite before it is
// sent.
void AccountAnalyticsManager::Send(AnalyticsEvent& analyticsEvent) {
    AnalyticsSuite* suite = analyticsSuite_.Get();
    if (!suite)
        return;
    analyticsEvent.analyticsSuite(suite);
    suite->Send(analyticsEvent);
}

// An item the user does not own counts as 0, so a balance is reported either way.
int AccountAnalyticsManager::GetCurrencyCount(const LocalUser& user, int currencyId) {
    const auto item = user.FindItem(currencyId);
    return item ? item->GetCount() : 0;
}

// Gives the time left until the daily chest has recharged. The result is 0 when there is no chest,
// no rechargeable component, no clock or no running appointment, so 0 does not by itself mean that
// the chest is ready.
float AccountAnalyticsManager::GetDailyRewardTimer(const LocalUser& user) const {
    const auto chest = user.FindItem(ItemIdConstants::DAILY_REWARDS_CHEST_ID);
    const ItemDescription* description = chest ? chest->itemDescription() : nullptr;
    if (!description || !description->HasComponentDescription<RechargeableComponentDescription>() ||
        !gameDateTime_)
        return 0.0f;
    const auto* rechargeable = chest->FindComponent<RechargeableComponent>();
    if (!rechargeable || !rechargeable->appointment)
        return 0.0f;
    // The recharge runs on the clock's UTC reading, so the time left is measured on it.
    return rechargeable->appointment->GetTimeLeft(gameDateTime_->NowUtc());
}

// Hooked to the suite's sending event, so it is not limited to the events this class creates.
void AccountAnalyticsManager::AttachPlayerAnalyticsParams(AnalyticsEvent& analyticsEvent) {
    const LocalUser* user = accountManager_->localUserShared().get();
    // Before the account is loaded there is no player to describe.
    if (!user)
        return;
    analyticsEvent.AddParam(P::serverId, user->userId);
    analyticsEvent.AddParam(P::xpLevel, user->GetLevel());
    analyticsEvent.AddParam(P::balanceXP, GetCurrencyCount(*user, ItemIdConstants::LEVEL_ID));
    analyticsEvent.AddParam(P::coinBalance, GetCurrencyCount(*user, ItemIdConstants::COIN_CURRENCY_ID));
    // Gems are reported as two separate balances, paid and promotional, each from its own item;
    // neither figure is the sum.
    analyticsEvent.AddParam(P::gemBalancePaid,
                            GetCurrencyCount(*user, ItemIdConstants::PAID_CASH_CURRENCY_ID));
    analyticsEvent.AddParam(P::gemBalancePromo, GetCurrencyCount(*user, ItemIdConstants::GEMS_CURRENCY_ID));
    analyticsEvent.AddParam(P::balanceStars, GetCurrencyCount(*user, ItemIdConstants::STAR_CURRENCY_ID));
    analyticsEvent.AddParam(P::balanceEnergy, GetCurrencyCount(*user, ItemIdConstants::ENERGY_ID));
    analyticsEvent.AddParam(P::dailyRewardTimer, GetDailyRewardTimer(*user));
}

// The node just linked is not used. The event instead gives the sign-in state of each platform
// that has an analytics parameter, so it describes the whole set of links after the change.
void AccountAnalyticsManager::LinkedWithSocialPlatform(std::shared_ptr<ILoginNode>) {
    AnalyticsEvent linked(AnalyticsEventName::gameAccountLinked);
    for (const auto& manager : accountManager_->socialPlatforms())
        if (manager)
            if (const auto parameter = manager->analyticsEventParameter())
                linked.AddParam(*parameter, manager->isAuthenticated());
    Send(linked);
}

// Reports the switch and then saves what is needed to recognise the sign-in that completes it. A
// missing node or result leaves the matching fields empty.
void AccountAnalyticsManager::SwitchedAccount(
    std::shared_ptr<ILoginNode> nextLoginNode,
    std::shared_ptr<SwitchAccountResultNode> switchAccountResultNode, bool isBackedUp) {
    const std::string platform = nextLoginNode ? PlatformName(*nextLoginNode) : std::string();
    const std::string analyticsId =
        switchAccountResultNode ? switchAccountResultNode->analyticsId.value_or("") : std::string();
    AnalyticsEvent switched(AnalyticsEventName::gameAccountSwitch);
    switched.AddParam(P::accountSwitched, platform);
    // The opposite of the flag passed in: an account that is backed up is not orphaned.
    switched.AddParam(P::orphaned, !isBackedUp);
    switched.AddParam(P::userIDSwitch, analyticsId);
    Send(switched);
    const RestoreAccountData pending{platform, nextLoginNode ? nextLoginNode->platformId() : "", analyticsId};
    // There is a single key, so a second switch before the restore replaces the first one's
    // record.
    engine::PlayerPrefs::SetString(ACCOUNT_RESTORE_EVENT_KEY, pending.ToJson());
}

// Say the saved record has platform id "p1" and analytics id "a7". A sign-in on the same platform
// as "p1" with a user whose id is "a3" sends nothing and keeps the record; a later one with "p1"
// and "a7" sends the event and deletes it.
void AccountAnalyticsManager::TrySendRestoreEvent(LocalUser* user, std::shared_ptr<ILoginNode> loginNode) {
    if (!loginNode || !engine::PlayerPrefs::HasKey(ACCOUNT_RESTORE_EVENT_KEY))
        return;
    const auto pending =
        RestoreAccountData::FromJson(engine::PlayerPrefs::GetString(ACCOUNT_RESTORE_EVENT_KEY));
    // A pending restore that does not match this sign-in waits for a later one.
    if (!pending || !pending->Matches(user, *loginNode))
        return;
    SendRestoreEvent(*pending);
    // Without this, each further sign-in to the same account would send the restore event again.
    engine::PlayerPrefs::DeleteKey(ACCOUNT_RESTORE_EVENT_KEY);
}

// Only the platform is sent; the two ids in the record serve the matching alone.
void AccountAnalyticsManager::SendRestoreEvent(const RestoreAccountData& data) {
    AnalyticsEvent restored(AnalyticsEventName::gameAccountRestore);
    restored.AddParam(P::accountRestored, data.platform);
    Send(restored);
}
