// The town of the built-in bundle: its balance data, the content rules that guard task trees and
// the area templates, each of whose sites plays its change of look to the end; and the Ferry
// Landing drawn by SDL's software renderer before and after two sites are restored, against
// engine/render/testdata/FerryLanding_*.png (OSTREL_UPDATE_REFERENCE=1 writes them anew).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/model/BoardItemDescription.h"
#include "content/testing/BundleDatabase.h"
#include "content/testing/CheckedBundle.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/testing/PixelReference.h"
#include "engine/ui/testing/UiFixture.h"
#include "foundation/locator/ServiceLocator.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "meta/orders/OrderItemDescription.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/rendering/SiteRenderer.h"
#include "state/meta_api/AreaItems.h"
#include "state/requirements/ContextRequirements.h"
#include "state/testing/TestItemDescriptions.h"

namespace {

namespace Content = Halvorn::AssetManagement::Content;

// Checks the town of the built-in bundle first as data, then as templates built and animated in a
// scene. The fixture opens the bundle and holds its descriptions while a test runs; Find looks one
// up by id and Build instantiates an area's template. The scene tests follow one path: SetArea
// gives the renderer an AreaItem, a site is marked complete on that item, UpdateSite starts the
// change and Frame runs it to its end. The last test does without the fixture and runs the content
// check on a small town written in code.
class AreaContentTest : public engine::testing::UiFixture {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test looks up
        // descriptions in a bundle that did not open.
        ASSERT_TRUE(bundle.ready());
        held = std::make_unique<ScopedHeldDescriptions>(bundle.database());
    }
    void TearDown() override {
        // The hold goes before the base fixture tears down and while the bundle whose database it
        // was made from is still alive.
        held.reset();
        UiFixture::TearDown();
    }
    template <class T>
    const T& Find(int id) {
        const T* found = bundle.database().FindDescription<T>(id);
        EXPECT_NE(found, nullptr) << id;
        return *found;
    }
    // The area's template built under `parent`, its renderer not yet given an area.
    AreaRenderer* Build(const AreaItemDescription& area, engine::GameObject* parent = nullptr) {
        // Without a parent the template is built under a null transform, which is enough where
        // only its behaviour is tested; the picture test passes its canvas.
        return ServiceLocatorExtensions::Instantiate<AreaRenderer>(locator, area.areaTemplateReference,
                                                                   parent ? parent->transform() : nullptr);
    }

    content_testing::BundleDatabase bundle{OSTREL_BUNDLE_DIR};
    // Declared after the bundle, so member destruction, which runs in reverse order, also ends the
    // hold before the database goes.
    std::unique_ptr<ScopedHeldDescriptions> held;
    Halvorn::ServiceLocator locator;
};

TEST_F(AreaContentTest, TheTownHoldsTwoGroupsOfFiveAreasWithTheirSitesLooksAndTasks) {
    const auto& town = Find<TownDescription>(65001);
    ASSERT_EQ(town.areaGroups.size(), 2u);
    std::map<int, std::size_t> tasksPerArea;
    int sites = 0, looks = 0, stars = 0;
    for (const auto& group : town.areaGroups) {
        ASSERT_TRUE(group.get()) << group.id();
        for (const auto& area : group->areas) {
            ASSERT_TRUE(area.get()) << area.id();
            tasksPerArea[area.id()] = area->allTasks().size();
            for (const SiteDescription* site : area->siteDescriptions()) {
                ++sites;
                // Each look that resolves adds one, so 31 sites with both looks give the 62
                // expected below; a single missing look would give 61.
                looks += (site->defaultCustomization.get() != nullptr) +
                         (site->completedCustomization.get() != nullptr);
            }
            for (const MetaTaskDescription* task : area->allTasks()) {
                // A task has to point at a site that resolves and that belongs to the task's own
                // area, not to a neighbouring one.
                ASSERT_TRUE(task->connectedSite.get()) << task->Id();
                EXPECT_TRUE(area->HasSite(task->connectedSite.id()));
                // Costs are added up for area 60113 alone: its 8 tasks together ask for 31 of item
                // 10032.
                if (area.id() == 60113)
                    stars += task->costs.FindResourceCost(10032)->count;
            }
        }
    }
    // The whole map is compared, so an extra area fails as well as a missing one. The tasks come
    // to 6 + 7 + 8 + 5 + 5 = 31, as many as there are sites.
    EXPECT_EQ(tasksPerArea,
              (std::map<int, std::size_t>{{60111, 6}, {60112, 7}, {60113, 8}, {60121, 5}, {60122, 5}}));
    EXPECT_EQ(sites, 31);
    EXPECT_EQ(looks, 62);
    EXPECT_EQ(stars, 31);
    const auto& landing = Find<AreaItemDescription>(60111);
    EXPECT_EQ(landing.areaName, "The Ferry Landing");
    EXPECT_EQ(landing.unlockRewards.count(), 1);
    EXPECT_EQ(Find<AreaGroupItemDescription>(60001).townName, "Lantern Quay");
    EXPECT_EQ(Find<MetaTaskDescription>(62111).description, "Blow the fog off the landing stage");
}

TEST_F(AreaContentTest, EveryAreaTemplateHasARendererPerSiteWhoseAnimationEndsTheChange) {
    const auto& town = Find<TownDescription>(65001);
    // The capture starts before the first template is built, so errors logged while building count
    // in the final check along with those from the animations.
    engine::LogCapture log;
    for (const auto& group : town.areaGroups) {
        for (const auto& areaRef : group->areas) {
            SCOPED_TRACE(areaRef->name);
            AreaRenderer* renderer = Build(*areaRef);
            ASSERT_NE(renderer, nullptr);
            auto area = std::make_shared<AreaItem>(areaRef.get());
            renderer->SetArea(area, false);
            ASSERT_TRUE(renderer->IsReady());
            int updated = 0;
            // The handler refers to a counter that lives for one pass of the loop; the renderer is
            // destroyed at the end of the same pass.
            renderer->SiteUpdated.Add([&] { ++updated; });
            for (const auto& site : area->sites) {
                SCOPED_TRACE(site->description->name);
                ASSERT_TRUE(renderer->HasSite(site->description->Id()));
                // UpdateSite is given only the description, so the completion has to be set
                // beforehand on the item that the renderer received in SetArea.
                site->isComplete = true;
                renderer->UpdateSite(*site->description);
            }
            // All changes of the area were started before this, so they run side by side within
            // the same frames.
            Frame(90);
            EXPECT_EQ(updated, static_cast<int>(area->sites.size()))
                << "each site's animation ends its change";
            for (const auto& site : renderer->siteRenderers()) {
                ASSERT_NE(site->stateInstance.Get(), nullptr);
                EXPECT_NE(site->stateInstance->name().find("_After"), std::string::npos);
            }
            engine::DestroyImmediate(renderer->gameObject());
        }
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "no look or picture is missing";
}

TEST_F(AreaContentTest, TheFerryLandingBeforeAndAfterTwoSitesAreRestored) {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(405, 720, error);
    ASSERT_NE(renderer, nullptr) << error;
    // The screen takes the size of the offscreen renderer before the canvas is made, so layout and
    // picture agree.
    engine::Screen::SetSize(405, 720);
    ui->SetRenderer(renderer.get());
    engine::Canvas* canvas = MakeCanvas();
    Frame();
    AreaRenderer* area = Build(Find<AreaItemDescription>(60111), canvas->gameObject());
    ASSERT_NE(area, nullptr);
    auto landing = std::make_shared<AreaItem>(&Find<AreaItemDescription>(60111));
    area->SetArea(landing, false);
    Frame(2);
    engine::testing::ExpectMatchesReference(*renderer, "FerryLanding_Before");

    // The area's other sites keep their first look, so the second picture shows restored and
    // unrestored sites together.
    for (int siteId : {61111, 61113}) {
        landing->FindSiteById(siteId)->isComplete = true;
        area->UpdateSite(Find<SiteDescription>(siteId));
    }
    Frame(90);
    engine::testing::ExpectMatchesReference(*renderer, "FerryLanding_TwoRestored");
    // The renderer is a local that dies when the test body ends, before TearDown, so the UI must
    // let go of its raw pointer here.
    ui->SetRenderer(nullptr);
}

TEST_F(AreaContentTest, TheMainBoardOffersTheOrdersThatWaitForTheTownsTasksAndAreas) {
    const auto& board = Find<BoardItemDescription>(89999);
    std::vector<int> waiting;
    for (const auto& order : board.orders) {
        const auto* description = dynamic_cast<const OrderItemDescription*>(order.get());
        ASSERT_NE(description, nullptr) << order.id();
        for (const auto& requirement : description->requirements.requirements())
            if (dynamic_cast<const MetaTaskCompletedRequirement*>(requirement.get()) ||
                dynamic_cast<const AreaUnlockedRequirement*>(requirement.get())) {
                waiting.push_back(order.id());
                // One matching requirement is enough; without the break an order with two of them
                // would be listed twice.
                break;
            }
    }
    EXPECT_EQ(waiting, (std::vector<int>{50014, 50018, 50019, 50021, 50022, 50023, 50024, 50025, 50026, 50027,
                                         50028, 50029}));
}

// A town of two areas in a bundle of its own; the names of the problems its check reports.
std::vector<std::string> ProblemsOfTown(const std::string& secondAreaTasks, const std::string& taskUnlocks) {
    // Both arguments are pasted into the JSON as they are, so each must be a whole array such as
    // [62002].
    content_testing::CheckedBundle bundle;
    const auto add = [&](int id, const std::string& typeName, const std::string& body) {
        bundle.Add(id, "BalanceData/Town/" + std::to_string(id), typeName, body);
    };
    add(61001, "SiteDescription", "");
    add(62001, "MetaTaskDescription", ",\"unlockTasks\":" + taskUnlocks);
    // Task 62002 leads to 62001 in each case. Passing [62002] as taskUnlocks therefore closes the
    // loop 62001, 62002, 62001.
    add(62002, "MetaTaskDescription", ",\"unlockTasks\":[62001]");
    add(60101, "AreaItemDescription", ",\"sites\":[61001],\"initialTasks\":[62001]");
    add(60102, "AreaItemDescription", ",\"sites\":[],\"initialTasks\":" + secondAreaTasks);
    add(60001, "AreaGroupItemDescription", ",\"areas\":[60101,60102]");
    add(65001, "TownDescription", ",\"areaGroups\":[60001]");
    return bundle.Problems();
}

// The first case is the control: the same town without a loop or a shared task reports nothing, so
// the problems in the other two come from the argument that changed.
TEST(AreaContentRules, TheContentCheckRefusesACyclicTaskTreeAndATaskOfTwoAreas) {
    EXPECT_EQ(ProblemsOfTown("[]", "[]"), std::vector<std::string>{});
    EXPECT_EQ(ProblemsOfTown("[]", "[62002]"),
              (std::vector<std::string>{
                  "BalanceData/Town/60101: the task tree of area 60101 leads back to task 62001"}));
    // Area 60102 starts with 62002, which unlocks 62001, and 60101 starts with 62001 itself, so
    // that task is in both trees. The problem is reported at the town, which reaches both areas.
    EXPECT_EQ(
        ProblemsOfTown("[62002]", "[]"),
        (std::vector<std::string>{"BalanceData/Town/65001: task 62001 is listed by areas 60101 and 60102"}));
}

}  // namespace
