/*
 * Saves a user holding one area with two sites, reads it back, and checks that the area's class,
 * its site ids and their unlock flags survive. Both registrations run before the serializer is
 * used.
 */
#include "state/meta_api/AreaRecords.h"

#include <gtest/gtest.h>

#include "foundation/serialization/JsonNodeSerializer.h"
#include "state/user/LocalUserNodeExtensions.h"
#include "state/user/UserRecordTypes.h"

namespace {

TEST(AreaRecords, AnAreaWithItsSitesRoundTripsInsideTheSaveRoot) {
    RegisterUserRecordTypes();
    RegisterAreaRecordTypes();
    LocalUserNode user;
    auto area = std::make_shared<AreaItemNode>();
    area->id = 60111;
    area->uid = 4;
    for (int id : {61111, 61112}) {
        auto site = std::make_shared<SiteNode>();
        site->id = id;
        // Only 61111 is unlocked, so the two sites differ and a lost flag or swapped order would
        // show.
        site->isUnlocked = id == 61111;
        area->sites.push_back(site);
    }
    LocalUserNodeExtensions::CreateItem(user, area);
    auto serializer = Halvorn::Serialization::Json::JsonNodeSerializer::CreateDefault();
    auto back = serializer->Deserialize<LocalUserNode>(serializer->Serialize(&user));
    ASSERT_TRUE(back);
    auto areaBack = LocalUserNodeExtensions::FindItem<AreaItemNode>(*back);
    ASSERT_TRUE(areaBack);
    EXPECT_TRUE(areaBack->HasSite(61112));
    // An id never added must stay unknown.
    EXPECT_FALSE(areaBack->HasSite(61113));
    ASSERT_EQ(areaBack->sites.size(), 2u);
    EXPECT_TRUE(areaBack->sites[0]->isUnlocked);
    EXPECT_FALSE(areaBack->sites[1]->isUnlocked);
}

}  // namespace
