#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/model/GridPosition.h"
#include "board/model/Slot.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"

class BoardNode;
class ItemDescription;

// The grid of a board: rows x columns cells, in row-major order for a board built here (a board
// read from a save keeps the record's order). The board owns its slots.
class Board : public engine::Object, public Halvorn::Serialization::INodeSerializable {
  public:
    static constexpr int DEFAULT_COLUMNS = 7;
    static constexpr int DEFAULT_ROWS = 9;
    // A saved size outside 1 to this many rows or columns is not a board this game made.
    static constexpr int MAX_SIDE = 100;

    // Raised with the slot and the old uid whenever a slot's item changes, once the slot
    // listeners are set.
    engine::Event<Slot&, int> SlotItemChangedEvent;

    // Takes the given cells (row-major; a null entry becomes a placeholder: locked, hidden, id 0).
    Board(int rows, int columns, std::vector<std::unique_ptr<Slot>> slots);
    // Every cell a placeholder.
    Board(int rows, int columns);
    Board() : Board(DEFAULT_ROWS, DEFAULT_COLUMNS) {}
    // Same size, each slot copied (ids and uids, not the live items).
    Board(const Board& other);
    Board& operator=(const Board&) = delete;
    ~Board() override;

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }

    Slot* operator()(int x, int y) const { return GetSlot(x, y); }
    Slot* operator[](const GridPosition& position) const { return GetSlot(position); }
    Slot* GetSlot(int x, int y) const { return GetSlot(GridPosition{x, y}); }
    Slot* GetSlot(const GridPosition& position) const;
    bool TryGetSlot(const GridPosition& position, Slot*& slot) const;
    bool PositionInBounds(const GridPosition& position) const;

    // The slots around the centre (itself excluded) within `range` on both axes, x offset outer,
    // y offset inner, from -range to +range; empty for a range of 0 or less.
    std::vector<Slot*> GetSlotsInRange(const GridPosition& center, int range) const;
    // The nearest free cell (empty, neither locked nor hidden) by rings around the centre, a
    // random one of the nearest ring; maxDistance 0 or less means no limit.
    bool TryGetCloserSlot(const GridPosition& center, Slot*& slot, int maxDistance) const;
    // The free cells (empty, neither locked nor hidden) within maxDistance of the centre (0 or
    // less: anywhere): how many items a drop around the centre can place.
    int CountFreeSlots(const GridPosition& center, int maxDistance) const;
    // Around the destination, no farther than the origin is from it (the same cell: no limit).
    bool TryGetCloserSlot(const GridPosition& destination, const GridPosition& origin, Slot*& slot) const;
    bool TryGetCloserSlot(const Slot& destination, const Slot& origin, Slot*& slot) const;

    void RunBoard(const std::function<void(Slot&)>& action) const;
    // rows x columns item ids, indexed [y][x].
    std::vector<std::vector<int>> GetItemIds() const;
    int CountAvailableSlots(const ItemDescription& description) const;
    // The first `count` open cells holding that description, in slot order.
    std::vector<Slot*> GetSlots(const ItemDescription& description, int count) const;
    // Two open cells of the first kind that can merge with itself and has a twin, or none.
    std::optional<std::pair<Slot*, Slot*>> GetFirstMergeablePair() const;

    // Forwards every slot's ItemChangedEvent as SlotItemChangedEvent; never twice per slot.
    void SetSlotListeners();
    void RemoveSlotListeners();

    std::unique_ptr<Halvorn::Serialization::INode> ToNode() const override;
    std::unique_ptr<BoardNode> ToBoardNode() const;
    // Replaces size and slots. A damaged record is repaired: a size outside 1..MAX_SIDE becomes
    // the default size, slots off the board or repeating a position are dropped (logged; the
    // first of a position wins), and every position left without a slot gets a placeholder.
    void FromNode(const Halvorn::Serialization::INode& node) override;
    void FromBoardNode(const BoardNode& node);

  private:
    static std::unique_ptr<Slot> Placeholder(int x, int y);
    void Fill(std::vector<std::unique_ptr<Slot>> slots);
    void OnSlotItemChanged(Slot& slot, int oldItemUid) { SlotItemChangedEvent(slot, oldItemUid); }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::unique_ptr<Slot>> slots_;
    bool listening_ = false;
};
