#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "foundation/descriptions/Description.h"
#include "foundation/descriptions/DescriptionQuery.h"
#include "foundation/descriptions/Generator.h"

namespace Halvorn::Descriptions {

// The game's balance data: descriptions by class, by id or by predicate,
// loaded lazily and cached by id. Lookups by class include subclasses. The
// descriptions are shared and read-only.
class IDescriptionDatabase : public virtual engine::Object {
  public:
    using UntypedPredicate = std::function<bool(const IDescription&)>;

    // The description of the first link of class T (or a subclass), or null.
    template <class T>
    const T* FindDescription() {
        return dynamic_cast<const T*>(FindDescription(DescriptionQuery::Of<T>()));
    }
    // The description of that id when it is a T, else null.
    template <class T>
    const T* FindDescription(int id) {
        return dynamic_cast<const T*>(FindDescription(DescriptionQuery::Of<T>(), id));
    }
    template <class T>
    const T* FindDescription(std::function<bool(const T&)> predicate) {
        return FindDescriptions<T>(std::move(predicate)).First();
    }
    // Every description of class T, in link order grouped by exact class;
    // one asset is loaded per step, and missing ones are skipped.
    template <class T>
    Generator<const T*> FindDescriptions() {
        for (const IDescription* d : FindDescriptions(DescriptionQuery::Of<T>())) {
            co_yield dynamic_cast<const T*>(d);
        }
    }
    // The same, for which the predicate holds; an empty predicate throws
    // ArgumentNullException("predicate") when the walk starts.
    template <class T>
    Generator<const T*> FindDescriptions(std::function<bool(const T&)> predicate) {
        UntypedPredicate untyped;
        if (predicate) {
            untyped = [p = std::move(predicate)](const IDescription& d) {
                return p(dynamic_cast<const T&>(d));
            };
        }
        for (const IDescription* d : FindDescriptions(DescriptionQuery::Of<T>(), std::move(untyped))) {
            co_yield dynamic_cast<const T*>(d);
        }
    }

    virtual const IDescription* FindDescription(const DescriptionQuery& type) = 0;
    virtual const IDescription* FindDescription(const DescriptionQuery& type, int id) = 0;
    virtual Generator<const IDescription*> FindDescriptions(DescriptionQuery type) = 0;
    virtual Generator<const IDescription*> FindDescriptions(DescriptionQuery type,
                                                            UntypedPredicate predicate) = 0;
};

}  // namespace Halvorn::Descriptions
