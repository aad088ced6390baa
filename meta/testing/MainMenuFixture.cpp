/*
 * Builds a complete main menu for tests and drives it with frames and mouse clicks. The
 * constructor fills the service locator, registers templates for the areas and the board, then
 * wires the three flows on an inactive object and activates it last. Start() gives stars and
 * pushes the main flow, after which the view accessors read whatever that flow has opened. Tap()
 * and FramesUntil() advance the shared manual clock. The template registry and the top menu are
 * static, so the constructor resets the one and the destructor removes its own names from the
 * other.
 */
#include "meta/testing/MainMenuFixture.h"

#include "engine/scene/PrefabRegistry.h"
#include "meta/rendering/AreaRenderer.h"
#include "meta/rendering/SiteRenderer.h"
#include "meta/templates/MetaViewTemplates.h"
#include "meta/views/home/GameViewTaskButton.h"
#include "meta/views/home/HomeView.h"
#include "meta/views/rooms/MetaRoomsView.h"
#include "meta/views/tasks/MetaTasksView.h"
#include "meta/views/town/TownView.h"
#include "state/meta_api/ResourceRewardDescription.h"
#include "state/meta_api/RewardsDescription.h"
#include "ui/templates/ViewStyle.h"
#include "ui/views/MenuBase.h"

namespace meta_testing {
namespace {

using Reference = Halvorn::AssetManagement::AssetReference;

// Both the registration and the area's asset reference use this name, for example
// "Test/MainMenu/Areas/60111", so the two cannot drift apart.
std::string AreaTemplateName(int areaId) {
    return "Test/MainMenu/Areas/" + std::to_string(areaId);
}

}  // namespace

MainMenuFixture::MainMenuFixture() {
    // The top menu is static and would otherwise still point at a view from the previous test.
    Halvorn::UI::MenuBase::SetTopMenu(nullptr);
    Halvorn::ServiceLocator& locator = meta.world.locator;
    // Services go into the locator before ProvideServices runs on the flows object at the end of
    // this constructor.
    locator.Register(&viewManager);
    viewManager.AssignServices(locator);
    locator.Register(&flowStack);
    locator.Register(&rewardsQueue);
    locator.Register(&tagManager);
    locator.Register(&localization);
    locator.Register(&quitHandler);
    locator.Register(&meta.areas);
    locator.Register(&meta.groups);
    locator.Register(&meta.sites);
    MetaViewTemplates::Register();

    // Each area's drawing: a root renderer over one site renderer per site.
    for (int areaId : {60111, 60112, 60121}) {
        AreaItemDescription& area = meta.content.Area(areaId);
        area.areaName = "Area " + std::to_string(areaId);
        const std::string name = AreaTemplateName(areaId);
        // Ids are copied out so that the template does not depend on the description's site list
        // later on.
        std::vector<int> siteIds;
        for (const auto& site : area.sites) siteIds.push_back(site->Id());
        // The name and ids are captured by value because the factory runs after this loop's locals
        // are gone.
        engine::PrefabRegistry::Register(name, [name, siteIds] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>(name);
            root->AddComponent<AreaRenderer>();
            for (int siteId : siteIds) {
                auto* site = engine::GameObject::Create<engine::RectTransform>(
                                 "Site" + std::to_string(siteId), root.get())
                                 ->AddComponent<SiteRenderer>();
                site->siteId = siteId;
                // The site's change of look ends as soon as it starts, as a look without animation does.
                const engine::Ref<SiteRenderer> self(site);
                // The listener holds a Ref instead of the raw pointer, so a site destroyed before
                // the event fires is skipped. Calling OnAnimationComplete from inside the start
                // event means tests need not wait for the site's animation.
                site->customizationRefreshingEvent.listeners.Add([self] {
                    if (SiteRenderer* live = self.Get())
                        live->OnAnimationComplete();
                });
            }
            return root;
        });
        // Remembered so that the destructor can unregister it.
        registered_.push_back(name);
        area.areaTemplateReference = Reference(name);
    }
    // Tests compare against these exact names, such as "Group 60001" in the town tooltip.
    for (int groupId : {60001, 60002})
        meta.content.Group(groupId).townName = "Group " + std::to_string(groupId);

    // The board stand-in: a screen with a home button and the board's task button.
    engine::PrefabRegistry::Register(kGameView, [] {
        auto root = ViewStyle::ViewRoot("GameView", 10);
        auto* view = root->AddComponent<View>();
        view->viewType = ViewType::Screen;
        engine::UiNode ui(root.get());
        ui.Stretch();
        // Tapping Home closes the board's view through the MenuBase method; the cast gives the
        // object the same class as the method pointer.
        ViewStyle::Button(ui, "Home", "Home")
            .AnchorAt({0.1f, 0.95f})
            .Size(120, 80)
            .OnClick(static_cast<Halvorn::UI::MenuBase*>(view), &Halvorn::UI::MenuBase::Close);
        ui.Child("TaskButton")
            .AnchorAt({0.9f, 0.1f})
            .Size(120, 120)
            .object()
            ->AddComponent<GameViewTaskButton>();
        return root;
    });
    registered_.push_back(kGameView);

    MakeEventSystem();
    engine::GameObject* flows = engine::GameObject::Create("Flows");
    // The object stays inactive while components are added and wired. Activating it earlier would
    // let the flows start with null references and without services.
    flows->SetActive(false);
    rewardletsManager = flows->AddComponent<MainMenuRewardletsManager>();
    mainFlow = flows->AddComponent<MainMenuFlowController>();
    gameFlow = flows->AddComponent<GameFlowController>();
    taskCompleteFlow = flows->AddComponent<TaskCompleteFlowController>();
    // The rewardlets manager lives on this same object, so it must be registered before
    // ProvideServices hands services to its neighbours.
    locator.Register(rewardletsManager);
    mainFlow->homeViewReference = Reference(MetaViewTemplates::kHomeView);
    mainFlow->tasksViewReference = Reference(MetaViewTemplates::kMetaTasksView);
    mainFlow->roomsViewReference = Reference(MetaViewTemplates::kMetaRoomsView);
    mainFlow->townViewReference = Reference(MetaViewTemplates::kTownView);
    mainFlow->notEnoughStarsViewReference = Reference(MetaViewTemplates::kNotEnoughStarsConfirmationView);
    mainFlow->areaUnlockedViewReference = Reference(MetaViewTemplates::kAreaUnlockedView);
    mainFlow->areaGroupUnlockedViewReference = Reference(MetaViewTemplates::kAreaGroupUnlockedView);
    mainFlow->rewardsViewReference = Reference(MetaViewTemplates::kAreaRewardsView);
    // Area rewards and group rewards share one template here.
    mainFlow->areaGroupRewardsViewReference = Reference(MetaViewTemplates::kAreaRewardsView);
    mainFlow->previewAreaGroupReference = Reference(MetaViewTemplates::kPreviewAreaGroupView);
    mainFlow->appQuitViewReference = Reference("Templates/UI/Overlays/QuitConfirmationOverlay");
    mainFlow->gameFlow = gameFlow;
    mainFlow->taskCompleteFlow = taskCompleteFlow;
    gameFlow->gameViewReference = Reference(kGameView);
    gameFlow->taskCompleteFlow = taskCompleteFlow;
    taskCompleteFlow->taskRewardsViewReference = Reference(MetaViewTemplates::kTaskRewardsView);
    locator.ProvideServices(*flows);
    // Activation comes last, once every reference and service above is in place.
    flows->SetActive(true);
}

MainMenuFixture::~MainMenuFixture() {
    // Without this, factories from a finished test would stay in the static registry and meet the
    // next fixture's registrations.
    for (const std::string& name : registered_) engine::PrefabRegistry::Unregister(name);
}

void MainMenuFixture::GiveStars(int stars) {
    // Zero stars leaves the player untouched, so Start() without an argument opens the menu with
    // nothing given.
    if (stars > 0)
        meta.world.Give(*meta.content.stars, stars);
}

void MainMenuFixture::Start(int stars) {
    GiveStars(stars);
    // The stars are given before the push, so the first screens already count them. The frame then
    // lets the pushed flow do its first update.
    flowStack.Push(mainFlow->flowHandle());
    Frame();
}

void MainMenuFixture::RewardEveryTask(std::vector<int> coinCounts) {
    // These are all six tasks that TestMetaContent creates; a task added there must be added here
    // too.
    for (int taskId : {62111, 62112, 62113, 62114, 62121, 62211}) {
        MetaTaskDescription& task = meta.content.Task(taskId);
        // Old rewards are dropped first, so a second call replaces instead of adding. An empty
        // list leaves the tasks without rewards, and {5, 10} gives each task two separate coin
        // rewards.
        task.rewards.rewards.clear();
        for (int count : coinCounts) {
            auto reward = std::make_shared<ResourceRewardDescription>();
            reward->resourceItemDescription = meta.content.coins;
            reward->count = count;
            task.rewards.rewards.push_back(reward);
        }
    }
}

HomeView* MainMenuFixture::home() const {
    return mainFlow->homeView();
}
MetaTasksView* MainMenuFixture::tasks() const {
    return mainFlow->tasksView();
}
MetaRoomsView* MainMenuFixture::rooms() const {
    return mainFlow->roomsView();
}
TownView* MainMenuFixture::town() const {
    return mainFlow->townView();
}

std::string MainMenuFixture::Top() const {
    // The stack shows only its top; the flows say whether they are it.
    std::string text;
    if (mainFlow->IsTopOf(flowStack))
        text = "MainMenu";
    else if (gameFlow->IsTopOf(flowStack))
        text = "Game";
    else if (taskCompleteFlow->IsTopOf(flowStack))
        text = "TaskComplete";
    else
        text = "none";
    return text;
}

void MainMenuFixture::Tap(const engine::GameObject* target) {
    // A failed ASSERT leaves only Tap(); the failure is recorded, but the calling test carries on.
    ASSERT_NE(target, nullptr);
    // A frame first: a list built this frame is laid out at its end.
    const engine::Ref<const engine::GameObject> alive(target);
    Frame();
    ASSERT_TRUE(alive) << "gone before the tap";
    const auto* rect = dynamic_cast<const engine::RectTransform*>(target->transform());
    ASSERT_NE(rect, nullptr);
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their average is the centre: (100, 50) and (220, 130) give
    // (160, 90).
    const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    MouseMove(at);
    MouseDown(at);
    MouseUp(at);
}

engine::GameObject* MainMenuFixture::Part(const View* view, const std::string& path) {
    // A null view gives a null part, which Tap() reports as a test failure instead of crashing.
    return view ? view->gameObject()->Find(path) : nullptr;
}

bool MainMenuFixture::FramesUntil(const std::function<bool()>& condition, int frames) {
    // The condition is checked before each frame, so one that already holds costs no frames.
    for (int i = 0; i < frames; ++i) {
        if (condition())
            return true;
        Frame();
    }
    // One last check covers the effect of the final frame; with zero frames this is the only
    // check.
    return condition();
}

}  // namespace meta_testing
