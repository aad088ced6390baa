#pragma once

#include <optional>
#include <string>

// What the command line asks of this run of the game.
struct AppOptions {
    std::optional<std::string> dataDir;  // --data-dir DIR: the data folder instead of the default
    bool headless = false;               // --headless: no window, no sound
    int frames = -1;                     // --frames N: stop after N frames (-1: run until asked to quit)
    std::optional<std::string>
        screenshot;  // --screenshot FILE: write frame N (of --frames N) as a PNG and quit
    std::optional<std::string>
        contentUrl;  // --content-url URL: a folder or http(s) base address of content updates
    std::optional<std::string> script;  // --script FILE: scripted pointer gestures to play
    bool debugMenu = false;             // --debug-menu: the developer's debug menu on the main-menu screens
    int width = 0, height = 0;          // --size WxH: the screen laid out for (0: the default)
    double autoplayMinutes =
        0;              // --autoplay N: the scripted player plays N game minutes headless (0: no autoplay)
    bool help = false;  // --help
};

// Reads the options from argv. On a bad command line returns nullopt and sets
// error to a message for the user; usage receives the options summary.
std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error,
                                          std::string& usage);
