#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Halvorn::AssetManagement {
class IAssetManager;
}

// The menu shown when the player's save cannot be loaded even after a
// restart: it stays across scene loads, and its one action writes to support.
class SaveDataCorruptionMenu : public engine::Cloneable<SaveDataCorruptionMenu> {
  public:
    static constexpr const char* TEMPLATE_NAME = "Templates/Error/SaveDataCorruptionMenu";
    static constexpr const char* kSupportSubject = "Issue (Save Data Corrupted)";
    static constexpr const char* kSupportBodyKey = "CCSEmailSaveCorrupted";

    SaveDataCorruptionMenu() { receivesFrameCalls_ = false; }

    // Opens the menu and reports the error to analytics; null when the template is missing.
    static SaveDataCorruptionMenu* Create(Halvorn::AssetManagement::IAssetManager& assetManager,
                                          const std::string& error);
    void OnContactSupportButtonClicked();
};

// Builds the menu's template (registered under its template name).
void RegisterSaveDataCorruptionMenuTemplate();
