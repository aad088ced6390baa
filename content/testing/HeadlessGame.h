#pragma once

#include <memory>
#include <string>

#include "content/ContentRegistration.h"
#include "content/startup/GameStartUp.h"
#include "content/testing/InstalledBundles.h"
#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/content/ContentPackage.h"
#include "shell/main/AppShellHooks.h"
#include "shell/main/StartUpServices.h"
#include "ui/widgets/PointerClickFrame.h"

// Sessions about something else start without the tutorials, which would hold the new
// player's hand through the first screens.
enum class HeadlessTutorials { Off, On };

// Installs the whole game's start-up on a runtime of this process, as `ostrel` does, with the
// built-in content of `bundleDirectory` already in place (nothing to update or download). The
// caller loads the first scene and runs the frames. False when the content cannot be read.
inline bool InstallHeadlessGame(engine::Runtime& runtime, const std::string& bundleDirectory,
                                HeadlessTutorials tutorials) {
    RegisterGameClasses();
    auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
    if (!package.Initialize(bundleDirectory))
        return false;
    package.AttachTo(runtime);
    AppShellHooks::Current() = {};
    StartUpServices::ClearInstallers();
    InstallGameStartUp();
    if (tutorials == HeadlessTutorials::Off)
        InstallWithoutTutorials();
    AppShellHooks::Current().createAssetManager = [] {
        return std::make_shared<Halvorn::AssetManagement::AssetManager>(
            std::make_shared<Halvorn::AssetManagement::CatalogAssetService>(),
            std::make_shared<InstalledBundles>());
    };
    engine::Input::Reset();
    // The frame count starts again with each runtime: a click accepted in an earlier game of
    // this process must not refuse one made in the same frame of this one.
    PointerClickFrame::Reset();
    return true;
}
