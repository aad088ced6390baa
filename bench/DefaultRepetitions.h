#pragma once

#include <string>
#include <vector>

// The command line for a benchmark run, with "--benchmark_repetitions=N"
// added unless the caller gave a repetition count: the summaries take the best
// of several runs, which the machine's noise otherwise spoils.
inline std::vector<char*> WithDefaultRepetitions(int argc, char** argv, int repetitions) {
    static std::string flag;
    flag = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char*> args(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!given)
        args.push_back(flag.data());
    return args;
}
