#pragma once

#include <string>

#include "debug/entries/DebugEntryBases.h"

class OrderManager;
class RechargeableComponentController;

// The entries on the board being shown. They offer their rows; applying them changes nothing.

class AddBoardItemDebugEntry : public BoardDebugEntry {
  public:
    explicit AddBoardItemDebugEntry(DebugGroup group);
    InputFieldDebugComponent* inputFieldDebugComponent = nullptr;
    std::string title() const override { return "Add board Item by ID"; }
    void Apply() override {}
    // The description of the id typed in the field; false (logged) when the text is not a
    // whole number or no description has the id.
    bool TryGetItemDescription(const std::string& itemDescriptionId,
                               const ItemDescription*& itemDescription) const;
};

class AddOrderItemsDebugEntry : public BoardDebugEntry {
  public:
    using BoardDebugEntry::BoardDebugEntry;
    std::string title() const override { return "Add Order Items"; }
    // The registered order manager, or none.
    OrderManager* orderManager() const;
    void Apply() override {}
};

class ForceGeneratorRefillDebugEntry : public BoardSlotDebugEntry {
  public:
    using BoardSlotDebugEntry::BoardSlotDebugEntry;
    RechargeableComponentController* rechargeableComponentController = nullptr;
    std::string title() const override { return "Refill generator"; }
    void AssignServices(Halvorn::IServiceLocator& locator) override;
    void Apply() override {}
};

class ToggleSlotCurtainDebugEntry : public BoardSlotDebugEntry {
  public:
    using BoardSlotDebugEntry::BoardSlotDebugEntry;
    std::string title() const override { return "Toggle slot curtain"; }
    void Apply() override {}
};

class UnlockItemDebugEntry : public BoardSlotDebugEntry {
  public:
    using BoardSlotDebugEntry::BoardSlotDebugEntry;
    std::string title() const override { return "Toggle slot lock"; }
    void Apply() override {}
};

class RemoveItemDebugEntry : public BoardSlotDebugEntry {
  public:
    using BoardSlotDebugEntry::BoardSlotDebugEntry;
    std::string title() const override { return "Clear slot"; }
    void Apply() override {}
};

class UnlockBoardDebugEntry : public BoardDebugEntry {
  public:
    using BoardDebugEntry::BoardDebugEntry;
    std::string title() const override { return "Unlock board"; }
    void Apply() override {}
};

class RevealBoardDebugEntry : public BoardDebugEntry {
  public:
    using BoardDebugEntry::BoardDebugEntry;
    std::string title() const override { return "Reveal board"; }
    void Apply() override {}
};
