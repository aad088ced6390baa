#pragma once

#include <list>
#include <string>
#include <vector>

// Adds "--NAME=VALUE" to a benchmark's command line unless the caller gave NAME.
inline void WithDefaultFlag(std::vector<char*>& args, const std::string& name, const std::string& value) {
    static std::list<std::string> flags;  // the added texts live as long as the arguments
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (std::string(args[i]).rfind("--" + name, 0) == 0)
            return;
    }
    flags.push_back("--" + name + "=" + value);
    args.push_back(flags.back().data());
}

// The command line for a benchmark run, with "--benchmark_repetitions=N"
// added unless the caller gave a repetition count: the summaries take the median
// of several runs, which the machine's noise otherwise spoils.
inline std::vector<char*> WithDefaultRepetitions(int argc, char** argv, int repetitions) {
    std::vector<char*> args(argv, argv + argc);
    WithDefaultFlag(args, "benchmark_repetitions", std::to_string(repetitions));
    return args;
}
