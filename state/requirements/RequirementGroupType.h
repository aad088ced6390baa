#pragma once

// How the members of a requirement group combine. Values are stored in balance data.
enum class RequirementGroupType : int {
    And = 0,
    Or = 1,
};
