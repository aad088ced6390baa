/*
 * Tests the linker and the database together over an in-memory loader, then the id comparer and
 * the global database holder. The fixture registers the test classes, fills and enables a linker,
 * and puts a database on top. Since the loader records each requested path, the tests can check
 * when loading happens as well as what a query returns.
 */
#include "foundation/descriptions/DescriptionDatabase.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/log/Log.h"
#include "foundation/descriptions/AssetDescriptionLinker.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Descriptions {
namespace {

// The sub-item derives from the item so that base-class queries have a subclass to find. The last
// class is a data asset but no description, which makes a link naming it unusable.
class TestItemDescription : public Description {};
class TestSubItemDescription : public TestItemDescription {};
class TestOtherDescription : public Description {};
class TestNotADescription : public AssetManagement::DataAsset {};

// Has to run before a linker is enabled, because links resolve their class names through the
// registry at that moment. Several tests call it, so the same names are registered repeatedly
// within one run.
void RegisterTestClasses() {
    AssetManagement::DataAssetRegistry::Register<TestItemDescription>("Test.ItemDescription");
    AssetManagement::DataAssetRegistry::Register<TestSubItemDescription>("Test.SubItemDescription");
    AssetManagement::DataAssetRegistry::Register<TestOtherDescription>("Test.OtherDescription");
    AssetManagement::DataAssetRegistry::Register<TestNotADescription>("Test.NotADescription");
}

// Serves descriptions from memory and counts every load, so tests can see
// exactly how lazy the database is.
class SpyLoader : public IDescriptionLoader {
  public:
    // Owns the descriptions, while the database caches raw pointers to them; the database's shared
    // pointer to the loader keeps them alive.
    std::map<std::string, std::unique_ptr<Description>> assets;
    // Paths in request order, with repeats and misses included.
    std::vector<std::string> loads;

    template <class T>
    void Add(const std::string& path, int id) {
        auto d = std::make_unique<T>();
        d->id = id;
        d->name = path;
        assets[path] = std::move(d);
    }
    const Description* LoadDescriptionAsset(const std::string& path) override {
        // Recorded before the lookup, so a request for a missing asset counts too.
        loads.push_back(path);
        const auto it = assets.find(path);
        return it == assets.end() ? nullptr : it->second.get();
    }
};

// Leaves `type` null, so the class is resolved from the name as for stored links.
std::shared_ptr<DescriptionLink> Link(int id, std::string path, std::string typeName) {
    auto link = std::make_shared<DescriptionLink>();
    link->Id = id;
    link->Path = std::move(path);
    link->typeName = std::move(typeName);
    return link;
}

struct Fixture {
    std::shared_ptr<AssetDescriptionLinker> linker = std::make_shared<AssetDescriptionLinker>();
    std::shared_ptr<SpyLoader> loader = std::make_shared<SpyLoader>();
    std::unique_ptr<DescriptionDatabase> db;

    // Stored as A1 (item), B1 (sub-item), A2 (item), O1 (other), M1 (item, asset missing).
    Fixture() {
        RegisterTestClasses();
        // Assigned straight to the list, which files nothing; the tables are filled by OnEnable
        // below.
        linker->links = {Link(1, "A1", "Test.ItemDescription"), Link(2, "B1", "Test.SubItemDescription"),
                         Link(3, "A2", "Test.ItemDescription"), Link(4, "O1", "Test.OtherDescription"),
                         Link(5, "M1", "Test.ItemDescription")};
        loader->Add<TestItemDescription>("A1", 1);
        loader->Add<TestSubItemDescription>("B1", 2);
        loader->Add<TestItemDescription>("A2", 3);
        loader->Add<TestOtherDescription>("O1", 4);
        linker->OnEnable();
        db = std::make_unique<DescriptionDatabase>(linker, loader);
    }

    // Walks to the end, so every matching link that is not cached yet is requested from the
    // loader.
    template <class T>
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (const T* d : db->FindDescriptions<T>()) ids.push_back(d->Id());
        return ids;
    }
};

TEST(DescriptionDatabase, LinkOrderAndSubclassQueries) {
    Fixture f;
    struct Case {
        const char* query;
        std::vector<int> want;
        std::vector<int> got;
    };
    // The rows are evaluated in order on one database, so later queries mostly read the cache. The
    // class lists are item {1, 3, 5}, sub-item {2} and other {4}; the item query walks the first
    // two, drops 5 and gives 1, 3, 2.
    Case cases[] = {
        // Grouped by exact class in first-occurrence order; the missing M1 is skipped.
        {"item", {1, 3, 2}, f.Ids<TestItemDescription>()},
        {"sub-item", {2}, f.Ids<TestSubItemDescription>()},
        {"other", {4}, f.Ids<TestOtherDescription>()},
        {"every description", {1, 3, 2, 4}, f.Ids<Description>()},
        {"interface", {1, 3, 2, 4}, f.Ids<IDescription>()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(c.got, c.want);
    }
    // Without an id, the first filed link of a fitting class answers.
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>()->Id(), 1);
    EXPECT_EQ(f.db->FindDescription<TestSubItemDescription>()->Id(), 2);
    // A base-class query by id finds a subclass.
    ASSERT_NE(f.db->FindDescription<TestItemDescription>(2), nullptr);
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>(2)->Id(), 2);
}

TEST(DescriptionDatabase, SpyLoaderShowsLaziness) {
    Fixture f;
    auto gen = f.db->FindDescriptions<TestItemDescription>();
    EXPECT_TRUE(f.loader->loads.empty()) << "creating the sequence loads nothing";
    // Runs the coroutine up to its first element and leaves the rest of the links untouched.
    const TestItemDescription* first = gen.First();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(f.loader->loads, std::vector<std::string>{"A1"})
        << "stopping at the first match loads one asset";

    // Emptied so that the checks below see new requests only.
    f.loader->loads.clear();
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>(1), first);
    EXPECT_EQ(f.db->FindDescription<Description>(1), first);
    EXPECT_TRUE(f.loader->loads.empty()) << "a second query by id loads nothing";

    // A predicate walk stops as soon as it matches.
    f.loader->loads.clear();
    // A1 comes from the cache and fails the predicate, then A2 is loaded and matches. The walk
    // ends there, so M1 is never requested.
    const auto* a2 =
        f.db->FindDescription<TestItemDescription>([](const TestItemDescription& d) { return d.Id() == 3; });
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(f.loader->loads, std::vector<std::string>{"A2"});
}

TEST(DescriptionDatabase, WrongClassAndMissingAssets) {
    Fixture f;
    // Cached as an item: a query for another class answers null and loads nothing.
    ASSERT_NE(f.db->FindDescription<TestItemDescription>(1), nullptr);
    // Id 1 is cached by now, so an empty record shows that the class test needs no load.
    f.loader->loads.clear();
    EXPECT_EQ(f.db->FindDescription<TestOtherDescription>(1), nullptr);
    EXPECT_TRUE(f.loader->loads.empty());

    // Uncached and of another class: null and not cached; the right class then loads it.
    EXPECT_EQ(f.db->FindDescription<TestOtherDescription>(3), nullptr);
    // A1 is the one cached entry: A2 was loaded but refused for its class.
    EXPECT_EQ(f.db->CachedCount(), 1u);
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>(3)->Id(), 3);
    EXPECT_EQ(f.db->CachedCount(), 2u);

    // A missing asset: null, nothing cached, tried again next time.
    f.loader->loads.clear();
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>(5), nullptr);
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>(5), nullptr);
    // Two requests for one path show that the failure was not remembered.
    EXPECT_EQ(f.loader->loads, (std::vector<std::string>{"M1", "M1"}));

    // Unknown id, and a class without links.
    EXPECT_EQ(f.db->FindDescription<TestItemDescription>(99), nullptr);
    // Never registered and named by no link, so the linker has nothing to offer for it.
    class Unlinked : public Description {};
    EXPECT_EQ(f.db->FindDescription<Unlinked>(), nullptr);
    EXPECT_TRUE(f.Ids<Unlinked>().empty());
}

TEST(DescriptionDatabase, NullPredicateFailsOnlyWhenWalked) {
    Fixture f;
    // Creating the sequence with an empty predicate succeeds; the range-for below throws when it
    // calls begin().
    auto gen = f.db->FindDescriptions<TestItemDescription>(std::function<bool(const TestItemDescription&)>());
    try {
        for (const auto* d : gen) (void)d;
        FAIL() << "walking must throw";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "predicate");
    }
    // The linker's null check sits in a coroutine body as well, so this call returns normally and
    // begin() throws.
    auto links = f.linker->FindLinks(nullptr);
    EXPECT_THROW(links.begin(), ArgumentNullException);
}

TEST(AssetDescriptionLinker, BadLinksAreSkippedWithAMessage) {
    RegisterTestClasses();
    AssetDescriptionLinker linker;
    // Three of the five links are bad: the second 42 repeats an id, 7 names an unregistered class,
    // and 8 names a registered class that is not a description.
    linker.links = {Link(42, "First", "Test.ItemDescription"), Link(42, "Second", "Test.OtherDescription"),
                    Link(7, "Ghost", "NoSuchClass"), Link(8, "NotDesc", "Test.NotADescription"),
                    Link(9, "Fine", "Test.OtherDescription")};
    // Silences the console for the expected errors; the capture still receives them.
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    linker.OnEnable();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(linker.FindLink(42)->Path, "First") << "the first id wins";
    EXPECT_EQ(linker.FindLink(7), nullptr);
    EXPECT_EQ(linker.FindLink(8), nullptr);
    EXPECT_EQ(linker.FindLink(9)->Path, "Fine");
    // Listed in the stored order of the bad links, because the tables are built in one pass over
    // the list.
    const std::vector<std::string> want = {
        "[AssetDescriptionLinker] Link with id 42 already exists in linker; the link to 'Second' is skipped.",
        "[AssetDescriptionLinker] Link with id 7 names the unknown description class 'NoSuchClass'; the link "
        "to "
        "'Ghost' is skipped.",
        "[AssetDescriptionLinker] Link with id 8 names the unknown description class 'Test.NotADescription'; "
        "the "
        "link to 'NotDesc' is skipped.",
    };
    // An assertion and not an expectation, since the loop below indexes the entries by the size of
    // `want`.
    ASSERT_EQ(log.Entries().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(log.Entries()[i].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Entries()[i].message, want[i]);
    }
}

TEST(AssetDescriptionLinker, EditingOperations) {
    Fixture f;
    try {
        // Id 1 is filed by the fixture, so the link is refused before it reaches the list, which
        // keeps its five entries.
        f.linker->AddLink(Link(1, "Again", "Test.ItemDescription"));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Link with id 1 already exists in linker.");
    }
    EXPECT_EQ(f.linker->Links().size(), 5u);
    EXPECT_THROW(f.linker->AddLink(nullptr), ArgumentNullException);

    EXPECT_FALSE(f.linker->RemoveLink(*Link(77, "X", "Test.ItemDescription")));
    // Removing and adding again puts A1 at the end of its class's list.
    auto a1 = f.linker->Links()[0];
    // The local shared pointer keeps the link alive after the linker drops it, so it can be added
    // again.
    EXPECT_TRUE(f.linker->RemoveLink(*a1));
    f.linker->AddLink(a1);
    std::vector<int> ids;
    // Kept in a named variable because FindLinks takes a pointer and reads it only when the walk
    // starts.
    const auto query = DescriptionQuery::Of<TestItemDescription>();
    for (const DescriptionLink* l : f.linker->FindLinks(&query)) ids.push_back(l->Id);
    // The item list goes from {1, 3, 5} to {3, 5} and then {3, 5, 1}, followed by the sub-item 2.
    // Id 5 appears although its asset is missing, because the linker loads nothing.
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 1, 2}));

    std::vector<int> byLinkType;
    for (const DescriptionLink* l : f.linker->FindLinksOfLinkType<DescriptionLink>())
        byLinkType.push_back(l->Id);
    // All fixture links are plain DescriptionLink objects, so they share one list whatever
    // description class they name.
    EXPECT_EQ(byLinkType.size(), 5u);
    f.linker->Clear();
    EXPECT_EQ(f.linker->FindLink(3), nullptr);
    EXPECT_TRUE(f.linker->Links().empty());
}

}  // namespace
}  // namespace Halvorn::Descriptions

#include <unordered_set>

#include "foundation/descriptions/game/DescriptionDatabase.h"

namespace Halvorn::Descriptions {
namespace {

TEST(DescriptionIdEqualityComparer, ComparesById) {
    TestItemDescription a, b, c;
    a.id = 5;
    b.id = 5;
    c.id = 6;
    // One object serves as both equality test and hash: two arguments compare, a single argument
    // hashes. Equal ids must therefore give equal hashes, and null equals only null.
    const DescriptionIdEqualityComparer<Description> comparer;
    EXPECT_TRUE(comparer(&a, &b));
    EXPECT_EQ(comparer(&a), comparer(&b));
    EXPECT_FALSE(comparer(&a, &c));
    EXPECT_FALSE(comparer(&a, nullptr));
    EXPECT_TRUE(comparer(nullptr, nullptr));
    // Ids 5, 5 and 6 leave two elements, as `b` counts as a duplicate of `a`.
    std::unordered_set<const Description*, DescriptionIdEqualityComparer<Description>,
                       DescriptionIdEqualityComparer<Description>>
        unique{&a, &b, &c};
    EXPECT_EQ(unique.size(), 2u);
}

TEST(DescriptionDatabaseHolder, KeepsTheLastDatabase) {
    Fixture f;
    // Moves ownership out of the fixture, so `f.db` is null from here on. The leading `::` below
    // selects the global class, not the one in this namespace.
    std::shared_ptr<DescriptionDatabase> shared(std::move(f.db));
    ::DescriptionDatabase holder(shared);
    EXPECT_EQ(::DescriptionDatabase::instance(), shared.get());
    EXPECT_EQ(::DescriptionDatabase::instance()->FindDescription<TestItemDescription>(1)->Id(), 1);
}

}  // namespace
}  // namespace Halvorn::Descriptions
