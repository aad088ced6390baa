#pragma once

// Outcome of a rule check posted with its result event; Unknown only before a
// result constructor sets it.
enum class ResultStatus : int { Unknown = 0, Success = 1, Fail = 2 };

enum class CompleteAreaFailReason : int {
    None = 0,
    AreaAlreadyComplete = 1,
    RequirementsNotMet = 2,
    CannotAfford = 3
};

enum class CompleteSiteFailReason : int {
    None = 0,
    SiteAlreadyComplete = 1,
    RequirementsNotMet = 2,
    CannotAfford = 3
};

enum class CompleteAreaGroupFailReason : int {
    None = 0,
    AreaNotUnlocked = 1,
    AreaAlreadyComplete = 2,
    AreaNotComplete = 3
};

enum class CompleteTaskFailReason : int { Unknown = 0, TaskNotUnlocked = 1, CannotAfford = 2 };
