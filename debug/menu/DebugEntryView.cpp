/*
 * Binds a menu row to its debug entry: title, button and then the entry's own setup of the row;
 * the click handler goes when the row is destroyed.
 */
#include "debug/menu/DebugEntryView.h"

#include "debug/entries/DebugEntry.h"

void DebugEntryView::Initialize(const std::shared_ptr<DebugEntry>& debugEntry) {
    if (!debugEntry)
        return;
    debugEntry_ = debugEntry;
    if (engine::TextGraphic* label = title.Get())
        label->SetText(debugEntry->title());
    if (engine::Button* press = button.Get()) {
        // Dropping the earlier handler first keeps a repeated Initialize from applying twice per
        // click.
        press->onClick.Remove(clickSubscription_);
        DebugEntry* entry = debugEntry.get();
        clickSubscription_ = press->onClick.Add([entry] { entry->Apply(); });
    }
    debugEntry->InitializeView(*this);
}

void DebugEntryView::OnDestroy() {
    if (engine::Button* press = button.Get())
        press->onClick.Remove(clickSubscription_);
}
