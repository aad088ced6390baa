// The balance-data mapper: reflected fields read by kind, tagged objects by
// their registered class, and failures that name the class and the field.
#include "foundation/assets/content/BalanceDataMapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "foundation/json/Json.h"

namespace {

using Halvorn::AssetManagement::Content::BalanceDataMapper;
using Halvorn::MiniJSON::Json;

enum class Shade { Light = 0, Dark = 1 };

// Recipe declares its pointers with this concrete class, so an object without a "_t" tag can be
// made as an Ingredient, while a tag may pick the derived Spice instead.
class Ingredient : public engine::Object {
  public:
    int grams = 0;
};
class Spice : public Ingredient {
  public:
    bool hot = false;
};
// Registered but unrelated to Ingredient, so a tag naming it gets past the name lookup and fails
// on the base check.
class Tool : public engine::Object {};
// The pure virtual method means no instance of the declared class can be made, so an untagged
// object for this field has to fail instead of falling back to it.
class Utensil : public engine::Object {
  public:
    virtual void Use() = 0;
};

struct Window : engine::Object {
    int duration = 0;
};

// Holds one field for each kind of value under test: plain values, an enumeration, a vector, an
// optional, a record by value, and owning pointers alone and in a vector.
class Recipe : public engine::Object {
  public:
    int serves = 2;  // kept when the text leaves it out
    float minutes = 0;
    bool vegan = false;
    std::string title;
    Shade shade = Shade::Light;
    std::vector<int> steps;
    std::optional<int> rating;
    Window rest;
    std::shared_ptr<Ingredient> main;
    std::vector<std::shared_ptr<Ingredient>> extras;
    std::shared_ptr<Ingredient> side;
    std::shared_ptr<Utensil> utensil;
};

// The lambda runs once, when the static is first initialised. SetUp calls this before each test,
// and without the static the same class names would be registered again every time.
void RegisterClasses() {
    static const bool registered = [] {
        engine::ReflectEnum<Shade>("MapperTestShade").Value("Light", Shade::Light).Value("Dark", Shade::Dark);
        engine::Reflect<Ingredient>("MapperTestIngredient").Field("grams", &Ingredient::grams);
        engine::Reflect<Spice>("MapperTestSpice").Base<Ingredient>().Field("hot", &Spice::hot);
        engine::Reflect<Tool>("MapperTestTool");
        engine::Reflect<Window>("MapperTestWindow").Field("duration", &Window::duration);
        engine::Reflect<Recipe>("MapperTestRecipe")
            .Field("serves", &Recipe::serves)
            .Field("minutes", &Recipe::minutes)
            .Field("vegan", &Recipe::vegan)
            .Field("title", &Recipe::title)
            .Field("shade", &Recipe::shade)
            .Field("steps", &Recipe::steps)
            .Field("rating", &Recipe::rating)
            .Field("rest", &Recipe::rest)
            .Field("main", &Recipe::main)
            .Field("extras", &Recipe::extras)
            .Field("side", &Recipe::side)
            .Field("utensil", &Recipe::utensil);
        engine::Reflect<Utensil>("MapperTestUtensil");
        return true;
    }();
    (void)registered;
}

class BalanceDataMapperTest : public ::testing::Test {
  protected:
    void SetUp() override { RegisterClasses(); }

    // The caller makes the recipe, so fields missing from the text keep the values its constructor
    // gave them. The text must hold a JSON object, because the parsed value is used as one without
    // a check.
    bool Read(const std::string& text, Recipe& recipe, std::string& error) {
        const auto value = Json::Deserialize(text);
        return BalanceDataMapper::ReadFields(recipe, value.AsObject(), error);
    }
};

TEST_F(BalanceDataMapperTest, EveryKindReadsAndAbsentFieldsKeepTheirStart) {
    Recipe recipe;
    std::string error;
    // The keys "_t", "unknown" and "vegan2" match no field of Recipe. The read still succeeds
    // because this overload takes no options and unknown keys fail only on request.
    ASSERT_TRUE(Read(R"({"_t": "MapperTestRecipe", "minutes": 12, "vegan": true, "title": "Soup",
        "shade": "Dark", "steps": [3, 1], "rating": 4, "rest": {"duration": 60}, "unknown": 1,
        "main": {"_t": "MapperTestSpice", "grams": 5, "hot": true},
        "extras": [{"_t": "MapperTestIngredient", "grams": 7}], "side": {"grams": 9}, "vegan2": null})",
                     recipe, error))
        << error;
    EXPECT_EQ(recipe.serves, 2);
    EXPECT_FLOAT_EQ(recipe.minutes, 12);
    EXPECT_TRUE(recipe.vegan);
    EXPECT_EQ(recipe.title, "Soup");
    EXPECT_EQ(recipe.shade, Shade::Dark);
    EXPECT_EQ(recipe.steps, (std::vector<int>{3, 1}));
    EXPECT_EQ(recipe.rating, 4);
    EXPECT_EQ(recipe.rest.duration, 60);
    auto* spice = dynamic_cast<Spice*>(recipe.main.get());
    ASSERT_TRUE(spice);
    EXPECT_EQ(spice->grams, 5) << "the base class's fields read too";
    EXPECT_TRUE(spice->hot);
    ASSERT_EQ(recipe.extras.size(), 1u);
    EXPECT_EQ(recipe.extras[0]->grams, 7);
    ASSERT_TRUE(recipe.side) << "an object without a tag is of the declared class";
    EXPECT_EQ(dynamic_cast<Spice*>(recipe.side.get()), nullptr);
    EXPECT_EQ(recipe.side->grams, 9);
}

// Each expected text is searched for as a part of the message, so a case can leave out the class
// prefix where it isn't the point. In the nested cases the message names the inner class: a bad
// "duration" inside "rest" is blamed on MapperTestWindow, not on MapperTestRecipe.
TEST_F(BalanceDataMapperTest, FailuresNameTheClassAndTheField) {
    struct {
        const char* name;
        const char* text;
        const char* want;
    } cases[] = {
        {"integer", R"({"serves": "two"})", "MapperTestRecipe: the field \"serves\" is not an integer"},
        {"number", R"({"minutes": true})", "the field \"minutes\" is not a number"},
        {"member", R"({"shade": "Grey"})", "the field \"shade\" names no member: \"Grey\""},
        {"ids", R"({"steps": [1, "x"]})", "the field \"steps\" is not an array of ids"},
        {"nested", R"({"rest": {"duration": 1.5}})",
         "MapperTestWindow: the field \"duration\" is not an integer"},
        {"no tag for an abstract class", R"({"utensil": {}})", "names no class (\"_t\")"},
        {"unknown class", R"({"main": {"_t": "MapperTestBread"}})", "unknown class 'MapperTestBread'"},
        {"wrong base", R"({"main": {"_t": "MapperTestTool"}})", "'MapperTestTool'"},
        {"inner field", R"({"extras": [{"_t": "MapperTestSpice", "hot": 1}]})",
         "MapperTestSpice: the field \"hot\" is not a boolean"},
    };
    // Each case gets a new recipe and a new error, so neither fields set before a failure nor an
    // earlier message can influence the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recipe recipe;
        std::string error;
        EXPECT_FALSE(Read(c.text, recipe, error));
        EXPECT_NE(error.find(c.want), std::string::npos) << error;
    }
}

// One parsed object is read twice. As an Ingredient it is accepted, since Spice derives from it
// and "grams" arrives through the base. As a Tool it is refused although the tag names a
// registered class.
TEST_F(BalanceDataMapperTest, TaggedObjectsResolveOnlyWithinTheirBase) {
    std::string error;
    const auto spice = Json::Deserialize(R"({"_t": "MapperTestSpice", "grams": 3})");
    std::unique_ptr<Ingredient> read = BalanceDataMapper::ReadTagged<Ingredient>(spice.AsObject(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->grams, 3);
    EXPECT_FALSE(BalanceDataMapper::ReadTagged<Tool>(spice.AsObject(), error));
    EXPECT_NE(error.find("not of the requested type"), std::string::npos) << error;
}

}  // namespace
