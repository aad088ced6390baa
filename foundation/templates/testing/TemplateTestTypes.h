#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Color.h"
#include "engine/scene/BoundCall.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "foundation/assets/content/AssetReference.h"

namespace Halvorn::Templates::testing {

enum class Mood { Calm, Eager };

// A polymorphic record list's declared base, a subclass, and a class outside it.
struct Badge : engine::Object {
    int level = 0;
};
struct GoldBadge : Badge {
    std::string motto;
};
struct Stranger : engine::Object {};

// A component with a field or property of every kind a template holds, and
// a method table for bound calls. `alive` counts instances, so a test sees
// that a failed build left none behind.
class KindsProbe : public engine::Cloneable<KindsProbe> {
  public:
    KindsProbe() { ++alive; }
    KindsProbe(const KindsProbe& other) : Cloneable(other) { ++alive; }
    ~KindsProbe() override { --alive; }
    static inline int alive = 0;

    bool flag = true;
    int count = 7;  // kept when the file leaves it out
    float ratio = 0.5f;
    std::string title = "untitled";
    Mood mood = Mood::Calm;
    engine::Vector2 point;
    engine::Vector3 scale = engine::Vector3::one();
    engine::Color tint;
    engine::Rect area;
    engine::RectOffset padding;
    AssetManagement::AssetReference picture;
    std::shared_ptr<engine::AnimationClip> clip;
    std::vector<std::shared_ptr<Badge>> badges;
    engine::Ref<engine::Image> icon;
    engine::GameObject* panel = nullptr;
    engine::BoundCall<> onDone;

    // A property: the setter keeps the value in 0..10.
    int limited() const { return limited_; }
    void SetLimited(int value) { limited_ = value < 0 ? 0 : (value > 10 ? 10 : value); }

    int pokes = 0;
    void Poke() { ++pokes; }

  private:
    int limited_ = 0;
};

// A card's controller, as a code template binds its close button.
class CardController : public engine::Cloneable<CardController> {
  public:
    int closes = 0;
    void Close() { ++closes; }
};

// Registers the engine's UI and animation components and the classes above.
void RegisterTemplateTestTypes();

}  // namespace Halvorn::Templates::testing
