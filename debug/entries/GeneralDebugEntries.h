#pragma once

#include <string>
#include <vector>

#include "debug/entries/DebugEntryBases.h"
#include "foundation/debug/DebugChannel.h"
#include "shell/build/GameQuality.h"

namespace Halvorn {
namespace I18n {
class ILocalization;
}
namespace Time {
class IGameDateTime;
}
}  // namespace Halvorn
class ItemDescription;

// The entries of the General tab: preferences, content, time, items, localization, logging and quality.

class DeleteAllPreferencesDebugEntry : public DebugEntry {
  public:
    DeleteAllPreferencesDebugEntry() : DebugEntry(DebugGroup::General) {}
    std::string title() const override { return "Delete all preferences"; }
    void Apply() override {}
};

class FakeAssetDownloadDebugEntry : public DebugEntry {
  public:
    FakeAssetDownloadDebugEntry() : DebugEntry(DebugGroup::General) {}
    std::string title() const override { return "Fake Asset Download"; }
    void Apply() override {}
};

class TutorialManager;

// Offers its row; applying it changes nothing.
class SkipTutorialDebugEntry : public DebugEntry {
  public:
    SkipTutorialDebugEntry() : DebugEntry(DebugGroup::General) {}
    TutorialManager* tutorialManager = nullptr;
    std::string title() const override { return "Skip Tutorial"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Apply() override {}
};

class ResetGameDebugEntry : public DebugEntry {
  public:
    ResetGameDebugEntry() : DebugEntry(DebugGroup::General) {}
    std::string title() const override { return "Reset Game"; }
    void Apply() override {}
    // Restarts the app (nothing calls it).
    void OnGameReset();
};

class GenerateTestCrashDebugEntry : public DebugEntry {
  public:
    GenerateTestCrashDebugEntry() : DebugEntry(DebugGroup::General) {}
    std::string title() const override { return "Generate test crash"; }
    void Apply() override {}
};

// Sets the player's time offset and the game clock's to 0, on both models.
class ResetGameTimeOffsetDebugEntry : public UserDebugEntry {
  public:
    ResetGameTimeOffsetDebugEntry() : UserDebugEntry(DebugGroup::General) {}
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    std::string title() const override { return "Reset Time"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Apply() override;
};

// Moves the game clock on by a number of seconds, at once and on the save.
class OffsetGameTimeDebugEntry : public UserDebugEntry {
  public:
    OffsetGameTimeDebugEntry(int seconds, std::string displayText)
        : UserDebugEntry(DebugGroup::General), seconds(seconds), displayText(std::move(displayText)) {}
    int seconds;
    std::string displayText;
    Halvorn::Time::IGameDateTime* gameDateTime = nullptr;
    std::string title() const override { return "Add " + displayText; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Apply() override;
};

// Shows every text as asterisks, or back. It needs only the localization.
class ToggleAsteriskLocalizationDebugEntry : public DebugEntry {
  public:
    ToggleAsteriskLocalizationDebugEntry() : DebugEntry(DebugGroup::General) {}
    Halvorn::I18n::ILocalization* localization = nullptr;
    std::string title() const override { return "Toggle Asterisk Localization"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Apply() override;
};

// The count field with the item id typed in it.
class SetGenericItemCountDebugEntry : public InputItemCountDebugEntry {
  public:
    SetGenericItemCountDebugEntry() : InputItemCountDebugEntry(DebugGroup::General) {}
    std::string title() const override { return "Add Item"; }
    const ItemDescription* GetItemDescription() const override;
};

class ThrowExceptionDebugEntry : public DebugEntry {
  public:
    explicit ThrowExceptionDebugEntry(DebugGroup group);
    std::string title() const override { return "Throw exception"; }
    void Apply() override {}
};

class ThrowLongStacktraceExceptionDebugEntry : public DebugEntry {
  public:
    explicit ThrowLongStacktraceExceptionDebugEntry(DebugGroup group);
    std::string title() const override { return "Throw long stacktrace exception"; }
    void Apply() override {}
};

// Stores and applies the quality picked in its dropdown, which opens on the stored quality.
class SetGameQualityDebugEntry : public DebugEntry {
  public:
    explicit SetGameQualityDebugEntry(DebugGroup group);
    DropdownDebugComponent<GameQuality>* dropdownDebugComponent = nullptr;
    std::string title() const override { return "Game Quality"; }
    void Apply() override;
};

// Switches the log channel picked in its dropdown on or off and stores the channels.
class ToggleDebugChannelDebugEntry : public DebugEntry {
  public:
    explicit ToggleDebugChannelDebugEntry(DebugGroup group);
    DropdownDebugComponent<DebugChannel>* dropdownDebugComponent = nullptr;
    std::string title() const override { return "Debug Channels"; }
    void Apply() override;
    // "+ Name" for an enabled channel, "- Name" for a disabled one.
    static std::vector<std::string> GetDropdownOptions(const std::vector<DebugChannel>& values);
};

// Sets the units of one description to the count typed in its field.
class SetItemCountDebugEntry : public InputItemCountDebugEntry {
  public:
    SetItemCountDebugEntry(DebugGroup group, const ItemDescription& itemDescription)
        : InputItemCountDebugEntry(group), itemDescription(&itemDescription) {}
    const ItemDescription* itemDescription;
    std::string title() const override;
    const ItemDescription* GetItemDescription() const override { return itemDescription; }
    void Apply() override;
};

class SetItemCountToZeroDebugEntry : public BaseSetItemCountDebugEntry {
  public:
    SetItemCountToZeroDebugEntry(DebugGroup group, const ItemDescription& itemDescription)
        : BaseSetItemCountDebugEntry(group), itemDescription(&itemDescription) {}
    const ItemDescription* itemDescription;
    std::string title() const override;
    std::optional<int> GetCount() const override { return 0; }
    const ItemDescription* GetItemDescription() const override { return itemDescription; }
    void Apply() override;
};

// Adds one unit of the description whose id is typed in its field.
class AddItemDebugEntry : public BaseAddItemDebugEntry {
  public:
    explicit AddItemDebugEntry(DebugGroup group);
    InputFieldDebugComponent* inputFieldDebugComponent = nullptr;
    std::string title() const override { return "Add Item By ID"; }
    std::optional<int> GetCount() const override { return 1; }
    const ItemDescription* GetItemDescription() const override;
    void Apply() override;
};

// Adds a fixed number of units of one description.
class AddItemCountDebugEntry : public BaseAddItemDebugEntry {
  public:
    AddItemCountDebugEntry(DebugGroup group, const ItemDescription& itemDescription, int count)
        : BaseAddItemDebugEntry(group), itemDescription(&itemDescription), count(count) {}
    const ItemDescription* itemDescription;
    int count;
    std::string title() const override;
    std::optional<int> GetCount() const override { return count; }
    const ItemDescription* GetItemDescription() const override { return itemDescription; }
    void Apply() override;
};

// The texts of a quality and of a channel in a dropdown: their member names.
std::string DebugOptionText(GameQuality quality);
std::string DebugOptionText(DebugChannel channel);
