// Our JSON reader and writer against two well-known libraries in the same
// process, on the same texts: three public documents (bench/data: floats,
// many keys and integers, text with escapes) and a save-shaped profile of
// 10,000 item records. Prints MB/s for each and the ratios at the end.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/DefaultRepetitions.h"
#include "bench/RunSummary.h"
#include "foundation/json/Json.h"

namespace {

using Halvorn::MiniJSON::Json;
using Halvorn::MiniJSON::JsonArray;
using Halvorn::MiniJSON::JsonObject;
using Halvorn::MiniJSON::JsonValue;

JsonValue Record(const char* type) {
    JsonObject record;
    record.AddUnique("_t", JsonValue(std::string(type) + ", GameLogic"));
    return JsonValue(std::move(record));
}

// A profile as the game saves it: every record tagged, items with components,
// boards of slots, a few maps and lists.
std::string MakeSaveDocument(int items) {
    std::mt19937 random(7);
    JsonValue root = Record("LocalUserNode");
    JsonObject& user = root.AsObject();
    user.AddUnique("userId", JsonValue("OfflineUserId"));
    user.AddUnique("friendCode", JsonValue("123456789"));
    user.AddUnique("level", JsonValue(37));
    user.AddUnique("experience", JsonValue(std::int64_t{1234567}));
    user.AddUnique("debugTimeOffset", JsonValue(0.0f));
    user.AddUnique("lastSave", JsonValue(std::int64_t{1766736000123}));
    JsonArray list;
    list.reserve(static_cast<std::size_t>(items));
    for (int i = 0; i < items; ++i) {
        JsonValue item = Record(i % 3 == 0 ? "BoardItemNode" : "ItemNode");
        JsonObject& fields = item.AsObject();
        fields.AddUnique("uid", JsonValue(i % 5 == 0 ? -(i + 1) : i + 1));
        fields.AddUnique("descriptionId", JsonValue(10000 + static_cast<int>(random() % 4000)));
        JsonArray components;
        JsonValue stack = Record("StackableComponentNode");
        stack.AsObject().AddUnique("count", JsonValue(static_cast<int>(random() % 50)));
        components.push_back(std::move(stack));
        if (i % 4 == 0) {
            JsonValue producer = Record("ProducerComponentNode");
            JsonObject& p = producer.AsObject();
            JsonValue appointment = Record("AppointmentNode");
            appointment.AsObject().AddUnique("startTime", JsonValue(std::int64_t{1766736000000} + i * 977));
            appointment.AsObject().AddUnique("duration", JsonValue(static_cast<int>(random() % 86400)));
            appointment.AsObject().AddUnique("skipped", JsonValue(i % 8 == 0));
            p.AddUnique("appointment", std::move(appointment));
            p.AddUnique("generation", JsonValue(static_cast<int>(random() % 7)));
            p.AddUnique("charges", JsonValue(JsonArray{1, 2, 3}));
            components.push_back(std::move(producer));
        }
        fields.AddUnique("components", JsonValue(std::move(components)));
        if (i % 3 == 0) {
            fields.AddUnique("slotIndex", JsonValue(static_cast<int>(random() % 81)));
            fields.AddUnique("boardId", JsonValue(1 + i % 3));
        }
        list.push_back(std::move(item));
    }
    user.AddUnique("items", JsonValue(std::move(list)));
    JsonObject ingredients;
    for (int i = 0; i < 40; ++i) ingredients.AddUnique(std::to_string(10000 + i), JsonValue(i % 4));
    JsonValue mixer = Record("MixerItemComponentNode");
    mixer.AsObject().AddUnique("ingredientsAdded", JsonValue(std::move(ingredients)));
    user.AddUnique("mixer", std::move(mixer));
    return Json::Serialize(root);
}

constexpr int kSaveItems = 10000;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "Cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The documents, in the order of the benchmark argument: three public ones and a save.
struct NamedDocument {
    const char* name;
    std::string text;
};

const std::vector<NamedDocument>& Documents() {
    static const std::vector<NamedDocument> documents = [] {
        const std::string folder = std::string(OSTREL_SOURCE_DIR) + "/bench/data/";
        std::vector<NamedDocument> all;
        for (const char* name : {"canada", "citm_catalog", "twitter"})
            all.push_back({name, ReadFile(folder + name + ".json")});
        all.push_back({"save", MakeSaveDocument(kSaveItems)});
        return all;
    }();
    return documents;
}

const std::string& Document(const benchmark::State& state) {
    return Documents()[static_cast<std::size_t>(state.range(0))].text;
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Parse: text to tree, and the tree freed again (what a load pays for it).
void ParseOurs(benchmark::State& state) {
    const std::string& text = Document(state);
    for (auto _ : state) {
        JsonValue tree = Json::Deserialize(text);
        benchmark::DoNotOptimize(tree);
    }
    SetBytes(state, text.size());
}

void ParseNlohmann(benchmark::State& state) {
    const std::string& text = Document(state);
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    SetBytes(state, text.size());
}

void ParseRapid(benchmark::State& state) {
    const std::string& text = Document(state);
    for (auto _ : state) {
        rapidjson::Document tree;
        tree.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(tree);
    }
    SetBytes(state, text.size());
}

// Serialize: tree to compact text, every character beyond ASCII escaped as our writer does.
void SerializeOurs(benchmark::State& state) {
    // The game writes trees that the object mapper builds in code, parent
    // before children; a copy of the parsed tree is laid out the same way.
    const JsonValue parsed = Json::Deserialize(Document(state));
    const JsonValue tree(parsed);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = Json::Serialize(tree);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, bytes);
}

void SerializeNlohmann(benchmark::State& state) {
    const nlohmann::json tree = nlohmann::json::parse(Document(state));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = tree.dump(-1, ' ', true);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, bytes);
}

void SerializeRapid(benchmark::State& state) {
    const std::string& text = Document(state);
    rapidjson::Document tree;
    tree.Parse(text.data(), text.size());
    std::size_t bytes = 0;
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::ASCII<>> writer(buffer);
        tree.Accept(writer);
        bytes = buffer.GetSize();
        benchmark::DoNotOptimize(buffer.GetString());
    }
    SetBytes(state, bytes);
}

void AllDocuments(benchmark::internal::Benchmark* benchmark) {
    for (int i = 0; i < 4; ++i) benchmark->Arg(i);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(ParseOurs)->Apply(AllDocuments);
BENCHMARK(ParseNlohmann)->Apply(AllDocuments);
BENCHMARK(ParseRapid)->Apply(AllDocuments);
BENCHMARK(SerializeOurs)->Apply(AllDocuments);
BENCHMARK(SerializeNlohmann)->Apply(AllDocuments);
BENCHMARK(SerializeRapid)->Apply(AllDocuments);

void PrintRatios(const RunSummary& summary) {
    std::printf("\nMedians of the repetitions; the save is a profile of %d items (%.2f MB).\n", kSaveItems,
                Documents().back().text.size() / 1e6);
    std::printf("%-13s %-9s %10s %10s %10s %11s %11s\n", "document", "op", "ours MB/s", "nlohmann",
                "rapidjson", "ours/nloh", "ours/rapid");
    for (const char* op : {"Parse", "Serialize"}) {
        for (std::size_t doc = 0; doc < Documents().size(); ++doc) {
            const auto mb = [&](const char* lib) {
                return summary.Median(std::string(op) + lib + "/" + std::to_string(doc)).bytesPerSecond / 1e6;
            };
            const double ours = mb("Ours");
            const double nloh = mb("Nlohmann");
            const double rapid = mb("Rapid");
            std::printf("%-13s %-9s %10.1f %10.1f %10.1f %10.2fx %10.2fx\n", Documents()[doc].name, op, ours,
                        nloh, rapid, nloh > 0 ? ours / nloh : 0.0, rapid > 0 ? ours / rapid : 0.0);
        }
    }
    // What a read tree holds on the heap while it lives, against the size of its text.
    std::printf("\n%-13s %12s %12s %8s\n", "document", "text bytes", "tree bytes", "tree/text");
    for (const NamedDocument& document : Documents()) {
        const std::size_t before = mallinfo2().uordblks;
        const JsonValue tree = Json::Deserialize(document.text);
        const std::size_t held = mallinfo2().uordblks - before;
        std::printf("%-13s %12zu %12zu %7.2fx\n", document.name, document.text.size(), held,
                    static_cast<double>(held) / static_cast<double>(document.text.size()));
    }
    std::printf("Targets: parse canada >= 0.70x rapid; parse citm_catalog, twitter, save >= 0.80x rapid;\n");
    std::printf("         serialize canada >= 1.20x nlohmann and >= 1.00x rapid.\n");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args = WithDefaultRepetitions(argc, argv, 5);
    // The repetitions of every library run in a random order, so a machine that is busier in one
    // part of the run does not favour one library over the others in the ratios.
    WithDefaultFlag(args, "benchmark_enable_random_interleaving", "true");
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RunSummary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    PrintRatios(summary);
    benchmark::Shutdown();
    return 0;
}
