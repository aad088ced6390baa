/*
 * Turns argv into one AppOptions value: the options are declared on a local CommandLine, argv is
 * parsed against them, and each value is then converted and checked. The first problem found fills
 * error and returns nullopt, so a caller gets either a complete set of options or one message.
 * Numbers must use up their whole text, and options that cannot go together are refused here,
 * before a caller acts on them.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <string>

#include "engine/runtime/CommandLine.h"
#include "foundation/bundles/ContentSettings.h"

namespace {

// A day of game time: more is a mistake on the command line.
constexpr double kMostAutoplayMinutes = 24 * 60;

}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, const char* const* argv, std::string& error,
                                          std::string& usage) {
    engine::CommandLine cl;
    cl.AddOption("data-dir", "DIR", "keep the save, preferences and content cache in DIR");
    cl.AddFlag("headless", "run without a window or sound");
    cl.AddOption("frames", "N", "quit after N frames");
    cl.AddOption("screenshot", "FILE", "write frame N (of --frames N) as a PNG to FILE and quit");
    cl.AddOption("content-url", "URL", "take content updates from URL (a folder, or an https address)");
    cl.AddOption("script", "FILE",
                 "play the gestures of the script FILE (see content/scripting/ScriptedPlay.h)");
    cl.AddFlag("debug-menu", "show the developer's debug menu (as \"debug_menu = 1\" in the settings file)");
    cl.AddOption("size", "WxH", "lay the screens out for a screen of W x H pixels (720x1280 by default)");
    cl.AddOption("autoplay", "N",
                 "let the scripted player play N minutes of game time headless and print its timeline "
                 "(on a fresh data folder unless --data-dir is given)");
    cl.AddFlag("help", "show this text");
    // Taken before parsing, so the caller has the summary to print even when Parse fails.
    usage = cl.Usage("ostrel");
    if (!cl.Parse(argc, argv, error))
        return std::nullopt;

    AppOptions options;
    options.help = cl.Has("help");
    options.headless = cl.Has("headless");
    options.debugMenu = cl.Has("debug-menu");
    options.dataDir = cl.Value("data-dir");
    if (const auto frames = cl.Value("frames")) {
        // from_chars stops at the first character that does not fit and reports no error for it:
        // "12abc" gives 12 with end at 'a', so end is compared as well. A number too large for int
        // sets ec. A typed -1 is refused, which keeps -1 as the mark for no limit.
        int n = -1;
        const auto [end, ec] = std::from_chars(frames->data(), frames->data() + frames->size(), n);
        if (ec != std::errc() || end != frames->data() + frames->size() || n < 0) {
            error = "option '--frames' needs a whole number of frames, 0 or more (got '" + *frames + "')";
            return std::nullopt;
        }
        options.frames = n;
    }
    options.screenshot = cl.Value("screenshot");
    // frames is still -1 when --frames was not given, so this one test covers both a missing count
    // and 0. It relies on --frames having been read above.
    if (options.screenshot && options.frames < 1) {
        error = "option '--screenshot' needs '--frames N' (1 or more) to say which frame to write";
        return std::nullopt;
    }
    if (const auto size = cl.Value("size")) {
        const char* begin = size->data();
        const char* last = size->data() + size->size();
        int width = 0, height = 0;
        auto [x, widthError] = std::from_chars(begin, last, width);
        // Starts as a failure, so a text without a usable width and an 'x' is refused without
        // reading a height. For "1280x720" x points at the 'x', the height is read from "720" and
        // end reaches last; for "1280" x equals last and this error stands.
        std::errc heightError = std::errc::invalid_argument;
        const char* end = x;
        if (widthError == std::errc() && x != last && *x == 'x') {
            const auto parsed = std::from_chars(x + 1, last, height);
            end = parsed.ptr;
            heightError = parsed.ec;
        }
        if (heightError != std::errc() || end != last || width < 1 || height < 1 || width > 8192 ||
            height > 8192) {
            error = "option '--size' needs a width and a height in pixels, such as 1280x720 (got '" + *size +
                    "')";
            return std::nullopt;
        }
        options.width = width;
        options.height = height;
    }
    options.script = cl.Value("script");
    if (const auto autoplay = cl.Value("autoplay")) {
        double minutes = 0;
        const auto [end, ec] =
            std::from_chars(autoplay->data(), autoplay->data() + autoplay->size(), minutes);
        // Written as !(minutes > 0) so that "nan", which from_chars accepts, is refused too; "inf"
        // fails the upper bound. Fractions such as 0.5 pass.
        if (ec != std::errc() || end != autoplay->data() + autoplay->size() || !(minutes > 0) ||
            minutes > kMostAutoplayMinutes) {
            error = "option '--autoplay' needs the game minutes to play, above 0 and at most " +
                    std::to_string(static_cast<int>(kMostAutoplayMinutes)) + " (got '" + *autoplay + "')";
            return std::nullopt;
        }
        if (cl.Value("frames") || options.screenshot || options.script) {
            error =
                "option '--autoplay' plays by itself: it cannot be given with '--frames', '--screenshot' or "
                "'--script'";
            return std::nullopt;
        }
        options.autoplayMinutes = minutes;
    }
    options.contentUrl = cl.Value("content-url");
    if (options.contentUrl) {
        // Check answers with the reason as text; an empty string means the address can be used.
        if (const std::string why = Halvorn::AssetManagement::ContentSettings::Check(*options.contentUrl);
            !why.empty()) {
            error = "option '--content-url' cannot use '" + *options.contentUrl + "': " + why;
            return std::nullopt;
        }
    }
    return options;
}
