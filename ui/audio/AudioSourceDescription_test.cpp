// The positioning settings as balance data: read from the content's JSON.
#include "ui/audio/AudioSourceDescription.h"

#include <gtest/gtest.h>

#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/json/Json.h"
#include "foundation/json/JsonValue.h"

namespace {

TEST(AudioSourceDescriptionTest, IsReadFromBalanceDataByItsFieldNames) {
    // Registration has to come first, because Find looks the type up by the name given there.
    RegisterAudioSourceDescription();
    const auto* type = Halvorn::AssetManagement::DataAssetRegistry::Find("AudioSourceDescription");
    ASSERT_NE(type, nullptr);
    auto asset = type->Create();
    // The values 0.5, 40 and Logarithmic differ from the defaults 0, 80 and Linear, so a field
    // that was not read would show; minDistance is absent.
    const auto json = Halvorn::MiniJSON::Json::Deserialize(
        R"({"id": 7, "spatialBlend": 0.5, "maxDistance": 40, "rolloffMode": "Logarithmic"})");
    std::string error;
    ASSERT_TRUE(type->Read(*asset, *json.TryObject(), error)) << error;
    // The registry hands out a base type; the cast gives access to the fields and checks that
    // Create made the right class.
    const auto* description = dynamic_cast<const AudioSourceDescription*>(asset.get());
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->id, 7);
    EXPECT_EQ(description->spatialBlend, 0.5f);
    EXPECT_EQ(description->minDistance, 10.0f) << "an absent field keeps the class's default";
    EXPECT_EQ(description->maxDistance, 40.0f);
    EXPECT_EQ(description->rolloffMode, engine::AudioRolloffMode::Logarithmic);
}

}  // namespace
