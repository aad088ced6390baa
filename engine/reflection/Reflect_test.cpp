/*
 * Checks that classes and enumerations registered through the builders can be queried, created
 * zeroed, and read and written through type-erased addresses. The fixture registers one set of
 * sample types before each test, and the tests then reach them by registered name. A typical path
 * goes from a class to a field, from the field to its type description, and from there to a slot
 * inside a record. The registry and Everything::version outlive a single test, so registration has
 * to be repeatable and a changed static has to be put back.
 */
#include "engine/reflection/Reflect.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// The values leave 0 and 3 without a member. A zeroed Colour is therefore no named colour, and 3
// serves as the undefined value in the name lookups.
enum class Colour : int32_t { Red = 1, Green = 2, Blue = 4 };
// Without explicit values Small is 0, so a zeroed Size is a valid member, unlike a zeroed Colour.
enum class Size : uint8_t { Small, Large };

// The non-zero defaults tell an ordinary construction (7, "leaf") from a zeroed one (0, "").
struct Leaf : Object {
    int32_t value = 7;
    std::string label = "leaf";
};

// The pure virtual makes Reflect skip both factories and register the class as abstract, so
// CreateZeroed gives null for it.
struct Shape : Object {
    virtual int Sides() const = 0;
    int32_t id = 3;
};

// Sides() returns 4 here and 0 in Circle, which lets the tests recognise the class of a list entry
// without a cast.
struct Square : Shape {
    int Sides() const override { return 4; }
    double side = 1.5;
};

struct Circle : Shape {
    int Sides() const override { return 0; }
    float radius = 2.0f;
};

// An interface a record class implements besides its base.
struct IRound {
    virtual ~IRound() = default;
};

// IRound does not derive from Object and so cannot be passed to Reflect; the registry knows it
// only by the type_index that Implements records.
struct Ring : Shape, IRound {
    int Sides() const override { return 0; }
};

// A C++-concrete class that the game treats as abstract.
struct Marker : Object {
    int32_t tag = 9;
};

// One field of every kind, each with a non-zero default so zeroing shows.
struct Everything : Object {
    bool flag = true;
    int8_t i8 = -8;
    uint8_t u8 = 8;
    int16_t i16 = -16;
    uint16_t u16 = 16;
    int32_t i32 = -32;
    uint32_t u32 = 32;
    int64_t i64 = -64;
    uint64_t u64 = 64;
    float f32 = 1.25f;
    double f64 = 2.5;
    std::string text = "default";
    Colour colour = Colour::Blue;
    DateTime when = DateTime(2020, 1, 2);
    Leaf leaf;
    std::unique_ptr<Shape> shape = std::make_unique<Square>();
    std::shared_ptr<Shape> sharedShape = std::make_shared<Circle>();
    std::vector<int32_t> numbers{1, 2};
    std::vector<std::unique_ptr<Shape>> shapes;
    std::vector<Leaf> leaves{Leaf{}};
    std::map<int32_t, int32_t> counts{{1, 1}};
    std::unordered_map<std::string, Leaf> leafByName{{"a", Leaf{}}};
    std::map<Colour, std::string> colourNames{{Colour::Red, "red"}};
    std::optional<std::string> maybeText = "x";
    std::optional<std::vector<int32_t>> maybeNumbers = std::vector<int32_t>{1};
    std::optional<DateTime> maybeWhen = DateTime(2000, 1, 1);
    std::optional<int32_t> maybeInt = 5;
    std::optional<Size> maybeSize = Size::Large;

    // Registered with StaticField, so its address does not depend on a record and zeroing a record
    // must leave it alone.
    static int32_t version;
};
int32_t Everything::version = 3;

// The order of these calls is part of what is tested: SubclassesOf is expected to list Square,
// Circle and Ring in this order. On a repeated run the builders skip each step when the registry
// hands them a null target; otherwise AddMember would throw on the second "Red".
void RegisterTestTypes() {
    ReflectEnum<Colour>("Colour")
        .Value("Red", Colour::Red)
        .Value("Green", Colour::Green)
        .Value("Blue", Colour::Blue);
    ReflectEnum<Size>("Size").Value("Small", Size::Small).Value("Large", Size::Large);
    Reflect<Leaf>("Leaf, GameLogic").Field("value", &Leaf::value).Field("label", &Leaf::label);
    Reflect<Shape>("Shape, GameLogic").Field("id", &Shape::id);
    Reflect<Square>("Square, GameLogic").Base<Shape>().Field("side", &Square::side);
    Reflect<Circle>("Circle, GameLogic").Base<Shape>().Field("radius", &Circle::radius);
    Reflect<Ring>("Ring, GameLogic").Base<Shape>().Implements<IRound>();
    // Marker is default-constructible, so Reflect does supply factories; it is Abstract() that
    // keeps CreateZeroed from making one.
    Reflect<Marker>("Marker, GameLogic").Abstract().Field("tag", &Marker::tag);
    // A field added here also needs a row at the same position in
    // FieldsKeepDeclarationOrderKindAndNullability, which compares the two lists index by index.
    Reflect<Everything>("Everything, GameLogic")
        .Field("flag", &Everything::flag)
        .Field("i8", &Everything::i8)
        .Field("u8", &Everything::u8)
        .Field("i16", &Everything::i16)
        .Field("u16", &Everything::u16)
        .Field("i32", &Everything::i32)
        .Field("u32", &Everything::u32)
        .Field("i64", &Everything::i64)
        .Field("u64", &Everything::u64)
        .Field("f32", &Everything::f32)
        .Field("f64", &Everything::f64)
        .Field("text", &Everything::text)
        .Field("colour", &Everything::colour)
        .Field("when", &Everything::when)
        .Field("leaf", &Everything::leaf)
        .Field("shape", &Everything::shape)
        .Field("sharedShape", &Everything::sharedShape)
        .Field("numbers", &Everything::numbers)
        .Field("shapes", &Everything::shapes)
        .Field("leaves", &Everything::leaves)
        .Field("counts", &Everything::counts)
        .Field("leafByName", &Everything::leafByName)
        .Field("colourNames", &Everything::colourNames)
        .Field("maybeText", &Everything::maybeText)
        .Field("maybeNumbers", &Everything::maybeNumbers)
        .Field("maybeWhen", &Everything::maybeWhen)
        .Field("maybeInt", &Everything::maybeInt)
        .Field("maybeSize", &Everything::maybeSize)
        .StaticField("version", &Everything::version);
}

class ReflectTest : public ::testing::Test {
  protected:
    // Runs before each test, so when several tests share a process all but the first register
    // types that are already there.
    void SetUp() override { RegisterTestTypes(); }

    // The name must be registered exactly, including the part after the comma, because the result
    // is dereferenced even after the expectation has failed.
    static const ClassInfo& Class(std::string_view name) {
        const ClassInfo* cls = TypeRegistry::FindClass(name);
        EXPECT_NE(cls, nullptr) << name;
        return *cls;
    }
    static const FieldInfo& Field(const ClassInfo& cls, std::string_view name) {
        const FieldInfo* field = cls.FindField(name);
        EXPECT_NE(field, nullptr) << name;
        return *field;
    }
    // Finds the field through the record's dynamic type, so it also works on nested records and on
    // inherited fields, such as "id" of a Square. The caller must cast the result to the member's
    // exact type, as a void pointer carries no check.
    static void* Slot(Object& record, std::string_view name) {
        return Field(*TypeRegistry::ClassOf(record), name).Address(record);
    }
};

TEST_F(ReflectTest, FieldsKeepDeclarationOrderKindAndNullability) {
    struct Row {
        const char* name;
        FieldKind kind;
        bool nullable;
    };
    // Rows follow registration order. Pointers and optionals are nullable, while lists and maps
    // are not: they can be empty but never absent. A record is nullable or not depending on its
    // holder, as "leaf" and "shape" show.
    const Row rows[] = {
        {"flag", FieldKind::Bool, false},
        {"i8", FieldKind::Int8, false},
        {"u8", FieldKind::UInt8, false},
        {"i16", FieldKind::Int16, false},
        {"u16", FieldKind::UInt16, false},
        {"i32", FieldKind::Int32, false},
        {"u32", FieldKind::UInt32, false},
        {"i64", FieldKind::Int64, false},
        {"u64", FieldKind::UInt64, false},
        {"f32", FieldKind::Float, false},
        {"f64", FieldKind::Double, false},
        {"text", FieldKind::String, false},
        {"colour", FieldKind::Enum, false},
        {"when", FieldKind::DateTime, false},
        {"leaf", FieldKind::Record, false},
        {"shape", FieldKind::Record, true},
        {"sharedShape", FieldKind::Record, true},
        {"numbers", FieldKind::List, false},
        {"shapes", FieldKind::List, false},
        {"leaves", FieldKind::List, false},
        {"counts", FieldKind::Map, false},
        {"leafByName", FieldKind::Map, false},
        {"colourNames", FieldKind::Map, false},
        {"maybeText", FieldKind::Optional, true},
        {"maybeNumbers", FieldKind::Optional, true},
        {"maybeWhen", FieldKind::Optional, true},
        {"maybeInt", FieldKind::Optional, true},
        {"maybeSize", FieldKind::Optional, true},
        {"version", FieldKind::Int32, false},
    };
    const auto fields = Class("Everything, GameLogic").Fields();
    // Has to stop the test on a mismatch, because the loop below indexes rows with the field
    // count.
    ASSERT_EQ(fields.size(), std::size(rows));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(fields[i]->Name(), rows[i].name);
        EXPECT_EQ(fields[i]->Kind(), rows[i].kind) << FieldKindName(fields[i]->Kind());
        EXPECT_EQ(fields[i]->Nullable(), rows[i].nullable);
        // The conversion to std::string makes this a comparison of text; two const char pointers
        // would be compared by address.
        EXPECT_EQ(fields[i]->IsStatic(), std::string(rows[i].name) == "version");
    }
}

TEST_F(ReflectTest, ZeroingFactoryIgnoresMemberInitialisers) {
    // Everything's constructor sets each member to a non-zero or non-empty value, apart from
    // shapes, so the checks below fail for any of those members the zeroing misses.
    auto made = Class("Everything, GameLogic").CreateZeroed();
    ASSERT_NE(made, nullptr);
    auto& e = dynamic_cast<Everything&>(*made);
    EXPECT_FALSE(e.flag);
    EXPECT_EQ(e.i8, 0);
    EXPECT_EQ(e.u8, 0);
    EXPECT_EQ(e.i16, 0);
    EXPECT_EQ(e.u16, 0);
    EXPECT_EQ(e.i32, 0);
    EXPECT_EQ(e.u32, 0u);
    EXPECT_EQ(e.i64, 0);
    EXPECT_EQ(e.u64, 0u);
    EXPECT_EQ(e.f32, 0.0f);
    EXPECT_EQ(e.f64, 0.0);
    EXPECT_EQ(e.text, "");
    // Compared as a number because no Colour member has the value 0.
    EXPECT_EQ(static_cast<int>(e.colour), 0);
    EXPECT_EQ(e.when.Ticks(), 0);
    EXPECT_EQ(e.leaf.value, 0) << "a record held by value is zeroed field by field";
    EXPECT_EQ(e.leaf.label, "");
    EXPECT_EQ(e.shape, nullptr);
    EXPECT_EQ(e.sharedShape, nullptr);
    EXPECT_TRUE(e.numbers.empty());
    EXPECT_TRUE(e.leaves.empty());
    EXPECT_TRUE(e.counts.empty());
    EXPECT_TRUE(e.leafByName.empty());
    EXPECT_TRUE(e.colourNames.empty());
    EXPECT_FALSE(e.maybeText.has_value());
    EXPECT_FALSE(e.maybeNumbers.has_value());
    EXPECT_FALSE(e.maybeWhen.has_value());
    EXPECT_FALSE(e.maybeInt.has_value());
    EXPECT_FALSE(e.maybeSize.has_value());
    EXPECT_EQ(Everything::version, 3) << "static fields belong to the class, not the record";
}

// Writes every field through the type-erased accessors only, the way the JSON
// mapper fills a record, then reads it back through them and through C++.
TEST_F(ReflectTest, EveryFieldKindRoundTripsThroughTheRegistry) {
    const ClassInfo& cls = Class("Everything, GameLogic");
    // made keeps ownership for the whole test; r and all the slot addresses point into this
    // record.
    auto made = cls.CreateZeroed();
    Object& r = *made;

    *static_cast<bool*>(Slot(r, "flag")) = true;
    *static_cast<int8_t*>(Slot(r, "i8")) = -100;
    *static_cast<uint8_t*>(Slot(r, "u8")) = 200;
    *static_cast<int16_t*>(Slot(r, "i16")) = -30000;
    *static_cast<uint16_t*>(Slot(r, "u16")) = 60000;
    *static_cast<int32_t*>(Slot(r, "i32")) = -2000000000;
    *static_cast<uint32_t*>(Slot(r, "u32")) = 4000000000u;
    *static_cast<int64_t*>(Slot(r, "i64")) = -9000000000000000000;
    *static_cast<uint64_t*>(Slot(r, "u64")) = 18000000000000000000u;
    *static_cast<float*>(Slot(r, "f32")) = 0.1f;
    *static_cast<double*>(Slot(r, "f64")) = 0.1;
    *static_cast<std::string*>(Slot(r, "text")) = "h\xC3\xA9llo";

    // An enum is written by name in three steps: the field's type gives the EnumTypeInfo, that
    // gives the registered EnumInfo, and ValueOf turns "Green" into 2, which Set stores at the
    // field's address.
    const FieldInfo& colour = Field(cls, "colour");
    const EnumTypeInfo* colourType = colour.Type().AsEnum();
    ASSERT_NE(colourType, nullptr);
    ASSERT_NE(colourType->Enum(), nullptr);
    colourType->Set(colour.Address(r), *colourType->Enum()->ValueOf("Green"));

    *static_cast<DateTime*>(Slot(r, "when")) = DateTime(2026, 12, 26, 7, 30, 0, 0, DateTimeKind::Utc);

    const RecordTypeInfo* leafType = Field(cls, "leaf").Type().AsRecord();
    ASSERT_NE(leafType, nullptr);
    EXPECT_EQ(leafType->Holder(), RecordHolder::Value);
    // A record held by value already exists inside its owner, so it is filled in place: Get turns
    // the slot into an Object pointer, whose own fields are then reached through Slot.
    Object* leaf = leafType->Get(Slot(r, "leaf"));
    *static_cast<int32_t*>(Slot(*leaf, "value")) = 11;

    const RecordTypeInfo* shapeType = Field(cls, "shape").Type().AsRecord();
    ASSERT_NE(shapeType, nullptr);
    EXPECT_EQ(shapeType->DeclaredClass(), &Class("Shape, GameLogic"));
    // The Square is filled while still detached, including "id" inherited from Shape, and is then
    // moved into the field. After the move it may only be reached through the owning record.
    auto square = Class("Square, GameLogic").CreateZeroed();
    *static_cast<double*>(Slot(*square, "side")) = 3.5;
    *static_cast<int32_t*>(Slot(*square, "id")) = 77;
    ASSERT_TRUE(shapeType->Set(Slot(r, "shape"), std::move(square)));

    const RecordTypeInfo* sharedType = Field(cls, "sharedShape").Type().AsRecord();
    EXPECT_EQ(sharedType->Holder(), RecordHolder::SharedPtr);
    // Set takes the result of CreateZeroed here just as it does for the unique_ptr field; the
    // caller need not build a shared_ptr first.
    ASSERT_TRUE(sharedType->Set(Slot(r, "sharedShape"), Class("Circle, GameLogic").CreateZeroed()));

    const ListTypeInfo* numbers = Field(cls, "numbers").Type().AsList();
    ASSERT_NE(numbers, nullptr);
    // Append returns the address of the new element. Each one is written before the next call,
    // since a growing vector may move its elements and leave older addresses dangling.
    for (int32_t v : {5, 6, 7}) *static_cast<int32_t*>(numbers->Append(Slot(r, "numbers"))) = v;

    const ListTypeInfo* shapes = Field(cls, "shapes").Type().AsList();
    const RecordTypeInfo* element = shapes->Element().AsRecord();
    ASSERT_NE(element, nullptr);
    // Two steps are needed for a list of pointers: Append adds an empty pointer, then the element
    // type's Set puts a record into that slot.
    ASSERT_TRUE(element->Set(shapes->Append(Slot(r, "shapes")), Class("Circle, GameLogic").CreateZeroed()));
    shapes->Append(Slot(r, "shapes"));  // a null entry stays null
    ASSERT_TRUE(element->Set(shapes->Append(Slot(r, "shapes")), Class("Square, GameLogic").CreateZeroed()));

    const ListTypeInfo* leaves = Field(cls, "leaves").Type().AsList();
    Object* appended = leaves->Element().AsRecord()->Get(leaves->Append(Slot(r, "leaves")));
    *static_cast<std::string*>(Slot(*appended, "label")) = "first";

    const MapTypeInfo* counts = Field(cls, "counts").Type().AsMap();
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(counts->Key().Kind(), FieldKind::Int32);
    // Keys are passed by address, so each needs a variable of the map's exact key type. Insert
    // returns the address of the value stored under it, ready to be written.
    const int32_t key = 4;
    *static_cast<int32_t*>(counts->Insert(Slot(r, "counts"), &key)) = 40;

    const MapTypeInfo* byName = Field(cls, "leafByName").Type().AsMap();
    const std::string name = "oak";
    // Insert yields the slot of a Leaf held by value, and Get turns it into an Object. Only
    // "value" is written, so "label" must still read as empty below.
    Object* mapped = byName->Value().AsRecord()->Get(byName->Insert(Slot(r, "leafByName"), &name));
    *static_cast<int32_t*>(Slot(*mapped, "value")) = 12;

    const MapTypeInfo* colourNames = Field(cls, "colourNames").Type().AsMap();
    EXPECT_EQ(colourNames->Key().Kind(), FieldKind::Enum);
    // An enum key is handed over as a Colour object, not as the int64_t that EnumTypeInfo works
    // with.
    const Colour blue = Colour::Blue;
    *static_cast<std::string*>(colourNames->Insert(Slot(r, "colourNames"), &blue)) = "blue";

    // Emplace gives the optional a value and returns the address of that value. Storing "" proves
    // that an empty string stays distinct from no value.
    const OptionalTypeInfo* maybeText = Field(cls, "maybeText").Type().AsOptional();
    ASSERT_NE(maybeText, nullptr);
    *static_cast<std::string*>(maybeText->Emplace(Slot(r, "maybeText"))) = "";
    const OptionalTypeInfo* maybeNumbers = Field(cls, "maybeNumbers").Type().AsOptional();
    // The address from Emplace is that of the inner vector, so it can go straight to the list
    // type's Append. The appended number is left unwritten, which gives {0}.
    maybeNumbers->Value().AsList()->Append(maybeNumbers->Emplace(Slot(r, "maybeNumbers")));
    const OptionalTypeInfo* maybeWhen = Field(cls, "maybeWhen").Type().AsOptional();
    *static_cast<DateTime*>(maybeWhen->Emplace(Slot(r, "maybeWhen"))) = DateTime(1999, 12, 31);
    // maybeInt stays empty; maybeSize holds its zero value.
    const OptionalTypeInfo* maybeSize = Field(cls, "maybeSize").Type().AsOptional();
    // Nothing is written after Emplace, so the optional holds Size 0, which is Small.
    maybeSize->Emplace(Slot(r, "maybeSize"));

    // Read back through C++.
    const auto& e = dynamic_cast<const Everything&>(r);
    EXPECT_TRUE(e.flag);
    EXPECT_EQ(e.i8, -100);
    EXPECT_EQ(e.u8, 200);
    EXPECT_EQ(e.i16, -30000);
    EXPECT_EQ(e.u16, 60000);
    EXPECT_EQ(e.i32, -2000000000);
    EXPECT_EQ(e.u32, 4000000000u);
    EXPECT_EQ(e.i64, -9000000000000000000);
    EXPECT_EQ(e.u64, 18000000000000000000u);
    EXPECT_EQ(e.f32, 0.1f);
    EXPECT_EQ(e.f64, 0.1);
    EXPECT_EQ(e.text, "h\xC3\xA9llo");
    EXPECT_EQ(e.colour, Colour::Green);
    EXPECT_EQ(e.when, DateTime(2026, 12, 26, 7, 30));
    // The kind gets its own check, because the DateTime compared above is built without naming
    // one.
    EXPECT_EQ(e.when.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(e.leaf.value, 11);
    ASSERT_NE(dynamic_cast<Square*>(e.shape.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Square&>(*e.shape).side, 3.5);
    EXPECT_EQ(e.shape->id, 77);
    EXPECT_NE(dynamic_cast<Circle*>(e.sharedShape.get()), nullptr);
    EXPECT_EQ(e.numbers, (std::vector<int32_t>{5, 6, 7}));
    ASSERT_EQ(e.shapes.size(), 3u);
    // Sides() identifies the entries: 0 for the Circle, then the null left by the bare Append,
    // then 4 for the Square.
    EXPECT_EQ(e.shapes[0]->Sides(), 0);
    EXPECT_EQ(e.shapes[1], nullptr);
    EXPECT_EQ(e.shapes[2]->Sides(), 4);
    ASSERT_EQ(e.leaves.size(), 1u);
    EXPECT_EQ(e.leaves[0].label, "first");
    EXPECT_EQ(e.leaves[0].value, 0) << "appended records start zeroed";
    EXPECT_EQ(e.counts, (std::map<int32_t, int32_t>{{4, 40}}));
    ASSERT_EQ(e.leafByName.count("oak"), 1u);
    EXPECT_EQ(e.leafByName.at("oak").value, 12);
    EXPECT_EQ(e.leafByName.at("oak").label, "");
    EXPECT_EQ(e.colourNames, (std::map<Colour, std::string>{{Colour::Blue, "blue"}}));
    EXPECT_EQ(e.maybeText, std::optional<std::string>(""));
    EXPECT_EQ(e.maybeNumbers, std::optional<std::vector<int32_t>>(std::vector<int32_t>{0}));
    EXPECT_EQ(e.maybeWhen, std::optional<DateTime>(DateTime(1999, 12, 31)));
    EXPECT_FALSE(e.maybeInt.has_value());
    EXPECT_EQ(e.maybeSize, std::optional<Size>(Size::Small));

    // Read back through the registry.
    EXPECT_EQ(Field(cls, "i64").Get<int64_t>(r), -9000000000000000000);
    EXPECT_EQ(Field(cls, "text").Get<std::string>(r), "h\xC3\xA9llo");
    // Get returns the number behind the enum, and Green is 2.
    EXPECT_EQ(colourType->Get(colour.Address(r)), 2);
    EXPECT_EQ(numbers->Size(Field(cls, "numbers").Address(r)), 3u);
    // std::as_const picks the read-only access path, which yields const pointers. Index 2 is the
    // last of 5, 6 and 7.
    EXPECT_EQ(*static_cast<const int32_t*>(numbers->At(Field(cls, "numbers").Address(std::as_const(r)), 2)),
              7);
    EXPECT_EQ(shapeType->Get(Field(cls, "shape").Address(std::as_const(r)))->IsAlive(), true);
    std::vector<std::pair<int32_t, int32_t>> seen;
    // The visitor receives untyped addresses of key and value and must cast them to the map's own
    // types.
    counts->ForEach(Field(cls, "counts").Address(std::as_const(r)), [&](const void* k, const void* v) {
        seen.emplace_back(*static_cast<const int32_t*>(k), *static_cast<const int32_t*>(v));
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int32_t>>{{4, 40}}));
    EXPECT_TRUE(maybeText->HasValue(Field(cls, "maybeText").Address(r)));
    // For an empty optional Get returns null instead of an address, so null is how a reader
    // detects the missing value.
    EXPECT_EQ(
        Field(cls, "maybeInt").Type().AsOptional()->Get(Field(cls, "maybeInt").Address(std::as_const(r))),
        nullptr);

    // Typed writes through the registry land in the member.
    Field(cls, "maybeInt").Set(r, std::optional<int32_t>(9));
    // e refers to the same record as r, so it sees the write made just above.
    EXPECT_EQ(e.maybeInt, std::optional<int32_t>(9));
}

TEST_F(ReflectTest, PolymorphicFieldsAcceptOnlyTheDeclaredClassAndItsSubclasses) {
    const ClassInfo& cls = Class("Everything, GameLogic");
    auto made = cls.CreateZeroed();
    const RecordTypeInfo* shape = Field(cls, "shape").Type().AsRecord();
    void* slot = Field(cls, "shape").Address(*made);

    struct Row {
        const char* className;
        bool accepted;
    };
    // The order matters: Circle is the last class that is both accepted and creatable, so it must
    // be what the slot holds after the loop.
    const Row rows[] = {{"Square, GameLogic", true},
                        {"Circle, GameLogic", true},
                        {"Leaf, GameLogic", false},
                        {"Everything, GameLogic", false},
                        {"Shape, GameLogic", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_EQ(shape->Accepts(Class(row.className)), row.accepted);
        // Shape is accepted as a type but is abstract, so CreateZeroed gives null and Set is
        // skipped. Passing that null on would empty the slot and break the check for the Circle
        // below.
        if (auto instance = Class(row.className).CreateZeroed()) {
            EXPECT_EQ(shape->Set(slot, std::move(instance)), row.accepted);
        }
    }
    // A refused record leaves the last accepted one in place; null empties it.
    EXPECT_NE(dynamic_cast<Circle*>(static_cast<Everything&>(*made).shape.get()), nullptr);
    EXPECT_TRUE(shape->Set(slot, nullptr));
    EXPECT_EQ(static_cast<Everything&>(*made).shape, nullptr);
    // A record held by value cannot be replaced through Set.
    EXPECT_FALSE(Field(cls, "leaf")
                     .Type()
                     .AsRecord()
                     ->Set(Field(cls, "leaf").Address(*made), Class("Leaf, GameLogic").CreateZeroed()));
}

TEST_F(ReflectTest, ClassQueries) {
    const ClassInfo& shape = Class("Shape, GameLogic");
    const ClassInfo& square = Class("Square, GameLogic");
    const ClassInfo& circle = Class("Circle, GameLogic");
    const ClassInfo& leaf = Class("Leaf, GameLogic");

    EXPECT_EQ(TypeRegistry::FindClass("Square"), nullptr) << "names match exactly as registered";
    EXPECT_EQ(TypeRegistry::FindClass("square, GameLogic"), nullptr);
    EXPECT_EQ(TypeRegistry::Find<Square>(), &square);
    Square instance;
    // The static type is Shape while the object is a Square, so the lookup below can only succeed
    // through the dynamic type.
    const Shape& asShape = instance;
    EXPECT_EQ(TypeRegistry::ClassOf(asShape), &square) << "looked up by dynamic type";

    EXPECT_EQ(square.Base(), &shape);
    EXPECT_EQ(shape.Base(), nullptr);
    EXPECT_TRUE(shape.IsAbstract());
    EXPECT_FALSE(square.IsAbstract());
    // Two ways to be abstract end the same: Shape has a pure virtual, while Marker is only
    // declared so. Both report IsAbstract and create nothing.
    EXPECT_EQ(shape.CreateZeroed(), nullptr);
    EXPECT_TRUE(Class("Marker, GameLogic").IsAbstract());
    EXPECT_EQ(Class("Marker, GameLogic").CreateZeroed(), nullptr);

    struct Row {
        const ClassInfo* derived;
        const ClassInfo* base;
        bool want;
    };
    // The rows cover the direction of the relation, a class against itself, two siblings, and a
    // class outside the hierarchy.
    const Row rows[] = {{&square, &shape, true},
                        {&shape, &square, false},
                        {&square, &square, true},
                        {&circle, &square, false},
                        {&leaf, &shape, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.derived->Name() + " -> " + row.base->Name());
        EXPECT_EQ(TypeRegistry::IsAssignableTo(*row.derived, *row.base), row.want);
    }
    const ClassInfo& ring = Class("Ring, GameLogic");
    // The starting class is not in its own result, and the subclasses come in registration order.
    EXPECT_EQ(TypeRegistry::SubclassesOf(shape), (std::vector<const ClassInfo*>{&square, &circle, &ring}));
    EXPECT_TRUE(TypeRegistry::IsAssignableTo(ring, typeid(IRound))) << "declared interfaces count";
    EXPECT_FALSE(TypeRegistry::IsAssignableTo(square, typeid(IRound)));
    // Interfaces are looked up by typeid, since IRound has no ClassInfo to pass.
    EXPECT_EQ(TypeRegistry::SubclassesOf(typeid(IRound)), std::vector<const ClassInfo*>{&ring});

    std::vector<std::string> names;
    for (const FieldInfo* field : square.Fields()) names.push_back(field->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"id", "side"})) << "inherited fields come first";
    // Fields() includes the inherited "id", whereas OwnFields() holds just "side". The inherited
    // entry still names Shape as its owner.
    EXPECT_EQ(square.OwnFields().size(), 1u);
    EXPECT_EQ(&square.FindField("id")->Owner(), &shape);
    EXPECT_EQ(square.FindField("missing"), nullptr);
    EXPECT_TRUE(square.IsInstance(instance));
    EXPECT_FALSE(circle.IsInstance(instance));
}

TEST_F(ReflectTest, MisuseIsReportedNotIgnored) {
    const ClassInfo& leafClass = Class("Leaf, GameLogic");
    Square square;
    // The accessor built by Field casts the record to Leaf with dynamic_cast; a Square fails that
    // cast, and the accessor throws instead of returning an address into the wrong object.
    EXPECT_THROW(leafClass.FindField("value")->Address(square), std::invalid_argument);
    Leaf leaf;
    // The requested type must match the declared int32_t exactly; a wider integer is refused, not
    // converted.
    EXPECT_THROW(leafClass.FindField("value")->Get<int64_t>(leaf), std::logic_error);
    EXPECT_EQ(leafClass.FindField("value")->Get<int32_t>(leaf), 7);

    // Registering again is harmless; reusing a name or a type for another is not.
    EXPECT_NO_THROW(RegisterTestTypes());
    // Still two fields, so the repeated registrations did not append "value" and "label" again.
    EXPECT_EQ(Class("Leaf, GameLogic").Fields().size(), 2u);
    // The three conflicts are a class name held by another type, a type already registered under
    // another name, and an enum name held by another enum.
    EXPECT_THROW(Reflect<Marker>("Leaf, GameLogic"), std::logic_error);
    EXPECT_THROW(Reflect<Leaf>("Other, GameLogic"), std::logic_error);
    EXPECT_THROW(ReflectEnum<Size>("Colour"), std::logic_error);
}

TEST_F(ReflectTest, StaticFieldsReachTheClassVariable) {
    const FieldInfo& version = Field(Class("Everything, GameLogic"), "version");
    // A Leaf has no "version" and is not an Everything, but the accessor of a static field returns
    // the variable's address without looking at the record.
    Leaf unrelated;
    EXPECT_EQ(version.Get<int32_t>(unrelated), 3) << "a static field ignores the record";
    version.Set(unrelated, int32_t{4});
    EXPECT_EQ(Everything::version, 4);
    // Restores the initial value, because ZeroingFactoryIgnoresMemberInitialisers expects 3 and
    // may run later in the same process.
    Everything::version = 3;
}

TEST_F(ReflectTest, EnumNamesAndValues) {
    const EnumInfo* colour = TypeRegistry::FindEnum("Colour");
    ASSERT_NE(colour, nullptr);
    // Lookup by name and lookup by type must lead to the same EnumInfo object, not to equal
    // copies.
    EXPECT_EQ(colour, EnumInfoOf<Colour>());
    ASSERT_EQ(colour->Members().size(), 3u);
    EXPECT_EQ(colour->Members()[2].name, "Blue");
    EXPECT_EQ(colour->Members()[2].value, 4);

    struct Row {
        const char* text;
        bool ignoreCase;
        std::optional<Colour> want;
    };
    // "green" matches only in the case-insensitive pass, and "Purple" fails both. "4" is the value
    // of Blue written as text, but parsing accepts member names only.
    const Row rows[] = {{"Green", false, Colour::Green}, {"green", false, std::nullopt},
                        {"green", true, Colour::Green},  {"Purple", true, std::nullopt},
                        {"", false, std::nullopt},       {"4", false, std::nullopt}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(EnumParse<Colour>(row.text, row.ignoreCase), row.want);
    }
    EXPECT_EQ(EnumName(Colour::Blue), "Blue");
    // 3 equals Red and Green combined, yet values are not split into flags: no single member has
    // it, so the name is empty.
    EXPECT_EQ(EnumName(static_cast<Colour>(3)), "");
    EXPECT_TRUE(colour->IsDefined(2));
    EXPECT_FALSE(colour->IsDefined(3));
    EXPECT_EQ(EnumName(Size::Large), "Large");
}

}  // namespace
}  // namespace engine
