// The area and site renderers over looks read from template files: set-up at once and over
// frames, the two halves of an animated change of look, and what a site not drawn does.
#include "meta/rendering/AreaRenderer.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/assets/testing/TempBundle.h"
#include "meta/rendering/MetaCustomizationRenderer.h"
#include "meta/rendering/SiteRenderer.h"
#include "state/meta_api/AreaItems.h"

namespace {

// Counts the looks built and the starts of their own part of a change.
class LookProbe : public engine::Cloneable<LookProbe> {
  public:
    // Static because the template library builds the looks and the tests hold no pointer to the
    // probes. The counts outlive a test, so SetUp puts them back to zero.
    static inline int built = 0;
    static inline int started = 0;
    void Awake() override { ++built; }
    void Started() { ++started; }
};

struct AreaRendererTest : ::testing::Test {
    // The order matters: the component types are registered before the templates that name them
    // are used, and the catalog is written before the content package reads the bundle.
    void SetUp() override {
        RegisterAreaRenderingComponents();
        engine::Reflect<LookProbe>("LookProbe, Tests")
            .Base<engine::Component>()
            .Method("Started", &LookProbe::Started);
        LookProbe::built = LookProbe::started = 0;
        const std::string probe = R"({"_t": "LookProbe, Tests"})";
        bundle.AddTemplateFile("Looks/One_Before", R"({"name": "OneBefore", "components": [)" + probe + "]}");
        // The one look with a MetaCustomizationRenderer. Its started event is bound to the probe's
        // Started, which lets a test tell whether the look's own part was played.
        bundle.AddTemplateFile("Looks/One_After", R"({"name": "OneAfter", "components": [)" + probe +
                                                      R"(, {"_t": "MetaCustomizationRenderer, GameLogic",
            "customizationStartedEvent": [{"target": "", "method": "Started"}]}]})");
        bundle.AddTemplateFile("Looks/Two_Before", R"({"name": "TwoBefore", "components": [)" + probe + "]}");
        bundle.WriteCatalog();
        ASSERT_TRUE(Halvorn::AssetManagement::Content::ContentPackage::Instance().Initialize(bundle.root()));

        SiteDescription& one = AddSite(1, "Looks/One_Before", "Looks/One_After");
        SiteDescription& two = AddSite(2, "Looks/Two_Before", "");
        // The description holds plain addresses. The sites live behind shared pointers in
        // siteDescriptions, so they stay where they are when that vector grows.
        description.sites = {&one, &two};
        area = std::make_shared<AreaItem>(&description);

        root = engine::GameObject::Create("Area");
        renderer = root->AddComponent<AreaRenderer>();
        // The area has no site 9. Its renderer sits between the other two, so a set-up that
        // stopped at the unknown site would leave site 2 without a look.
        for (int id : {1, 9, 2}) sites[id] = AddSiteRenderer(id);
    }
    // Runs before the fixture's members are destroyed, so the objects go while the runtime still
    // exists.
    void TearDown() override { engine::DestroyImmediate(root); }

    SiteDescription& AddSite(int id, const std::string& before, const std::string& after) {
        auto& site = *siteDescriptions.emplace_back(std::make_shared<SiteDescription>());
        site.id = id;
        for (const auto& [address, into] : {std::pair{before, &site.defaultCustomization},
                                            std::pair{after, &site.completedCustomization}}) {
            // An empty address leaves that look of the site unset.
            if (address.empty())
                continue;
            auto& look = *looks.emplace_back(std::make_shared<MetaCustomizationDescription>());
            look.templateReference = Halvorn::AssetManagement::AssetReference(address);
            *into = &look;
        }
        return site;
    }
    // A site whose template animation of half a second ends the change of look.
    SiteRenderer* AddSiteRenderer(int id) {
        engine::GameObject* object = engine::GameObject::Create("Site" + std::to_string(id), root);
        auto* animation = object->AddComponent<engine::Animation>();
        // The clip must start through the refreshing event bound below, not by itself.
        animation->playAutomatically = false;
        animation->clip = std::make_shared<engine::AnimationClip>("Change", 0.5f);
        engine::AnimationEvent end;
        end.time = 0.5f;
        // Has to match the name SiteRenderer::Awake binds on the animation, or the change of look
        // would not end.
        end.functionName = "OnAnimationComplete";
        animation->clip->AddEvent(end);
        // Added after the animation, because SiteRenderer::Awake looks for one on its own object.
        auto* site = object->AddComponent<SiteRenderer>();
        site->siteId = id;
        site->stateContainer = engine::GameObject::Create("State", object)->transform();
        site->newStateContainer = engine::GameObject::Create("NewState", object)->transform();
        // The bound call plays the part of the template's set-up, while the listeners below merely
        // count.
        site->customizationRefreshingEvent.bound.Add(animation, &engine::Animation::PlayClip);
        site->customizationRefreshingEvent.listeners.Add([this, id] { ++refreshing[id]; });
        site->customizationRefreshedEvent.listeners.Add([this, id] { ++refreshed[id]; });
        return site;
    }
    // The name of the look a site shows ("" for none) and how many objects its state holds.
    std::string Shown(int id) {
        // Reads the look in place, so a look still coming in under newStateContainer does not show
        // up here.
        engine::GameObject* look = sites[id]->stateInstance.Get();
        return look ? look->name() : "";
    }
    int InState(int id) { return sites[id]->stateContainer->childCount(); }
    // A frame lasts 0.1 seconds, so the clip of 0.5 seconds needs five of them.
    void Frames(int count) { runtime->StepFrames(count, 0.1); }

    // Declared first, so it is built before the other members and destroyed after them.
    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
    Halvorn::AssetManagement::testing::TempBundle bundle;
    std::vector<std::shared_ptr<SiteDescription>> siteDescriptions;
    std::vector<std::shared_ptr<MetaCustomizationDescription>> looks;
    AreaItemDescription description;
    std::shared_ptr<AreaItem> area;
    engine::GameObject* root = nullptr;
    AreaRenderer* renderer = nullptr;
    std::map<int, SiteRenderer*> sites;
    std::map<int, int> refreshing, refreshed;
};

TEST_F(AreaRendererTest, TheSynchronousSetUpShowsEachSiteAtOnceAndSkipsUnknownSitesSilently) {
    engine::LogCapture log;
    renderer->SetAreaProperty(area);
    EXPECT_TRUE(renderer->IsReady());
    EXPECT_EQ(Shown(1), "OneBefore(Clone)");
    EXPECT_EQ(Shown(2), "TwoBefore(Clone)");
    EXPECT_EQ(sites[1]->stateInstance->transform()->parent(), sites[1]->stateContainer.Get());
    EXPECT_EQ(sites[9]->site(), nullptr);
    // Three renderers but two looks, since renderer 9 received no site.
    EXPECT_EQ(LookProbe::built, 2);
    EXPECT_EQ(refreshing[1], 0);
    // The refreshed event also closes a change without animation, whereas the refreshing event
    // belongs to animated ones.
    EXPECT_EQ(refreshed[1], 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Site not found"));
    // HasSite asks for a renderer, not for a site of the area: 9 has a renderer without a site,
    // and 3 has no renderer.
    EXPECT_TRUE(renderer->HasSite(9));
    EXPECT_FALSE(renderer->HasSite(3));

    renderer->SetArea(area, false);
    renderer->SetArea(area, true);
    EXPECT_EQ(LookProbe::built, 2) << "the same area again loads nothing";
}

TEST_F(AreaRendererTest, ACompletedSiteSetUpWithoutAnimationShowsItsCompletedLookAtOnce) {
    // Set before the area is handed over, because the look is chosen during the set-up.
    area->FindSiteById(1)->isComplete = true;
    area->FindSiteById(2)->isComplete = true;
    renderer->SetArea(area, false);
    EXPECT_EQ(Shown(1), "OneAfter(Clone)");
    EXPECT_EQ(refreshed[1], 1);
    EXPECT_EQ(refreshing[1], 0);
    EXPECT_EQ(LookProbe::started, 0) << "no change is played";
    EXPECT_EQ(Shown(2), "") << "a site without a completed look shows nothing";
    EXPECT_EQ(InState(2), 0);
}

TEST_F(AreaRendererTest, TheAsynchronousSetUpGoesSiteBySiteOverFramesAndLogsUnknownSites) {
    engine::LogCapture log;
    renderer->SetAreaAsync(area);
    EXPECT_FALSE(renderer->IsReady());
    // Sites 1 and 2 each wait for a next frame before their look is built and site 9 is skipped,
    // so three frames leave room for the whole chain.
    Frames(3);
    EXPECT_TRUE(renderer->IsReady());
    EXPECT_EQ(Shown(1), "OneBefore(Clone)");
    EXPECT_EQ(Shown(2), "TwoBefore(Clone)");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Site not found: 9"));

    root->SetActive(false);
    // A new item over the same description, since the old pointer would return early and leave
    // IsReady true from the first set-up.
    auto other = std::make_shared<AreaItem>(&description);
    renderer->SetAreaAsync(other);
    Frames(3);
    EXPECT_FALSE(renderer->IsReady()) << "an inactive renderer sets nothing up";
}

TEST_F(AreaRendererTest, AnUpdatedSiteReportsOnceAfterItsAnimationHasPlayed) {
    renderer->SetArea(area, false);
    int updated = 0;
    renderer->SiteUpdated.Add([&] { ++updated; });
    SiteDescription stranger;
    stranger.id = 77;
    renderer->UpdateSite(stranger);
    Frames(10);
    EXPECT_EQ(updated, 0) << "a site the template does not draw";

    area->FindSiteById(1)->isComplete = true;
    // The description serves just to find the renderer by id. The look comes from the Site that
    // renderer already holds, completed on the line before.
    renderer->UpdateSite(*siteDescriptions[0]);
    // One frame gets past the routine's wait: the new look is built and both halves of the start,
    // the look's and the template's, have run.
    Frames(1);
    EXPECT_EQ(refreshing[1], 1);
    EXPECT_EQ(LookProbe::started, 1) << "the incoming look starts its own part";
    EXPECT_EQ(sites[1]->newStateInstance->name(), "OneAfter(Clone)");
    EXPECT_EQ(Shown(1), "OneBefore(Clone)") << "the old look stays until the animation ends";
    // These frames add 0.3 seconds, short of the event at 0.5. The next three carry the clip past
    // it.
    Frames(3);
    EXPECT_EQ(updated, 0);
    Frames(3);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(Shown(1), "OneAfter(Clone)");
    EXPECT_EQ(sites[1]->newStateInstance.Get(), nullptr);
    EXPECT_EQ(InState(1), 1) << "the old look is gone at the end of the frame";
    Frames(10);
    EXPECT_EQ(updated, 1);
    // Once for the set-up without animation and once for this change.
    EXPECT_EQ(refreshed[1], 2);
}

TEST_F(AreaRendererTest, ALookWithoutItsOwnRendererStillSwapsWhenTheAnimationEnds) {
    // The renderer is active, so this takes the routine with animation. The look of site 2 carries
    // the probe but no MetaCustomizationRenderer, so the swap rests on the site's own clip.
    sites[2]->SetSiteProperty(area->FindSiteById(2));
    Frames(1);
    EXPECT_EQ(refreshing[2], 1);
    // The incoming look is built but not yet in place, and there was none before it.
    EXPECT_EQ(Shown(2), "");
    Frames(6);
    EXPECT_EQ(Shown(2), "TwoBefore(Clone)");
    EXPECT_EQ(refreshed[2], 1);
    EXPECT_EQ(LookProbe::started, 0);
}

}  // namespace
