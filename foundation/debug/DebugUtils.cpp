/*
 * Filters log lines by a bit mask of channels held in one process-wide state and passes the rest
 * to the engine log. The mask is loaded on first use; later changes stay in memory until
 * WriteChannels stores them, and ReadChannels throws unsaved ones away. Calls that take a channel
 * ask IsChannelDisabled before they format anything, while errors, exceptions and lines with a
 * context take no channel and skip that test.
 */
#include "foundation/debug/DebugUtils.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "foundation/debug/DebugChannelStore.h"
#include "foundation/util/TypeName.h"

namespace {

constexpr const char* kChannelsKey = "DEBUG_CHANNELS";

// GetChannelColour indexes this by bit number modulo a literal 7, so adding or removing a colour
// means changing the modulus too.
const std::array<const char*, 7> kColors = {"#FF8000", "#4682B4", "#8A008A", "#228522",
                                            "#C0392B", "#F4D03F", "#AED6F1"};

struct ChannelState {
    int channels = 0;
    ChannelState() { channels = DebugChannelStore::Read(kChannelsKey); }
};

// Created on first use, which reads the stored mask.
ChannelState& State() {
    // A local static, so the preferences are read at the first call and not during static
    // initialisation, whose order across source files is not fixed. Even SetChannels triggers that
    // read before it overwrites the mask.
    static ChannelState state;
    return state;
}

std::int32_t Bits(DebugChannel channel) {
    return static_cast<std::int32_t>(channel);
}

// Scene objects and components are named as the log names them; other
// objects by their class.
std::string ContextName(const engine::Object* context) {
    if (!context)
        return {};
    if (const auto* sceneObject = dynamic_cast<const engine::GameObject*>(context))
        return sceneObject->name();
    if (const auto* component = dynamic_cast<const engine::Component*>(context))
        return component->name();
    // typeid of the dereferenced pointer gives the object's dynamic class; the null test above
    // keeps it from throwing std::bad_typeid.
    return Halvorn::TypeNameOf(typeid(*context));
}

}  // namespace

void RegisterDebugChannel() {
    // The list is kept by hand: a new enumerator is not registered by name until it gets a line
    // here.
    engine::ReflectEnum<DebugChannel>("DebugChannel")
        .Value("Analytics", DebugChannel::Analytics)
        .Value("Animation", DebugChannel::Animation)
        .Value("Achievement", DebugChannel::Achievement)
        .Value("Notifications", DebugChannel::Notifications)
        .Value("Optimization", DebugChannel::Optimization)
        .Value("Server", DebugChannel::Server)
        .Value("Account", DebugChannel::Account)
        .Value("Achievements", DebugChannel::Achievements)
        .Value("Tutorials", DebugChannel::Tutorials)
        .Value("Validation", DebugChannel::Validation)
        .Value("Purchase", DebugChannel::Purchase)
        .Value("Ads", DebugChannel::Ads)
        .Value("News", DebugChannel::News)
        .Value("Messenger", DebugChannel::Messenger)
        .Value("Presence", DebugChannel::Presence);
}

int DebugUtils::Channels() {
    return State().channels;
}
void DebugUtils::SetChannels(int channels) {
    State().channels = channels;
}

void DebugUtils::ReadChannels() {
    State().channels = DebugChannelStore::Read(kChannelsKey);
}
void DebugUtils::WriteChannels() {
    DebugChannelStore::Write(kChannelsKey, State().channels);
}
void DebugUtils::ClearChannels() {
    // Clears the mask in memory only; the stored preference keeps its value until WriteChannels.
    State().channels = 0;
}
void DebugUtils::AddChannel(DebugChannel channel) {
    State().channels |= Bits(channel);
}

// A partly set channel counts as disabled, so two toggles need not restore the mask: from 9,
// toggling 3 gives 11, and toggling 3 again gives 8.
void DebugUtils::ToggleChannel(DebugChannel channel) {
    // Bitwise, so a channel of several flags never corrupts the others.
    if (IsChannelDisabled(channel)) {
        State().channels |= Bits(channel);
    } else {
        State().channels &= ~Bits(channel);
    }
}

bool DebugUtils::IsChannelDisabled(Channel channel) {
    if (!channel)
        return false;
    // Compares with the full set of bits, not with zero: mask 3 and channel 5 share bit 1, but 1
    // is not 5, so the channel is disabled. A channel with no bits comes out enabled.
    return (State().channels & Bits(*channel)) != Bits(*channel);
}

std::string DebugUtils::GetChannelColour(DebugChannel channel) {
    // std::bit_width takes only unsigned types, hence the cast.
    const auto value = static_cast<std::uint32_t>(Bits(channel));
    // A channel of no bits has no logarithm; it takes the first colour.
    if (value == 0)
        return kColors[0];
    // The index of the highest set bit, so combined flags take the colour of their largest one: 3
    // has width 2, index 1, the second colour. Messenger is 8192, index 13, and 13 % 7 picks the
    // last colour.
    const int log2 = std::bit_width(value) - 1;
    return kColors[static_cast<std::size_t>(log2 % 7)];
}

// Returns the message unchanged whatever the channel. The channel-taking log calls pass through
// here, including those given no channel, so a change shows up in all of their lines.
std::string DebugUtils::ApplyChannelFormat(const std::string& message, Channel) {
    return message;
}

void DebugUtils::Log(const engine::Object* context, const std::string& message) {
    engine::Log::Info(message, ContextName(context));
}

void DebugUtils::Log(const std::string& message, Channel channel) {
    if (IsChannelDisabled(channel))
        return;
    engine::Log::Info(ApplyChannelFormat(message, channel));
}

void DebugUtils::LogFormat(const engine::Object* context, const std::string& format, const Args& args) {
    engine::Log::Info(TextFormat::Format(format, args), ContextName(context));
}

void DebugUtils::LogFormat(const std::string& format, const Args& args) {
    engine::Log::Info(TextFormat::Format(format, args));
}

void DebugUtils::LogFormat(const std::string& format, Channel channel, const Args& args) {
    // Tested before formatting, so a disabled channel costs no string building and its arguments
    // are never formatted.
    if (IsChannelDisabled(channel))
        return;
    engine::Log::Info(ApplyChannelFormat(TextFormat::Format(format, args), channel));
}

void DebugUtils::LogWarning(const std::string& message, Channel channel) {
    if (IsChannelDisabled(channel))
        return;
    engine::Log::Warning(ApplyChannelFormat(message, channel));
}

void DebugUtils::LogWarningFormat(const std::string& format, const Args& args) {
    engine::Log::Warning(TextFormat::Format(format, args));
}

void DebugUtils::LogWarningFormat(const std::string& format, Channel channel, const Args& args) {
    if (IsChannelDisabled(channel))
        return;
    engine::Log::Warning(ApplyChannelFormat(TextFormat::Format(format, args), channel));
}

void DebugUtils::LogError(const std::string& message) {
    engine::Log::Error(message);
}

void DebugUtils::LogErrorFormat(const engine::Object* context, const std::string& format, const Args& args) {
    engine::Log::Error(TextFormat::Format(format, args), ContextName(context));
}

void DebugUtils::LogErrorFormat(const std::string& format, const Args& args) {
    engine::Log::Error(TextFormat::Format(format, args));
}

void DebugUtils::LogException(const std::exception& exception) {
    engine::Log::Exception(Halvorn::DescribeException(exception));
}

// An exception_ptr can carry a thrown value of any type, so this overload also accepts failures
// that do not derive from std::exception.
void DebugUtils::LogException(const std::exception_ptr& exception) {
    engine::Log::Exception(Halvorn::DescribeException(exception));
}

// A failed check only writes an error line and returns; the caller carries on and must cope with
// the bad state itself.
void DebugUtils::AssertTrue(bool shouldBeTrue, const std::string& message) {
    if (!shouldBeTrue)
        engine::Log::Error(message);
}

void DebugUtils::AssertFalse(bool shouldBeFalse, const std::string& message) {
    if (shouldBeFalse)
        engine::Log::Error(message);
}

void DebugUtils::AssertNotNull(const void*, const std::string&) {}

void DebugUtils::AssertFail(const std::string& message) {
    engine::Log::Error(message);
}

void DebugUtils::AssertNotNullFormat(const engine::Object* description, const std::string& format, int id,
                                     const std::string& descriptionTypeName, const std::string& linkPath) {
    // The null test must come first, as IsAlive is called through the pointer. A destroyed object
    // still has a non-null pointer, so the null test alone would miss it.
    if (description && description->IsAlive())
        return;
    engine::Log::Error(TextFormat::Format(format, {id, descriptionTypeName, linkPath}));
}
