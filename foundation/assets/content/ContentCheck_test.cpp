/*
 * Runs the content check over small bundles written to temporary directories and compares the
 * problems it returns with the expected addresses and messages. A test adds files to its bundle
 * first, then writes the catalog, and only then calls Run; leaving the catalog out is a case of
 * its own. The description classes declared here stand for those of higher layers. Class
 * registrations and reference callbacks are shared by the whole process, so what one test installs
 * must not disturb the others.
 */
#include "foundation/assets/content/ContentCheck.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>

#include "engine/ui/UiReflection.h"
#include "foundation/assets/DataAssetRegistry.h"
#include "foundation/assets/FoundationDataAssets.h"
#include "foundation/assets/testing/TempBundle.h"
#include "foundation/descriptions/Description.h"
#include "foundation/json/JsonValue.h"

namespace Halvorn::AssetManagement::Content {
namespace {

// Adds nothing to the base class: links need some registered class to name, and the tests look at
// the check, not at the fields.
class CheckedDescription : public Descriptions::Description {};

// Answers true whatever the fields hold. A missing or non-integer id leaves d.id as the base class
// set it, so a problem expected for such an asset has to come from the check itself.
bool ReadChecked(CheckedDescription& d, const MiniJSON::JsonObject& fields, std::string&) {
    if (const auto* id = fields.Find("id"); id && id->IsInteger())
        d.id = static_cast<int>(id->AsInteger());
    return true;
}

// Several tests call this within one process, so it relies on the registry accepting the same
// names again.
void Register() {
    RegisterFoundationDataAssets();
    DataAssetRegistry::Register<CheckedDescription>("Test.CheckedDescription", &ReadChecked);
}

TEST(ContentCheck, ReportsEachProblemWithItsAddress) {
    Register();
    testing::TempBundle bundle;
    // Only the first link is sound. Twin repeats id 1 and has no asset either, and Ghost lacks
    // both a known class and an asset, yet one problem is expected for each: the repeated id and
    // the unknown class are reported in place of the missing asset.
    bundle.AddAsset("BalanceData/DescriptionLinker",
                    R"({"_t":"Halvorn.Descriptions.AssetDescriptionLinker","links":[
        {"Id":1,"Path":"BalanceData/Good","typeName":"Test.CheckedDescription"},
        {"Id":1,"Path":"BalanceData/Twin","typeName":"Test.CheckedDescription"},
        {"Id":2,"Path":"BalanceData/Ghost","typeName":"NoSuchClass"},
        {"Id":3,"Path":"BalanceData/Missing","typeName":"Test.CheckedDescription"},
        {"Id":4,"Path":"../x","typeName":"Test.CheckedDescription"},
        {"Id":5,"Path":"BalanceData/Tampered","typeName":"Test.CheckedDescription"},
        {"Id":6,"Path":"BalanceData/Malformed","typeName":"Test.CheckedDescription"}]})");
    bundle.AddAsset("BalanceData/Good", R"({"_t":"Test.CheckedDescription","id":1})");
    bundle.AddAsset("BalanceData/Tampered", R"({"_t":"Test.CheckedDescription","id":5})");
    // Sixty-four hex digits keep the form of a SHA-256 text, so the entry fails on comparison with
    // the file and not on its shape.
    bundle.SetHash("Assets/AssetBundles/BalanceData/Tampered.asset", std::string(64, 'a'));
    // The object lacks its closing brace, while the hash is left as AddAsset made it, so the JSON
    // is what fails.
    bundle.AddAsset("BalanceData/Malformed", R"({"_t":"Test.CheckedDescription","id":6)");
    // The meta table names en and fr, but tables are added for en and xx. That gives one problem
    // in each direction: fr is named without a table, and xx has a table without being named.
    bundle.AddAsset(
        "BalanceData/Localization/LanguagesMeta",
        R"({"_t":"Halvorn.I18n.Data.LanguagesMetaDescription","languages":{"en":"English","fr":"Français"}})");
    bundle.AddAsset("BalanceData/Localization/en",
                    R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{}})");
    bundle.AddAsset("BalanceData/Localization/xx",
                    R"({"_t":"Halvorn.I18n.Data.LanguageDescription","values":{}})");
    // The leading slash is what makes the key non-canonical. No a.json is added, and still the key
    // is the one problem expected for this entry.
    bundle.AddRawAssetEntry(R"({"key":"/abs/key.asset","file":"a.json","sha256":")" + std::string(64, '0') +
                            "\"}");
    bundle.WriteCatalog();

    struct Want {
        std::string address;
        std::string fragment;
    };
    // Tampered and Malformed stand here twice because they are met on two paths: as catalog files,
    // under the full key with folder and extension, and as link targets, under the short path.
    const Want wants[] = {
        {"/abs/key.asset", "not a canonical key"},
        {"Assets/AssetBundles/BalanceData/Tampered.asset", "does not match its hash"},
        {"Assets/AssetBundles/BalanceData/Malformed.asset", "not a well-formed JSON object"},
        {"BalanceData/Twin", "repeated id 1"},
        {"BalanceData/Ghost", "unknown description class 'NoSuchClass'"},
        {"BalanceData/Missing", "no asset in the catalog"},
        {"../x", "not a canonical key"},
        {"BalanceData/Tampered", "does not match its hash"},
        {"BalanceData/Malformed", "not a well-formed JSON object"},
        {"BalanceData/Localization/fr", "no asset in the catalog"},
        {"BalanceData/Localization/xx", "unknown language code 'xx'"},
    };
    const auto problems = ContentCheck::Run(bundle.root());
    for (const auto& want : wants) {
        SCOPED_TRACE(want.address + " / " + want.fragment);
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.address == want.address && p.message.find(want.fragment) != std::string::npos;
        });
        EXPECT_TRUE(found);
    }
    // The eleven wanted addresses all differ, so eleven matches and a total of eleven leave no
    // room for an extra or doubled problem.
    EXPECT_EQ(problems.size(), std::size(wants));
    for (const auto& p : problems) SCOPED_TRACE(p.address + ": " + p.message);
}

// WriteCatalog is not called, so the directory has no catalog, and the check must stop after that
// single problem.
TEST(ContentCheck, MissingCatalog) {
    testing::TempBundle bundle;
    const auto problems = ContentCheck::Run(bundle.root());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].address, "catalog.json");
}

// Special files in a bundle are problems, never reads that block or never end.
TEST(ContentCheck, ACatalogOrAFileThatIsNotARegularFileIsAProblem) {
    Register();
    {
        testing::TempBundle bundle;
        // Opening a FIFO for reading normally blocks until a writer comes, so a check that opened
        // it like a plain file would hang here.
        ASSERT_EQ(::mkfifo((bundle.root() / "catalog.json").c_str(), 0600), 0);
        const auto problems = ContentCheck::Run(bundle.root());
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].address, "catalog.json");
        EXPECT_NE(problems[0].message.find("cannot be read"), std::string::npos) << problems[0].message;
    }
    testing::TempBundle bundle;
    bundle.AddAsset("BalanceData/DescriptionLinker",
                    R"({"_t":"Halvorn.Descriptions.AssetDescriptionLinker","links":[]})");
    bundle.WriteCatalog();
    const auto linker = bundle.root() / "BalanceData/DescriptionLinker.json";
    // The swap comes after WriteCatalog, so the catalog still names the file. The regular file
    // must go first, since mkfifo fails on an existing path.
    std::filesystem::remove(linker);
    ASSERT_EQ(::mkfifo(linker.c_str(), 0600), 0);
    const auto problems = ContentCheck::Run(bundle.root());
    const bool found = std::any_of(problems.begin(), problems.end(), [](const ContentProblem& p) {
        return p.message.find("cannot be read") != std::string::npos;
    });
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace Halvorn::AssetManagement::Content

namespace Halvorn::AssetManagement::Content {
namespace {

TEST(ContentCheck, BuildsEveryTemplateFileOnceAndReportsEachError) {
    Register();
    // Image and Button must be known before Run, so that the misspelt Imaje is the only unknown
    // class.
    engine::RegisterUiComponents();
    testing::TempBundle bundle;
    bundle.AddTemplateFile("Templates/Good", R"({"name": "Good", "components": [{"_t": "Image, Engine"}]})");
    // The bad component sits on a child, so the message has to give the node's path, Root/Icon,
    // and not just its name.
    bundle.AddTemplateFile("Templates/Unknown", R"({"name": "Root", "children": [{"name": "Icon",
        "components": [{"_t": "Imaje, Engine"}]}]})");
    bundle.AddTemplateFile("Templates/Dangling", R"({"name": "Root",
        "components": [{"_t": "Button, Engine", "targetGraphic": "Nowhere"}]})");
    bundle.WriteCatalog();

    std::vector<ContentProblem> problems;
    // Here rfind with position 0 is a prefix test. It drops problems about the rest of this sparse
    // bundle, such as its absent linker.
    for (const ContentProblem& problem : ContentCheck::Run(bundle.root()))
        if (problem.address.rfind("Assets/AssetBundles/Templates/", 0) == 0)
            problems.push_back(problem);
    ASSERT_EQ(problems.size(), 2u);
    // Sorting by address frees the indexed checks below from the order in which Run reports:
    // Dangling comes before Unknown.
    std::sort(problems.begin(), problems.end(),
              [](const ContentProblem& a, const ContentProblem& b) { return a.address < b.address; });
    EXPECT_EQ(problems[0].address, "Assets/AssetBundles/Templates/Dangling.prefab");
    EXPECT_EQ(
        problems[0].message,
        "Templates/Dangling.json: node \"Root\": Button, Engine.targetGraphic: the path \"Nowhere\" names no "
        "object of the template");
    EXPECT_EQ(problems[1].address, "Assets/AssetBundles/Templates/Unknown.prefab");
    EXPECT_EQ(problems[1].message,
              "Templates/Unknown.json: node \"Root/Icon\": unknown component class 'Imaje, Engine'");
}

}  // namespace
}  // namespace Halvorn::AssetManagement::Content

namespace Halvorn::AssetManagement::Content {
namespace {

// A description that names a template to build, as a scripted tutorial does.
class TemplatedDescription : public Descriptions::Description {
  public:
    std::string templateReference;
};

// A reference that is absent or not a string stays empty and the read still succeeds, leaving it
// to the check to report that no template is named.
bool ReadTemplated(TemplatedDescription& d, const MiniJSON::JsonObject& fields, std::string&) {
    if (const auto* id = fields.Find("id"); id && id->IsInteger())
        d.id = static_cast<int>(id->AsInteger());
    if (const auto* reference = fields.Find("templateReference"); reference && reference->TryString())
        d.templateReference = *reference->TryString();
    return true;
}

TEST(ContentCheck, ATemplateAddressOfADescriptionMustBeATemplateOfTheCatalog) {
    Register();
    engine::RegisterUiComponents();
    DataAssetRegistry::Register<TemplatedDescription>("Test.TemplatedDescription", &ReadTemplated);
    // The callback stays registered for later runs, so the static adds it once per process;
    // repeating the test would otherwise report each bad address twice.
    static const bool added = [] {
        ContentCheck::AddTemplateReferences([](const Descriptions::Description& description) {
            std::vector<std::pair<std::string, std::string>> named;
            // For any other description class the cast gives null and the list stays empty, so
            // links of other tests are unaffected.
            if (const auto* templated = dynamic_cast<const TemplatedDescription*>(&description))
                named.emplace_back("templateReference", templated->templateReference);
            return named;
        });
        return true;
    }();
    (void)added;
    testing::TempBundle bundle;
    // Row 3 names an address that the catalog does have, but as a data asset; it must get the same
    // message as row 2, whose address is absent.
    struct Row {
        int id;
        std::string reference;
        std::string problem;  // empty: none
    } rows[] = {
        {1, "Tutorials/Good", ""},
        {2, "Tutorials/Gone",
         "names the template 'Tutorials/Gone' (templateReference), which the catalog does not have"},
        {3, "BalanceData/Plain",
         "names the template 'BalanceData/Plain' (templateReference), which the catalog does "
         "not have"},
        {4, "", "names no template (templateReference)"},
    };
    std::string links;
    for (const Row& row : rows) {
        const std::string path = "BalanceData/T" + std::to_string(row.id);
        links += std::string(links.empty() ? "" : ",") + R"({"Id":)" + std::to_string(row.id) +
                 R"(,"Path":")" + path + R"(","typeName":"Test.TemplatedDescription"})";
        bundle.AddAsset(path, R"({"_t":"Test.TemplatedDescription","id":)" + std::to_string(row.id) +
                                  R"(,"templateReference":")" + row.reference + "\"}");
    }
    bundle.AddAsset("BalanceData/DescriptionLinker",
                    R"({"_t":"Halvorn.Descriptions.AssetDescriptionLinker","links":[)" + links + "]}");
    bundle.AddAsset("BalanceData/Plain", R"({"_t":"Test.CheckedDescription","id":9})");
    bundle.AddTemplateFile("Tutorials/Good", R"({"name": "Good", "components": [{"_t": "Image, Engine"}]})");
    bundle.WriteCatalog();

    const auto problems = ContentCheck::Run(bundle.root());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reference);
        std::vector<std::string> found;
        for (const ContentProblem& problem : problems)
            if (problem.address == "BalanceData/T" + std::to_string(row.id))
                found.push_back(problem.message);
        // Comparing whole lists also checks the count: row 1 must give no message and each other
        // row exactly one.
        EXPECT_EQ(found,
                  row.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{row.problem});
    }
}

}  // namespace
}  // namespace Halvorn::AssetManagement::Content
