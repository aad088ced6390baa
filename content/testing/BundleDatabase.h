/*
 * Builds a description database in one constructor call, without a running game. The game's
 * classes are registered first, then the shared content package is pointed at the bundle, and the
 * linker loaded through it becomes the root of the database. Check ready() before calling
 * database(), which dereferences a pointer that stays null when the linker did not load.
 */
#pragma once

#include <filesystem>
#include <memory>

#include "content/ContentRegistration.h"
#include "content/testing/InstalledBundles.h"
#include "foundation/assets/AssetManager.h"
#include "foundation/assets/CatalogAssetService.h"
#include "foundation/assets/CatalogProxy.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/descriptions/AssetManagerDescriptionLoader.h"
#include "foundation/descriptions/DescriptionDatabase.h"

namespace content_testing {

// The description database of the built-in bundle, read through the process's content package
// (the one asset references load from), as the game reads it at start-up.
class BundleDatabase {
  public:
    explicit BundleDatabase(const std::filesystem::path& bundleRoot) {
        RegisterGameClasses();
        auto& package = Halvorn::AssetManagement::Content::ContentPackage::Instance();
        ready_ = package.Initialize(bundleRoot);
        assets_ = std::make_shared<Halvorn::AssetManagement::AssetManager>(
            std::make_shared<Halvorn::AssetManagement::CatalogAssetService>(
                std::make_shared<Halvorn::AssetManagement::CatalogProxy>(package)),
            std::make_shared<InstalledBundles>());
        // The load is only requested here; the single package update after it has to finish the
        // request, since the asset is read straight away with no frames running.
        auto request = assets_->LoadAssetAsync<Halvorn::Descriptions::AssetDescriptionLinker>(
            "BalanceData/DescriptionLinker");
        package.Update();
        if (!request->asset()) {
            ready_ = false;
            return;
        }
        // This shared pointer points at the linker but shares ownership of the asset manager, so
        // the manager lives as long as the database holds the pointer.
        database_ = std::make_unique<Halvorn::Descriptions::DescriptionDatabase>(
            std::shared_ptr<Halvorn::Descriptions::IDescriptionLinker>(assets_, request->asset()),
            std::make_shared<Halvorn::Descriptions::AssetManagerDescriptionLoader>(assets_));
    }

    bool ready() const { return ready_; }
    Halvorn::Descriptions::DescriptionDatabase& database() { return *database_; }

  private:
    bool ready_ = false;
    std::shared_ptr<Halvorn::AssetManagement::AssetManager> assets_;
    std::unique_ptr<Halvorn::Descriptions::DescriptionDatabase> database_;
};

}  // namespace content_testing
