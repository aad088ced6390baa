/*
 * Registers the test enum, records and components with reflection, under the names by which
 * template files refer to them. The engine's UI and animation types are registered in the same
 * step, and the whole step happens once per process.
 */
#include "foundation/templates/testing/TemplateTestTypes.h"

#include "engine/anim/AnimationRecords.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/UiReflection.h"

namespace Halvorn::Templates::testing {

void RegisterTemplateTestTypes() {
    // A static local is initialised only once, so each fixture can call this in its SetUp and
    // later calls change nothing.
    static const bool registered = [] {
        engine::RegisterUiComponents();
        engine::RegisterAnimationTypes();
        engine::ReflectEnum<Mood>("TemplateTestMood").Value("Calm", Mood::Calm).Value("Eager", Mood::Eager);
        engine::Reflect<Badge>("TemplateTestBadge").Field("level", &Badge::level);
        engine::Reflect<GoldBadge>("TemplateTestGoldBadge").Base<Badge>().Field("motto", &GoldBadge::motto);
        // Registered without a base, so the name can be found although the class is no Badge.
        engine::Reflect<Stranger>("TemplateTestStranger");
        // `limited` is a property, so a write goes through SetLimited and 12 is kept as 10.
        // `pokes` is not registered.
        engine::Reflect<KindsProbe>("KindsProbe, Tests")
            .Base<engine::Component>()
            .Field("flag", &KindsProbe::flag)
            .Field("count", &KindsProbe::count)
            .Field("ratio", &KindsProbe::ratio)
            .Field("title", &KindsProbe::title)
            .Field("mood", &KindsProbe::mood)
            .Field("point", &KindsProbe::point)
            .Field("scale", &KindsProbe::scale)
            .Field("tint", &KindsProbe::tint)
            .Field("area", &KindsProbe::area)
            .Field("padding", &KindsProbe::padding)
            .Field("picture", &KindsProbe::picture)
            .Field("clip", &KindsProbe::clip)
            .Field("badges", &KindsProbe::badges)
            .Field("icon", &KindsProbe::icon)
            .Field("panel", &KindsProbe::panel)
            .Field("onDone", &KindsProbe::onDone)
            .Property("limited", &KindsProbe::limited, &KindsProbe::SetLimited)
            .Method("Poke", &KindsProbe::Poke);
        engine::Reflect<CardController>("CardController, Tests")
            .Base<engine::Component>()
            .Method("Close", &CardController::Close);
        return true;
    }();
    (void)registered;
}

}  // namespace Halvorn::Templates::testing
