#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The parts that later features add to a code template: built after the template's own parts,
// in the order added; a part added again under the same name replaces the first.
template <class TParts>
class TemplateParts {
  public:
    using Build = std::function<void(TParts&)>;

    void Add(const std::string& name, Build build) {
        for (auto& [existing, part] : parts_)
            if (existing == name) {
                part = std::move(build);
                return;
            }
        parts_.emplace_back(name, std::move(build));
    }
    void Remove(const std::string& name) {
        std::erase_if(parts_, [&name](const auto& part) { return part.first == name; });
    }
    void BuildAll(TParts& parts) const {
        for (const auto& [name, build] : parts_) build(parts);
    }

  private:
    std::vector<std::pair<std::string, Build>> parts_;
};
