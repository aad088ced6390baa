/*
 * Gives the debug entries their shared groundwork: parsing typed numbers, following the current
 * user, finding a board slot and changing item counts. Text from a row is parsed first, and a
 * failure is logged and ends the attempt before anything changes. Count changes are made on the
 * live user and then passed to the debug service for the save, so the order matters: the save is
 * told what the live user ended up with. A user entry subscribes to the main controller when its
 * services are assigned and must unsubscribe before it is destroyed.
 */
#include "debug/entries/DebugEntryBases.h"

#include <charconv>

#include "board/model/Board.h"
#include "board/views/BoardDisplay.h"
#include "debug/service/IDebugService.h"
#include "foundation/debug/DebugUtils.h"
#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/locator/IServiceLocator.h"
#include "shell/main/MainController.h"
#include "state/commands/IValidationService.h"
#include "state/items/ItemUnits.h"
#include "state/items/components/StackableComponent.h"
#include "state/user/LocalUser.h"

// Accepts a text only when all of it, apart from outer spaces and tabs, is one int. " 40 " gives
// 40; "4.5" is refused because parsing stops at the dot, and "99999999999" because it is out of
// range.
std::optional<int> ParseDebugInteger(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars does not accept a leading plus, so it is skipped here: "+5" reads as 5. In "+-5"
    // the plus is kept so that the parse fails, and a lone "+" fails too.
    if (*begin == '+' && end - begin > 1 && begin[1] != '-')
        ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// --- UserDebugEntry ---

UserDebugEntry::~UserDebugEntry() {
    // The subscribed callback captures this, so it has to be removed before the entry is gone.
    OnDestroy();
}

void UserDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    DebugEntry::AssignServices(locator);
    // Drops the subscription of an earlier assignment, so assigning services twice does not leave
    // two callbacks.
    OnDestroy();
    auto* controller = locator.GetServiceOrDefault<MainController>();
    mainController = controller;
    if (controller) {
        mainControllerAlive_ = controller;
        userReadyEvent_ = &controller->UserReadyEvent();
        userReadySubscription_ = userReadyEvent_->Add(
            [this](std::shared_ptr<LocalUser> readyUser) { OnUserReady(std::move(readyUser)); });
    }
    // A user who was ready before the subscription raises no further event for it, so the current
    // one, or null, is taken here.
    OnUserReady(CurrentUser());
}

void UserDebugEntry::InitializeView(DebugEntryView& entryView) {
    // The user is refreshed before the base sets the button from IsAvailable(), so an override
    // that depends on the user sees the current one.
    OnUserReady(CurrentUser());
    DebugEntry::InitializeView(entryView);
}

void UserDebugEntry::OnDestroy() {
    // The event belongs to the controller and may be touched only while that is alive. Clearing
    // the fields afterwards makes a second call harmless.
    if (userReadyEvent_ && userReadySubscription_ && mainControllerAlive_.Get())
        userReadyEvent_->Remove(userReadySubscription_);
    userReadyEvent_ = nullptr;
    userReadySubscription_ = 0;
}

std::shared_ptr<LocalUser> UserDebugEntry::CurrentUser() const {
    auto* controller = dynamic_cast<MainController*>(mainControllerAlive_.Get());
    return controller ? controller->localUser() : nullptr;
}

// --- BoardDebugEntry ---

void BoardDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    DebugEntry::AssignServices(locator);
    validationService = locator.GetServiceOrDefault<IValidationService>();
    descriptionDatabase = locator.GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>();
}

BoardDisplay* BoardDebugEntry::boardDisplay() const {
    // Looked up on every call instead of being kept, so availability follows whichever board
    // display is registered now.
    return serviceLocator ? serviceLocator->GetServiceOrDefault<BoardDisplay>() : nullptr;
}

bool BoardDebugEntry::IsAvailable() const {
    return boardDisplay() != nullptr && DebugEntry::IsAvailable();
}

// --- BoardSlotDebugEntry ---

BoardSlotDebugEntry::BoardSlotDebugEntry(DebugGroup group) : BoardDebugEntry(group) {
    coordinatesDebugComponent = AddComponent<CoordinatesDebugComponent>();
}

bool BoardSlotDebugEntry::TryGetSlot(const std::string& xCoordinate, const std::string& yCoordinate,
                                     Slot*& slot) const {
    // Cleared at the start so that the early returns leave null as well.
    slot = nullptr;
    const std::optional<int> x = ParseDebugInteger(xCoordinate);
    if (!x) {
        DebugUtils::LogErrorFormat(DebugEntryMessages::kIdField, {xCoordinate});
        return false;
    }
    const std::optional<int> y = ParseDebugInteger(yCoordinate);
    if (!y) {
        DebugUtils::LogErrorFormat(DebugEntryMessages::kIdField, {yCoordinate});
        return false;
    }
    BoardDisplay* display = boardDisplay();
    Board* board = display ? display->board() : nullptr;
    if (!board || !board->TryGetSlot(GridPosition{*x, *y}, slot)) {
        // The slot is reset in case the board wrote to it before failing. No display, no board and
        // a position outside the board all end here with the same message.
        slot = nullptr;
        DebugUtils::LogErrorFormat(DebugEntryMessages::kSlot, {*x, *y});
        return false;
    }
    return true;
}

// --- item count entries ---

const ItemDescription* FindItemDescriptionFromText(Halvorn::Descriptions::IDescriptionDatabase* descriptions,
                                                   const std::string& text, const char* idFieldMessage) {
    const std::optional<int> id = ParseDebugInteger(text);
    if (!id) {
        DebugUtils::LogErrorFormat(idFieldMessage, {text});
        return nullptr;
    }
    // Without a database the id is reported as not found.
    const ItemDescription* found =
        descriptions ? descriptions->FindDescription<ItemDescription>(*id) : nullptr;
    if (!found)
        DebugUtils::LogErrorFormat(DebugEntryMessages::kDescription, {*id});
    return found;
}

const ItemDescription* BaseItemCountDebugEntry::DescriptionFromText(const std::string& text,
                                                                    const char* idFieldMessage) const {
    return FindItemDescriptionFromText(
        serviceLocator ? serviceLocator->GetServiceOrDefault<Halvorn::Descriptions::IDescriptionDatabase>()
                       : nullptr,
        text, idFieldMessage);
}

void BaseAddItemDebugEntry::AddUnits(const ItemDescription& itemDescription, int count) {
    if (!user || count <= 0)
        return;
    const bool stackable = ItemUnits::IsStackable(itemDescription);
    // Must be read before AddItem, after which the answer would be true in any case.
    const bool held = user->HasItem(itemDescription);
    const auto touched = user->AddItem(itemDescription, count, false);
    if (!debugService)
        return;
    // For a stack already held only the added units are sent: with 25 coins and 100 more, the save
    // is told 100. New items are sent as objects instead, so their records can keep the live uids.
    if (stackable && held) {
        debugService->AddItem(itemDescription, count);
    } else if (touched.size() == 1) {
        debugService->AddItem(*touched.front());
    } else {
        debugService->AddItems(touched);
    }
}

void BaseSetItemCountDebugEntry::SetItemCount(const ItemDescription& itemDescription, int count) {
    if (!user)
        return;
    // A negative count becomes 0, and a count already held returns before either model is touched.
    count = std::max(0, count);
    if (user->GetItemCount(itemDescription) == count)
        return;
    if (ItemUnits::IsStackable(itemDescription)) {
        const auto item = user->FindOrCreateItem(itemDescription);
        if (StackableComponent* stack = item ? item->stackableComponent() : nullptr)
            stack->SetCount(count);
        // The save takes the count the live stack holds (its limit applied).
        if (debugService)
            debugService->SetItemCount(itemDescription, user->GetItemCount(itemDescription));
        return;
    }
    const int held = user->GetItemCount(itemDescription);
    if (held < count) {
        const auto added = user->AddItem(itemDescription, count - held, false);
        if (debugService)
            debugService->AddItems(added);
    } else {
        // The last-held items go.
        const std::vector<LocalUser::ItemPtr> items = user->FindItems(itemDescription.Id());
        // Counts back from the end: with 7 held and 5 wanted, items[6] and then items[5] are
        // removed.
        for (int i = 0; i < held - count && i < static_cast<int>(items.size()); ++i)
            user->TryRemoveItem(items[items.size() - 1 - i]);
    }
    // Removals reach the save through this call alone, while added items were passed on above.
    if (debugService)
        debugService->SetItemCount(itemDescription, count);
}

InputItemCountDebugEntry::InputItemCountDebugEntry(DebugGroup group) : BaseSetItemCountDebugEntry(group) {
    inputFieldDebugComponent = AddComponent<InputFieldDebugComponent>();
}

std::optional<int> InputItemCountDebugEntry::GetCount() const {
    const std::string text = inputFieldDebugComponent->inputValue();
    // A negative number is returned as it is, since SetItemCount raises it to 0.
    const std::optional<int> count = ParseDebugInteger(text);
    if (!count)
        DebugUtils::LogErrorFormat(DebugEntryMessages::kCountField, {text});
    return count;
}

void InputItemCountDebugEntry::ToggleButtonsImpl(bool active) {
    BaseSetItemCountDebugEntry::ToggleButtonsImpl(active);
    // The constructor supplies the component, but its view part and field can be absent until a
    // row exists.
    if (InputFieldDebugComponentView* part = inputFieldDebugComponent->componentView.Get())
        if (engine::InputField* field = part->inputField.Get())
            field->SetInteractable(active);
}
