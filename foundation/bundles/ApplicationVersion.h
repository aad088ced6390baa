#pragma once

#include <optional>
#include <string>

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
enum class PrefName : int { AssetManagement_ApplicationVersion = 0, AssetManagement_AssetBundleVersion = 1 };

inline const char* PrefKey(PrefName name) {
    return name == PrefName::AssetManagement_ApplicationVersion ? "AssetManagement_ApplicationVersion"
                                                                : "AssetManagement_AssetBundleVersion";
}

}  // namespace Halvorn::AssetManagement
