#pragma once

// A tagged interface element that a tutorial can lock and unlock. Nothing in the game is
// lockable yet; the tag command that uses it skips tags without one.
class ILockable {
  public:
    virtual ~ILockable() = default;
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
};
