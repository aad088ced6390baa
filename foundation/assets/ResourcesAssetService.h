#pragma once

#include "foundation/assets/IAssetService.h"
#include "foundation/assets/content/ContentPackage.h"

namespace Halvorn::AssetManagement {

// An asset service over the built-in resources (the "resources" of the
// bundle's catalog) and the engine's own scene loader, for a build without
// downloadable content. The game does not construct it.
class ResourcesAssetService : public IAssetService {
  public:
    explicit ResourcesAssetService(Content::ContentPackage& package = Content::ContentPackage::Instance())
        : package_(package) {}

    // The resource of that name when it is of the type; null otherwise (no exception).
    engine::Object* LoadAssetObject(const std::string& name, const AssetType& type) override;
    std::shared_ptr<IAssetRequest> LoadAssetObjectAsync(const std::string& name,
                                                        const AssetType& type) override;
    void LoadScene(const std::string& name) override;
    std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& name,
                                                  engine::LoadSceneMode mode) override;
    // Throws AssetNotFoundException when there is no such template.
    engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent,
                                    bool worldPositionStays) override;
    using IAssetService::Instantiate;
    // The request's asset is the new instance.
    std::shared_ptr<IAssetRequestOf<engine::GameObject>> InstantiateAsync(const std::string& name,
                                                                          engine::Transform* parent,
                                                                          bool worldPositionStays) override;
    void Destroy() override {}

  private:
    Content::ContentPackage& package_;
};

}  // namespace Halvorn::AssetManagement
