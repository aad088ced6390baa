#pragma once

#include <memory>
#include <vector>

#include "state/meta_api/AreaDescriptions.h"
#include "state/testing/TestItemDescriptions.h"

// A small town made in code for the meta game's tests. Stars are 10032, coins 10031.
//
// Town 900 holds groups 60001 (areas 60111, 60112) and 60002 (area 60121). Area 60111 has sites
// 61111-61113 and the task tree 62111 > 62112, 62113; 62112 > 62114, each task costing its last
// digit in stars and completing the site of the same number (62114 has none). Areas 60112 and
// 60121 have one site and one task each (61121 / 62121 and 61211 / 62211, one star).
struct TestMetaContent {
    static constexpr int kStars = 10032;
    static constexpr int kCoins = 10031;

    explicit TestMetaContent(TestItemDescriptions& descriptions);

    TestItemDescriptions& descriptions;
    ItemDescription* stars = nullptr;
    ItemDescription* coins = nullptr;
    TownDescription* town = nullptr;

    AreaGroupItemDescription& Group(int id) const;
    AreaItemDescription& Area(int id) const;
    SiteDescription& Site(int id) const;
    MetaTaskDescription& Task(int id) const;

  private:
    SiteDescription& AddSite(AreaItemDescription& area, int id);
    MetaTaskDescription& AddTask(int id, int stars, SiteDescription* site);
};
