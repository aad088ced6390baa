#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/util/Exceptions.h"
#include "state/analytics/AnalyticsEventDescription.h"
#include "state/items/ItemComponentDescription.h"

// Component descriptions of the meta game that the item model carries as data (they create no
// live component): the purchase view's event parameters and the flying reward icons.

class PurchaseInfoComponentDescription : public ItemComponentDescription {
  public:
    // Added to the UI events of the purchase view that sells this item.
    std::vector<std::shared_ptr<AnalyticsEventParameterDescription>> purchaseUIEventParameters;
};

class RewardletComponentDescription : public ItemComponentDescription {
  public:
    struct Entry : engine::Object {
        std::string tag;
        std::string rewardletReference;
    };
    // The template used when no entry names the tag (the field name is spelled this way).
    std::string defaultRewardletRefence;
    std::vector<Entry> entries;

    // The template of the first entry whose tag is exactly `tag`, or none.
    const std::string* GetRewardletReferenceOrNull(const std::string& tag) const {
        for (const Entry& entry : entries)
            if (entry.tag == tag)
                return &entry.rewardletReference;
        return nullptr;
    }
    // That entry's template, else the default one.
    const std::string& GetRewardletReferenceOrDefault(const std::string& tag) const {
        const std::string* tagged = GetRewardletReferenceOrNull(tag);
        return tagged ? *tagged : defaultRewardletRefence;
    }
    // That entry's template; throws Halvorn::InvalidOperationException without one.
    const std::string& GetRewardletReference(const std::string& tag) const {
        if (const std::string* tagged = GetRewardletReferenceOrNull(tag))
            return *tagged;
        throw Halvorn::InvalidOperationException("Cannot find rewardlet with tag: " + tag);
    }
};
