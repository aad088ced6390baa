#pragma once

#include <memory>
#include <vector>

#include "foundation/serialization/INode.h"
#include "state/costs/CostsDescription.h"
#include "state/items/ItemDescription.h"
#include "state/items/ItemNode.h"

// What the player model's save side touches of the meta game's areas, sites and decorations:
// their records and the prices in their descriptions. The meta game builds the rest on them.

// The saved state of one site of an area.
class SiteNode : public Halvorn::Serialization::INode {
  public:
    // The site description's id.
    int id = 0;
    bool isUnlocked = false;
    bool isComplete = false;
};

// The saved item of an area.
class AreaItemNode : public ItemNode {
  public:
    bool isComplete = false;
    std::vector<std::shared_ptr<SiteNode>> sites;

    // True when `sites` holds a site with that id.
    virtual bool HasSite(int siteId) const {
        for (const auto& site : sites)
            if (site && site->id == siteId)
                return true;
        return false;
    }
};

// The balance data of a site of an area: what unlocking and completing it cost.
class SiteDescription : public Halvorn::Descriptions::Description {
  public:
    CostsDescription unlockCosts;
    CostsDescription completeCosts;
};

// The item description of an area: what unlocking and completing it cost.
class AreaItemDescription : public ItemDescription {
  public:
    CostsDescription unlockCosts;
    CostsDescription completeCosts;
};

// A purchasable decoration; its price is that of its cost component.
class DecorationItemDescription : public ItemDescription {};

// Registers the area and site records with reflection. Harmless to call more than once.
void RegisterAreaRecordTypes();
