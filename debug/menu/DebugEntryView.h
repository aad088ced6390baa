#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class DebugEntry;

// A row of the debug menu: the entry's title and the button that applies it.
class DebugEntryView : public engine::Component {
  public:
    DebugEntryView() { receivesFrameCalls_ = false; }

    engine::Ref<engine::TextGraphic> title;
    engine::Ref<engine::Button> button;

    // Shows the entry's title, makes the button apply it, then lets the entry take the row.
    void Initialize(const std::shared_ptr<DebugEntry>& debugEntry);
    const std::shared_ptr<DebugEntry>& debugEntry() const { return debugEntry_; }

    void OnDestroy() override;

  private:
    std::shared_ptr<DebugEntry> debugEntry_;
    engine::Event<>::Id clickSubscription_ = 0;
};
