/*
 * Stands in for a working debug service where none is wanted: reads answer an empty list and every
 * edit has an empty body.
 */
#pragma once

#include "debug/service/IDebugService.h"

// The debug service that does nothing: no entries, no change.
class NullDebugService : public IDebugService {
  public:
    // A new empty list on every read.
    std::vector<Entry> debugEntries() const override { return {}; }
    void RegisterDebug(const Entry&) override {}
    void UnregisterDebug(const Entry&) override {}
    void AddItem(const BaseItem&) override {}
    void AddItem(const ItemDescription&, int) override {}
    void AddItems(const std::vector<std::shared_ptr<BaseItem>>&) override {}
    void SetItemCount(const ItemDescription&, int) override {}
    void CompleteAreaGroup(const AreaGroupItemDescription&, const Rewards&) override {}
    void CompleteArea(const AreaItemDescription&, const Rewards&) override {}
    void OffsetTime(int) override {}
    void ResetAchievement(const Achievement&) override {}
    // The callback is dropped without being called, so a caller that goes on only from the
    // callback does not go on here.
    void ResetGame(std::function<void()>) override {}
    void ResetTimeOffset() override {}
};
