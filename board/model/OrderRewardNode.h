#pragma once

#include "engine/core/Object.h"
#include "foundation/serialization/INode.h"
#include "state/context/DescriptionRef.h"
#include "state/items/ItemDescription.h"

// A board's fallback order payment, as balance data: an entry pays between min and max units of
// a resource per order, at most `limit` units on one board.
class OrderRewardDescription : public engine::Object {
  public:
    int id = 0;
    int limit = 0;
    int min = 0;
    int max = 0;
    DescriptionRef<ItemDescription> resourceItemDescription;
};

// The units a fallback payment entry (`id`) has paid out on one board so far.
class OrderRewardNode : public Halvorn::Serialization::INode {
  public:
    int id = 0;
    int count = 0;
};
