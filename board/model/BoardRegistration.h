#pragma once

// The save records of the board (board item, board, slots, rewarded mergeables, order
// payments), registered under their record names.
void RegisterBoardRecordTypes();
// The balance-data classes of the board (board descriptions and their layouts), read by their
// reflected fields.
void RegisterBoardDataAssets();
