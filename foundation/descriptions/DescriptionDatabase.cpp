/*
 * Answers description queries by asking the linker for links and loading their assets on demand.
 * Each route looks in the id cache first and reaches the loader only on a miss. The cache holds
 * raw pointers and is keyed by the link's id, not by the id inside the loaded asset.
 */
#include "foundation/descriptions/DescriptionDatabase.h"

#include <utility>

#include "foundation/util/Exceptions.h"

namespace Halvorn::Descriptions {

DescriptionDatabase::DescriptionDatabase(std::shared_ptr<IDescriptionLinker> linker,
                                         std::shared_ptr<IDescriptionLoader> loader)
    : descriptionLinker(std::move(linker)), descriptionLoader(std::move(loader)) {}

// Tries just the first matching link; if its asset cannot be loaded, the answer is null.
const IDescription* DescriptionDatabase::FindDescription(const DescriptionQuery& type) {
    const DescriptionLink* link = descriptionLinker->FindLink(type);
    return link ? GetDescriptionFromLink(type, *link) : nullptr;
}

const IDescription* DescriptionDatabase::FindDescription(const DescriptionQuery& type, int id) {
    const auto cached = descriptionsCache.find(id);
    // A cached object of another class ends the query here, since loading the same link again
    // would not change its class.
    if (cached != descriptionsCache.end())
        return type.Accepts(cached->second) ? cached->second : nullptr;
    const DescriptionLink* link = descriptionLinker->FindLink<DescriptionLink>(id);
    return link ? LoadDescriptionFromLink(type, *link) : nullptr;
}

// `type` is taken by value so that it lives in the coroutine frame; the linker's walk receives its
// address and reads it later.
Generator<const IDescription*> DescriptionDatabase::FindDescriptions(DescriptionQuery type) {
    for (const DescriptionLink* link : descriptionLinker->FindLinks(&type)) {
        if (const IDescription* d = GetDescriptionFromLink(type, *link))
            co_yield d;
    }
}

Generator<const IDescription*> DescriptionDatabase::FindDescriptions(DescriptionQuery type,
                                                                     UntypedPredicate predicate) {
    // Part of the coroutine body, so the throw comes at the first step of the walk, not at the
    // call.
    if (!predicate)
        throw ArgumentNullException("predicate");
    for (const IDescription* d : FindDescriptions(type)) {
        if (predicate(*d))
            co_yield d;
    }
}

const IDescription* DescriptionDatabase::GetDescriptionFromLink(const DescriptionQuery& type,
                                                                const DescriptionLink& link) {
    const auto cached = descriptionsCache.find(link.Id);
    if (cached != descriptionsCache.end())
        return type.Accepts(cached->second) ? cached->second : nullptr;
    return LoadDescriptionFromLink(type, link);
}

const IDescription* DescriptionDatabase::LoadDescriptionFromLink(const DescriptionQuery& type,
                                                                 const DescriptionLink& link) {
    const Description* loaded = descriptionLoader->LoadDescriptionAsset(link.Path);
    // Neither failure is cached, so a later query, perhaps for the right class, loads the path
    // again.
    if (!loaded || !type.Accepts(loaded))
        return nullptr;
    descriptionsCache.emplace(link.Id, loaded);
    return loaded;
}

}  // namespace Halvorn::Descriptions
