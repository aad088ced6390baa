#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"

namespace Halvorn::Templates::testing {

// One line per thing a tree holds: each object's path, active flag and rect,
// and every registered field and property of each component, with references
// written as the path they point at. Two trees built alike give equal lists.
std::vector<std::string> DescribeTree(const engine::GameObject& root);

}  // namespace Halvorn::Templates::testing
