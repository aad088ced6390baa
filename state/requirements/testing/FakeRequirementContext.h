/*
 * Stands in for the requirement context in tests: a test fills the public maps, sets and flags,
 * and the queries look their answers up there. They use find or count, not operator[], so asking
 * never adds an entry. Tutorials have no such store and are always reported as not completed.
 */
#pragma once

#include <map>
#include <set>
#include <typeindex>

#include "state/items/ItemDescription.h"
#include "state/requirements/IRequirementContext.h"

// A requirement context whose answers a test sets directly; unset questions
// answer false or 0.
class FakeRequirementContext : public IRequirementContext {
  public:
    // Keyed by address: a query must pass the same description object, as a different one with the
    // same id counts 0.
    std::map<const ItemDescription*, int> itemCounts;
    std::map<std::type_index, bool> activeViews;
    std::map<std::type_index, bool> registeredServices;
    std::set<int> completedOrders, activeTasks, completedTasks, unlockedAreas, completedAreas;
    // Answers IsBoardReady: ready at all, and the id of the board shown.
    bool boardReady = false;
    int shownBoard = 0;

    void SetUser(LocalUser* localUser) override { user = localUser; }
    int GetItemCount(const ItemDescription* itemDescription) override {
        auto it = itemCounts.find(itemDescription);
        return it == itemCounts.end() ? 0 : it->second;
    }
    bool IsTutorialComplete(const Halvorn::Descriptions::IDescription*) override { return false; }
    bool IsOrderComplete(int id) override { return completedOrders.count(id) != 0; }
    bool IsTaskActive(int id) override { return activeTasks.count(id) != 0; }
    bool IsTaskComplete(int id) override { return completedTasks.count(id) != 0; }
    bool IsAreaUnlocked(int id) override { return unlockedAreas.count(id) != 0; }
    bool IsAreaComplete(int id) override { return completedAreas.count(id) != 0; }
    bool IsBoardReady(const ItemDescription* board) override {
        // A null board matches whichever board is shown. With `boardReady` true and `shownBoard`
        // 5, board 5 is ready and board 6 is not.
        return boardReady && (!board || board->Id() == shownBoard);
    }
    bool IsViewActive(const TypeQuery& viewType) override {
        auto it = activeViews.find(viewType.type);
        return it != activeViews.end() && it->second;
    }
    bool IsServiceRegistered(const Halvorn::ServiceQuery& serviceType) override {
        auto it = registeredServices.find(std::type_index(*serviceType.type));
        return it != registeredServices.end() && it->second;
    }

    LocalUser* user = nullptr;
};
