#pragma once

#include <memory>

#include "foundation/descriptions/IDescriptionDatabase.h"

// The static holder of the description database, for code that is not
// injected. Constructing a holder stores the database; the holder keeps nothing.
class DescriptionDatabase {
  public:
    explicit DescriptionDatabase(std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase> database);
    static Halvorn::Descriptions::IDescriptionDatabase* instance();

  private:
    static std::shared_ptr<Halvorn::Descriptions::IDescriptionDatabase>& Stored();
};

// Descriptions compared by id (two objects with one id are equal).
template <class TDescription>
struct DescriptionIdEqualityComparer {
    bool operator()(const TDescription* x, const TDescription* y) const {
        if (x == y)
            return true;
        if (!x || !y)
            return false;
        return x->Id() == y->Id();
    }
    std::size_t operator()(const TDescription* d) const { return d ? static_cast<std::size_t>(d->Id()) : 0; }
};
