#pragma once

#include <cstdint>

#include "board/views/SlotConsumer.h"
#include "engine/core/Event.h"

// A slot-bound listener of one state of its slot: when bound it raises its event with the state
// (XOR `inverse`), and again each time the state changes.
class SlotStateListener : public SlotConsumer {
  public:
    bool inverse = false;

    void SetObjectToConsume(Slot* slot) override;
    void OnDestroy() override { Unsubscribe(); }

  protected:
    virtual engine::Event<bool>& Changed() = 0;
    virtual bool State(const Slot& slot) const = 0;
    virtual std::uint64_t Listen(Slot& slot) = 0;
    virtual void Unlisten(Slot& slot, std::uint64_t id) = 0;
    void OnSlotEvent();

  private:
    void Unsubscribe();

    bool last_ = false;
    Slot* listened_ = nullptr;
    std::uint64_t subscription_ = 0;
};

// Locked (or hidden): follows the slot's LockedEvent.
class LockSlotListener : public SlotStateListener {
  public:
    engine::Event<bool> OnSlotLockChanged;

  protected:
    engine::Event<bool>& Changed() override { return OnSlotLockChanged; }
    bool State(const Slot& slot) const override;
    std::uint64_t Listen(Slot& slot) override;
    void Unlisten(Slot& slot, std::uint64_t id) override;
};

// Empty: follows the slot's ItemChangedEvent.
class EmptySlotListener : public SlotStateListener {
  public:
    engine::Event<bool> OnSlotEmpty;

  protected:
    engine::Event<bool>& Changed() override { return OnSlotEmpty; }
    bool State(const Slot& slot) const override;
    std::uint64_t Listen(Slot& slot) override;
    void Unlisten(Slot& slot, std::uint64_t id) override;
};

// Shown (not hidden): follows the slot's ShownEvent.
class VisibilitySlotListener : public SlotStateListener {
  public:
    engine::Event<bool> OnSlotVisibilityChanged;

  protected:
    engine::Event<bool>& Changed() override { return OnSlotVisibilityChanged; }
    bool State(const Slot& slot) const override;
    std::uint64_t Listen(Slot& slot) override;
    void Unlisten(Slot& slot, std::uint64_t id) override;
};

// Shows its object on locked (or hidden) slots only, or with isHiddenWhenLocked on open slots
// only; decided once per binding.
class SetVisibilityForSlotLockedStateBehaviour : public SlotConsumer {
  public:
    bool isHiddenWhenLocked = false;
    void SetObjectToConsume(Slot* slot) override;
};
