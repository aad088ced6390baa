#pragma once

#include <map>
#include <typeindex>

#include "state/requirements/IRequirementContext.h"

// A requirement context whose answers a test sets directly; unset questions
// answer false or 0.
class FakeRequirementContext : public IRequirementContext {
  public:
    std::map<const ItemDescription*, int> itemCounts;
    std::map<std::type_index, bool> activeViews;
    std::map<std::type_index, bool> registeredServices;

    void SetUser(LocalUser* localUser) override { user = localUser; }
    int GetItemCount(const ItemDescription* itemDescription) override {
        auto it = itemCounts.find(itemDescription);
        return it == itemCounts.end() ? 0 : it->second;
    }
    bool IsTutorialComplete(const Halvorn::Descriptions::IDescription*) override { return false; }
    bool IsOrderComplete(int) override { return false; }
    bool IsTaskActive(int) override { return false; }
    bool IsTaskComplete(int) override { return false; }
    bool IsAreaUnlocked(int) override { return false; }
    bool IsAreaComplete(int) override { return false; }
    bool IsBoardReady(const ItemDescription*) override { return false; }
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
