#pragma once

#include <string>

#include "engine/reflection/TypeInfo.h"
#include "foundation/assets/AssetType.h"
#include "foundation/assets/content/AsyncOperationHandle.h"
#include "foundation/assets/content/ContentPackage.h"

namespace engine {
class GameObject;
}

namespace Halvorn::AssetManagement {

// A reference to one asset of the content, by its address, as templates and
// balance data store it. The reference holds the operation of its own load
// (one at a time) until the asset is released.
class AssetReference {
  public:
    AssetReference() = default;
    explicit AssetReference(std::string address, Content::ContentPackage* package = nullptr)
        : runtimeKey(std::move(address)), package_(package) {}

    // The asset's address ("Sprites/Currency/Coins").
    std::string runtimeKey;

    // A non-empty canonical address.
    bool RuntimeKeyIsValid() const;
    // The reference holds a load that is running or done.
    bool IsValid() const { return operation_.IsValid(); }
    const AsyncOperationHandle& OperationHandle() const { return operation_; }

    // Starts the reference's own load; one that is already held is an error
    // (logged) and gives an empty handle.
    AsyncOperationHandle LoadAssetAsync(const AssetType& type);
    template <class T>
    AsyncOperationHandle LoadAssetAsync() {
        return LoadAssetAsync(AssetType::Of<T>());
    }
    // A new instance of the template; the reference does not hold it.
    AsyncOperationHandle InstantiateAsync(engine::GameObject* parent, bool instantiateInWorldSpace);
    // Lets the reference's own load go.
    void ReleaseAsset();

  private:
    Content::ContentPackage& package() const {
        return package_ ? *package_ : Content::ContentPackage::Instance();
    }

    AsyncOperationHandle operation_;
    Content::ContentPackage* package_ = nullptr;
};

}  // namespace Halvorn::AssetManagement

// Balance data writes a reference as the asset's address.
template <>
struct engine::ReflectedAs<Halvorn::AssetManagement::AssetReference> {
    using Stored = std::string;
    static Stored Store(const Halvorn::AssetManagement::AssetReference& ref) { return ref.runtimeKey; }
    static Halvorn::AssetManagement::AssetReference Load(const Stored& address) {
        return Halvorn::AssetManagement::AssetReference(address);
    }
};
