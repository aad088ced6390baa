/*
 * Checks how integers from balance data are range-checked and how failures are reported. One test
 * calls the field readers directly; the other registers a small description class and sends whole
 * JSON texts through the asset reader, so it also covers refusals raised outside the class's own
 * field reader.
 */
#include "foundation/assets/DataAssetFields.h"

#include <gtest/gtest.h>

#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/assets/content/DataAssetReader.h"
#include "foundation/descriptions/Description.h"
#include "foundation/json/Json.h"

namespace Halvorn::AssetManagement {
namespace {

// Returns the object by value, so it outlives the temporary JSON value it is taken from.
MiniJSON::JsonObject Fields(const std::string& json) {
    return MiniJSON::Json::Deserialize(json).AsObject();
}

// Integers outside a field's range are errors naming the field; casting them
// would turn id 4294977327 into 10031, another description's id.
TEST(DataAssetFields, IntegersOutOfTheFieldsRangeAreErrorsNamingTheField) {
    struct {
        std::string json;
        bool ok;
        // Compared only when ok is true. The lowest int is written as -2147483647 - 1 because
        // 2147483648 does not fit an int before the minus sign is applied.
        int want;
    } cases[] = {
        {R"({"id":10031})", true, 10031},
        {R"({"id":2147483647})", true, 2147483647},
        {R"({"id":-2147483648})", true, -2147483647 - 1},
        {R"({"id":4294977327})", false, 0},
        {R"({"id":2147483648})", false, 0},
        {R"({"id":-2147483649})", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        int id = 0;
        std::string error;
        EXPECT_EQ(DataAssetFields::ReadInt(Fields(c.json), "id", id, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(id, c.want);
        } else {
            EXPECT_NE(error.find("\"id\""), std::string::npos) << error;
            EXPECT_NE(error.find("out of range"), std::string::npos) << error;
        }
    }
    std::vector<int> ids;
    std::string error;
    // The first element is in range, so the failure comes from the second: 4294967296 is 2^32,
    // which a cast to 32 bits would turn into 0. The message names the array field, not the
    // element's position.
    EXPECT_FALSE(DataAssetFields::ReadInts(Fields(R"({"ids":[1,4294967296]})"), "ids", ids, error));
    EXPECT_NE(error.find("\"ids\""), std::string::npos) << error;
}

class RangedDescription : public Descriptions::Description {};

// Reads "id" alone, so an error about another field in the cases below cannot come from here.
bool ReadRanged(RangedDescription& d, const MiniJSON::JsonObject& fields, std::string& error) {
    return DataAssetFields::ReadInt(fields, "id", d.id, error);
}

// A number word too long for any integer reads as 0 in a save (files rely on
// it), but balance data holding one is refused, naming the field.
TEST(DataAssetFields, ANumberThatCannotBeReadIsRefusedInBalanceData) {
    DataAssetRegistry::Register<RangedDescription>("Test.RangedDescription", &ReadRanged);
    // Messages are compared whole. 1e23 fails the integer check before any range check, while the
    // long digit string counts as an integer and fails on range. "extra" is refused even though no
    // reader asks for it.
    struct {
        std::string json;
        std::string error;  // empty: reads
    } cases[] = {
        {R"({"_t":"Test.RangedDescription","id":7})", ""},
        {R"({"_t":"Test.RangedDescription","id":100000000000000000000000})",
         "the field \"id\" is out of range: 100000000000000000000000"},
        {R"({"_t":"Test.RangedDescription","id":7,"extra":[1e999]})",
         "the field \"extra\" is out of range: 1e999"},
        {R"({"_t":"Test.RangedDescription","id":1e23})", "the field \"id\" is not an integer"},
        {R"({"_t":"Test.RangedDescription","id":4294977327})",
         "the field \"id\" is out of range: 4294977327"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto result =
            Content::DataAssetReader::Read(c.json, "Ranged", AssetType::Of<RangedDescription>());
        EXPECT_EQ(result.error, c.error);
        // An asset must come back exactly when there is no error, so a refused text never yields a
        // half-read object.
        EXPECT_EQ(result.asset != nullptr, c.error.empty());
    }
}

}  // namespace
}  // namespace Halvorn::AssetManagement
