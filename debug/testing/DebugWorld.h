#pragma once

#include <memory>
#include <string>
#include <vector>

#include "debug/service/OfflineDebugService.h"
#include "foundation/events/EventBus.h"
#include "meta/areas/MetaEvents.h"
#include "meta/testing/MetaCommandWorld.h"
#include "meta/testing/TestMetaContent.h"

// The debug service over the meta game's command world: the test town, the offline services
// and an OfflineDebugService, registered in the world's locator.
class DebugWorld : public MetaCommandWorld {
  public:
    DebugWorld();
    ~DebugWorld();

    TestMetaContent content{descriptions};
    // A sword of the test items: no stack, one record per unit.
    ItemDescription& sword = descriptions.AddItem(30001, "Sword");
    std::unique_ptr<OfflineDebugService> debugService;

    // The area and group records of the save, or none.
    std::shared_ptr<AreaItemNode> SavedArea(int areaId);
    // The uids of the records of a description, in record order.
    std::vector<int> SavedUids(int descriptionId);
    // The live player's uids of a description, in the order held.
    std::vector<int> LiveUids(int descriptionId);
};

// Records what the bus carries about completions, in order: "site 61111 [coins 2]", "area 60111
// [coins 5]", "group 60001 [coins 9]" (the rewards' resource names and counts).
class CompletionLog : public engine::Object {
  public:
    explicit CompletionLog(EventBus& bus);
    ~CompletionLog() override;
    std::vector<std::string> lines;

    void OnSite(engine::Object*, const CompleteSiteEventArgs& payload);
    void OnArea(engine::Object*, const CompleteAreaEventArgs& payload);
    void OnGroup(engine::Object*, const CompleteAreaGroupEventArgs& payload);

  private:
    EventBus& bus_;
};

// "coins 2, stars 1": the rewards' item names (lower case) and counts, in order.
std::string DescribeRewards(const std::vector<std::shared_ptr<Reward>>& rewards);
