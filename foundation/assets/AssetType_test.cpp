// The kind of asset a class asks for, seen from a file that includes nothing but the asset type
// (and the engine's scene object): every file must give a scene object the same kind, or an
// optimised build may look templates up under the wrong key.
#include "foundation/assets/AssetType.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "foundation/assets/utils/AssetBundleUtils.h"

namespace Halvorn::AssetManagement {
namespace {

TEST(AssetTypeTest, EveryFileGivesEachClassTheSameKindAndKey) {
    EXPECT_TRUE(IsSceneObjectType<engine::GameObject>::value);
    struct Case {
        const char* name;
        AssetType type;
        AssetKind kind;
        const char* key;
    } cases[] = {
        {"scene object", AssetType::Of<engine::GameObject>(), AssetKind::SceneObject,
         "Assets/AssetBundles/Templates/Card.prefab"},
        {"text", AssetType::Of<TextAsset>(), AssetKind::Text, "Assets/AssetBundles/Templates/Card.txt"},
        {"data", AssetType::Of<DataAsset>(), AssetKind::Data, "Assets/AssetBundles/Templates/Card.asset"},
        {"anything else", AssetType::Of<engine::Object>(), AssetKind::Other,
         "Assets/AssetBundles/Templates/Card"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type.kind, c.kind);
        EXPECT_EQ(Utils::AssetBundleUtils::GetAssetPath("Templates/Card", c.type), c.key);
    }
}

}  // namespace
}  // namespace Halvorn::AssetManagement
