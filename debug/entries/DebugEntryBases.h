#pragma once

#include <memory>
#include <optional>
#include <string>

#include "debug/entries/DebugComponents.h"
#include "debug/entries/DebugEntry.h"

namespace Halvorn::Descriptions {
class IDescriptionDatabase;
}
class BaseItem;
class BoardDisplay;
class IMainController;
class IValidationService;
class ItemDescription;
class LocalUser;
class Slot;

// The messages the entries write to the error log when a text cannot be used.
namespace DebugEntryMessages {
inline constexpr const char* kIdField = "Unable to parse value in Id field: '{0}'";
inline constexpr const char* kDescription = "Unable to find description with Id '{0}'";
inline constexpr const char* kSlot = "Unable to find ({0}, {1}) slot in the board...";
inline constexpr const char* kItemIdField = "Unable to parse value in item id field: '{0}'";
inline constexpr const char* kCountField = "Unable to parse value in count field: '{0}'";
}  // namespace DebugEntryMessages

// A whole number as a player types it (surrounding spaces and a leading sign allowed); none otherwise.
std::optional<int> ParseDebugInteger(const std::string& text);
// The item description of the id a text holds. Logs `idFieldMessage` (the message of the field the
// text comes from) when the text is not a whole number, and the description message when nothing
// has that id.
const ItemDescription* FindItemDescriptionFromText(Halvorn::Descriptions::IDescriptionDatabase* descriptions,
                                                   const std::string& text, const char* idFieldMessage);

// An entry that works on the local player: it follows the main controller's user-ready event.
class UserDebugEntry : public DebugEntry {
  public:
    using DebugEntry::DebugEntry;
    ~UserDebugEntry() override;

    IMainController* mainController = nullptr;
    std::shared_ptr<LocalUser> user;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void InitializeView(DebugEntryView& entryView) override;
    virtual void OnUserReady(std::shared_ptr<LocalUser> readyUser) { user = std::move(readyUser); }
    virtual void OnDestroy();

  protected:
    // The main controller's current player, or none.
    std::shared_ptr<LocalUser> CurrentUser() const;

  private:
    // The event subscribed to and whether its controller still lives: an entry may go with the
    // services of a start while the main controller itself is being destroyed.
    engine::Event<std::shared_ptr<LocalUser>>* userReadyEvent_ = nullptr;
    engine::Ref<engine::Object> mainControllerAlive_;
    engine::Event<std::shared_ptr<LocalUser>>::Id userReadySubscription_ = 0;
};

// An entry that works on the board being shown.
class BoardDebugEntry : public DebugEntry {
  public:
    using DebugEntry::DebugEntry;

    IValidationService* validationService = nullptr;
    Halvorn::Descriptions::IDescriptionDatabase* descriptionDatabase = nullptr;

    void AssignServices(Halvorn::IServiceLocator& locator) override;
    // The registered board display, or none.
    BoardDisplay* boardDisplay() const;
    bool IsAvailable() const override;
};

// A board entry on one slot, given by its coordinates.
class BoardSlotDebugEntry : public BoardDebugEntry {
  public:
    explicit BoardSlotDebugEntry(DebugGroup group);

    CoordinatesDebugComponent* coordinatesDebugComponent = nullptr;

    // False (with the message logged and no slot) when a coordinate is not a whole number (x is
    // tried first), when no board is shown, or when the board has no slot there.
    bool TryGetSlot(const std::string& xCoordinate, const std::string& yCoordinate, Slot*& slot) const;
};

// The shared shapes of the entries that add, remove or set units of an item description.
class BaseItemCountDebugEntry : public UserDebugEntry {
  public:
    using UserDebugEntry::UserDebugEntry;

    void Apply() override {}
    // The units the entry works with; none when its text is not a whole number (logged).
    virtual std::optional<int> GetCount() const = 0;
    // The description the entry works on; none when it cannot be found (logged).
    virtual const ItemDescription* GetItemDescription() const = 0;

  protected:
    // FindItemDescriptionFromText over the locator's descriptions.
    const ItemDescription* DescriptionFromText(const std::string& text, const char* idFieldMessage) const;
};

class BaseAddItemDebugEntry : public BaseItemCountDebugEntry {
  public:
    using BaseItemCountDebugEntry::BaseItemCountDebugEntry;

  protected:
    // Adds the units to the live player (within the stack's limit) and mirrors them on the save:
    // a new item by its own record, with its uid; units of a held stack by description.
    void AddUnits(const ItemDescription& itemDescription, int count);
};

class BaseRemoveItemDebugEntry : public BaseItemCountDebugEntry {
  public:
    using BaseItemCountDebugEntry::BaseItemCountDebugEntry;
};

class BaseSetItemCountDebugEntry : public BaseItemCountDebugEntry {
  public:
    using BaseItemCountDebugEntry::BaseItemCountDebugEntry;

    // Makes the player hold `count` units: a stack is set (made when missing); items without a
    // stack are added or the last ones removed; then the save record follows.
    void SetItemCount(const ItemDescription& itemDescription, int count);
};

// A set-count entry whose count is typed in its field.
class InputItemCountDebugEntry : public BaseSetItemCountDebugEntry {
  public:
    explicit InputItemCountDebugEntry(DebugGroup group);

    InputFieldDebugComponent* inputFieldDebugComponent = nullptr;

    // The field's text as a whole number; the count-field message otherwise.
    std::optional<int> GetCount() const override;
    void ToggleButtonsImpl(bool active) override;
};
