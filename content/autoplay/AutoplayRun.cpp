#include "content/autoplay/AutoplayRun.h"

#include <string>

#include "content/autoplay/ScriptedPlayer.h"
#include "engine/runtime/Runtime.h"

namespace {

// Game time runs at 20 frames a second, and the player takes a person's pause between moves.
constexpr double kSecondsPerFrame = 1.0 / 20;
constexpr double kSecondsBetweenMoves = 4;

}  // namespace

int RunAutoplay(engine::Runtime& runtime, double minutes, std::FILE* out) {
    ScriptedPlayer player(runtime, kSecondsPerFrame, kSecondsBetweenMoves);
    player.EchoTo(out);
    // A quit asked for (a signal) ends the run early, with its summary.
    player.PlayUntil([&runtime] { return runtime.quitRequested(); }, minutes);
    std::fprintf(
        out, "autoplay: %.1f game minutes: level %d, %d orders filled, %d tasks done, %d areas completed\n",
        player.minutes(), player.level(), player.ordersFilled(), player.tasksDone(), player.areasCompleted());
    std::string moves;
    for (const auto& [kind, count] : player.moves()) moves += " " + kind + " " + std::to_string(count);
    std::fprintf(out, "autoplay: moves:%s\n", moves.c_str());
    std::fflush(out);
    return 0;
}
