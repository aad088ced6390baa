// The debug menu: its tabs and rows from the debug service's entries, the rows a component asks
// for, the badge that opens it once, and the entries with a dropdown.
#include "debug/menu/DebugMenu.h"

#include <gtest/gtest.h>

#include "debug/entries/GeneralDebugEntries.h"
#include "debug/menu/DebugButton.h"
#include "debug/menu/DebugEntryView.h"
#include "debug/menu/DebugTemplates.h"
#include "debug/testing/DebugMenuWorld.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Toggle.h"
#include "foundation/debug/DebugUtils.h"
#include "foundation/locator/ServiceLocatorExtensions.h"
#include "shell/prefs/GameQualityPrefs.h"

namespace {

// An entry of a given group and title that counts its applies.
class CountingEntry : public DebugEntry {
  public:
    CountingEntry(DebugGroup group, std::string name) : DebugEntry(group), name(std::move(name)) {}
    std::string name;
    int applied = 0;
    std::string title() const override { return name; }
    void Apply() override { ++applied; }
};

class DebugMenuTest : public ::testing::Test {
  protected:
    // Closes a menu that is still open and runs a frame for the closing to take effect. The check
    // covers tests whose menu is already gone or was not opened.
    void TearDown() override {
        world.menu.Get() ? world.menu->Close() : void();
        world.Frames(1);
    }
    // The row titles of one panel, in the order world.Rows gives them, so a comparison checks
    // order as well as content.
    std::vector<std::string> Titles(const std::string& panel) {
        std::vector<std::string> titles;
        for (DebugEntryView* row : world.Rows(panel)) titles.push_back(row->title->text());
        return titles;
    }
    // Looks the tab up by the name FindOrCreateContainer gives it, such as "MetaTab"; null when
    // there is no such tab.
    engine::Toggle* TabToggle(const std::string& tab) {
        engine::GameObject* found = world.menu->gameObject()->Find("Panel/Tabs/" + tab);
        return found ? found->GetComponent<engine::Toggle>() : nullptr;
    }

    DebugMenuWorld world;
};

TEST_F(DebugMenuTest, TabsComeInTheOrderOfTheGroupsFirstEntriesTheFirstSelectedEachListingItsRows) {
    auto first = std::make_shared<CountingEntry>(DebugGroup::Meta, "First meta");
    // The Meta entries are split by a General one, so the second has to join the existing Meta
    // tab: three entries, two tabs.
    world.Open({first, std::make_shared<CountingEntry>(DebugGroup::General, "Only general"),
                std::make_shared<CountingEntry>(DebugGroup::Meta, "Second meta")});
    engine::GameObject* tabs = world.menu->gameObject()->Find("Panel/Tabs");
    ASSERT_EQ(tabs->transform()->childCount(), 2);
    EXPECT_EQ(tabs->transform()->GetChild(0)->gameObject()->name(), "MetaTab");
    EXPECT_EQ(tabs->transform()->GetChild(1)->gameObject()->name(), "GeneralTab");
    // Only the tab made while the container list was empty starts switched on.
    EXPECT_TRUE(TabToggle("MetaTab")->isOn());
    EXPECT_FALSE(TabToggle("GeneralTab")->isOn());
    EXPECT_EQ(Titles("MetaPanel"), (std::vector<std::string>{"First meta", "Second meta"}));
    EXPECT_EQ(Titles("GeneralPanel"), std::vector<std::string>{"Only general"});
    // The panels follow the tabs: the first is active, the other waits inactive until its tab is
    // tapped.
    EXPECT_TRUE(world.menu->gameObject()->Find("Panel/Pages/MetaPanel")->activeSelf());
    EXPECT_FALSE(world.menu->gameObject()->Find("Panel/Pages/GeneralPanel")->activeSelf());

    // The row's button applies its entry; the other tab shows its own panel.
    world.Tap(*world.Row("First meta")->button->gameObject());
    // One tap gives one apply, so the row holds a single click handler.
    EXPECT_EQ(first->applied, 1);
    world.Tap(*TabToggle("GeneralTab")->gameObject());
    EXPECT_TRUE(world.menu->gameObject()->Find("Panel/Pages/GeneralPanel")->activeSelf());
    EXPECT_FALSE(world.menu->gameObject()->Find("Panel/Pages/MetaPanel")->activeSelf());
}

TEST_F(DebugMenuTest, AnEntryWithAnInputFieldAndADropdownTakesTheRowOfItsFirstComponentWithATemplate) {
    auto entry = std::make_shared<CountingEntry>(DebugGroup::General, "Both");
    // The order of adding decides: the first component is passed over for want of a template, and
    // the input field wins over the dropdown behind it.
    entry->AddComponent<DebugComponent>();  // no template of its own
    entry->AddComponent<InputFieldDebugComponent>();
    entry->AddComponent<DropdownDebugComponent<GameQuality>>();
    EXPECT_EQ(entry->templateOverride(), kInputFieldDebugEntryTemplate);
    world.Open({entry});
    DebugEntryView* row = world.Row("Both");
    ASSERT_TRUE(row);
    // rfind with position 0 tests for a prefix, so a suffix on the instance's name does no harm.
    EXPECT_EQ(row->gameObject()->name().rfind("InputFieldDebugEntry", 0), 0u);
    // The row carries a view for the input field alone, so the dropdown component is left without
    // one.
    EXPECT_TRUE(entry->FindComponent<InputFieldDebugComponent>()->componentView.Get());
    EXPECT_FALSE(entry->FindComponent<DropdownDebugComponent<GameQuality>>()->componentView.Get());
    // The empty string is what makes BuildEntries take the default row.
    EXPECT_EQ(std::make_shared<CountingEntry>(DebugGroup::General, "Plain")->templateOverride(), "");
}

TEST_F(DebugMenuTest, TheChannelDropdownShowsEachChannelsStateAndOneApplyFlipsAndStoresIt) {
    RegisterDebugChannel();
    // The channels are a bit mask: with 0 the option reads "- Analytics", with the Analytics bit
    // set "+ Analytics".
    DebugUtils::SetChannels(0);
    EXPECT_EQ(ToggleDebugChannelDebugEntry::GetDropdownOptions({DebugChannel::Analytics}).front(),
              "- Analytics");
    DebugUtils::SetChannels(static_cast<int>(DebugChannel::Analytics));
    EXPECT_EQ(ToggleDebugChannelDebugEntry::GetDropdownOptions({DebugChannel::Analytics}).front(),
              "+ Analytics");

    // The Analytics bit is still set from above, so the first option starts with a plus and the
    // others show their own state.
    auto channels = std::make_shared<ToggleDebugChannelDebugEntry>(DebugGroup::General);
    world.Open({channels});
    engine::Dropdown* dropdown = channels->dropdownDebugComponent->dropdown();
    ASSERT_TRUE(dropdown);
    ASSERT_EQ(dropdown->options().size(), 15u);
    EXPECT_EQ(dropdown->options()[0].text, "+ Analytics");
    EXPECT_EQ(dropdown->options()[1].text, "- Animation");
    // Nothing is chosen beforehand, so the apply acts on option 0, Analytics, and the option's
    // text changes in place.
    world.Tap(*world.Row("Debug Channels")->button->gameObject());
    EXPECT_EQ(dropdown->options()[0].text, "- Analytics");
    EXPECT_EQ(DebugUtils::Channels(), 0) << "the bits are cleared, not subtracted";
    // The default of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DEBUG_CHANNELS", -1), 0);
    // A second apply sets the same bit again, which shows that the entry toggles and does not just
    // clear.
    world.Tap(*world.Row("Debug Channels")->button->gameObject());
    EXPECT_EQ(dropdown->options()[0].text, "+ Analytics");
    EXPECT_EQ(DebugUtils::Channels(), static_cast<int>(DebugChannel::Analytics));
    // Clears the mask and the stored value, since both live outside the fixture and would carry
    // over into later tests.
    DebugUtils::SetChannels(0);
    DebugUtils::WriteChannels();
}

TEST_F(DebugMenuTest, TheQualityDropdownOpensOnTheStoredQualityAndItsApplyStoresAndAppliesTheChoice) {
    GameQualityPrefs::SetGameQuality(GameQuality::High);
    int applied = 0;
    // The hook is global and captures a local by reference, so it has to be reset before the test
    // returns.
    GameQualityPrefs::QualityRefresh() = [&applied] { ++applied; };
    auto quality = std::make_shared<SetGameQualityDebugEntry>(DebugGroup::General);
    world.Open({quality});
    engine::Dropdown* dropdown = quality->dropdownDebugComponent->dropdown();
    ASSERT_TRUE(dropdown);
    ASSERT_EQ(dropdown->options().size(), 3u);
    EXPECT_EQ(dropdown->options()[0].text, "Low");
    // High is stored and sits at index 2, after Low at index 0.
    EXPECT_EQ(dropdown->value(), 2);
    dropdown->SetValue(0);
    EXPECT_EQ(GameQualityPrefs::GetGameQuality(), GameQuality::High) << "choosing alone stores nothing";
    world.Tap(*world.Row("Game Quality")->button->gameObject());
    EXPECT_EQ(GameQualityPrefs::GetGameQuality(), GameQuality::Low);
    // The count covers the whole test, so neither opening the menu nor choosing an option ran the
    // refresh.
    EXPECT_EQ(applied, 1);
    GameQualityPrefs::QualityRefresh() = nullptr;
}

TEST_F(DebugMenuTest, TheBadgeOpensOneMenuAtATimeAndEscapeClosesIt) {
    // Registered directly with the service, because here the badge opens the menu and not
    // world.Open.
    world.debugService->RegisterDebug(std::make_shared<CountingEntry>(DebugGroup::General, "Row"));
    engine::GameObject* badgeRoot =
        ServiceLocatorExtensions::InstantiatePrefab(world.locator, DebugTemplates::kDebugButton);
    auto* badge = badgeRoot->GetComponentInChildren<DebugButton>();
    ASSERT_TRUE(badge && badge->gameObject()->activeInHierarchy()) << "the badge stays on its screen";
    world.Frames(3);
    world.Tap(*badge->gameObject());
    world.Frames(2);
    DebugMenu* opened = badge->debugMenu.Get();
    ASSERT_TRUE(opened);
    // Hands the menu to the fixture so that TearDown closes it if an assertion ends the test
    // early.
    world.menu = opened;
    world.Tap(*badge->gameObject());
    EXPECT_EQ(badge->debugMenu.Get(), opened) << "no second menu while the first is there";
    // The key is down for one frame and then released, so the later frames and tests do not see it
    // held.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    world.Frames(1);
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    world.Frames(2);
    EXPECT_FALSE(badge->debugMenu.Get()) << "Escape closed it";
    world.Tap(*badge->gameObject());
    world.Frames(2);
    EXPECT_TRUE(badge->debugMenu.Get()) << "a closed menu can be opened again";
    // The fixture has to follow the reopened menu, as its earlier reference was to the closed one.
    world.menu = badge->debugMenu.Get();
    // The badge was made by this test, so it is destroyed here; the menu it opened is left to
    // TearDown.
    engine::Destroy(badgeRoot);
}

}  // namespace
