#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "state/commands/IValidationService.h"

// One row of the board's command table: the command's class and how it is made.
struct BoardCommandRow {
    std::type_index type;
    IValidationService::CommandFactory create;

    template <class T>
    static BoardCommandRow Of() {
        return {typeid(T), [] { return std::make_unique<T>(); }};
    }
};

// The commands a board screen registers while it is loaded, in their fixed order (places 1 to
// 25). The board's own rows are listed in BoardCommandTable.cpp; a layer above the board (the
// orders) puts its commands at their places with Join. A place with no command yet is skipped.
namespace BoardCommandTable {

inline constexpr int kPlaces = 25;

// The filled places in table order.
std::vector<BoardCommandRow> Rows();
// Puts (or replaces) the command at a place from 1 to kPlaces; throws
// Halvorn::ArgumentOutOfRangeException for another place.
void Join(int place, BoardCommandRow row);
// Registers every row in table order; Unregister drops them in the same order.
void RegisterAll(IValidationService& validationService);
void UnregisterAll(IValidationService& validationService);

}  // namespace BoardCommandTable
