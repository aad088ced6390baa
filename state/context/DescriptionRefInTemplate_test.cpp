// A template's component names a description by its id, as balance data does.
#include <gtest/gtest.h>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "foundation/descriptions/Description.h"
#include "foundation/templates/TemplateFile.h"
#include "state/context/DescriptionRef.h"

namespace {

// Stays empty because the test asks the references for their ids alone and never looks a
// description up.
class TargetDescription : public Halvorn::Descriptions::Description {};

class Pointer : public engine::Cloneable<Pointer> {
  public:
    DescriptionRef<TargetDescription> target;
    std::vector<DescriptionRef<TargetDescription>> more;
};

TEST(DescriptionRefInTemplate, AnIdInTheFileIsTheReferencesId) {
    // The name given here is what the "_t" tag below has to match, so the class is registered
    // before the file is read.
    engine::Reflect<Pointer>("DescriptionPointer, Tests")
        .Base<engine::Component>()
        .Field("target", &Pointer::target)
        .Field("more", &Pointer::more);
    std::string error;
    const auto file = Halvorn::Templates::TemplateFile::Read(
        R"({"name": "Hint", "components": [{"_t": "DescriptionPointer, Tests", "target": 10031, "more": [7, 0]}]})",
        "Hint.json", error);
    ASSERT_NE(file, nullptr) << error;
    const auto tree = file->Build(error);
    ASSERT_NE(tree, nullptr) << error;
    const Pointer* pointer = tree->GetComponent<Pointer>();
    EXPECT_EQ(pointer->target.id(), 10031);
    ASSERT_EQ(pointer->more.size(), 2u);
    EXPECT_EQ(pointer->more[0].id(), 7);
    // A zero id is kept as an element rather than dropped: [7, 0] gives a list of two.
    EXPECT_EQ(pointer->more[1].id(), 0);

    // Text where an id belongs fails in Read, before any Build, and the message leads from the
    // file through the node and class to the field, so a content author can find it.
    EXPECT_EQ(
        Halvorn::Templates::TemplateFile::Read(
            R"({"name": "Hint", "components": [{"_t": "DescriptionPointer, Tests", "target": "Coins"}]})",
            "Hint.json", error),
        nullptr);
    EXPECT_NE(
        error.find(
            "Hint.json: node \"Hint\": DescriptionPointer, Tests: the field \"target\" is not an integer"),
        std::string::npos)
        << error;
}

}  // namespace
