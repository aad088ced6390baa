#pragma once

#include "engine/core/Object.h"
#include "foundation/descriptions/DescriptionLink.h"
#include "foundation/descriptions/DescriptionQuery.h"
#include "foundation/descriptions/Generator.h"

namespace Halvorn::Descriptions {

// Finds the links of descriptions by id and by description class.
class IDescriptionLinker : public virtual engine::Object {
  public:
    template <class TLink = DescriptionLink>
    const TLink* FindLink(int id) const {
        return dynamic_cast<const TLink*>(FindLinkById(id));
    }
    // The links whose description class is the queried class or derives
    // from it, grouped by exact class in the order the classes first occur.
    virtual Generator<const DescriptionLink*> FindLinks(const DescriptionQuery* descriptionType) const = 0;
    // The first of FindLinks, or null.
    virtual const DescriptionLink* FindLink(const DescriptionQuery& descriptionType) const = 0;

  protected:
    virtual const DescriptionLink* FindLinkById(int id) const = 0;
};

}  // namespace Halvorn::Descriptions
