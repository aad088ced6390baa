// Our JSON reader and writer against two well-known libraries, on the same
// texts: a save-shaped document (a profile with 16,000 item records, several
// MB) and a general document (strings with escapes and non-ASCII text, floats,
// nested objects and arrays). Prints MB/s for each and the ratios at the end.
//
// Targets: ours at least as fast as nlohmann-json, and within 2x of RapidJSON.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/DefaultRepetitions.h"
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

// Varied content: prose with escapes and non-ASCII text, floats of every
// size, deep and wide structures.
std::string MakeGeneralDocument(int entries) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> real(-1e6, 1e6);
    const char* words[] = {"merge",      "caf\xC3\xA9", "\xE6\x97\xA5\xE6\x9C\xAC", "quote \"q\"",
                           "tab\there",  "line\nbreak", "\xF0\x9F\x8D\x80 clover",  "back\\slash",
                           "plain text", "path/to/x"};
    JsonArray list;
    for (int i = 0; i < entries; ++i) {
        JsonObject entry;
        std::string text;
        for (int w = 0; w < 6; ++w) {
            text += words[random() % 10];
            text += ' ';
        }
        entry.AddUnique("name", JsonValue(std::move(text)));
        entry.AddUnique("value", JsonValue(real(random)));
        entry.AddUnique("ratio", JsonValue(static_cast<double>(random() % 1000) / 7.0));
        entry.AddUnique("tiny", JsonValue(real(random) * 1e-12));
        entry.AddUnique("count", JsonValue(static_cast<std::int64_t>(random())));
        entry.AddUnique("flag", JsonValue(i % 2 == 0));
        entry.AddUnique("none", JsonValue());
        JsonValue nested(JsonArray{});
        JsonValue* cursor = &nested;
        for (int d = 0; d < 6; ++d) {
            cursor->AsArray().push_back(JsonValue(JsonArray{d, d * 0.5, "x"}));
            cursor = &cursor->AsArray().back();
        }
        entry.AddUnique("nested", std::move(nested));
        list.push_back(JsonValue(std::move(entry)));
    }
    JsonObject root;
    root.AddUnique("entries", JsonValue(std::move(list)));
    return Json::Serialize(JsonValue(std::move(root)));
}

const std::string& SaveDocument() {
    static const std::string text = MakeSaveDocument(16000);
    return text;
}
const std::string& GeneralDocument() {
    static const std::string text = MakeGeneralDocument(12000);
    return text;
}
const std::string& Document(int which) {
    return which == 0 ? SaveDocument() : GeneralDocument();
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void ReadOurs(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        JsonValue tree = Json::Deserialize(text);
        benchmark::DoNotOptimize(tree);
    }
    SetBytes(state, text.size());
}

void ReadNlohmann(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(tree);
    }
    SetBytes(state, text.size());
}

void ReadRapid(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rapidjson::Document tree;
        tree.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(tree);
    }
    SetBytes(state, text.size());
}

// The same reads with each tree freed outside the timed region: the reading
// alone, without the allocator's clean-up.
template <class Parse>
void ReadOnly(benchmark::State& state, Parse parse) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto tree = parse(text);
        benchmark::DoNotOptimize(tree);
        state.PauseTiming();
        tree = decltype(tree)();
        state.ResumeTiming();
    }
    SetBytes(state, text.size());
}

void ParseOurs(benchmark::State& state) {
    ReadOnly(state, [](const std::string& text) { return Json::Deserialize(text); });
}
void ParseNlohmann(benchmark::State& state) {
    ReadOnly(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
void ParseRapid(benchmark::State& state) {
    ReadOnly(state, [](const std::string& text) {
        auto tree = std::make_unique<rapidjson::Document>();
        tree->Parse(text.data(), text.size());
        return tree;
    });
}

void WriteOurs(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    // The game writes trees that the object mapper builds in code, parent
    // before children; a copy of the parsed tree is laid out the same way.
    const JsonValue parsed = Json::Deserialize(text);
    const JsonValue tree(parsed);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = Json::Serialize(tree);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, bytes);
}

void WriteNlohmann(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    const nlohmann::json tree = nlohmann::json::parse(text);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // ASCII output with \u escapes, as our writer produces.
        std::string out = tree.dump(-1, ' ', true);
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    SetBytes(state, bytes);
}

void WriteRapid(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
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

BENCHMARK(ReadOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadRapid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseRapid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteOurs)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteNlohmann)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteRapid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Keeps the console output and remembers each run's throughput for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The best of the repetitions: the machine may be busy with other work.
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto found = run.counters.find("bytes_per_second");
            if (found == run.counters.end())
                continue;
            double& best = mbPerSecond[run.run_name.function_name + "/" + run.run_name.args];
            best = std::max(best, found->second.value / 1e6);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> mbPerSecond;
};

void PrintRatios(const std::map<std::string, double>& mb) {
    std::printf("\nDocuments: save-shaped %.2f MB (16,000 items), general %.2f MB\n",
                SaveDocument().size() / 1e6, GeneralDocument().size() / 1e6);
    std::printf("%-10s %-8s %10s %10s %10s %12s %12s\n", "document", "op", "ours MB/s", "nlohmann",
                "rapidjson", "ours/nloh", "ours/rapid");
    for (const char* op : {"Read", "Parse", "Write"}) {
        for (int doc = 0; doc < 2; ++doc) {
            const std::string arg = "/" + std::to_string(doc);
            const auto get = [&](const char* lib) {
                const auto it = mb.find(std::string(op) + lib + arg);
                return it == mb.end() ? 0.0 : it->second;
            };
            const double ours = get("Ours");
            const double nloh = get("Nlohmann");
            const double rapid = get("Rapid");
            std::printf("%-10s %-8s %10.1f %10.1f %10.1f %11.2fx %11.2fx\n", doc == 0 ? "save" : "general",
                        op, ours, nloh, rapid, nloh > 0 ? ours / nloh : 0.0, rapid > 0 ? ours / rapid : 0.0);
        }
    }
    std::printf("Read: text to tree and the tree freed again; Parse: the same with the freeing not timed.\n");
    std::printf("Targets: ours/nloh >= 1.00x, ours/rapid >= 0.50x\n");
}

}  // namespace

int main(int argc, char** argv) {
    // Five repetitions by default; the ratios use the best of them.
    std::vector<char*> args = WithDefaultRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter.mbPerSecond);
    benchmark::Shutdown();
    return 0;
}
