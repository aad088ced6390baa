#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/assets/DataAsset.h"
#include "foundation/descriptions/IDescriptionLinker.h"

namespace Halvorn::Descriptions {

// The linker asset: every description of the content as a link (id, address,
// class name), with lookup tables built when the asset is enabled. Links are
// filed by id, by the link's own class and by description class; both class
// tables keep their keys in first-insertion order.
class AssetDescriptionLinker : public AssetManagement::DataAsset, public IDescriptionLinker {
  public:
    using LinkPtr = std::shared_ptr<DescriptionLink>;

    // The asset's content, in stored order.
    std::vector<LinkPtr> links;

    const std::vector<LinkPtr>& Links() const { return links; }

    // Builds the tables from `links`. A link whose class is unknown, or whose
    // id is already filed, is left out with a logged error (the first id
    // wins), so one bad link does not take the whole balance data down.
    void OnEnable() override { BuildLinkLookupTables(); }

    // Throws ArgumentNullException("link") or InvalidOperationException
    // "Link with id {0} already exists in linker." and then changes nothing.
    void AddLink(LinkPtr link);
    bool RemoveLink(const DescriptionLink& link);
    void Clear();
    // Sorts `links`; the tables keep their order until they are rebuilt.
    void Sort(const std::function<bool(const DescriptionLink&, const DescriptionLink&)>& less);

    Generator<const DescriptionLink*> FindLinks(const DescriptionQuery* descriptionType) const override;
    const DescriptionLink* FindLink(const DescriptionQuery& descriptionType) const override;
    using IDescriptionLinker::FindLink;

    // Links by the class of the link object itself.
    template <class TLink>
    Generator<const TLink*> FindLinksOfLinkType() const {
        for (const auto& [sample, list] : linksByLinkType_) {
            if (!dynamic_cast<const TLink*>(sample.get()))
                continue;
            for (const DescriptionLink* link : list) co_yield dynamic_cast<const TLink*>(link);
        }
    }
    // The same, for which the predicate holds; an empty predicate throws
    // ArgumentNullException("predicate") when the walk starts.
    template <class TLink>
    Generator<const TLink*> FindLinksOfLinkType(std::function<bool(const TLink&)> predicate) const {
        if (!predicate)
            ThrowPredicateNull();
        for (const TLink* link : FindLinksOfLinkType<TLink>()) {
            if (predicate(*link))
                co_yield link;
        }
    }

  protected:
    const DescriptionLink* FindLinkById(int id) const override;

  private:
    void BuildLinkLookupTables();
    // Files one link; false (with nothing filed) when its class is unknown.
    bool AddLinkToLookupTables(const LinkPtr& link);
    [[noreturn]] static void ThrowPredicateNull();

    std::unordered_map<int, const DescriptionLink*> linksById_;
    // Key: a link of the class (the first one filed, kept alive here).
    std::vector<std::pair<LinkPtr, std::vector<const DescriptionLink*>>> linksByLinkType_;
    std::vector<std::pair<const AssetManagement::DataAssetClass*, std::vector<const DescriptionLink*>>>
        linksByDescriptionType_;
};

}  // namespace Halvorn::Descriptions
