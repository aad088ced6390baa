/*
 * Builds descriptions in memory, keeps them in one vector in insertion order and answers queries
 * by walking it, so the earliest match wins. Adding returns a reference to an object the source
 * shares ownership of, so a test can go on editing it while the source lives, even after the
 * vector grows. The scoped helper hands such a source to the description holder and passes null
 * when the scope ends.
 */
#include "state/testing/TestItemDescriptions.h"

#include "foundation/descriptions/game/DescriptionDatabase.h"

using Halvorn::Descriptions::DescriptionQuery;
using Halvorn::Descriptions::Generator;
using Halvorn::Descriptions::IDescription;

ItemDescription& TestItemDescriptions::AddItem(int id, const std::string& name) {
    auto description = std::make_shared<ItemDescription>();
    description->id = id;
    description->name = name;
    return Add(description);
}

ItemDescription& TestItemDescriptions::AddStackable(int id, const std::string& name, int maxCount,
                                                    bool permanent) {
    ItemDescription& description = AddItem(id, name);
    auto stack = std::make_shared<StackableComponentDescription>();
    stack->id = 2;
    stack->maxCount = maxCount;
    stack->permanent = permanent;
    description.componentDescriptions.push_back(stack);
    return description;
}

const IDescription* TestItemDescriptions::FindDescription(const DescriptionQuery& type) {
    for (const auto& description : all_)
        if (type.Accepts(description.get()))
            return description.get();
    return nullptr;
}

const IDescription* TestItemDescriptions::FindDescription(const DescriptionQuery& type, int id) {
    // The first description with the id decides: if the query does not accept it the answer is
    // null, even when a later entry has the same id.
    for (const auto& description : all_)
        if (description->Id() == id)
            return type.Accepts(description.get()) ? description.get() : nullptr;
    return nullptr;
}

// The query is taken by value so the coroutine keeps its own copy while suspended. Add no
// descriptions between two steps, since growing all_ invalidates the loop's iterators.
Generator<const IDescription*> TestItemDescriptions::FindDescriptions(DescriptionQuery type) {
    for (const auto& description : all_)
        if (type.Accepts(description.get()))
            co_yield description.get();
}

Generator<const IDescription*> TestItemDescriptions::FindDescriptions(DescriptionQuery type,
                                                                      UntypedPredicate predicate) {
    for (const auto& description : all_)
        if (type.Accepts(description.get()) && predicate(*description))
            co_yield description.get();
}

// Aliasing an empty shared_ptr gives a non-null pointer without a control block, so releasing it
// deletes nothing; the source must outlive this object.
ScopedHeldDescriptions::ScopedHeldDescriptions(Halvorn::Descriptions::IDescriptionDatabase& descriptions) {
    // The holder keeps a handle; this one does not own the test's source.
    DescriptionDatabase{std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase>(
        std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase>(), &descriptions)};
}

// Passes null, not the source held before, so these scopes are not for nesting.
ScopedHeldDescriptions::~ScopedHeldDescriptions() {
    DescriptionDatabase{nullptr};
}
