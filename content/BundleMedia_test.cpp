// The built-in bundle's pictures and sounds: where they are, how the game
// loads them, and what the content check says about a damaged copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/ContentCheckCommand.h"
#include "content/ContentRegistration.h"
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/assets/content/ContentCheck.h"
#include "foundation/assets/content/ContentPackage.h"
#include "foundation/assets/content/Sha256.h"
#include "ui/style/HouseStyle.h"

namespace {

namespace fs = std::filesystem;
using namespace Halvorn::AssetManagement;

// Checks the bundle's pictures and sounds, both as they are and after damage. The damage test
// makes a temporary BundleCopy, spoils files in it and expects ContentCheck, and the command that
// runs it, to name each one. The other tests only read the real bundle: they load sprites and
// clips through a ContentPackage, compare the catalog's pictures with a list built in code, and
// match the names of the sound files with their extensions.
const fs::path kBundle = OSTREL_BUNDLE_DIR;

// Reads in binary mode, because the bytes are hashed and must match the hash in the catalog
// exactly. A file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are on file
// before the next read or check of it.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A copy of the built-in bundle in a temporary folder, removed at the end.
class BundleCopy {
  public:
    // The process id in the name keeps test processes that run at the same time apart. Within one
    // process the name is the same each time, so only one copy may exist at once.
    BundleCopy() : root_(fs::temp_directory_path() / ("ostrel_bundle_copy_" + std::to_string(::getpid()))) {
        // A folder left over from an earlier run with the same process id is cleared first, since
        // copying onto existing files without an overwrite option is an error.
        fs::remove_all(root_);
        fs::copy(kBundle, root_, fs::copy_options::recursive);
    }
    ~BundleCopy() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }

    // Replaces a file's bytes and the hash the catalog keeps for it, so the
    // check sees the damage itself and not a hash mismatch.
    void Rewrite(const std::string& file, const std::string& bytes) {
        // The old hash has to be taken before the file is overwritten, because it is the only key
        // by which the catalog entry is found.
        const std::string before = Content::Sha256Hex(ReadFile(root_ / file));
        WriteFile(root_ / file, bytes);
        std::string catalog = ReadFile(root_ / "catalog.json");
        // The search is for the hash and not for the file name, and it stops at the first match.
        // It therefore relies on no other file in the catalog having the same bytes.
        const auto at = catalog.find(before);
        ASSERT_NE(at, std::string::npos) << file;
        catalog.replace(at, before.size(), Content::Sha256Hex(bytes));
        WriteFile(root_ / "catalog.json", catalog);
    }

  private:
    fs::path root_;
};

bool Reports(const std::vector<Content::ContentProblem>& problems, const std::string& address,
             const std::string& fragment) {
    // The address must match in full, while the message need only contain the fragment, so the
    // rest of its wording may change freely.
    return std::any_of(problems.begin(), problems.end(), [&](const Content::ContentProblem& p) {
        return p.address == address && p.message.find(fragment) != std::string::npos;
    });
}

TEST(BundleMedia, TheCheckNamesEveryDamagedPictureSoundAndSpriteAddress) {
    RegisterGameClasses();
    BundleCopy copy;
    // The file is removed but its catalog entry stays, which is what makes the check call it
    // missing.
    fs::remove(copy.root() / "Sprites/Items/ReedStalk.png");
    const std::string stars = ReadFile(copy.root() / "Sprites/Currency/Stars.png");
    // The first half still begins with the PNG signature, so the damage shows only when the
    // picture itself is read.
    copy.Rewrite("Sprites/Currency/Stars.png", stars.substr(0, stars.size() / 2));
    // The whole sound is kept in a variable, because its undamaged bytes are used again below for
    // music_event.
    const std::string merge = ReadFile(copy.root() / "Sounds/sfx_merge.wav");
    copy.Rewrite("Sounds/sfx_merge.wav", merge.substr(0, merge.size() / 3));
    const std::string music = ReadFile(copy.root() / "Sounds/music_board.ogg");
    // Only the last 100 bytes are cut. The beginning of the Ogg file is intact, so a look at its
    // header alone would not find the damage.
    copy.Rewrite("Sounds/music_board.ogg", music.substr(0, music.size() - 100));
    copy.Rewrite("Sounds/music_event.ogg", merge);  // WAV bytes under an Ogg name
    std::string coins = ReadFile(copy.root() / "BalanceData/Items/Coins.json");
    const std::string wanted = "\"Sprites/Currency/Coins\"";
    // If the text were not found, replace would throw std::out_of_range, so the test cannot go on
    // with an unchanged description.
    coins.replace(coins.find(wanted), wanted.size(), "\"Sprites/Currency/NoSuchCoin\"");
    copy.Rewrite("BalanceData/Items/Coins.json", coins);

    // One row for each damage done above: the full address under which it must be reported and a
    // telling part of the message.
    struct Want {
        std::string address;
        std::string fragment;
    } wants[] = {
        {"Assets/AssetBundles/Sprites/Items/ReedStalk", "is missing"},
        {"Assets/AssetBundles/Sprites/Currency/Stars", "not a readable PNG"},
        {"Assets/AssetBundles/Sounds/sfx_merge", "not a readable sound"},
        {"Assets/AssetBundles/Sounds/music_board", "not a readable sound"},
        {"Assets/AssetBundles/Sounds/music_event", "holds WAV data under another name"},
        {"BalanceData/Items/Coins",
         "names the sprite 'Sprites/Currency/NoSuchCoin' (spriteReference), which the "
         "catalog does not have"},
    };
    const auto problems = Content::ContentCheck::Run(copy.root());
    for (const auto& want : wants) {
        SCOPED_TRACE(want.address + ": " + want.fragment);
        EXPECT_TRUE(Reports(problems, want.address, want.fragment));
    }
    // Six damages must give exactly six problems. The removed ReedStalk picture, for example, is
    // still in the catalog, so a description that names it adds no second problem.
    EXPECT_EQ(problems.size(), std::size(wants));
    // When the number is off, everything reported is listed, so that the unexpected problem can be
    // seen in the test's output.
    if (problems.size() != std::size(wants)) {
        for (const auto& p : problems) ADD_FAILURE() << "reported " << p.address << ": " << p.message;
    }

    // The game's own flag says the same and fails.
    const std::string root = copy.root().string();
    // The argument points into the string above, which is why the path is kept in a named variable
    // until the command has run.
    const char* args[] = {root.c_str()};
    testing::internal::CaptureStdout();
    const int exitCode = RunContentCheckCommand(1, args);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Problems found make the command return 1, so a script can tell the result without reading
    // what was printed.
    EXPECT_EQ(exitCode, 1);
    for (const auto& want : wants)
        EXPECT_NE(printed.find(want.address + ": "), std::string::npos) << want.address;
}

// Loads an asset of the bundle as the game does, hands it to `check` and lets it go.
template <class T, class Check>
void LoadAndCheck(Content::ContentPackage& package, const std::string& address, Check check) {
    SCOPED_TRACE(address);
    const auto handle = package.LoadAssetAsync("Assets/AssetBundles/" + address, AssetType::Of<T>());
    // The cast gives null both when nothing was loaded and when the asset is of another class than
    // T.
    const auto* asset = dynamic_cast<T*>(handle.WaitForCompletion());
    ASSERT_NE(asset, nullptr);
    check(*asset);
    // The asset is released only after the check has run, so a check must not keep a reference to
    // it.
    handle.Release();
}

TEST(BundleMedia, SpritesLoadAsPicturesAndSoundsAsClipsWithTheirLength) {
    engine::Log::SetConsoleEnabled(false);
    Content::ContentPackage package;
    ASSERT_TRUE(package.Initialize(kBundle));
    // Width and height are the size the loaded sprite has to report, one example from each of
    // several folders.
    struct Case {
        std::string address;
        float width, height;
    } pictures[] = {
        {"Sprites/Items/ReedStalk", 128, 128},
        {"Sprites/Producers/LampWorkbench", 128, 128},
        {"Sprites/Characters/Odile/pointing", 256, 320},
        {"Sprites/Areas/Area_FerryLanding_Open", 256, 160},
        {"Sprites/Sites/Area_Boathouse/Site_Skylight_After", 160, 160},
        {"Sprites/UI/Panel", 96, 96},
    };
    for (const auto& c : pictures) {
        LoadAndCheck<engine::Sprite>(package, c.address, [&](const engine::Sprite& sprite) {
            EXPECT_TRUE(sprite.hasPicture());
            EXPECT_EQ(sprite.size().x, c.width);
            EXPECT_EQ(sprite.size().y, c.height);
        });
    }
    // Lengths are given as ranges in seconds, so a sound may become slightly shorter or longer
    // without a change here.
    struct Sound {
        std::string address;
        float minSeconds, maxSeconds;
    } sounds[] = {
        {"Sounds/sfx_button", 0.02f, 0.2f},
        {"Sounds/sfx_level_up", 0.5f, 2.0f},
        {"Sounds/music_home", 8.0f, 30.0f},
    };
    for (const auto& c : sounds) {
        LoadAndCheck<engine::AudioClip>(package, c.address, [&](const engine::AudioClip& clip) {
            EXPECT_GE(clip.length(), c.minSeconds);
            EXPECT_LE(clip.length(), c.maxSeconds);
            // The clip must name a file that exists as well as know its length.
            EXPECT_TRUE(fs::exists(clip.path()));
        });
    }
}

// Every picture the starter content names, by the addresses its descriptions and templates use.
std::set<std::string> StarterContentPictures() {
    // Being a set, it swallows a name that is listed twice; the exact size expected in the test
    // below would then come out too small.
    std::set<std::string> out;
    // Joins folder and name into an address: "Items" and "ReedStalk" give
    // "Sprites/Items/ReedStalk". A name may hold a subfolder of its own, as "Odile/neutral" does.
    auto add = [&](const std::string& folder, std::initializer_list<const char*> names) {
        for (const char* name : names) out.insert("Sprites/" + folder + "/" + name);
    };
    add("Currency",
        {"Coins", "Stars", "LampOil", "Moonpearls", "MoonpearlsBought", "Fireflies", "WardenLevel"});
    add("Items",
        {"MorningParcel",  "ReedStalk",    "ReedBundle",     "ReedTwine",     "WovenMat",       "ReedBasket",
         "FishingCreel",   "RockingChair", "ReedCoracle",    "MudDab",        "ClayBall",       "LittleCup",
         "ClayBowl",       "WaterJug",     "PaintedVase",    "GrandUrn",      "WaxFlake",       "WaxBlock",
         "Taper",          "Candle",       "TwinCandles",    "Candelabra",    "Chandelier",     "GlowJar",
         "PaperLantern",   "TinLantern",   "StormLantern",   "HarbourLamp",   "Beacon",         "OilDrop",
         "OilVial",        "OilFlask",     "OilJug",         "CopperPenny",   "CoinPouch",      "CoinPurse",
         "ScribbledNote",  "LogbookPage",  "WardensJournal", "SingleFirefly", "FireflyCluster", "FireflyJar",
         "FireflyLantern", "FireflyGlobe", "SupplyCrate"});
    add("Board", {"Tangle", "MarshFog", "StorageChest", "SlotHighlight", "OrderTick", "TimerFill"});
    add("Producers", {"ReedBed1", "ReedBed2", "ReedBed3", "ClayBank1", "ClayBank2", "ClayBank3", "Beehive1",
                      "Beehive2", "LampWorkbench", "GlowmossPatch"});
    add("Customers", {"CustomerPim", "CustomerNell", "CustomerGrannyMudge", "CustomerWren", "CustomerTobias",
                      "CustomerMayorBram", "CustomerCaptainIlse", "CustomerLittleMoss"});
    add("Characters", {"Odile/neutral", "Odile/happy", "Odile/worried", "Odile/pointing", "Pim/neutral",
                       "Pim/happy", "Wren/neutral", "Wren/happy", "Tobias/neutral", "Tobias/happy",
                       "MayorBram/neutral", "MayorBram/proud", "Lumen/neutral", "Lumen/excited"});
    // The areas with their sites, as folder and file names. The lists have 6, 7, 8, 5 and 5
    // entries, 31 sites in all.
    const std::pair<const char*, std::vector<const char*>> sites[] = {
        {"Area_FerryLanding",
         {"Site_LandingStage", "Site_FerryBell", "Site_FirstLampPost", "Site_WaitingBench", "Site_ReedAwning",
          "Site_WelcomeSign"}},
        {"Area_Boathouse",
         {"Site_BoathouseDoors", "Site_WorkbenchCorner", "Site_OilStore", "Site_WardensDesk",
          "Site_LanternRack", "Site_Skylight", "Site_BoatRamp"}},
        {"Area_GlowwormBridge",
         {"Site_BridgePlanks", "Site_RopeRails", "Site_GlowwormLamps", "Site_TollBooth",
          "Site_FishingPlatform", "Site_BridgeArch", "Site_Flowerboxes", "Site_LookoutPost"}},
        {"Area_FloatingStalls",
         {"Site_StallRafts", "Site_StallCanopies", "Site_MarketLanterns", "Site_WeighingScales",
          "Site_MarketGong"}},
        {"Area_WeaversRow",
         {"Site_OldLooms", "Site_HangingCloths", "Site_WeaversFootbridge", "Site_WoolBaskets",
          "Site_GreatTapestry"}},
    };
    // Each area has three pictures and each site two, which makes 5 * 3 = 15 and 31 * 2 = 62
    // addresses.
    for (const auto& [area, names] : sites) {
        for (const char* state : {"_Locked", "_Open", "_Done"})
            out.insert(std::string("Sprites/Areas/") + area + state);
        for (const char* site : names)
            for (const char* state : {"_Before", "_After"})
                out.insert(std::string("Sprites/Sites/") + area + "/" + site + state);
    }
    add("Areas", {"Group_LanternQuay", "Group_Reedmarket"});
    add("Tasks", {"Sweep", "Light", "Build", "Paint", "Mend"});
    add("Event", {"FireflyFestivalBanner", "MilestoneBadge"});
    // The frames come from the house style's own table, so a frame added there is expected in the
    // bundle at once, and the total in the test below has to grow with it.
    for (const HouseStyle::Frame& frame : HouseStyle::Frames::All) out.insert(frame.address);
    return out;
}

TEST(BundleMedia, EveryPictureTheStarterContentNamesIsInTheCatalogAndNoOther) {
    std::vector<Content::ContentProblem> problems;
    const auto catalog = Content::ContentCatalog::Load(kBundle, &problems);
    ASSERT_TRUE(catalog);
    std::set<std::string> pictures;
    for (const auto& [key, entry] : catalog->assets()) {
        // The length is tested first because size() - 4 is unsigned and would wrap around for a
        // shorter target.
        if (entry.target.size() > 4 && entry.target.compare(entry.target.size() - 4, 4, ".png") == 0)
            pictures.insert(key.substr(std::string("Assets/AssetBundles/").size()));
    }
    const std::set<std::string> named = StarterContentPictures();
    // The sum is 191. Its terms are sites, area states, groups, tasks, event, currency, items,
    // board, producers, customers, characters and frames, so a new picture changes the term of its
    // folder.
    EXPECT_EQ(named.size(), 31u * 2 + 5 * 3 + 2 + 5 + 2 + 7 + 45 + 6 + 10 + 8 + 14 + 15);
    // The two loops compare in both directions: this one finds names without a picture, the next
    // one pictures without a name.
    for (const auto& address : named) EXPECT_TRUE(pictures.count(address)) << "no picture at " << address;
    for (const auto& address : pictures)
        EXPECT_TRUE(named.count(address)) << "a picture nothing names: " << address;
}

// Effects are WAV files and music loops Ogg Vorbis, the sound categories they play in.
TEST(BundleMedia, EveryEffectIsWavAndEveryLoopIsOgg) {
    int effects = 0, loops = 0;
    // The iterator does not go into subfolders, so sounds have to lie directly in this folder to
    // be counted.
    for (const auto& file : fs::directory_iterator(kBundle / "Sounds")) {
        const std::string name = file.path().filename().string();
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // test for the prefix.
        if (name.rfind("sfx_", 0) == 0) {
            EXPECT_EQ(file.path().extension(), ".wav");
            ++effects;
        } else {
            // Whatever is not an effect has to be music, so a stray file of another name in the
            // folder fails here. Only names and extensions are compared; WAV data under an Ogg
            // name is a matter for the content check above.
            EXPECT_EQ(name.rfind("music_", 0), 0u);
            EXPECT_EQ(file.path().extension(), ".ogg");
            ++loops;
        }
    }
    // Without the exact totals an empty folder would pass. A sound added to the bundle needs its
    // number raised here.
    EXPECT_EQ(effects, 15);
    EXPECT_EQ(loops, 3);
}

}  // namespace
