#pragma once

#include <memory>

#include "ui/views/View.h"

class AreaItem;
class AreaRenderer;
class LocalizeTextBase;

namespace engine {
class Transform;
}

// A finished area shown on its own, from the rooms list.
class PreviewAreaView : public View {
  public:
    engine::Ref<engine::Transform> areaContainer;
    engine::Ref<LocalizeTextBase> areaNameLabel;

    AreaRenderer* areaRenderer() const { return areaRenderer_.Get(); }
    void SetArea(std::shared_ptr<AreaItem> area);

  private:
    engine::Ref<AreaRenderer> areaRenderer_;
};
