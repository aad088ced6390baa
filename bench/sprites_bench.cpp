// Start-up of the built-in bundle's pictures: every sprite of the catalog
// loaded through the game's asset loading (read, hash checked) and made into
// a texture by the software renderer. Target: the whole set under 100 ms.
// Also prints the size of the bundle's pictures and sounds (target: under 8 MB).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DefaultRepetitions.h"
#include "engine/log/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "foundation/assets/content/ContentPackage.h"

namespace {

namespace fs = std::filesystem;
using namespace Halvorn::AssetManagement;

const fs::path kBundle = fs::path(OSTREL_SOURCE_DIR) / "content/bundle";
constexpr const char* kPrefix = "Assets/AssetBundles/";

// The size test must come first: the sizes are unsigned, so for a text shorter than the ending the
// subtraction would wrap round. For "a.png" and ".png" it compares 4 characters from position 5 -
// 4 = 1. Case matters, so ".PNG" does not match.
bool EndsWith(const std::string& text, const char* end) {
    const std::string e(end);
    return text.size() >= e.size() && text.compare(text.size() - e.size(), e.size(), e) == 0;
}

struct Media {
    std::vector<std::string> spriteKeys;
    std::uintmax_t pictureBytes = 0;
    std::uintmax_t soundBytes = 0;
};

// Sorts the catalog's file entries by the ending of their target. A package that fails to
// initialize gives an empty Media, which BM_LoadAllSpritesIntoTextures reports as an error and
// main prints as zero pictures.
Media ListMedia() {
    Media media;
    Content::ContentPackage package;
    if (!package.Initialize(kBundle))
        return media;
    for (const auto& [key, entry] : package.catalog()->assets()) {
        if (entry.kind != Content::CatalogEntry::Kind::File)
            continue;
        const auto path = package.catalog()->ResolveFile(entry);
        // An entry that resolves to no path adds 0 bytes, but a picture's key is still listed, so
        // the benchmarks try to load it.
        const std::uintmax_t size = path ? fs::file_size(*path) : 0;
        if (EndsWith(entry.target, ".png")) {
            media.spriteKeys.push_back(key);
            media.pictureBytes += size;
        } else if (EndsWith(entry.target, ".wav") || EndsWith(entry.target, ".ogg")) {
            media.soundBytes += size;
        }
    }
    return media;
}

void BM_LoadAllSpritesIntoTextures(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const Media media = ListMedia();
    if (media.spriteKeys.empty()) {
        state.SkipWithError("no sprites in the built-in bundle");
        return;
    }
    int loaded = 0;
    for (auto _ : state) {
        // The renderer and the empty package are made off the clock. Initialize runs after timing
        // resumes, so opening the catalog is part of the result.
        state.PauseTiming();
        std::string error;
        auto renderer = engine::SdlRenderer::CreateOffscreen(64, 64, error);
        Content::ContentPackage package;
        state.ResumeTiming();
        if (!renderer || !package.Initialize(kBundle)) {
            state.SkipWithError("no renderer or no catalog");
            return;
        }
        // The handles stay in this vector because the sprite pointers beside it are borrowed from
        // their results. They are released only after PreloadAll has used the sprites.
        std::vector<AsyncOperationHandle> loads;
        std::vector<const engine::Sprite*> sprites;
        for (const std::string& key : media.spriteKeys) {
            loads.push_back(package.LoadAssetAsync(key, AssetType::Of<engine::Sprite>()));
            // A result that is not a Sprite becomes a null entry, so the list keeps one entry for
            // each key.
            sprites.push_back(dynamic_cast<engine::Sprite*>(loads.back().WaitForCompletion()));
        }
        loaded = renderer->PreloadAll(sprites);
        for (const auto& load : loads) load.Release();
        // Only the renderer's destruction is left out. The package and the two vectors go at the
        // end of the loop body, after timing has resumed, and so are counted.
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
    // The number from the last round, to be compared with "of": a lower value means that some
    // listed sprites did not become textures.
    state.counters["sprites"] = loaded;
    state.counters["of"] = static_cast<double>(media.spriteKeys.size());
}
BENCHMARK(BM_LoadAllSpritesIntoTextures)->Unit(benchmark::kMillisecond);

// The two halves of the start-up: reading every sprite through the catalog
// (file read and hash check), and decoding the files into textures (on a
// few threads; the textures are made on the renderer's thread).
void BM_ReadAllSpritesThroughTheCatalog(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const Media media = ListMedia();
    std::vector<std::string> paths;
    for (auto _ : state) {
        Content::ContentPackage package;
        package.Initialize(kBundle);
        // Cleared each round so that the counter shows the sprites of one pass, not the sum of all
        // rounds.
        paths.clear();
        for (const std::string& key : media.spriteKeys) {
            const AsyncOperationHandle load = package.LoadAssetAsync(key, AssetType::Of<engine::Sprite>());
            if (const auto* sprite = dynamic_cast<engine::Sprite*>(load.WaitForCompletion()))
                paths.push_back(sprite->texturePath());
            load.Release();
        }
    }
    state.counters["sprites"] = static_cast<double>(paths.size());
}
BENCHMARK(BM_ReadAllSpritesThroughTheCatalog)->Unit(benchmark::kMillisecond);

void BM_DecodeAllSpritesIntoTextures(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const Media media = ListMedia();
    std::vector<engine::Sprite> sprites;
    for (const std::string& key : media.spriteKeys) {
        // Goes round the catalog: the key's first 20 characters, the length of kPrefix, are cut
        // off and ".png" is added. "Assets/AssetBundles/UI/Star" becomes "UI/Star.png" under
        // kBundle. This holds only for keys that start with kPrefix and whose file has the same
        // name.
        const std::string file = key.substr(std::string(kPrefix).size()) + ".png";
        sprites.emplace_back(key, (kBundle / file).string(), engine::Vector2(0, 0));
    }
    std::vector<const engine::Sprite*> all;
    // Pointers are taken only once the sprites vector is complete, since growing it could move its
    // elements and leave earlier pointers dangling.
    for (const auto& sprite : sprites) all.push_back(&sprite);
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::string error;
        auto renderer = engine::SdlRenderer::CreateOffscreen(64, 64, error);
        state.ResumeTiming();
        // Without a renderer the round does no work and the counter shows 0, with no error raised.
        // A very short time is therefore only meaningful beside a sprite count that is not zero.
        loaded = renderer ? renderer->PreloadAll(all) : 0;
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
    state.counters["sprites"] = loaded;
}
BENCHMARK(BM_DecodeAllSpritesIntoTextures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const Media media = ListMedia();
    // Megabytes are decimal here: 7,500,000 bytes print as 7.50 MB.
    std::printf(
        "built-in bundle: %zu pictures, %.2f MB; sounds %.2f MB; together %.2f MB (target under 8 MB)\n",
        media.spriteKeys.size(), media.pictureBytes / 1e6, media.soundBytes / 1e6,
        (media.pictureBytes + media.soundBytes) / 1e6);
    std::printf("target: every sprite loaded into a texture in under 100 ms\n");
    auto args = WithDefaultRepetitions(argc, argv, 5);
    // Initialize takes the count by pointer and lowers it as it removes the flags it knows, so it
    // needs a variable of its own. The vector has to outlive the call because its data is the
    // argument array.
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
