#pragma once

#include <memory>
#include <string>

#include "ui/views/View.h"

class AreaGroupItem;
class AreaItem;
class AreaRenderer;

namespace engine {
class Transform;
}

// A finished area group: a button per held area along the side, and the
// drawing of the area picked (the first at the start).
class PreviewAreaGroupView : public View {
  public:
    engine::Ref<engine::Transform> entryContainer;
    engine::Ref<engine::Transform> areaContainer;
    // A display of one area with a button (a prefab name; normally an AreaItemDisplay).
    std::string itemDisplayTemplate;

    AreaRenderer* areaRenderer() const { return areaRenderer_.Get(); }
    void SetAreaGroup(const std::shared_ptr<AreaGroupItem>& group);
    void DisplayArea(const std::shared_ptr<AreaItem>& area);

  private:
    engine::Ref<AreaRenderer> areaRenderer_;
};
