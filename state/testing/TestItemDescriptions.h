#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "state/items/ItemDescription.h"
#include "state/items/components/StackableComponentDescription.h"

// A tiny in-memory description source for tests of the item and player models: descriptions are
// made in code and found by class and id like the real database finds them.
class TestItemDescriptions : public Halvorn::Descriptions::IDescriptionDatabase {
  public:
    // An item description without components.
    ItemDescription& AddItem(int id, const std::string& name);
    // An item description with one stack component (component id 2).
    ItemDescription& AddStackable(int id, const std::string& name, int maxCount, bool permanent);
    // Takes any description (of any class) into the source.
    template <class T>
    T& Add(std::shared_ptr<T> description) {
        T& ref = *description;
        all_.push_back(std::move(description));
        return ref;
    }

    using IDescriptionDatabase::FindDescription;
    using IDescriptionDatabase::FindDescriptions;
    const Halvorn::Descriptions::IDescription* FindDescription(
        const Halvorn::Descriptions::DescriptionQuery& type) override;
    const Halvorn::Descriptions::IDescription* FindDescription(
        const Halvorn::Descriptions::DescriptionQuery& type, int id) override;
    Halvorn::Descriptions::Generator<const Halvorn::Descriptions::IDescription*> FindDescriptions(
        Halvorn::Descriptions::DescriptionQuery type) override;
    Halvorn::Descriptions::Generator<const Halvorn::Descriptions::IDescription*> FindDescriptions(
        Halvorn::Descriptions::DescriptionQuery type, UntypedPredicate predicate) override;

  private:
    std::vector<std::shared_ptr<Halvorn::Descriptions::Description>> all_;
};

// Makes a test's description source the game's held description database for one scope, so
// balance-data references by id find their descriptions in it.
class ScopedHeldDescriptions {
  public:
    explicit ScopedHeldDescriptions(Halvorn::Descriptions::IDescriptionDatabase& descriptions);
    ~ScopedHeldDescriptions();
    ScopedHeldDescriptions(const ScopedHeldDescriptions&) = delete;
    ScopedHeldDescriptions& operator=(const ScopedHeldDescriptions&) = delete;
};
