#pragma once

#include "engine/core/Object.h"

class IdPoolInt32;
class LocalUserNode;

// A reward created from balance data. The player model only applies rewards to the save record
// (after the live model received the same reward); the rewards model defines the kinds.
class Reward : public engine::Object {
  public:
    // Applies the reward to the save record, taking uids for new item records from the pool.
    virtual void Apply(LocalUserNode& userNode, IdPoolInt32& uidPool) = 0;
};
