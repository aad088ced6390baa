/*
 * Gives the General tab's entries the behaviour that does not fit in their header: time,
 * localization, items, quality and log channels. An entry gets its services in AssignServices,
 * builds its input components in its constructor, and reads both again when Apply runs. The time
 * entries change the live objects first and then pass the change to the debug service. The item
 * entries turn typed text or a fixed description into arguments for the shared AddUnits and
 * SetItemCount. The dropdown entries go straight to the stored preferences or channels and use no
 * service of their own.
 */
#include "debug/entries/GeneralDebugEntries.h"

#include "debug/service/IDebugService.h"
#include "engine/reflection/Reflect.h"
#include "foundation/debug/DebugUtils.h"
#include "foundation/i18n/ILocalization.h"
#include "foundation/locator/IServiceLocator.h"
#include "foundation/time/IGameDateTime.h"
#include "foundation/util/TextFormat.h"
#include "shell/main/AppLauncher.h"
#include "shell/prefs/GameQualityPrefs.h"
#include "state/items/ItemDescription.h"
#include "state/user/LocalUser.h"
#include "tutorial/manager/TutorialManager.h"

std::string DebugOptionText(GameQuality quality) {
    return std::string(GameQualityName(quality));
}

std::string DebugOptionText(DebugChannel channel) {
    return std::string(engine::EnumName(channel));
}

void SkipTutorialDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    DebugEntry::AssignServices(locator);
    tutorialManager = locator.GetService<TutorialManager>();
}

void ResetGameDebugEntry::OnGameReset() {
    if (AppLauncher* launcher = AppLauncher::instance())
        launcher->RestartApp();
}

// --- time ---

void ResetGameTimeOffsetDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    UserDebugEntry::AssignServices(locator);
    // The clock is optional here, so Apply has to test the pointer before using it.
    gameDateTime = locator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

void ResetGameTimeOffsetDebugEntry::Apply() {
    // The three resets are independent: with no player ready yet, the clock and the debug service
    // are still reset.
    if (user)
        user->timeOffset = 0;
    if (gameDateTime)
        gameDateTime->timeOffset(0);
    if (debugService)
        debugService->ResetTimeOffset();
}

void OffsetGameTimeDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    UserDebugEntry::AssignServices(locator);
    gameDateTime = locator.GetServiceOrDefault<Halvorn::Time::IGameDateTime>();
}

void OffsetGameTimeDebugEntry::Apply() {
    if (user) {
        // The player holds the running total and the clock is given that total, while the debug
        // service gets only the step. With an offset of 3600 and 86400 seconds to add, the clock
        // is set to 90000 and OffsetTime receives 86400.
        user->timeOffset += static_cast<float>(seconds);
        if (gameDateTime)
            gameDateTime->timeOffset(user->timeOffset);
    }
    if (debugService)
        debugService->OffsetTime(seconds);
}

// --- localization ---

void ToggleAsteriskLocalizationDebugEntry::AssignServices(Halvorn::IServiceLocator& locator) {
    // The base version is not called, so the locator has to be stored here.
    serviceLocator = &locator;
    localization = locator.GetService<Halvorn::I18n::ILocalization>();
}

void ToggleAsteriskLocalizationDebugEntry::Apply() {
    if (localization)
        localization->debug(!localization->debug());
}

// --- items ---

const ItemDescription* SetGenericItemCountDebugEntry::GetItemDescription() const {
    // The id is read from the inherited count field, so text that is not a whole number is logged
    // here with the item id message, not the count one.
    return DescriptionFromText(inputFieldDebugComponent->inputValue(), DebugEntryMessages::kItemIdField);
}

ThrowExceptionDebugEntry::ThrowExceptionDebugEntry(DebugGroup group) : DebugEntry(group) {
    AddComponent<InputFieldDebugComponent>();
}

ThrowLongStacktraceExceptionDebugEntry::ThrowLongStacktraceExceptionDebugEntry(DebugGroup group)
    : DebugEntry(group) {
    AddComponent<InputFieldDebugComponent>();
}

std::string SetItemCountDebugEntry::title() const {
    // The description is kept as a plain pointer to the constructor's argument, so it must outlive
    // the entry.
    return "Set " + itemDescription->name + " Count";
}

void SetItemCountDebugEntry::Apply() {
    const std::optional<int> count = GetCount();
    // This tests whether a count was parsed, not its value: a typed 0 goes on and sets the count
    // to 0. Unusable text was already logged by GetCount.
    if (!count)
        return;
    if (const ItemDescription* description = GetItemDescription())
        SetItemCount(*description, *count);
}

std::string SetItemCountToZeroDebugEntry::title() const {
    return "Set " + itemDescription->name + " Count to 0";
}

void SetItemCountToZeroDebugEntry::Apply() {
    SetItemCount(*itemDescription, 0);
}

AddItemDebugEntry::AddItemDebugEntry(DebugGroup group) : BaseAddItemDebugEntry(group) {
    inputFieldDebugComponent = AddComponent<InputFieldDebugComponent>();
}

const ItemDescription* AddItemDebugEntry::GetItemDescription() const {
    return DescriptionFromText(inputFieldDebugComponent->inputValue(), DebugEntryMessages::kIdField);
}

void AddItemDebugEntry::Apply() {
    // An id that cannot be resolved has been logged by the lookup, and nothing is added.
    if (const ItemDescription* description = GetItemDescription())
        AddUnits(*description, 1);
}

std::string AddItemCountDebugEntry::title() const {
    // A count of 5 and an item named Coin give "Add 5 Coin".
    return TextFormat::Format("Add {0} {1}", {count, itemDescription->name});
}

void AddItemCountDebugEntry::Apply() {
    AddUnits(*itemDescription, count);
}

// --- quality and channels ---

SetGameQualityDebugEntry::SetGameQualityDebugEntry(DebugGroup group) : DebugEntry(group) {
    dropdownDebugComponent = AddComponent<DropdownDebugComponent<GameQuality>>();
    dropdownDebugComponent->values = {GameQuality::Low, GameQuality::Medium, GameQuality::High};
    // The quality is read whenever the dropdown asks, not captured once in the constructor, so a
    // later change to the preference is picked up.
    dropdownDebugComponent->getCurrentSelectionOverride = [] { return GameQualityPrefs::GetGameQuality(); };
}

void SetGameQualityDebugEntry::Apply() {
    if (const std::optional<GameQuality> quality = dropdownDebugComponent->selection())
        GameQualityPrefs::SetGameQuality(*quality);
}

ToggleDebugChannelDebugEntry::ToggleDebugChannelDebugEntry(DebugGroup group) : DebugEntry(group) {
    dropdownDebugComponent = AddComponent<DropdownDebugComponent<DebugChannel>>();
    // The list is written out by hand: a channel has to be added here to be offered.
    dropdownDebugComponent->values = {
        DebugChannel::Analytics,     DebugChannel::Animation,    DebugChannel::Achievement,
        DebugChannel::Notifications, DebugChannel::Optimization, DebugChannel::Server,
        DebugChannel::Account,       DebugChannel::Achievements, DebugChannel::Tutorials,
        DebugChannel::Validation,    DebugChannel::Purchase,     DebugChannel::Ads,
        DebugChannel::News,          DebugChannel::Messenger,    DebugChannel::Presence};
    dropdownDebugComponent->getOptionsOverride = &ToggleDebugChannelDebugEntry::GetDropdownOptions;
}

std::vector<std::string> ToggleDebugChannelDebugEntry::GetDropdownOptions(
    const std::vector<DebugChannel>& values) {
    std::vector<std::string> options;
    // Gives one text per value, in the order of the values; with Server enabled and Ads disabled
    // they read "+ Server" and "- Ads".
    for (const DebugChannel channel : values)
        options.push_back(TextFormat::Format(
            "{0} {1}", {DebugUtils::IsChannelDisabled(channel) ? "-" : "+", DebugOptionText(channel)}));
    return options;
}

void ToggleDebugChannelDebugEntry::Apply() {
    if (const std::optional<DebugChannel> channel = dropdownDebugComponent->selection()) {
        // The toggle comes before the write, so that the stored channels include the change.
        DebugUtils::ToggleChannel(*channel);
        DebugUtils::WriteChannels();
    }
    // The option texts carry the on or off sign, so they are rebuilt after a toggle; otherwise the
    // list would keep showing the old sign.
    dropdownDebugComponent->RefreshDropdown();
}
