#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "foundation/util/ComparisonType.h"

namespace engine {
class TextGraphic;
}

enum class CountLabelType { None = 0, Hide = 1, CustomValue = 2 };

// Shows a number, hiding itself or switching to a custom text while the
// number passes a test.
class CountLabel : public engine::Cloneable<CountLabel> {
  public:
    CountLabel() { receivesFrameCalls_ = false; }
    CountLabel(const CountLabel& other);

    engine::Ref<engine::TextGraphic> label;
    CountLabelType type = CountLabelType::None;
    ComparisonType comparisonType = ComparisonType::EqualTo;
    int comparisonValue = 0;
    // A format with {0} for the count.
    std::string customValue;

    int count() const { return _count; }
    void SetCount(int value);

    void RemapReferences(const engine::CloneMap& map) override;

  private:
    int _count = 0;
};
