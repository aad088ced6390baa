#pragma once

#include "foundation/assets/DataAsset.h"

namespace Halvorn::Descriptions {

// Anything identified by a balance-data id.
class IDescription : public virtual engine::Object {
  public:
    virtual int Id() const = 0;
};

// Base of all balance data: a data asset of the content with an integer id.
// The database owns loaded descriptions and hands them out as shared,
// read-only objects; `name` is the asset's name.
class Description : public AssetManagement::DataAsset, public IDescription {
  public:
    int id = 0;

    int Id() const override { return id; }
    void Id(int value) { id = value; }
};

}  // namespace Halvorn::Descriptions
