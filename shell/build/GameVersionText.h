#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "foundation/locator/IServiceConsumer.h"

class IBuildInfoProvider;

// A label showing "version / build / balance version" of the running build,
// refreshed each time it is enabled.
class GameVersionText : public engine::Cloneable<GameVersionText>, public Halvorn::IServiceConsumer {
  public:
    // Set in the object template.
    engine::RichTextLabel* label = nullptr;
    IBuildInfoProvider* buildInfoProvider = nullptr;

    void AssignServices(Halvorn::IServiceLocator& serviceLocator) override;
    void RefreshVisuals();
    void OnEnable() override { RefreshVisuals(); }
    void RemapReferences(const engine::CloneMap& map) override { label = map.Map(label); }
};
