/*
 * Exercises the links between menus: which one is top, what each remembers as its previous menu,
 * and what hiding, closing and going back do with that chain. The cases build bare objects through
 * the fixture, add a menu and drive it by its public calls. The top menu is static, so the order
 * in which menus are created and shown decides the links. A close destroys its object only when
 * Frame runs, so checks on destroyed menus come after it.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "ui/views/MenuBase.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using Halvorn::UI::MenuBase;

class MenuBaseTest : public ui_testing::ViewFixture {
  protected:
    // The active state is set before the menu is added, so an active menu becomes top on creation
    // while an inactive one waits until it is shown.
    MenuBase* Menu(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetActive(active);
        return go->AddComponent<MenuBase>();
    }
};

TEST_F(MenuBaseTest, AMenuRemembersTheTopMenuOfItsFirstTimeOnTop) {
    MenuBase* a = Menu("A");
    MenuBase* b = Menu("B", false);
    b->Show();
    EXPECT_EQ(MenuBase::TopMenu(), b);
    EXPECT_EQ(b->PreviousMenu(), a);

    // Already top: nothing changes.
    b->Show();
    EXPECT_EQ(MenuBase::TopMenu(), b);
    EXPECT_EQ(b->PreviousMenu(), a);

    // C becomes top by being created active, so A, shown next with no previous menu of its own,
    // records C.
    MenuBase* c = Menu("C");
    a->Show();
    EXPECT_EQ(a->PreviousMenu(), c) << "A had no previous menu yet";
    b->Show();
    EXPECT_EQ(b->PreviousMenu(), a) << "kept from its first time on top";
    b->Show(c);
    EXPECT_EQ(b->PreviousMenu(), c) << "Show(previous) overrides it";
}

TEST_F(MenuBaseTest, HidingShowsThePreviousMenuOnlyWhileItLives) {
    struct {
        const char* what;
        bool destroyPrevious;
        bool previousShown;
    } cases[] = {{"a live previous menu is shown", false, true},
                 {"a destroyed previous menu counts as absent", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuBase* a = Menu("A");
        MenuBase* b = Menu("B", false);
        b->Show();
        // A is switched off first, so finding it active after B hides proves that the hide brought
        // it back.
        a->gameObject()->SetActive(false);
        if (c.destroyPrevious)
            engine::DestroyImmediate(a->gameObject());
        b->Hide();
        EXPECT_FALSE(b->gameObject()->activeSelf());
        if (!c.destroyPrevious) {
            EXPECT_TRUE(a->gameObject()->activeSelf());
            EXPECT_EQ(MenuBase::TopMenu(), a);
        } else {
            EXPECT_EQ(b->PreviousMenu(), nullptr);
        }
        engine::DestroyImmediate(b->gameObject());
        if (!c.destroyPrevious)
            engine::DestroyImmediate(a->gameObject());
    }
}

TEST_F(MenuBaseTest, ClosingShowsThePreviousMenuAsItsFlagSays) {
    for (const bool flag : {true, false}) {
        SCOPED_TRACE(flag);
        MenuBase* a = Menu("A");
        MenuBase* b = Menu("B", false);
        b->Show();
        a->gameObject()->SetActive(false);
        // The two flags are set opposite to each other, so a close that read the hide flag would
        // fail in both rounds.
        b->showPreviousMenuOnClose = flag;
        b->showPreviousMenuOnHide = !flag;
        b->Close();
        EXPECT_TRUE(b->IsClosing());
        Frame();
        EXPECT_EQ(a->gameObject()->activeSelf(), flag);
        engine::DestroyImmediate(a->gameObject());
    }
}

TEST_F(MenuBaseTest, BackTwoWithAChainOfOneClosesBothAndShowsNothing) {
    MenuBase* a = Menu("A");
    MenuBase* b = Menu("B", false);
    b->Show();
    engine::Ref<MenuBase> refA = a, refB = b;
    // Two steps close B and then A, where the chain ends, so nothing is left to show although true
    // was passed.
    b->Back(2, true);
    EXPECT_TRUE(a->IsClosing());
    EXPECT_TRUE(b->IsClosing());
    EXPECT_FALSE(b->showPreviousMenuOnClose);
    Frame();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
}

TEST_F(MenuBaseTest, BackOneShowsTheMenuReachedAndBackToRootShowsTheFirst) {
    MenuBase* a = Menu("A");
    MenuBase* b = Menu("B", false);
    // Keeps B from showing A when B is hidden, so A stays off until the root is asked for.
    b->showPreviousMenuOnHide = false;
    b->Show();
    a->gameObject()->SetActive(false);
    MenuBase* c = Menu("C", false);
    c->Show();
    b->gameObject()->SetActive(false);

    engine::Ref<MenuBase> refB = b, refC = c;
    c->Back(1, true);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "B closing on the way does not show its previous menu";
    Frame();
    EXPECT_FALSE(refC);

    b->BackToRoot();
    Frame();
    EXPECT_FALSE(refB);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(MenuBase::TopMenu(), a);
}

TEST_F(MenuBaseTest, DestroyEventNamesTheMenu) {
    MenuBase* a = Menu("A");
    MenuBase* seen = nullptr;
    // Once the frame has run, A is gone, so the two pointers are only compared and not followed.
    a->DestroyEvent.Add([&seen](MenuBase* m) { seen = m; });
    a->Close();
    Frame();
    EXPECT_EQ(seen, a);
}

}  // namespace
