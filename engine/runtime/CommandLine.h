#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A small parser for "--name" flags and "--name VALUE" (or "--name=VALUE")
// options. The program declares what it accepts; anything else is an error
// with a message naming the argument, so a typo never passes silently.
class CommandLine {
  public:
    void AddFlag(std::string name, std::string help);
    void AddOption(std::string name, std::string valueName, std::string help);

    // Parses argv[1..]. On failure returns false and sets error to a one-line message.
    bool Parse(int argc, const char* const* argv, std::string& error);

    bool Has(std::string_view name) const;
    std::optional<std::string> Value(std::string_view name) const;
    // "Usage: <program> [options]" and one line per option.
    std::string Usage(std::string_view program) const;

  private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
    };
    const Option* Find(std::string_view name) const;

    std::vector<Option> options_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
