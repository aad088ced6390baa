/*
 * Checks how menus come to life from templates: the order of injection and waking, the failures
 * for a missing template or menu, and the two users of templates, a view shower and a fixed menu.
 * A probe menu writes to a journal when it is injected and when it wakes, and a fake asset manager
 * answers with finished requests, so the task form can be checked without waiting. The fixture
 * registers the probe's template before each test and removes it afterwards.
 */
#include <gtest/gtest.h>

#include "engine/scene/PrefabRegistry.h"
#include "foundation/util/Exceptions.h"
#include "shell/testing/FakeAssets.h"
#include "ui/views/FixedMenu.h"
#include "ui/views/MenuFactory.h"
#include "ui/views/UICamera.h"
#include "ui/views/ViewShower.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

// A menu that notes whether it had its services when it woke.
class ProbeMenu : public Halvorn::UI::MenuBase, public Halvorn::IServiceConsumer {
  public:
    // Static because the registered build function creates the probes without arguments; the
    // fixture points it at its own journal before a probe is made.
    static inline std::vector<std::string>* journal = nullptr;
    void AssignServices(Halvorn::IServiceLocator&) override { journal->push_back("injected"); }
    void Awake() override {
        journal->push_back("awake");
        MenuBase::Awake();
    }
};

// An asset manager whose instantiation builds registered prefabs at once,
// active as the template is, and answers with a finished request.
class PrefabAssetManager : public ShellTesting::FakeAssetManager {
  public:
    class Done : public Halvorn::AssetManagement::IAssetRequestOf<engine::GameObject> {
      public:
        explicit Done(engine::GameObject* object) : object_(object) {}
        engine::Object* assetObject() const override { return object_; }
        float progress() const override { return 1; }
        bool isDone() const override { return true; }
        bool isCancelled() const override { return false; }
        void Release() override {}
        void Cancel() override {}
        // Already finished, so the task form of the factory can complete within the call, which
        // the test asserts.
        engine::Task<engine::Object*> task() override {
            return engine::Task<engine::Object*>::FromResult(object_);
        }

      private:
        engine::GameObject* object_;
    };
    std::shared_ptr<Halvorn::AssetManagement::IAssetRequestOf<engine::GameObject>> InstantiateAsync(
        const std::string& name, engine::Transform*, bool) override {
        return std::make_shared<Done>(engine::PrefabRegistry::Instantiate(name));
    }
    engine::GameObject* InstantiateSceneObject(const std::string& name, engine::Transform*, bool) override {
        return engine::PrefabRegistry::Instantiate(name);
    }
};

class MenuFactoryTest : public ui_testing::ViewFixture {
  protected:
    // The build function runs anew for each copy. The registry is shared beyond this fixture, so
    // the destructor has to take the entry out again.
    MenuFactoryTest() {
        ProbeMenu::journal = &journal;
        engine::PrefabRegistry::Register("Test/Probe", [] {
            auto root = engine::GameObject::CreateDetached<engine::RectTransform>("Probe");
            root->AddComponent<engine::Canvas>();
            root->AddComponent<ProbeMenu>();
            return root;
        });
    }
    ~MenuFactoryTest() override { engine::PrefabRegistry::Unregister("Test/Probe"); }
    PrefabAssetManager assets;
    MenuFactory factory{locator, assets};
};

TEST_F(MenuFactoryTest, TheBlockingFormInjectsBeforeCreationAndTheTaskFormAfter) {
    ProbeMenu* made = factory.Create<ProbeMenu>("Test/Probe");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->gameObject()->activeSelf()) << "active as the template is";
    EXPECT_EQ(journal, (std::vector<std::string>{"injected", "awake"}));

    journal.clear();
    // Here the copy wakes while it is being instantiated and the factory injects only after the
    // await, so the two entries swap places.
    engine::Task<ProbeMenu*> task = factory.CreateAsync<ProbeMenu>("Test/Probe");
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NE(task.Result(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"awake", "injected"}));
}

TEST_F(MenuFactoryTest, AMissingTemplateOrMenuFails) {
    EXPECT_THROW(factory.Create("Test/Nothing"), Halvorn::AssetManagement::AssetNotFoundException);
    // This template exists, so the failure comes from the component check, after a copy was made;
    // the factory destroys that copy before it throws.
    RegisterView("Plain", {});
    EXPECT_THROW(factory.Create<ProbeMenu>("Test/Plain"), Halvorn::InvalidOperationException);
    Frame();
    EXPECT_TRUE(viewManager.allViews().empty());
}

TEST_F(MenuFactoryTest, AShowerShowsOneViewAndANewOneOnceItClosedItself) {
    const std::string address = RegisterView("A", {});
    auto* shower = engine::GameObject::Create("Shower")->AddComponent<ViewShower>();
    shower->AssignServices(locator);
    shower->menuAssetReference = Halvorn::AssetManagement::AssetReference(address);
    shower->Show();
    shower->Show();
    ASSERT_EQ(viewManager.allViews().size(), 1u) << "the second show fills the remembered view";
    View* first = viewManager.allViews()[0];
    EXPECT_EQ(shower->viewToShow.Get(), first);
    EXPECT_TRUE(shower->isShown());

    // The raw pointer dangles once the frame has destroyed the view, so a reference is kept to see
    // that it is gone.
    engine::Ref<View> firstRef = first;
    first->Close();
    Frame();
    ASSERT_FALSE(firstRef);
    // The remembered view now reads as null, so the shower creates another. The count is one again
    // because the closed view left the manager's list when it was destroyed.
    shower->Show();
    ASSERT_EQ(viewManager.allViews().size(), 1u) << "a new view";
    EXPECT_TRUE(Active(viewManager.allViews()[0]));
    EXPECT_EQ(shower->viewToShow.Get(), viewManager.allViews()[0]);

    // Destroying the shower closes what it showed.
    engine::Ref<View> second = viewManager.allViews()[0];
    engine::Destroy(shower->gameObject());
    Frame();
    EXPECT_FALSE(second);
}

TEST_F(MenuFactoryTest, AFixedMenuDrawsOnTheUiCameraOrIsLeftAsTemplated) {
    // No UI camera is enabled yet, so the canvas keeps its overlay mode and order 0. This half has
    // to run before the camera is made below.
    const FixedMenu* withoutCamera = FixedMenu::Create(assets, "Test/Probe");
    ASSERT_NE(withoutCamera, nullptr);
    const engine::Canvas* canvas = withoutCamera->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 0);

    engine::GameObject* cameraObject = engine::GameObject::Create("UICamera");
    // The camera has to be there before UICamera is added, because UICamera looks it up as it is
    // enabled and would otherwise hold none.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->AddComponent<UICamera>();
    // The same template now ends up in camera mode with order 200 and plane distance 10, so the
    // difference comes from the enabled camera alone.
    FixedMenu* menu = FixedMenu::Create(assets, "Test/Probe");
    canvas = menu->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode, engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera.Get(), camera);
    EXPECT_EQ(canvas->sortingOrder(), 200);
    EXPECT_EQ(canvas->planeDistance, 10);

    int destroyed = 0;
    menu->DestroyEvent.Add([&destroyed] { ++destroyed; });
    // The back click destroys the menu, and the counter shows that the event is raised exactly
    // once.
    menu->OnBackClick();
    Frame();
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
