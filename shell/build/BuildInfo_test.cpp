/*
 * Checks how build numbers are cut out of the resource text and how the version label joins the
 * three build facts. The readers are small lambdas, so no content package is needed for the build
 * number cases. The label test runs a real game object with a fixed provider found through the
 * locator.
 */
#include "shell/build/BuildInfo.h"

#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/ServiceLocator.h"
#include "shell/build/GameVersionText.h"

namespace {

// The lambda keeps its own copy of the text, so the reader can be stored and called repeatedly.
BuildNumberReader Reads(std::string text) {
    return [text](std::string& out) {
        out = text;
        return true;
    };
}

TEST(BuildInfoTest, TheBuildIdIsTheResourceWithoutItsFirstThreeCharacters) {
    // The first row's literal is split because "812" consists of hex digits and would otherwise
    // join the last escape. Its seven characters lose three, then the line break. "1\n" has only
    // two, so nothing remains.
    struct {
        const char* name;
        BuildNumberReader reader;
        std::string want;
    } cases[] = {
        {"with its encoding mark",
         Reads("\xEF\xBB\xBF"
               "812\n"),
         "812"},
        {"no resource", [](std::string&) { return false; }, "Unknown"},
        {"shorter than its mark", Reads("1\n"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DefaultBuildInfoProvider provider(nullptr, c.reader);
        EXPECT_EQ(provider.buildId(), c.want);
        EXPECT_EQ(provider.balananceDataVersion(), 0) << "no asset manager, no loaded balance data";
    }
    EXPECT_EQ(IosBuildInfoProvider(nullptr, Reads("1.4.812")).buildId(), "812");
    EXPECT_EQ(IosBuildInfoProvider(nullptr, [](std::string&) { return false; }).buildId(), "Unknown");
}

TEST(BuildInfoTest, TheApplicationVersionIsTheBuildsVersion) {
    const DefaultBuildInfoProvider provider(nullptr, Reads(""));
    EXPECT_EQ(provider.applicationVersion(), ApplicationVersion());
    EXPECT_FALSE(ApplicationVersion().empty());
}

class FixedBuildInfo : public IBuildInfoProvider {
  public:
    std::string applicationVersion() const override { return "1.4.0"; }
    std::string buildId() const override { return "812"; }
    int balananceDataVersion() const override { return 57; }
};

TEST(BuildInfoTest, TheVersionLabelShowsAllThreeWhenEnabled) {
    auto runtime = engine::Runtime::WithManualClock();
    FixedBuildInfo info;
    Halvorn::ServiceLocator locator;
    locator.Register(&info);
    engine::GameObject* object = engine::GameObject::Create("Version");
    // Kept inactive until the label and services are assigned, so the text component is not
    // activated half set up.
    object->SetActive(false);
    auto* label = object->AddComponent<engine::RichTextLabel>();
    auto* text = object->AddComponent<GameVersionText>();
    text->label = label;
    text->AssignServices(locator);
    object->SetActive(true);
    EXPECT_EQ(label->text(), "1.4.0 / 812 / 57");
    // Destroyed while the provider and locator it was given still exist.
    engine::DestroyImmediate(object);
}

}  // namespace
