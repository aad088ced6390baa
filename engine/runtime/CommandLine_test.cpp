/*
 * Checks the command-line parser from the outside, by its result, its error text and the values it
 * hands back. Both tests build the same parser with Make, so the accepted names are one flag and
 * two options that take a value. A table covers accepted and rejected argument lists, and a second
 * test reads values and usage text after a successful parse.
 */
#include "engine/runtime/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

CommandLine Make() {
    CommandLine cl;
    cl.AddFlag("headless", "no window");
    cl.AddOption("frames", "N", "stop after N frames");
    cl.AddOption("data-dir", "DIR", "data folder");
    return cl;
}

TEST(CommandLineTest, ParsesFlagsAndOptionsOrReportsTheBadArgument) {
    struct Row {
        std::vector<const char*> args;
        bool ok;
        std::string error;  // fragment
    } rows[] = {
        {{}, true, ""},
        {{"--headless", "--frames", "3"}, true, ""},
        {{"--frames=3", "--data-dir", "/tmp/x"}, true, ""},
        {{"--windowed"}, false, "unknown option '--windowed'"},
        {{"frames"}, false, "unexpected argument 'frames'"},
        {{"-h"}, false, "unexpected argument '-h'"},
        {{"--frames"}, false, "'--frames' needs a value (N)"},
        {{"--frames="}, false, "needs a non-empty value"},
        {{"--headless=yes"}, false, "takes no value"},
        {{"--headless", "--headless"}, false, "more than once"},
    };
    for (const auto& row : rows) {
        std::string joined;
        for (const char* a : row.args) joined += std::string(a) + " ";
        SCOPED_TRACE(joined);
        // Parse takes the program name in slot 0, as main receives it, so the row's own arguments
        // start at index 1.
        std::vector<const char*> argv{"ostrel"};
        argv.insert(argv.end(), row.args.begin(), row.args.end());
        // A new parser for each row keeps the rows independent, so nothing parsed in one can
        // affect the next.
        CommandLine cl = Make();
        std::string error;
        EXPECT_EQ(cl.Parse(static_cast<int>(argv.size()), argv.data(), error), row.ok);
        if (!row.ok) {
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
        }
    }
}

TEST(CommandLineTest, ValuesAndUsage) {
    const char* argv[] = {"ostrel", "--headless", "--frames=12", "--data-dir", "/tmp/d"};
    CommandLine cl = Make();
    std::string error;
    ASSERT_TRUE(cl.Parse(5, argv, error));
    EXPECT_TRUE(cl.Has("headless"));
    EXPECT_EQ(cl.Value("frames"), "12");
    EXPECT_EQ(cl.Value("data-dir"), "/tmp/d");
    // Make doesn't register screenshot, and asking for it gives an empty optional, not an empty
    // string.
    EXPECT_FALSE(cl.Value("screenshot").has_value());
    const std::string usage = cl.Usage("ostrel");
    EXPECT_NE(usage.find("Usage: ostrel [options]"), std::string::npos);
    EXPECT_NE(usage.find("--frames N"), std::string::npos);
}

}  // namespace
}  // namespace engine
