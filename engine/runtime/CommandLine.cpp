/*
 * Checks arguments against declared options and keeps their values as strings. Declarations must
 * come before Parse, which looks up each name among them; Has and Value then read what the last
 * Parse stored. A failed Parse keeps the values read before the error, so its return value decides
 * whether they count.
 */
#include "engine/runtime/CommandLine.h"

namespace engine {

void CommandLine::AddFlag(std::string name, std::string help) {
    // The empty value name is what marks an option as a flag.
    options_.push_back({std::move(name), {}, std::move(help)});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help) {
    options_.push_back({std::move(name), std::move(valueName), std::move(help)});
}

const CommandLine::Option* CommandLine::Find(std::string_view name) const {
    for (const auto& option : options_)
        if (option.name == name)
            return &option;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    values_.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The length test also rejects a bare "--", which has no name.
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--a=b=c" gives the name "a" and the value "b=c".
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
        }
        const Option* option = Find(name);
        if (!option) {
            error = "unknown option '--" + std::string(name) + "'";
            return false;
        }
        if (values_.count(option->name)) {
            error = "option '--" + option->name + "' given more than once";
            return false;
        }
        if (option->valueName.empty()) {
            if (inlineValue) {
                error = "option '--" + option->name + "' takes no value";
                return false;
            }
            // The empty entry makes Has true for a flag; Value then returns an empty string, not
            // nullopt.
            values_[option->name] = "";
            continue;
        }
        if (inlineValue) {
            values_[option->name] = *inlineValue;
        } else if (i + 1 < argc) {
            // Takes the next argument as it stands, even one starting with "--", and moves past it
            // so the loop does not parse it as an option.
            values_[option->name] = argv[++i];
        } else {
            error = "option '--" + option->name + "' needs a value (" + option->valueName + ")";
            return false;
        }
        // Covers both "--name=" and an empty following argument.
        if (values_[option->name].empty()) {
            error = "option '--" + option->name + "' needs a non-empty value (" + option->valueName + ")";
            return false;
        }
    }
    return true;
}

bool CommandLine::Has(std::string_view name) const {
    return values_.find(name) != values_.end();
}

std::optional<std::string> CommandLine::Value(std::string_view name) const {
    auto it = values_.find(name);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

std::string CommandLine::Usage(std::string_view program) const {
    std::string out = "Usage: " + std::string(program) + " [options]\n";
    for (const auto& option : options_) {
        std::string left = "  --" + option.name + (option.valueName.empty() ? "" : " " + option.valueName);
        // Pads to 24 columns so the help texts line up; a longer left part is kept whole and
        // pushes its help to the right.
        if (left.size() < 24)
            left.resize(24, ' ');
        out += left + " " + option.help + "\n";
    }
    return out;
}

}  // namespace engine
