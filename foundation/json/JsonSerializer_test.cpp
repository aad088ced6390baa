/*
 * Checks the object mapper with the game's converter list: number, text, date, enum, list and map
 * conversions, the exceptions for values that do not fit, and the reading and writing of object
 * fields. The fixture registers small reflected types once and gives each test a new mapper, so no
 * cached choice passes from one test to another. The last test builds its own resolver around a
 * counting converter to watch how converters are picked and remembered.
 */
#include "foundation/json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/time/DateTime.h"
#include "foundation/json/Json.h"
#include "foundation/json/JsonConverters.h"
#include "foundation/json/JsonSerializationException.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::MiniJSON {
namespace {

// The numbers matter to the tests, because enums are written as their integer and not as their
// name.
enum class Suit : std::int8_t { Hearts = 1, Spades = 2 };

// Holds one field for each case the mapper treats differently: a plain value, one that can be
// null, and a static that belongs to this class.
class Plain : public engine::Object {
  public:
    std::int32_t count = 0;
    std::optional<std::string> note;
    static inline std::int32_t shared = 9;
};

// Inherits the fields of Plain, which shows that the base's instance fields are written for a
// subclass and its static is not.
class Derived : public Plain {
  public:
    float weight = 0;
};

void RegisterMapperTestTypes() {
    // SetUp runs before each test, but the initializer of a local static runs once per process, so
    // the types are registered a single time.
    static const bool done = [] {
        engine::ReflectEnum<Suit>("Suit").Value("Hearts", Suit::Hearts).Value("Spades", Suit::Spades);
        engine::Reflect<Plain>("MapperPlain, GameLogic")
            .Field("count", &Plain::count)
            .Field("note", &Plain::note)
            .StaticField("shared", &Plain::shared);
        engine::Reflect<Derived>("MapperDerived, GameLogic").Base<Plain>().Field("weight", &Derived::weight);
        return true;
    }();
    (void)done;
}

class JsonSerializerTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterMapperTestTypes(); }

    JsonSerializer mapper{std::make_shared<JsonConverterResolver>(JsonSerializer::GameConverters(nullptr))};
};

TEST_F(JsonSerializerTest, ReadsNumbersIntoNumericFieldsWithThePlatformsConversions) {
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; it lies halfway between
    // two floats and goes to the even one, 16777216.
    EXPECT_EQ(mapper.FromJsonObject<float>(JsonValue(std::int64_t{16777217})), 16777216.0f);
    EXPECT_EQ(mapper.FromJsonObject<double>(JsonValue(std::int64_t{3})), 3.0);
    EXPECT_EQ(mapper.FromJsonObject<std::int64_t>(JsonValue(INT64_MIN)), INT64_MIN);
    EXPECT_EQ(mapper.FromJsonObject<std::uint32_t>(JsonValue(std::int64_t{4294967295})), 4294967295u);
    EXPECT_EQ(mapper.FromJsonObject<std::string>(JsonValue(std::int64_t{-12})), "-12");
    EXPECT_EQ(mapper.FromJsonObject<std::string>(JsonValue(0.1)), "0.1");
    EXPECT_EQ(mapper.FromJsonObject<std::string>(JsonValue(true)), "True");
    // Numbers and booleans given as text may have spaces around them, and the case of a boolean
    // word does not matter.
    EXPECT_EQ(mapper.FromJsonObject<std::int32_t>(JsonValue(" -42 ")), -42);
    EXPECT_EQ(mapper.FromJsonObject<double>(JsonValue("2.5e3")), 2500.0);
    EXPECT_EQ(mapper.FromJsonObject<bool>(JsonValue(" TRUE ")), true);
    EXPECT_EQ(mapper.FromJsonObject<bool>(JsonValue(std::int64_t{0})), false);

    // Floats to integers: nearest whole number, halves to the even neighbour.
    const struct {
        double in;
        std::int32_t want;
    } rounding[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {2147483647.4, 2147483647}};
    // 2147483647.4 still rounds down to the largest Int32. The next test uses .5, which rounds up
    // and no longer fits.
    for (const auto& c : rounding) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(mapper.FromJsonObject<std::int32_t>(JsonValue(c.in)), c.want);
    }
}

TEST_F(JsonSerializerTest, ValuesThatDoNotFitFail) {
    // The tag only carries the target type; its value is not used. The helper returns the message
    // so that the type name in it can be compared, and an exception of another kind escapes and
    // fails the test.
    const auto overflow = [&](auto tag, JsonValue value) {
        using T = decltype(tag);
        try {
            mapper.FromJsonObject<T>(value);
        } catch (const OverflowException& e) {
            return std::string(e.what());
        }
        return std::string("(no overflow)");
    };
    EXPECT_EQ(overflow(std::int32_t{}, JsonValue(std::int64_t{2147483648})),
              "Value was either too large or too small for an Int32.");
    EXPECT_EQ(overflow(std::int32_t{}, JsonValue(std::int64_t{-2147483649})),
              "Value was either too large or too small for an Int32.");
    EXPECT_EQ(overflow(std::uint32_t{}, JsonValue(std::int64_t{-1})),
              "Value was either too large or too small for a UInt32.");
    // The limit holds for numbers given as text too: 40000 is above 32767, the largest Int16.
    EXPECT_EQ(overflow(std::int16_t{}, JsonValue("40000")),
              "Value was either too large or too small for an Int16.");
    // Halfway between 2147483647 and 2147483648, so it rounds to the even one, which is one past
    // the largest Int32.
    EXPECT_EQ(overflow(std::int32_t{}, JsonValue(2147483647.5)),
              "Value was either too large or too small for an Int32.");
    // The largest Int64 is about 9.22e18, and the largest float below is about 3.4e38.
    EXPECT_EQ(overflow(std::int64_t{}, JsonValue(9.3e18)),
              "Value was either too large or too small for an Int64.");
    EXPECT_EQ(overflow(float{}, JsonValue(1e39)), "Value was either too large or too small for a Single.");

    // Text that is no number or boolean is a format error, while a value of the wrong kind is a
    // cast error. The string "[1]" is not parsed as a list, and an enum refuses a double even when
    // it is whole.
    EXPECT_THROW(mapper.FromJsonObject<std::int32_t>(JsonValue("12abc")), Halvorn::FormatException);
    EXPECT_THROW(mapper.FromJsonObject<bool>(JsonValue("yes")), Halvorn::FormatException);
    EXPECT_THROW(mapper.FromJsonObject<std::int32_t>(JsonValue(JsonArray{})), Halvorn::InvalidCastException);
    EXPECT_THROW(mapper.FromJsonObject<std::vector<int>>(JsonValue("[1]")), Halvorn::InvalidCastException);
    EXPECT_THROW(mapper.FromJsonObject<Suit>(JsonValue(1.0)), Halvorn::ArgumentException);
}

TEST_F(JsonSerializerTest, DateTimesAreTicksAndNullIsNoDate) {
    const engine::DateTime date(2020, 2, 29, 23, 59, 59, 999, engine::DateTimeKind::Local);
    EXPECT_EQ(mapper.ToJsonObject(date), JsonValue(date.Ticks()));
    const auto back = mapper.FromJsonObject<engine::DateTime>(JsonValue(date.Ticks()));
    // Equality passes although the kinds differ, so the kind needs the check of its own below.
    EXPECT_EQ(back, date);
    EXPECT_EQ(back.Kind(), engine::DateTimeKind::Unspecified);  // the kind is dropped

    // The converter is called directly because the mapper throws on a JSON null before it asks any
    // converter.
    DateTimeJsonConverter converter;
    engine::DateTime plain;
    try {
        converter.FromJsonObject(engine::TypeOf<engine::DateTime>(), JsonValue(), mapper, &plain);
        FAIL() << "null into a date must fail";
    } catch (const JsonSerializationException& e) {
        EXPECT_STREQ(e.what(), "Cannot convert 'null' to type 'DateTime'.");
    }
    // Starts out holding a date, so that the check below proves null really clears it.
    std::optional<engine::DateTime> optional = date;
    converter.FromJsonObject(engine::TypeOf<std::optional<engine::DateTime>>(), JsonValue(), mapper,
                             &optional);
    EXPECT_EQ(optional, std::nullopt);
}

TEST_F(JsonSerializerTest, MapsEnumsAndLists) {
    using IntMap = std::map<std::int32_t, std::int32_t>;
    using SuitMap = std::map<Suit, std::string>;
    const std::map<std::int32_t, std::int32_t> map = {{1, 10}, {2, 20}};
    EXPECT_EQ(Json::Serialize(mapper.ToJsonObject(map)), "{\"1\":10,\"2\":20}");
    EXPECT_EQ(mapper.FromJsonObject<IntMap>(Json::Deserialize("{\"1\":10,\"2\":20}")), map);

    // JSON keys are text, so an enum key becomes its number in quotes: Spades is written as "2"
    // and must be read back from that.
    const std::map<Suit, std::string> bySuit = {{Suit::Spades, "s"}};
    const JsonValue suitTree = mapper.ToJsonObject(bySuit);
    EXPECT_EQ(Json::Serialize(suitTree), "{\"2\":\"s\"}");
    EXPECT_EQ(mapper.FromJsonObject<SuitMap>(suitTree), bySuit);

    EXPECT_EQ(mapper.ToJsonObject(Suit::Spades), JsonValue(std::int64_t{2}));
    EXPECT_EQ(mapper.FromJsonObject<Suit>(JsonValue(std::int64_t{7})), static_cast<Suit>(7));  // any integer

    // An element goes back through the mapper, which refuses null, so one null element fails the
    // whole list in both directions.
    const std::vector<std::optional<std::int32_t>> withNull = {1, std::nullopt};
    EXPECT_THROW(mapper.ToJsonObject(withNull), Halvorn::ArgumentNullException);
    try {
        mapper.FromJsonObject<std::vector<std::int32_t>>(Json::Deserialize("[1,null]"));
        FAIL() << "a null element must fail";
    } catch (const Halvorn::ArgumentNullException& e) {
        // The parameter name shows that the failure comes from the nested read of the element,
        // since the outer value was an array.
        EXPECT_EQ(e.ParamName(), "jsonObject");
    }
    EXPECT_EQ(mapper.FromJsonObject<std::vector<float>>(Json::Deserialize("[1,2.5]")),
              (std::vector<float>{1, 2.5f}));
}

TEST_F(JsonSerializerTest, PrepareAndPopulateUsePublicFieldsByExactName) {
    Derived derived;
    derived.count = 3;
    derived.weight = 1.5f;
    JsonObject map;
    mapper.PrepareJsonDictionary(&map, &derived);
    // Inherited instance fields are written; the null note is not, nor the base class's static field.
    EXPECT_EQ(Json::Serialize(JsonValue(map)), "{\"count\":3,\"weight\":1.5}");

    // Here the class itself declares the static, so it is written, unlike in the Derived output
    // above.
    Plain plain;
    JsonObject plainMap;
    mapper.PrepareJsonDictionary(&plainMap, &plain);
    EXPECT_EQ(Json::Serialize(JsonValue(plainMap)), "{\"count\":0,\"shared\":9}");

    Derived read;
    // Mixes a key in the wrong case, a null, a whole number for a float field and an unknown key.
    // None of them may make the read fail.
    const JsonValue source =
        Json::Deserialize("{\"Count\":5,\"count\":4,\"note\":null,\"weight\":2,\"other\":1}");
    mapper.Populate(&read, &source.AsObject());
    EXPECT_EQ(read.count, 4);  // "Count" names no field: case matters
    EXPECT_EQ(read.note, std::nullopt);
    EXPECT_EQ(read.weight, 2.0f);

    EXPECT_THROW(mapper.PrepareJsonDictionary(nullptr, &plain), Halvorn::ArgumentNullException);
    EXPECT_THROW(mapper.Populate(nullptr, &map), Halvorn::ArgumentNullException);
    EXPECT_THROW(mapper.ToJsonObject(nullptr, engine::TypeOf<int>()), Halvorn::ArgumentNullException);
}

// Counts how often the resolver asks it, to show that answers are cached.
class CountingConverter final : public IJsonConverter {
  public:
    // Mutable because CanConvert is const and still has to count.
    mutable int asked = 0;
    bool CanConvertToJsonObject() const override { return true; }
    bool CanConvertFromJsonObject() const override { return true; }
    bool CanConvert(const engine::TypeInfo& type) const override {
        ++asked;
        return type.Kind() == engine::FieldKind::Int32;
    }
    // Writes text in place of a number, so the output shows which converter handled the element.
    JsonValue ToJsonObject(const void* obj, const engine::TypeInfo&, IJsonSerializer&) const override {
        return JsonValue("int " + std::to_string(*static_cast<const std::int32_t*>(obj)));
    }
    // Ignores the input and stores a fixed 77, which cannot be mistaken for the 5 that the test
    // passes in.
    void FromJsonObject(const engine::TypeInfo&, const JsonValue&, IJsonSerializer&,
                        void* target) const override {
        *static_cast<std::int32_t*>(target) = 77;
    }
};

TEST_F(JsonSerializerTest, FirstClaimingConverterWinsAndTheChoiceIsCached) {
    auto counting = std::make_shared<CountingConverter>();
    auto resolver = std::make_shared<JsonConverterResolver>(
        std::vector<std::shared_ptr<const IJsonConverter>>{counting, std::make_shared<ArrayJsonConverter>()});
    JsonSerializer custom(resolver);
    const std::vector<std::int32_t> list = {1, 2, 3};
    EXPECT_EQ(Json::Serialize(custom.ToJsonObject(list)), "[\"int 1\",\"int 2\",\"int 3\"]");
    // Checked before the read below, because reading has a cache of its own and would ask the
    // converter about int once more.
    EXPECT_EQ(counting->asked, 2);  // once for the list type, once for int, then from the cache
    EXPECT_EQ(custom.FromJsonObject<std::int32_t>(JsonValue(std::int64_t{5})), 77);
    // Neither converter in the list claims strings, so the resolver answers with its fallback.
    EXPECT_EQ(&resolver->ResolveToJsonObject(engine::TypeOf<std::string>()), &resolver->FallbackConverter());
}

}  // namespace
}  // namespace Halvorn::MiniJSON
