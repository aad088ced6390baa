/*
 * Files the asset's links in lookup tables and answers queries from those tables rather than from
 * `links`. Enabling the asset and adding a link both go through AddLinkToLookupTables, and queries
 * by description class then walk the class table lazily. `links` shares ownership while the lists
 * in the tables hold raw pointers, so adding, removing and clearing have to change both sides
 * together.
 */
#include "foundation/descriptions/AssetDescriptionLinker.h"

#include <algorithm>
#include <typeinfo>

#include "engine/log/Log.h"
#include "foundation/util/Exceptions.h"

namespace Halvorn::Descriptions {

// Lets the template walk in the header throw without needing the exception's declaration there.
void AssetDescriptionLinker::ThrowPredicateNull() {
    throw ArgumentNullException("predicate");
}

void AssetDescriptionLinker::BuildLinkLookupTables() {
    for (const LinkPtr& link : links) {
        if (!link)
            continue;
        // Tested before filing: emplace would keep the first link for the id, but the class lists
        // would still take the second one.
        if (linksById_.count(link->Id)) {
            engine::Log::Error("[AssetDescriptionLinker] Link with id " + std::to_string(link->Id) +
                               " already exists in linker; the link to '" + link->Path + "' is skipped.");
            continue;
        }
        if (!AddLinkToLookupTables(link)) {
            engine::Log::Error("[AssetDescriptionLinker] Link with id " + std::to_string(link->Id) +
                               " names the unknown description class '" + link->typeName +
                               "'; the link to '" + link->Path + "' is skipped.");
        }
    }
}

bool AssetDescriptionLinker::AddLinkToLookupTables(const LinkPtr& link) {
    const AssetManagement::DataAssetClass* descriptionType = link->Type();
    // The class is resolved before a table is touched, so a refusal leaves nothing half filed.
    if (!descriptionType)
        return false;
    linksById_.emplace(link->Id, link.get());

    const DescriptionLink* added = link.get();
    // Compares exact dynamic classes, so a class derived from a link class gets its own entry.
    auto byLink = std::find_if(linksByLinkType_.begin(), linksByLinkType_.end(), [&](const auto& entry) {
        const DescriptionLink* listed = entry.first.get();
        return typeid(*listed) == typeid(*added);
    });
    if (byLink == linksByLinkType_.end()) {
        linksByLinkType_.emplace_back(link, std::vector<const DescriptionLink*>{});
        byLink = std::prev(linksByLinkType_.end());
    }
    byLink->second.push_back(link.get());

    // Also an exact match: a subclass gets a separate list, and FindLinks joins the lists when a
    // base class is asked for.
    auto byDescription = std::find_if(linksByDescriptionType_.begin(), linksByDescriptionType_.end(),
                                      [&](const auto& entry) { return entry.first == descriptionType; });
    if (byDescription == linksByDescriptionType_.end()) {
        linksByDescriptionType_.emplace_back(descriptionType, std::vector<const DescriptionLink*>{});
        byDescription = std::prev(linksByDescriptionType_.end());
    }
    byDescription->second.push_back(link.get());
    return true;
}

void AssetDescriptionLinker::AddLink(LinkPtr link) {
    if (!link)
        throw ArgumentNullException("link");
    if (FindLink<DescriptionLink>(link->Id)) {
        throw InvalidOperationException("Link with id " + std::to_string(link->Id) +
                                        " already exists in linker.");
    }
    if (!link->Type()) {
        throw InvalidOperationException("Link with id " + std::to_string(link->Id) +
                                        " names the unknown description class '" + link->typeName + "'.");
    }
    // Both refusals lie above this point, so a throw there leaves the list and the tables as they
    // were.
    links.push_back(link);
    AddLinkToLookupTables(link);
}

// Matches by id alone, so the argument may be a different object from the stored link. An emptied
// class entry stays in its table, and a link added later finds its class at the old position.
bool AssetDescriptionLinker::RemoveLink(const DescriptionLink& link) {
    const auto filed = linksById_.find(link.Id);
    if (filed == linksById_.end())
        return false;
    const DescriptionLink* stored = filed->second;
    linksById_.erase(filed);
    for (auto& [sample, list] : linksByLinkType_) std::erase(list, stored);
    for (auto& [type, list] : linksByDescriptionType_) std::erase(list, stored);
    // This can destroy the stored link, which may be the very object `link` refers to, so neither
    // is read afterwards.
    std::erase_if(links, [&](const LinkPtr& l) { return l.get() == stored; });
    return true;
}

void AssetDescriptionLinker::Clear() {
    links.clear();
    linksById_.clear();
    linksByLinkType_.clear();
    linksByDescriptionType_.clear();
}

void AssetDescriptionLinker::Sort(
    const std::function<bool(const DescriptionLink&, const DescriptionLink&)>& less) {
    std::stable_sort(links.begin(), links.end(),
                     [&](const LinkPtr& a, const LinkPtr& b) { return less(*a, *b); });
}

const DescriptionLink* AssetDescriptionLinker::FindLinkById(int id) const {
    const auto it = linksById_.find(id);
    return it == linksById_.end() ? nullptr : it->second;
}

Generator<const DescriptionLink*> AssetDescriptionLinker::FindLinks(
    const DescriptionQuery* descriptionType) const {
    if (!descriptionType)
        throw ArgumentNullException("descriptionType");
    // The coroutine keeps only the pointer until the walk starts, so the caller's query must live
    // until then. From here on the copy is used.
    const DescriptionQuery query = *descriptionType;
    for (const auto& [type, list] : linksByDescriptionType_) {
        if (!type->IsA(query.isInstance))
            continue;
        // The walk pauses inside these vectors, so adding or clearing links before it resumes
        // would invalidate its iterators.
        for (const DescriptionLink* link : list) co_yield link;
    }
}

const DescriptionLink* AssetDescriptionLinker::FindLink(const DescriptionQuery& descriptionType) const {
    return FindLinks(&descriptionType).First();
}

}  // namespace Halvorn::Descriptions
