#pragma once

#include <algorithm>

// The one rule for a stack's count, applied by the live stack and by its save record alike, so
// that both models hold the same count after every change, also on a stack that is already above
// its limit (reward adds may pass it). A limit of 0 or less is no limit.
struct StackCountRule {
    // What the count setter keeps: at least 0 and at most the limit.
    static int Clamp(int value, int limit) {
        value = std::max(0, value);
        return limit > 0 ? std::min(value, limit) : value;
    }
    // Without ignoreLimit the sum goes through the setter; with it max(0, amount) is added past any limit.
    static int AfterAdd(int count, int amount, int limit, bool ignoreLimit) {
        return ignoreLimit ? count + std::max(0, amount) : Clamp(count + amount, limit);
    }
    // Without ignoreLimit the difference goes through the setter; with it min(count, amount) is taken off.
    static int AfterRemove(int count, int amount, int limit, bool ignoreLimit) {
        return ignoreLimit ? count - std::min(count, amount) : Clamp(count - amount, limit);
    }
};
