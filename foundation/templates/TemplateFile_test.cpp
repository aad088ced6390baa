// Template files: every value kind read into the built components, references
// and bound calls resolved in the second pass, damaged files refused with
// their place named, and a file building the same tree as a code template.
#include "foundation/templates/TemplateFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationRecords.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/templates/testing/TemplateComparison.h"
#include "foundation/templates/testing/TemplateTestTypes.h"

namespace Halvorn::Templates {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using testing::KindsProbe;

// The probe on the root, with the given fields, and an "Icon" child with an image.
std::string ProbeTemplate(const std::string& fields) {
    // The fields are raw JSON members without braces, such as "count": 3. A comma goes in front
    // only when there are some, as an empty string would otherwise leave a trailing comma and text
    // that is not JSON. Icon follows the probe, so a path to it names an object built later.
    return R"({"name": "Root", "rect": {}, "components": [{"_t": "KindsProbe, Tests")" +
           (fields.empty() ? std::string() : ", " + fields) +
           R"(}], "children": [{"name": "Icon", "rect": {}, "components": [{"_t": "Image, Engine"}]}]})";
}

// Each test gets its own fixture and so its own runtime, made before SetUp and destroyed after
// TearDown.
class TemplateFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::RegisterTemplateTestTypes();
        // A static switch that outlasts the fixture, so TearDown has to turn it on again for the
        // tests that follow.
        engine::Log::SetConsoleEnabled(false);
    }
    void TearDown() override { engine::Log::SetConsoleEnabled(true); }

    // Reads and builds a template, failing the test with the reader's error.
    std::unique_ptr<GameObject> BuildText(const std::string& text) {
        // Uses EXPECT because ASSERT cannot return from a function with a result; a failed read
        // gives null, which callers must check. Every success means two builds, the trial inside
        // Read and the one returned here.
        std::string error;
        const auto file = TemplateFile::Read(text, "t.json", error);
        EXPECT_TRUE(file) << error;
        return file ? file->Build(error) : nullptr;
    }

    std::unique_ptr<engine::Runtime> runtime = engine::Runtime::WithManualClock();
};

// The first case sets no field of the probe, the others one each, and every text takes the whole
// path through Read and Build. The checks get the root as well, so that references and curves can
// be compared with objects of the same tree.
TEST_F(TemplateFileTest, EveryValueKindReadsBackAsTheFileSaysIt) {
    struct Case {
        const char* kind;
        std::string fields;
        std::function<void(const KindsProbe&, GameObject&)> check;
    } cases[] = {
        {"absent fields keep the class's defaults", "",
         [](const KindsProbe& p, GameObject&) {
             // No key in the file touches these, so the values can only come from the class
             // itself.
             EXPECT_EQ(p.count, 7);
             EXPECT_EQ(p.title, "untitled");
             EXPECT_TRUE(p.flag);
             EXPECT_EQ(p.scale, engine::Vector3::one());
         }},
        {"bool", R"("flag": false)", [](const KindsProbe& p, GameObject&) { EXPECT_FALSE(p.flag); }},
        {"integer", R"("count": -3)", [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.count, -3); }},
        {"number", R"("ratio": 0.25)", [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.ratio, 0.25f); }},
        {"text", R"("title": "Hello")",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.title, "Hello"); }},
        {"enumeration member", R"("mood": "Eager")",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.mood, testing::Mood::Eager); }},
        {"vector", R"("point": [1.5, -2])",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.point, Vector2(1.5f, -2)); }},
        {"3D vector", R"("scale": [1, 2, 3])",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.scale, engine::Vector3(1, 2, 3)); }},
        {"colour with alpha", R"("tint": "#FF800040")",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.tint, Color::FromBytes(255, 128, 0, 64)); }},
        {"colour without alpha", R"("tint": "#336699")",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.tint, Color::FromBytes(0x33, 0x66, 0x99)); }},
        {"rectangle", R"("area": [1, 2, 30, 40])",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.area, engine::Rect(1, 2, 30, 40)); }},
        {"offset", R"("padding": [1, 2, 3, 4])",
         [](const KindsProbe& p, GameObject&) {
             // The extra parentheses keep the macro from splitting its arguments at the commas
             // inside the braces.
             EXPECT_EQ(p.padding, (engine::RectOffset{1, 2, 3, 4}));
         }},
        {"asset address", R"("picture": "Sprites/Sites/Bakery")",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.picture.runtimeKey, "Sprites/Sites/Bakery"); }},
        {"property through its setter", R"("limited": 42)",
         [](const KindsProbe& p, GameObject&) { EXPECT_EQ(p.limited(), 10); }},
        {"polymorphic record list", R"("badges": [{"_t": "TemplateTestBadge", "level": 1},
                                                 {"_t": "TemplateTestGoldBadge", "level": 2, "motto": "Best"}])",
         [](const KindsProbe& p, GameObject&) {
             // An ASSERT, since a shorter list would make the indexing below run past its end.
             ASSERT_EQ(p.badges.size(), 2u);
             EXPECT_EQ(p.badges[0]->level, 1);
             // The cast succeeds only if the "_t" of the second record chose the derived class,
             // not the base that the list is declared with.
             const auto* gold = dynamic_cast<const testing::GoldBadge*>(p.badges[1].get());
             ASSERT_NE(gold, nullptr);
             EXPECT_EQ(gold->level, 2);
             EXPECT_EQ(gold->motto, "Best");
         }},
        {"animation clip", R"("clip": {"name": "Pop", "length": 0.5, "wrapMode": "Loop",
            "curves": [{"path": "Icon", "property": "localScale.x",
                        "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}]}],
            "events": [{"time": 0.5, "functionName": "Popped", "intParameter": 3}]})",
         [](const KindsProbe& p, GameObject& root) {
             ASSERT_NE(p.clip, nullptr);
             EXPECT_EQ(p.clip->name(), "Pop");
             EXPECT_EQ(p.clip->length(), 0.5f);
             EXPECT_EQ(p.clip->wrapMode, engine::WrapMode::Loop);
             ASSERT_EQ(p.clip->events().size(), 1u);
             EXPECT_EQ(p.clip->events()[0].functionName, "Popped");
             EXPECT_EQ(p.clip->events()[0].intParameter, 3);
             // The curve drives the part at its path on the object that plays it.
             p.clip->SampleAt(0.5f, &root);
             // The time 0.5 is both the clip's length and its last key, so the curve gives 2; the
             // loop does not wrap it back to the first key's 1.
             EXPECT_EQ(root.Find("Icon")->transform()->localScale().x, 2);
         }},
        {"reference to a component by path", R"("icon": "Icon")",
         [](const KindsProbe& p, GameObject& root) {
             // The path names an object, and the field's type picks the image on it; the panel
             // case below takes the object itself.
             EXPECT_EQ(p.icon.Get(), root.Find("Icon")->GetComponent<engine::Image>());
         }},
        {"reference to an object by path", R"("panel": "Icon")",
         [](const KindsProbe& p, GameObject& root) { EXPECT_EQ(p.panel, root.Find("Icon")); }},
        {"bound call", R"("onDone": {"target": "", "method": "Poke"})",
         [](const KindsProbe& p, GameObject&) {
             // The empty target is the root, which holds the probe itself. The call returns true
             // and raises pokes from 0 to 1 on a tree that is still detached.
             EXPECT_TRUE(p.onDone());
             EXPECT_EQ(p.pokes, 1);
         }},
    };
    // A fresh tree for every case, destroyed at the end of its round, so no value carries over
    // into the next one. The trace adds the case's kind to a failure, as all cases share these
    // lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        std::unique_ptr<GameObject> root = BuildText(ProbeTemplate(c.fields));
        ASSERT_NE(root, nullptr);
        c.check(*root->GetComponent<KindsProbe>(), *root);
    }
}

// One value of the component holds a whole nest of records here, from controller and layer down to
// the keys of a state's motion. Keys the file leaves out, such as speed and exitTime, must come
// out with the records' own defaults.
TEST_F(TemplateFileTest, AnAnimatorTakesItsControllerFromTheFile) {
    std::unique_ptr<GameObject> root = BuildText(R"({"name": "Site", "components": [{"_t": "Animator, Engine",
        "controller": {"name": "Site", "parameters": [{"name": "Upgrade", "type": "Trigger"}],
          "layers": [{"name": "Base", "states": [
            {"name": "Idle", "loop": true},
            {"name": "Change", "motion": {"name": "Grow", "length": 0.4,
               "curves": [{"path": "", "property": "localScale.y", "keys": [{"time": 0, "value": 1}, {"time": 0.4, "value": 1.5}]}]},
             "transitions": [{"destination": "Idle", "hasExitTime": true}]}],
            "anyStateTransitions": [{"destination": "Change", "conditions": [{"mode": "If", "parameter": "Upgrade"}]}]}]}}]})");
    ASSERT_NE(root, nullptr);
    const auto& controller = root->GetComponent<engine::Animator>()->runtimeAnimatorController();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->parameters.size(), 1u);
    EXPECT_EQ(controller->parameters[0].type, engine::AnimatorControllerParameterType::Trigger);
    ASSERT_EQ(controller->layers.size(), 1u);
    const engine::AnimatorControllerLayer& layer = controller->layers[0];
    // Guards the indexing below: state 0 is Idle and state 1 is Change, in the order of the file.
    ASSERT_EQ(layer.states.size(), 2u);
    EXPECT_TRUE(layer.states[0].loop);
    EXPECT_EQ(layer.states[0].speed, 1);  // the record's own default
    ASSERT_NE(layer.states[1].motion, nullptr);
    // The state has no length of its own in the file; 0.4 comes from its motion.
    EXPECT_EQ(layer.states[1].Length(), 0.4f);
    EXPECT_EQ(layer.states[1].transitions[0].exitTime, 1);
    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    EXPECT_EQ(layer.anyStateTransitions[0].conditions[0].parameter, "Upgrade");
}

// A code template with a part that a file may reach into.
void RegisterCloseButtonTemplate() {
    // The registry is shared by the whole process, so a test that calls this has to unregister the
    // name at its end. The function given here runs anew at each build: with BuildText twice, once
    // for the trial and once for the result.
    engine::PrefabRegistry::Register("TemplateTestCloseButton", [] {
        auto root = GameObject::CreateDetached<engine::RectTransform>("CloseButton");
        root->AddComponent<engine::Image>();
        root->AddComponent<engine::Button>();
        auto* label = GameObject::Create<engine::RectTransform>("Label", root.get());
        label->AddComponent<engine::Text>()->SetText("Close");
        return root;
    });
}

// All paths count from the root Step, not from the node that holds them: Hint names itself as
// Hint, and reaches Panel/Deep/Arrow though Panel comes later in the file. That works because
// links are resolved once all nodes exist.
TEST_F(TemplateFileTest, ReferencesReachSiblingsChildrenAndCodeTemplatePartsAndCallsReachTheirMethod) {
    // Before BuildText, as the trial build inside Read already needs the template.
    RegisterCloseButtonTemplate();
    std::unique_ptr<GameObject> root = BuildText(R"({"name": "Step", "rect": {}, "children": [
        {"name": "Hint", "rect": {}, "components": [
            {"_t": "KindsProbe, Tests", "icon": "Panel/Deep/Arrow", "panel": "Close/Label",
             "onDone": {"target": "Panel", "method": "Poke"}},
            {"_t": "Button, Engine", "targetGraphic": "Background", "onClick": [{"target": "Hint", "method": "Poke"}]}]},
        {"name": "Background", "rect": {}, "components": [{"_t": "Image, Engine"}]},
        {"name": "Panel", "rect": {}, "components": [{"_t": "KindsProbe, Tests"}], "children": [
            {"name": "Deep", "rect": {}, "children": [{"name": "Arrow", "rect": {}, "components": [{"_t": "Image, Engine"}]}]}]},
        {"template": "TemplateTestCloseButton", "name": "Close",
         "overrides": [{"path": "Label", "_t": "Text, Engine", "text": "Got it"}],
         "components": [{"_t": "KindsProbe, Tests", "icon": "Close"}]}]})");
    ASSERT_NE(root, nullptr);
    GameObject* hint = root->Find("Hint");
    auto* probe = hint->GetComponent<KindsProbe>();
    EXPECT_EQ(probe->icon.Get(), root->Find("Panel/Deep/Arrow")->GetComponent<engine::Image>());
    // Label is made by the code template, not by the file, and can still be named like any node.
    EXPECT_EQ(probe->panel, root->Find("Close/Label"));
    // A sibling's component.
    EXPECT_EQ(hint->GetComponent<engine::Button>()->targetGraphic.Get(),
              root->Find("Background")->GetComponent<engine::Image>());
    // The code template's part, its override and a reference to its root's component.
    EXPECT_EQ(root->Find("Close/Label")->GetComponent<engine::Text>()->text(), "Got it");
    // The probe is added by the file and the image by the code template, yet both sit on the same
    // object, so the path Close finds the image next to the probe.
    EXPECT_EQ(root->Find("Close")->GetComponent<KindsProbe>()->icon.Get(),
              root->Find("Close")->GetComponent<engine::Image>());

    // The bound calls call the method on the built object they name.
    EXPECT_TRUE(probe->onDone());
    // Two probes have Poke; the counts of 1 and 0 show that the call went to the named Panel and
    // not to the component that holds it.
    EXPECT_EQ(root->Find("Panel")->GetComponent<KindsProbe>()->pokes, 1);
    EXPECT_EQ(probe->pokes, 0);
    // Adopt empties root, so lookups from here on go through placed, and the tree has to be
    // destroyed explicitly.
    GameObject* placed = GameObject::Adopt(std::move(root));
    placed->Find("Hint")->GetComponent<engine::Button>()->OnSubmit();
    EXPECT_EQ(placed->Find("Hint")->GetComponent<KindsProbe>()->pokes, 1);
    engine::DestroyImmediate(placed);
    engine::PrefabRegistry::Unregister("TemplateTestCloseButton");
}

// A refusal may come from any stage: the nesting check, the parser, the planner, the trial build
// or the linker. The cases range from a text that is never parsed to a finished tree with one link
// that leads nowhere.
TEST_F(TemplateFileTest, DamagedTemplatesAreRefusedWithTheirPlaceNamedAndLeaveNothingBehind) {
    RegisterCloseButtonTemplate();
    // The three levels around it, node, array and component, bring the depth to 203, so the bound
    // of 128 is passed at the 126th bracket here.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    struct Case {
        const char* damage;
        std::string text;
        // Parts the message must contain, in any order. The first case swaps the 13 characters of
        // "Image, Engine" for "Nope", which leaves the rest of the text well formed.
        std::vector<std::string> wants;
    } cases[] = {
        {"unknown class",
         ProbeTemplate("").replace(ProbeTemplate("").find("Image, Engine"), 13, "Nope"),
         {"node \"Root/Icon\"", "unknown component class 'Nope'"}},
        {"a class that is no component",
         R"({"name": "Root", "components": [{"_t": "TemplateTestBadge"}]})",
         {"node \"Root\"", "unknown component class 'TemplateTestBadge'"}},
        {"unknown field",
         ProbeTemplate(R"("colour": "#FFFFFF")"),
         {"node \"Root\"", "KindsProbe, Tests: unknown field \"colour\""}},
        {"unknown node field",
         R"({"name": "Root", "colour": 1})",
         {"node \"Root\"", "unknown field \"colour\""}},
        {"unknown type in a record list",
         ProbeTemplate(R"("badges": [{"_t": "TemplateTestMedal"}])"),
         {"node \"Root\"", "\"badges\"", "unknown class 'TemplateTestMedal'"}},
        {"a record of another declared type",
         ProbeTemplate(R"("badges": [{"_t": "TemplateTestStranger"}])"),
         {"node \"Root\"", "badges", "not of the requested type"}},
        {"reference that names no object",
         ProbeTemplate(R"("icon": "Panel/Missing")"),
         {"node \"Root\"", "KindsProbe, Tests.icon", "\"Panel/Missing\" names no object"}},
        {"reference to an object without the type",
         ProbeTemplate(R"("icon": "")"),
         {"node \"Root\"", "KindsProbe, Tests.icon", "nothing of the field's type"}},
        {"call to a method no component has",
         ProbeTemplate(R"("onDone": {"target": "Icon", "method": "Poke"})"),
         {"node \"Root\"", "KindsProbe, Tests.onDone", "no component at \"Icon\" has a method \"Poke\""}},
        {"text where an integer belongs",
         ProbeTemplate(R"("count": "seven")"),
         {"node \"Root\"", "the field \"count\" is not an integer"}},
        {"one number where a vector belongs",
         ProbeTemplate(R"("point": [1])"),
         {"node \"Root\"", "the field \"point\" is not [x, y]"}},
        {"a colour that is no colour",
         ProbeTemplate(R"("tint": "red")"),
         {"node \"Root\"", "\"tint\" is not a colour"}},
        {"a member no enumeration has",
         ProbeTemplate(R"("mood": "Sleepy")"),
         {"node \"Root\"", "\"mood\" names no member"}},
        {"a wrong rect",
         R"({"name": "Root", "rect": {"size": "big"}})",
         {"node \"Root\"", "rect", "\"size\""}},
        {"an error deep in the tree",
         R"({"name": "Root", "children": [{"name": "Panel", "children": [{"name": "Deep", "components": [{"_t": "KindsProbe, Tests", "ratio": true}]}]}]})",
         {"node \"Root/Panel/Deep\"", "\"ratio\""}},
        {"a node without a name",
         R"({"name": "Root", "children": [{"active": true}]})",
         {"node \"Root/[0]\"", "no \"name\""}},
        {"an unknown code template",
         R"({"name": "Root", "children": [{"template": "NoSuchTemplate"}]})",
         {"node \"Root/[0]\"", "\"NoSuchTemplate\" cannot be built"}},
        {"an override of a part that is not there",
         R"({"name": "Root", "children": [{"template": "TemplateTestCloseButton", "overrides": [{"path": "Icon", "_t": "Image, Engine"}]}]})",
         {"override: no Image, Engine at \"Icon\""}},
        {"deeper than the bound",
         R"({"name": "Root", "components": [{"_t": "KindsProbe, Tests", "badges": )" + deep + "}]}",
         {"nested deeper than 128"}},
        {"not JSON", R"({"name": "Root", )", {"not one well-formed JSON object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        std::string error;
        const auto file = TemplateFile::Read(c.text, "t.json", error);
        EXPECT_EQ(file, nullptr);
        // Searching backwards from position 0 can only match at the very start, so this demands
        // that the message begins with the file's name.
        EXPECT_EQ(error.rfind("t.json: ", 0), 0u) << error;
        for (const std::string& want : c.wants) EXPECT_NE(error.find(want), std::string::npos) << error;
        // Some cases fail after the probe was made, for example on an unresolved icon; the tree
        // must have been destroyed with it by the time Read returns.
        EXPECT_EQ(KindsProbe::alive, 0);
    }
    engine::PrefabRegistry::Unregister("TemplateTestCloseButton");
}

TEST_F(TemplateFileTest, EachBuildIsAFreshTree) {
    std::string error;
    const auto file = TemplateFile::Read(ProbeTemplate(R"("icon": "Icon", "count": 3)"), "t.json", error);
    ASSERT_NE(file, nullptr) << error;
    // Both come from one plan, but each build has its own linker.
    std::unique_ptr<GameObject> first = file->Build(error);
    std::unique_ptr<GameObject> second = file->Build(error);
    ASSERT_TRUE(first && second);
    auto* a = first->GetComponent<KindsProbe>();
    auto* b = second->GetComponent<KindsProbe>();
    // Written to the first tree only: the second must still show the 3 of the file.
    a->count = 99;
    EXPECT_EQ(b->count, 3);
    // The link of the second tree leads to its own icon, not to the one of the first tree or of
    // the trial.
    EXPECT_EQ(b->icon.Get(), second->Find("Icon")->GetComponent<engine::Image>());
}

}  // namespace
}  // namespace Halvorn::Templates
