#pragma once

#include <memory>
#include <unordered_map>

#include "foundation/descriptions/IDescriptionDatabase.h"
#include "foundation/descriptions/IDescriptionLinker.h"
#include "foundation/descriptions/IDescriptionLoader.h"

namespace Halvorn::Descriptions {

// The description database over a linker and a loader. A description is
// loaded the first time a query reaches its link as a class it belongs to,
// and stays cached by id for the run.
class DescriptionDatabase : public IDescriptionDatabase {
  public:
    DescriptionDatabase(std::shared_ptr<IDescriptionLinker> descriptionLinker,
                        std::shared_ptr<IDescriptionLoader> descriptionLoader);

    using IDescriptionDatabase::FindDescription;
    using IDescriptionDatabase::FindDescriptions;
    const IDescription* FindDescription(const DescriptionQuery& type) override;
    const IDescription* FindDescription(const DescriptionQuery& type, int id) override;
    Generator<const IDescription*> FindDescriptions(DescriptionQuery type) override;
    Generator<const IDescription*> FindDescriptions(DescriptionQuery type,
                                                    UntypedPredicate predicate) override;

    std::size_t CachedCount() const { return descriptionsCache.size(); }

  private:
    const IDescription* GetDescriptionFromLink(const DescriptionQuery& type, const DescriptionLink& link);
    const IDescription* LoadDescriptionFromLink(const DescriptionQuery& type, const DescriptionLink& link);

    std::shared_ptr<IDescriptionLinker> descriptionLinker;
    std::shared_ptr<IDescriptionLoader> descriptionLoader;
    std::unordered_map<int, const IDescription*> descriptionsCache;
};

}  // namespace Halvorn::Descriptions
