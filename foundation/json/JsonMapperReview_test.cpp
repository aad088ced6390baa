// The mapper's argument checks name the argument that was missing, and a null
// value inside a map fails reading and writing as one inside a list does.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/reflection/Reflect.h"
#include "foundation/json/Json.h"
#include "foundation/json/JsonSerializer.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::MiniJSON {
namespace {

// Serves as the valid object in the cases where only the other argument is missing.
class ReviewPlain : public engine::Object {
  public:
    std::int32_t count = 0;
};

class JsonMapperReview : public ::testing::Test {
  protected:
    void SetUp() override {
        // SetUp runs before each test, but the static's initializer runs once per process, so the
        // class is registered a single time.
        static const bool registered = [] {
            engine::Reflect<ReviewPlain>("JsonMapperReviewPlain, GameLogic")
                .Field("count", &ReviewPlain::count);
            return true;
        }();
        (void)registered;
    }

    // The parameter an ArgumentNullException names, or what else happened.
    static std::string NullArgumentOf(const std::function<void()>& call) {
        // Every outcome becomes text, so a failed comparison shows what happened instead. The
        // texts in parentheses can't be mistaken for a parameter name.
        try {
            call();
        } catch (const Halvorn::ArgumentNullException& e) {
            return e.ParamName();
        } catch (const std::exception& e) {
            return std::string("(other failure: ") + e.what() + ")";
        }
        return "(no failure)";
    }

    JsonSerializer mapper{std::make_shared<JsonConverterResolver>(JsonSerializer::GameConverters(nullptr))};
};

// The "without either" rows fix the order of the checks: PrepareJsonDictionary looks at the map
// first, Populate at the object first.
TEST_F(JsonMapperReview, MissingArgumentsAreNamed) {
    ReviewPlain plain;
    JsonObject map;
    // An empty optional is how a caller of the typed overload passes no value, as that overload
    // takes a reference.
    const std::optional<std::int32_t> none;
    const struct {
        const char* name;
        std::function<void()> call;
        const char* param;
    } cases[] = {
        {"ToJsonObject of no value", [&] { mapper.ToJsonObject(none); }, "obj"},
        {"FromJsonObject of null", [&] { mapper.FromJsonObject<std::int32_t>(JsonValue()); }, "jsonObject"},
        {"PrepareJsonDictionary without a map", [&] { mapper.PrepareJsonDictionary(nullptr, &plain); },
         "dictionary"},
        {"PrepareJsonDictionary without an object", [&] { mapper.PrepareJsonDictionary(&map, nullptr); },
         "obj"},
        {"PrepareJsonDictionary without either", [&] { mapper.PrepareJsonDictionary(nullptr, nullptr); },
         "dictionary"},
        {"Populate without an object", [&] { mapper.Populate(nullptr, &map); }, "obj"},
        {"Populate without a map", [&] { mapper.Populate(&plain, nullptr); }, "dictionary"},
        {"Populate without either", [&] { mapper.Populate(nullptr, nullptr); }, "obj"},
    };
    for (const auto& c : cases) {
        // All rows share one expectation, so the trace tells which one failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NullArgumentOf(c.call), c.param);
    }
}

TEST_F(JsonMapperReview, ANullValueInsideAMapFailsReadingAndWriting) {
    using IntMap = std::map<std::int32_t, std::int32_t>;
    // The map itself is present and its first entry is good, so the name "jsonObject" must come
    // from the nested read of the null under "3".
    EXPECT_EQ(
        NullArgumentOf([&] { mapper.FromJsonObject<IntMap>(Json::Deserialize("{\"1\":2,\"3\":null}")); }),
        "jsonObject");

    using OptionalMap = std::map<std::int32_t, std::optional<std::int32_t>>;
    const OptionalMap withNull = {{1, 2}, {3, std::nullopt}};
    // Likewise, "obj" here names the argument of the nested write for key 3, not the map passed
    // in.
    EXPECT_EQ(NullArgumentOf([&] { mapper.ToJsonObject(withNull); }), "obj");
}

}  // namespace
}  // namespace Halvorn::MiniJSON
