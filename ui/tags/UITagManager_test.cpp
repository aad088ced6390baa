/*
 * Tests tag searches against a real service locator and real game objects. Tags get into the
 * manager the way they do in the program, by having services provided to their objects, so
 * registration is covered along with the searches. The cases cover inactive tags, destroyed tags
 * and searches limited to a hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/locator/ServiceLocator.h"
#include "ui/tags/UITag.h"
#include "ui/tags/UITagManager.h"
#include "ui/views/testing/ViewFixture.h"

namespace {

using Halvorn::UI::UITag;
using Halvorn::UI::UITagManager;

class UITagTest : public ui_testing::ViewFixture {
  protected:
    // The manager must be registered before a tag is made, since tags look it up in the locator.
    UITagTest() { locator.Register(&tags); }
    UITag* Tagged(const std::string& name, std::vector<std::string> names,
                  engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        UITag* tag = go->AddComponent<UITag>(std::move(names));
        // Comes after AddComponent, because providing services is what registers the tag; the
        // order of Tagged calls is therefore the registration order.
        locator.ProvideServices(*go);
        return tag;
    }
    UITagManager tags;
};

TEST_F(UITagTest, InactiveTagsAreFoundOnlyWhenAskedFor) {
    UITag* first = Tagged("Play", {"PlayButton", "Home"});
    UITag* hidden = Tagged("Shop", {"PlayButton"});
    hidden->gameObject()->SetActive(false);
    struct {
        bool includeInactive;
        std::vector<UITag*> want;
    } cases[] = {{true, {first, hidden}}, {false, {first}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.includeInactive);
        EXPECT_EQ(tags.FindUITags("PlayButton", c.includeInactive), c.want) << "in registration order";
    }
    EXPECT_EQ(tags.FindUITag("playbutton", true), nullptr) << "names compare exactly";
    EXPECT_TRUE(first->ContainsAny({"x", "Home"}));

    // Both carriers are now inactive, so the search behind IsUIActive finds none.
    first->gameObject()->SetActive(false);
    EXPECT_FALSE(tags.IsUIActive("PlayButton")) << "only inactive tags carry it";
    // Reaches both tags although they are inactive, because SetUIActive searches with inactive
    // ones included.
    tags.SetUIActive("PlayButton", true);
    EXPECT_TRUE(hidden->gameObject()->activeSelf());
    EXPECT_TRUE(tags.IsUIActive("PlayButton"));
}

TEST_F(UITagTest, ADestroyedTagIsPurgedAtTheNextSearch) {
    View* view = Show(RegisterView("A", {}));
    engine::GameObject* button =
        engine::GameObject::Create<engine::RectTransform>("Button", view->gameObject());
    button->AddComponent<UITag>(std::vector<std::string>{"Close"});
    locator.ProvideServices(*view->gameObject());
    ASSERT_NE(tags.FindUITag("Close", false), nullptr);
    view->ForceClose();
    // Runs a frame after the close, so that the destruction has taken effect before the search.
    Frame();
    EXPECT_EQ(tags.FindUITag("Close", true), nullptr);
    EXPECT_EQ(tags.size(), 0u);
}

TEST_F(UITagTest, FindInHierarchyIncludesTheRootItself) {
    UITag* root = Tagged("Root", {"Target"});
    UITag* elsewhere = Tagged("Elsewhere", {"Inner"});
    // Registered after "Elsewhere", which carries the same name; a search below the root that
    // ignored the hierarchy would return the wrong tag.
    UITag* inner = Tagged("Inner", {"Inner"}, root->gameObject());
    EXPECT_EQ(tags.FindUITagInHierarchy("Target", *root->transform(), false), root);
    EXPECT_EQ(tags.FindUITagInHierarchy("Inner", *root->transform(), false), inner);
    EXPECT_EQ(tags.FindUITagInHierarchy("Inner", *elsewhere->transform(), false), elsewhere);
    // The search goes downwards only: the tag on the parent of the starting object is not found.
    EXPECT_EQ(tags.FindUITagInHierarchy("Target", *inner->transform(), false), nullptr);
}

}  // namespace
