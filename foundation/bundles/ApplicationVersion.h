#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"

namespace Halvorn::AssetManagement {

// What one content update knows of the versions: the app's version without
// its patch ("1.4"), the patch ("2"), the balance version of the content
// loaded now, and a newer one announced at run time.
struct ApplicationVersion {
    std::string version;
    std::string patchVersion;
    int loadedBalanceVersion = 0;
    std::optional<int> pendingBalanceVersion;

    bool hasPendingBalanceVersion() const { return pendingBalanceVersion.has_value(); }
};

// The keys of the bundle service's preferences (a key is the member's name).
OSTREL_NAMED_ENUM(PrefName, int, AssetManagement_ApplicationVersion, AssetManagement_AssetBundleVersion)

constexpr std::string_view PrefKey(PrefName name) {
    return engine::EnumMemberName(name);
}

}  // namespace Halvorn::AssetManagement
