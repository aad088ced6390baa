#pragma once

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "foundation/debug/DebugChannel.h"
#include "foundation/util/TextFormat.h"

// Logging and assertions over the engine log, with optional developer
// channels: a line tagged with a channel is written only while all of the
// channel's bits are set in the mask kept in the preference "DEBUG_CHANNELS".
// The mask is read from the preferences when the class is first used.
class DebugUtils {
  public:
    using Channel = std::optional<DebugChannel>;
    using Args = std::vector<FormatArg>;

    static int Channels();
    static void SetChannels(int channels);

    static void ReadChannels();
    static void WriteChannels();
    static void ClearChannels();
    static void AddChannel(DebugChannel channel);
    // Sets the channel's bits when it is disabled, else clears them.
    static void ToggleChannel(DebugChannel channel);
    // False when no channel is given; else true unless all of its bits are set.
    static bool IsChannelDisabled(Channel channel);

    static std::string GetChannelColour(DebugChannel channel);
    static std::string ApplyChannelFormat(const std::string& message, Channel channel);

    static void Log(const engine::Object* context, const std::string& message);
    static void Log(const std::string& message, Channel channel = std::nullopt);
    static void LogFormat(const engine::Object* context, const std::string& format, const Args& args);
    static void LogFormat(const std::string& format, const Args& args);
    static void LogFormat(const std::string& format, Channel channel, const Args& args);
    static void LogWarning(const std::string& message, Channel channel = std::nullopt);
    static void LogWarningFormat(const std::string& format, const Args& args);
    static void LogWarningFormat(const std::string& format, Channel channel, const Args& args);
    static void LogError(const std::string& message);
    static void LogErrorFormat(const engine::Object* context, const std::string& format, const Args& args);
    static void LogErrorFormat(const std::string& format, const Args& args);

    // The engine's exception entry: the failure's type and message.
    static void LogException(const std::exception& exception);
    static void LogException(const std::exception_ptr& exception);

    static void AssertTrue(bool shouldBeTrue, const std::string& message);
    static void AssertFalse(bool shouldBeFalse, const std::string& message);
    static void AssertNotNull(const void* testObject, const std::string& message);
    static void AssertFail(const std::string& message);
    // An error line with {0} = id, {1} = type name, {2} = link path when the
    // balance-data description is missing (null or destroyed).
    static void AssertNotNullFormat(const engine::Object* description, const std::string& format, int id,
                                    const std::string& descriptionTypeName, const std::string& linkPath);
};
