#include "engine/runtime/CommandLine.h"

namespace engine {

void CommandLine::AddFlag(std::string name, std::string help) {
    specs_.push_back({std::move(name), {}, std::move(help)});
}

void CommandLine::AddOption(std::string name, std::string valueName, std::string help) {
    specs_.push_back({std::move(name), std::move(valueName), std::move(help)});
}

const CommandLine::Spec* CommandLine::Find(std::string_view name) const {
    for (const auto& spec : specs_)
        if (spec.name == name)
            return &spec;
    return nullptr;
}

bool CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
    values_.clear();
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.size() < 3 || arg.substr(0, 2) != "--") {
            error = "unexpected argument '" + std::string(arg) + "'";
            return false;
        }
        std::string_view name = arg.substr(2);
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); eq != std::string_view::npos) {
            inlineValue = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
        }
        const Spec* spec = Find(name);
        if (!spec) {
            error = "unknown option '--" + std::string(name) + "'";
            return false;
        }
        if (values_.count(spec->name)) {
            error = "option '--" + spec->name + "' given more than once";
            return false;
        }
        if (spec->valueName.empty()) {
            if (inlineValue) {
                error = "option '--" + spec->name + "' takes no value";
                return false;
            }
            values_[spec->name] = "";
            continue;
        }
        if (inlineValue) {
            values_[spec->name] = *inlineValue;
        } else if (i + 1 < argc) {
            values_[spec->name] = argv[++i];
        } else {
            error = "option '--" + spec->name + "' needs a value (" + spec->valueName + ")";
            return false;
        }
        if (values_[spec->name].empty()) {
            error = "option '--" + spec->name + "' needs a non-empty value (" + spec->valueName + ")";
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
    for (const auto& spec : specs_) {
        std::string left = "  --" + spec.name + (spec.valueName.empty() ? "" : " " + spec.valueName);
        if (left.size() < 24)
            left.resize(24, ' ');
        out += left + " " + spec.help + "\n";
    }
    return out;
}

}  // namespace engine
