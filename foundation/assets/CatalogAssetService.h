#pragma once

#include <memory>

#include "foundation/assets/IAssetService.h"
#include "foundation/assets/ICatalogProxy.h"

namespace Halvorn::AssetManagement {

// The game's asset service: short names become catalog keys
// ("BalanceData/DescriptionLinker" for a data asset is the key
// "Assets/AssetBundles/BalanceData/DescriptionLinker.asset"), and the
// package's operations are waited for or handed out as requests.
class CatalogAssetService : public IAssetService {
  public:
    CatalogAssetService();
    explicit CatalogAssetService(std::shared_ptr<ICatalogProxy> catalog);

    // Blocks; the asset stays loaded for the process. Throws
    // AssetNotFoundException(name, the operation's error) when nothing is there.
    engine::Object* LoadAssetObject(const std::string& name, const AssetType& type) override;
    std::shared_ptr<IAssetRequest> LoadAssetObjectAsync(const std::string& name,
                                                        const AssetType& type) override;
    void LoadScene(const std::string& name) override;
    std::shared_ptr<IAssetRequest> LoadSceneAsync(const std::string& name,
                                                  engine::LoadSceneMode mode) override;
    // Blocks; destroying the new object releases its template's load.
    engine::GameObject* Instantiate(const std::string& name, engine::Transform* parent,
                                    bool worldPositionStays) override;
    using IAssetService::Instantiate;
    std::shared_ptr<IAssetRequestOf<engine::GameObject>> InstantiateAsync(const std::string& name,
                                                                          engine::Transform* parent,
                                                                          bool worldPositionStays) override;
    void Destroy() override {}

    ICatalogProxy& catalog() const { return *catalog_; }

  private:
    std::shared_ptr<ICatalogProxy> catalog_;
};

}  // namespace Halvorn::AssetManagement
