#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DateTime.h"
#include "foundation/prefs/PrefName.h"

// The one gateway to the player's per-device preferences: every key is a
// PrefName member, stored under the member's name in the engine's preference
// store. Nothing is cached here; every call reads or writes the store at once.
// It sits in the foundation so that the player-state services (user manager,
// accounts, web requests) and the shell share it; the quality level's keys are
// the shell's (GameQualityPrefs).
class Prefs {
  public:
    // --- generic forms ---
    // The int under the key equals 1 (the default stands for 1 or 0 when absent).
    static bool Is(PrefName pref, bool defaultValue) {
        return Store().GetInt(Key(pref), defaultValue ? 1 : 0) == 1;
    }
    static void Set(PrefName pref, bool value) { Store().SetInt(Key(pref), value ? 1 : 0); }

    // The string under the key; the default (none unless given) when absent.
    static std::optional<std::string> GetString(PrefName pref,
                                                std::optional<std::string> defaultValue = std::nullopt) {
        const std::string_view key = Key(pref);
        if (!Store().HasKey(key))
            return defaultValue;
        return Store().GetString(key);
    }
    static void SetString(PrefName pref, std::string_view value) { Store().SetString(Key(pref), value); }

    static int GetInt(PrefName prefName, int defaultValue) {
        return Store().GetInt(Key(prefName), defaultValue);
    }
    static void SetInt(PrefName pref, int value) { Store().SetInt(Key(pref), value); }

    static bool HasKey(PrefName pref) { return Store().HasKey(Key(pref)); }
    static void DeletePref(PrefName pref) { Store().DeleteKey(Key(pref)); }

    // A date kept as the decimal text of its 64-bit binary form (ticks and kind).
    // None when the key is absent or does not hold such a number.
    static std::optional<engine::DateTime> GetDateTime(PrefName prefName) {
        const std::optional<std::string> text = GetString(prefName);
        if (!text)
            return std::nullopt;
        return ParseDateBinary(*text);
    }
    static void SetDateTime(PrefName prefName, engine::DateTime date) {
        SetString(prefName, std::to_string(date.ToBinary()));
    }

    // --- the keys the game uses ---
    // True unless 0 is stored.
    static bool IsFirstLaunch() { return GetInt(PrefName::FirstLaunch, 1) != 0; }
    static void SetIsFirstLaunch(bool value) { SetInt(PrefName::FirstLaunch, value ? 1 : 0); }

    static std::optional<std::string> GetInstallationId() { return GetString(PrefName::InstallationId); }
    static void SetInstallationId(std::string_view value) { SetString(PrefName::InstallationId, value); }

    static std::optional<std::string> GetSessionToken() { return GetString(PrefName::SessionToken); }
    static void SetSessionToken(std::string_view value) { SetString(PrefName::SessionToken, value); }
    static void TryDeleteSessionToken() {
        if (HasKey(PrefName::SessionToken))
            DeletePref(PrefName::SessionToken);
    }

    static std::optional<std::string> GetLastUserId() { return GetString(PrefName::LastUserId); }
    static void SetLastUserId(std::string_view value) { SetString(PrefName::LastUserId, value); }

    static int GetNotificationChannels() { return GetInt(PrefName::NotificationChannels, 0); }
    static void SetNotificationChannels(int value) { SetInt(PrefName::NotificationChannels, value); }

    // Kept for the account flow; there is nothing to reset.
    static void ResetAccountPrefs() {}

    // The decimal text of a 64-bit binary date form, as a date; none for any
    // other text or out-of-range ticks.
    static std::optional<engine::DateTime> ParseDateBinary(std::string_view text) {
        std::int64_t binary = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, error] = std::from_chars(text.data(), end, binary);
        if (error != std::errc() || ptr != end || text.empty())
            return std::nullopt;
        try {
            return engine::DateTime::FromBinary(binary);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

  private:
    static std::string_view Key(PrefName pref) { return PrefKey(pref); }
    static engine::PreferenceStore& Store() { return engine::PlayerPrefs::Store(); }
};
