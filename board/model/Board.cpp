/*
 * Holds the cells of a board in one flat vector and answers lookups, free-cell searches and merge
 * queries by scanning it. A board read from a record may keep that record's order, so a slot is
 * found by comparing positions, not by computing an index. Building a board and repairing a
 * damaged record both go through Fill, which leaves no null cell behind. Once listening, the board
 * relays item changes of its slots, so the listeners must come off before the slots are replaced
 * and go onto the new ones afterwards.
 */
#include "board/model/Board.h"

#include <map>
#include <set>
#include <string>

#include "board/model/SlotNode.h"
#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"
#include "foundation/util/RandomUtils.h"
#include "state/board_api/BoardComponentDescriptions.h"
#include "state/items/BaseItem.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemIdConstants.h"

// Being locked, such a cell is passed over by the free-cell searches and by the counts of open
// cells.
std::unique_ptr<Slot> Board::Placeholder(int x, int y) {
    return std::make_unique<Slot>(GridPosition{x, y}, true, true);
}

Board::Board(int rows, int columns, std::vector<std::unique_ptr<Slot>> slots)
    : rows_(rows), columns_(columns) {
    Fill(std::move(slots));
}

Board::Board(int rows, int columns) : Board(rows, columns, {}) {}

// The copy starts without listeners: neither the handlers of SlotItemChangedEvent nor the
// listening flag are taken over, so it needs its own SetSlotListeners call.
Board::Board(const Board& other)
    : engine::Object(),
      Halvorn::Serialization::INodeSerializable(),
      rows_(other.rows_),
      columns_(other.columns_) {
    slots_.reserve(other.slots_.size());
    for (const auto& slot : other.slots_) slots_.push_back(std::make_unique<Slot>(*slot));
}

Board::~Board() {
    // The slots still exist here, since members are destroyed only after this body has run.
    RemoveSlotListeners();
}

void Board::Fill(std::vector<std::unique_ptr<Slot>> slots) {
    // A side of zero or less gives a board without cells.
    const int count = rows_ > 0 && columns_ > 0 ? rows_ * columns_ : 0;
    // Cuts off surplus cells and pads missing ones with null, which the loop then turns into
    // placeholders.
    slots.resize(static_cast<std::size_t>(count));
    // Only null entries get their position from the index: with 7 columns, index 9 becomes x 2, y
    // 1. A given slot keeps the position it came with.
    for (int index = 0; index < count; ++index)
        if (!slots[static_cast<std::size_t>(index)])
            slots[static_cast<std::size_t>(index)] = Placeholder(index % columns_, index / columns_);
    slots_ = std::move(slots);
}

Slot* Board::GetSlot(const GridPosition& position) const {
    Slot* slot = nullptr;
    TryGetSlot(position, slot);
    return slot;
}

// On failure the slot is set to null, which GetSlot relies on for its own result.
bool Board::TryGetSlot(const GridPosition& position, Slot*& slot) const {
    slot = nullptr;
    if (!PositionInBounds(position))
        return false;
    for (const auto& candidate : slots_)
        if (candidate->position == position) {
            slot = candidate.get();
            return true;
        }
    return false;
}

bool Board::PositionInBounds(const GridPosition& position) const {
    return position.x >= 0 && position.x <= columns_ - 1 && position.y >= 0 && position.y <= rows_ - 1;
}

std::vector<Slot*> Board::GetSlotsInRange(const GridPosition& center, int range) const {
    std::vector<Slot*> found;
    for (int dx = -range; dx <= range; ++dx)
        for (int dy = -range; dy <= range; ++dy) {
            if (dx == 0 && dy == 0)
                continue;
            // Cells off the board come back null and are left out, so on a full board a range of 1
            // gives 8 slots in the middle but 3 in a corner.
            if (Slot* slot = GetSlot(GridPosition{center.x + dx, center.y + dy}))
                found.push_back(slot);
        }
    return found;
}

bool Board::TryGetCloserSlot(const GridPosition& center, Slot*& slot, int maxDistance) const {
    // The map is sorted by distance, so its first entry is the nearest ring. With free cells at
    // distances 2, 2 and 3, the choice falls between the two at 2.
    std::map<int, std::vector<Slot*>> freeByDistance;
    for (const auto& candidate : slots_) {
        const int distance = candidate->GetDistanceTo(center);
        if (maxDistance > 0 && distance > maxDistance)
            continue;
        if (candidate->isEmpty() && !candidate->isLocked())
            freeByDistance[distance].push_back(candidate.get());
    }
    slot = nullptr;
    if (freeByDistance.empty())
        return false;
    const std::vector<Slot*>& nearest = freeByDistance.begin()->second;
    slot = nearest[static_cast<std::size_t>(RandomUtils::RangeInt(0, static_cast<int>(nearest.size())))];
    return true;
}

// Applies the same tests as TryGetCloserSlot, so a count above zero means that search succeeds
// with the same arguments. A change to one has to be made in the other.
int Board::CountFreeSlots(const GridPosition& center, int maxDistance) const {
    int free = 0;
    for (const auto& candidate : slots_)
        if ((maxDistance <= 0 || candidate->GetDistanceTo(center) <= maxDistance) && candidate->isEmpty() &&
            !candidate->isLocked())
            ++free;
    return free;
}

// If the origin lies 2 away from the destination, a free cell at distance 3 is not taken, and the
// search fails when nothing nearer is free.
bool Board::TryGetCloserSlot(const GridPosition& destination, const GridPosition& origin, Slot*& slot) const {
    const Slot* originSlot = GetSlot(origin);
    // The distance of the cell at the origin; an origin off the board sets no limit.
    const int maxDistance = originSlot ? originSlot->GetDistanceTo(destination) : 0;
    return TryGetCloserSlot(destination, slot, maxDistance);
}

bool Board::TryGetCloserSlot(const Slot& destination, const Slot& origin, Slot*& slot) const {
    return TryGetCloserSlot(destination.position, origin.position, slot);
}

void Board::RunBoard(const std::function<void(Slot&)>& action) const {
    for (const auto& slot : slots_) action(*slot);
}

std::vector<std::vector<int>> Board::GetItemIds() const {
    std::vector<std::vector<int>> ids(static_cast<std::size_t>(rows_),
                                      std::vector<int>(static_cast<std::size_t>(columns_), 0));
    // The position is checked because it is used directly as an index. A cell that no slot covers
    // keeps id 0.
    for (const auto& slot : slots_)
        if (PositionInBounds(slot->position))
            ids[static_cast<std::size_t>(slot->position.y)][static_cast<std::size_t>(slot->position.x)] =
                slot->itemDescriptionId;
    return ids;
}

// Counts open cells that already hold this description, not cells with room for it.
int Board::CountAvailableSlots(const ItemDescription& description) const {
    int count = 0;
    for (const auto& slot : slots_)
        if (!slot->isLocked() && slot->itemDescriptionId == description.Id())
            ++count;
    return count;
}

std::vector<Slot*> Board::GetSlots(const ItemDescription& description, int count) const {
    std::vector<Slot*> found;
    for (const auto& slot : slots_) {
        // Tested before adding, so a count of zero or less gives an empty list. Fewer than count
        // slots come back when the board has no more.
        if (static_cast<int>(found.size()) >= count)
            break;
        if (!slot->isLocked() && slot->itemDescriptionId == description.Id())
            found.push_back(slot.get());
    }
    return found;
}

// With open, mergeable items of ids 5, 7, 7, 5 in slot order, the result is the first and the
// fourth slot: the id of the earliest candidate decides, not how close its twin is.
std::optional<std::pair<Slot*, Slot*>> Board::GetFirstMergeablePair() const {
    // Tallied up front, so the test for a twin needs no further scan. Empty cells are counted
    // under their id too, but isCandidate turns them away.
    std::map<int, int> openById;
    for (const auto& slot : slots_)
        if (!slot->isLocked())
            ++openById[slot->itemDescriptionId];
    const auto isCandidate = [&](const Slot& slot) {
        // A slot with an id but no live item is no candidate, so items have to be bound before a
        // pair can be found.
        if (slot.isEmpty() || slot.isHidden || !slot.item)
            return false;
        const auto* mergeable = slot.item->FindComponent<MergeableItemComponent>();
        return mergeable && mergeable->IsMergeable(slot.itemDescriptionId) &&
               openById[slot.itemDescriptionId] > 1;
    };
    for (const auto& first : slots_) {
        if (!isCandidate(*first))
            continue;
        // The first candidate id in slot order; its first two open candidates.
        std::vector<Slot*> pair;
        for (const auto& slot : slots_)
            if (slot->itemDescriptionId == first->itemDescriptionId && !slot->isLocked() &&
                isCandidate(*slot)) {
                pair.push_back(slot.get());
                if (pair.size() == 2)
                    return std::make_pair(pair[0], pair[1]);
            }
        return std::nullopt;
    }
    return std::nullopt;
}

void Board::SetSlotListeners() {
    // Without this guard a second call would add the handler again and each change would be
    // reported twice.
    if (listening_)
        return;
    for (const auto& slot : slots_) slot->ItemChangedEvent.Add(this, &Board::OnSlotItemChanged);
    listening_ = true;
}

void Board::RemoveSlotListeners() {
    if (!listening_)
        return;
    // Walks the current slots, so it has to run while they are still the ones the handlers were
    // added to.
    for (const auto& slot : slots_) slot->ItemChangedEvent.Remove(this, &Board::OnSlotItemChanged);
    listening_ = false;
}

std::unique_ptr<BoardNode> Board::ToBoardNode() const {
    auto node = std::make_unique<BoardNode>();
    node->rows = rows_;
    node->columns = columns_;
    node->slots.reserve(slots_.size());
    // Written in the order of slots_, which a sound record gets back when it is read.
    for (const auto& slot : slots_) node->slots.push_back(slot->ToSlotNode());
    return node;
}

std::unique_ptr<Halvorn::Serialization::INode> Board::ToNode() const {
    return ToBoardNode();
}

void Board::FromNode(const Halvorn::Serialization::INode& node) {
    const auto* boardNode = dynamic_cast<const BoardNode*>(&node);
    // Checked before anything is touched, so a record of the wrong type leaves the board
    // unchanged.
    if (!boardNode)
        throw Halvorn::InvalidCastException("The record of a board must be a BoardNode.");
    FromBoardNode(*boardNode);
}

void Board::FromBoardNode(const BoardNode& node) {
    const bool wasListening = listening_;
    // Besides detaching the old slots, this clears the listening flag. If it stayed set, the call
    // at the end would return early and the new slots would go unheard.
    RemoveSlotListeners();
    rows_ = node.rows;
    columns_ = node.columns;
    // One bad side resets both: 12 rows by 200 columns becomes 9 by 7. The upper limit also keeps
    // the product of the sides at 10000 or less, far from overflow.
    if (rows_ < 1 || rows_ > MAX_SIDE || columns_ < 1 || columns_ > MAX_SIDE) {
        engine::Log::Error("A saved board of " + std::to_string(rows_) + " x " + std::to_string(columns_) +
                               " cells is read as " + std::to_string(DEFAULT_ROWS) + " x " +
                               std::to_string(DEFAULT_COLUMNS) + ".",
                           "Board");
        rows_ = DEFAULT_ROWS;
        columns_ = DEFAULT_COLUMNS;
    }
    std::vector<std::unique_ptr<Slot>> kept;
    std::set<std::pair<int, int>> taken;
    bool dropped = false;
    for (const auto& slotNode : node.slots) {
        if (!slotNode) {
            // A null entry is not logged, but it still sends the record down the repair path.
            dropped = true;
            continue;
        }
        auto slot = std::make_unique<Slot>();
        slot->FromSlotNode(*slotNode);
        const std::string where =
            "(" + std::to_string(slot->position.x) + ", " + std::to_string(slot->position.y) + ")";
        // Measured against the size after any reset, so a 12 by 200 record read as 9 by 7 loses
        // its slot at (8, 0).
        if (!PositionInBounds(slot->position)) {
            engine::Log::Error("A saved slot at " + where + " lies off the board; it is dropped.", "Board");
            dropped = true;
            continue;
        }
        // The insert reports false for a position already seen, so the earlier slot stays and the
        // later one is dropped.
        if (!taken.insert({slot->position.x, slot->position.y}).second) {
            engine::Log::Error("A second saved slot at " + where + " is dropped.", "Board");
            dropped = true;
            continue;
        }
        kept.push_back(std::move(slot));
    }
    const std::size_t cells = static_cast<std::size_t>(rows_ * columns_);
    // The kept slots are on the board and have distinct positions, so having as many as there are
    // cells proves that each cell is covered.
    if (!dropped && kept.size() == cells) {
        // A sound record keeps its own order.
        slots_ = std::move(kept);
    } else {
        std::vector<std::unique_ptr<Slot>> ordered(cells);
        for (auto& slot : kept) {
            // With 7 columns, the slot at (2, 1) goes to index 9. The bounds check above keeps the
            // index inside the vector, and gaps stay null for Fill to replace.
            const auto index = static_cast<std::size_t>(slot->position.y * columns_ + slot->position.x);
            ordered[index] = std::move(slot);
        }
        Fill(std::move(ordered));
    }
    // Listening goes on only if it was on before, so callers need not set the listeners again
    // after a reload.
    if (wasListening)
        SetSlotListeners();
}
