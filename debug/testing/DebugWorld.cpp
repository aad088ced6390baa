/*
 * Adds the offline debug service to a test world and offers short views of the outcome: saved
 * records and live items as lists of uids, rewards and completion events as text. CompletionLog
 * listens for as long as it lives and writes one line per event, using DescribeRewards for the
 * part in brackets. Tests can so compare a whole sequence, order included, in one check.
 */
#include "debug/testing/DebugWorld.h"

#include <cctype>

#include "state/meta_api/AreaRecords.h"
#include "state/meta_api/Reward.h"
#include "state/user/LocalUserNodeExtensions.h"

DebugWorld::DebugWorld() {
    debugService =
        std::make_unique<OfflineDebugService>(locator, *validation, descriptions, *userService, clock);
    locator.Register(debugService.get());
}

// Taken out of the locator while the service still exists; the member is destroyed after this
// body.
DebugWorld::~DebugWorld() {
    locator.Unregister(debugService.get());
}

std::shared_ptr<AreaItemNode> DebugWorld::SavedArea(int areaId) {
    return LocalUserNodeExtensions::FindItem<AreaItemNode>(save(), areaId);
}

// Keeps the order of the save's records, so a comparison with LiveUids checks the order as well as
// the uids.
std::vector<int> DebugWorld::SavedUids(int descriptionId) {
    std::vector<int> uids;
    for (const auto& record : LocalUserNodeExtensions::FindItems(save(), descriptionId))
        uids.push_back(record->uid);
    return uids;
}

std::vector<int> DebugWorld::LiveUids(int descriptionId) {
    std::vector<int> uids;
    for (const auto& item : live().FindItems(descriptionId)) uids.push_back(item->uid());
    return uids;
}

// Five Coins and one Stars give "coins 5, stars 1". A reward without an item is named "?", and an
// empty list gives empty text, hence lines such as "site 61112 []".
std::string DescribeRewards(const std::vector<std::shared_ptr<Reward>>& rewards) {
    std::string text;
    for (const auto& reward : rewards) {
        std::string name = reward->itemDescription ? reward->itemDescription->name : "?";
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        text += (text.empty() ? "" : ", ") + name + " " + std::to_string(reward->count);
    }
    return text;
}

CompletionLog::CompletionLog(EventBus& bus) : bus_(bus) {
    bus_.Subscribe(this, &CompletionLog::OnSite);
    bus_.Subscribe(this, &CompletionLog::OnArea);
    bus_.Subscribe(this, &CompletionLog::OnGroup);
}

// The subscriptions were made with this object's address, so each of the three must end before the
// object is gone.
CompletionLog::~CompletionLog() {
    bus_.Unsubscribe(this, &CompletionLog::OnSite);
    bus_.Unsubscribe(this, &CompletionLog::OnArea);
    bus_.Unsubscribe(this, &CompletionLog::OnGroup);
}

void CompletionLog::OnSite(engine::Object*, const CompleteSiteEventArgs& payload) {
    lines.push_back("site " + std::to_string(payload.site->description->Id()) + " [" +
                    DescribeRewards(payload.rewards) + "]");
}

void CompletionLog::OnArea(engine::Object*, const CompleteAreaEventArgs& payload) {
    lines.push_back("area " + std::to_string(payload.area->itemDescription()->Id()) + " [" +
                    DescribeRewards(payload.rewards) + "]");
}

void CompletionLog::OnGroup(engine::Object*, const CompleteAreaGroupEventArgs& payload) {
    lines.push_back("group " + std::to_string(payload.areaGroup->itemDescription()->Id()) + " [" +
                    DescribeRewards(payload.rewards) + "]");
}
