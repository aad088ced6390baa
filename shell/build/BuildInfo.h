#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace Halvorn::AssetManagement {
class IAssetManager;
}

// The three facts about the running build that the game shows and reports.
class IBuildInfoProvider : public virtual engine::Object {
  public:
    // The app's version string ("0.1.0").
    virtual std::string applicationVersion() const = 0;
    // The build number packed into the build.
    virtual std::string buildId() const = 0;
    // The version of the balance data the content loader has loaded (the name is spelled so).
    virtual int balananceDataVersion() const = 0;
};

// The app's version string as the build reports it.
std::string ApplicationVersion();

// Reads the text of the built-in text resource "buildnumber"; false when there is none.
using BuildNumberReader = std::function<bool(std::string& text)>;
// The reader over the built-in resources of the content package.
BuildNumberReader BuiltInBuildNumberReader();

// The provider the main controller registers: the build id is the "buildnumber"
// text without its first three characters, or "Unknown".
class DefaultBuildInfoProvider : public IBuildInfoProvider {
  public:
    explicit DefaultBuildInfoProvider(Halvorn::AssetManagement::IAssetManager* assetManager,
                                      BuildNumberReader readBuildNumber = BuiltInBuildNumberReader());

    Halvorn::AssetManagement::IAssetManager* assetManager = nullptr;

    std::string applicationVersion() const override;
    std::string buildId() const override;
    int balananceDataVersion() const override;

  protected:
    BuildNumberReader readBuildNumber_;
};

// The provider for the iOS build: the build id is the last '.'-separated part
// of the "buildnumber" text. Nothing creates it.
class IosBuildInfoProvider : public DefaultBuildInfoProvider {
  public:
    using DefaultBuildInfoProvider::DefaultBuildInfoProvider;
    static constexpr char buildNumberSplitDelims[] = {'.'};
    std::string buildId() const override;
};
