/*
 * Turns a template address into a prefab name: a catalog entry of the template kind wins, then a
 * prefab registered under the address itself, and failing both it throws.
 */
#include "ui/views/ViewTemplates.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "foundation/assets/AssetExceptions.h"
#include "foundation/assets/content/ContentCatalog.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/utils/AssetBundleUtils.h"

std::string ViewTemplates::PrefabAt(const std::string& address) {
    using namespace Halvorn::AssetManagement;
    if (const auto* catalog = Content::ContentPackage::Instance().catalog()) {
        const auto* entry =
            catalog->FindAsset(Utils::AssetBundleUtils::GetAssetPath<engine::GameObject>(address));
        // An entry of another kind is passed over, so the address can still match a registered
        // prefab.
        if (entry && entry->kind == Content::CatalogEntry::Kind::Template)
            return entry->target;
    }
    if (engine::PrefabRegistry::Contains(address))
        return address;
    throw AssetNotFoundException(address);
}
