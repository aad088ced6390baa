/*
 * Describes the UI enums and components to the reflection system, giving each type, member and
 * enum value the string it is registered under. Enums come first, then the components, with a
 * type's base described before the type itself. Members bound with Field are given as plain data
 * members, those bound with Property as a getter and a setter. The strings are independent of the
 * C++ names: renaming a member in the code leaves its string as it was, and the compiler does not
 * check that the two agree.
 */
#include "engine/ui/UiReflection.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A name belongs to its enum, so Shrink can appear under both TextOverflow and
// CanvasScaler.ScreenMatchMode. The values come from the enumerators themselves, so reordering an
// enum needs no change here, but a new enumerator has no name until it gets its own Value line.
void RegisterUiEnums() {
    ReflectEnum<TextAnchor>("TextAnchor, Engine")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    ReflectEnum<TextOverflow>("TextOverflow, Engine")
        .Value("Overflow", TextOverflow::Overflow)
        .Value("Truncate", TextOverflow::Truncate)
        .Value("Shrink", TextOverflow::Shrink);
    ReflectEnum<Image::Type>("Image.Type, Engine")
        .Value("Simple", Image::Type::Simple)
        .Value("Sliced", Image::Type::Sliced)
        .Value("Tiled", Image::Type::Tiled)
        .Value("Filled", Image::Type::Filled);
    ReflectEnum<CanvasScaler::ScreenMatchMode>("CanvasScaler.ScreenMatchMode, Engine")
        .Value("MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
        .Value("Expand", CanvasScaler::ScreenMatchMode::Expand)
        .Value("Shrink", CanvasScaler::ScreenMatchMode::Shrink);
    ReflectEnum<Image::FillMethod>("Image.FillMethod, Engine")
        .Value("Horizontal", Image::FillMethod::Horizontal)
        .Value("Vertical", Image::FillMethod::Vertical)
        .Value("Radial90", Image::FillMethod::Radial90)
        .Value("Radial180", Image::FillMethod::Radial180)
        .Value("Radial360", Image::FillMethod::Radial360);
}

}  // namespace

// Button's click bindings are private to it; this registration is its friend.
void RegisterUiComponents() {
    // A function-local static is initialised once, even when several threads arrive together, so
    // later calls register nothing again. The lambda must not lead back into RegisterUiComponents,
    // because re-entering a static's initialisation is undefined behaviour.
    static const bool registered = [] {
        RegisterUiEnums();
        Reflect<Component>("Component, Engine").Abstract();
        Reflect<Graphic>("Graphic, Engine")
            .Base<Component>()
            .Abstract()
            .Field("color", &Graphic::color)
            .Field("raycastTarget", &Graphic::raycastTarget);
        // Image lists only what it adds to Graphic, which already has color and raycastTarget.
        // fillAmount is bound through SetFillAmount, so a write by reflection also gets whatever
        // that setter does.
        Reflect<Image>("Image, Engine")
            .Base<Graphic>()
            .Field("type", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillClockwise", &Image::fillClockwise)
            .Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
        // The members are reached through TextGraphic but listed on Text, with Graphic as the
        // registered base. TextGraphic has no entry of its own in this list, so another class
        // derived from it would have to list these members again.
        Reflect<Text>("Text, Engine")
            .Base<Graphic>()
            .Property("text", &TextGraphic::text, &TextGraphic::SetText)
            .Property("fontSize", &TextGraphic::fontSize, &TextGraphic::SetFontSize)
            .Property("font", &TextGraphic::font, &TextGraphic::SetFont)
            .Field("alignment", &TextGraphic::alignment)
            .Field("wrap", &TextGraphic::wrap)
            .Field("bold", &TextGraphic::bold)
            .Field("italic", &TextGraphic::italic)
            .Field("overflow", &TextGraphic::overflow)
            .Field("minFontSize", &TextGraphic::minFontSize);
        Reflect<Selectable>("Selectable, Engine")
            .Base<Component>()
            .Property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
            .Field("targetGraphic", &Selectable::targetGraphic);
        // The click bindings are registered as onClick although the member is boundClicks_. Access
        // to it works because a lambda's body has the rights of the function around it; moved into
        // a helper such as RegisterUiEnums, this line would need a friendship of its own.
        Reflect<Button>("Button, Engine").Base<Selectable>().Field("onClick", &Button::boundClicks_);
        Reflect<LayoutElement>("LayoutElement, Engine")
            .Base<Component>()
            .Property("ignoreLayout", &LayoutElement::ignoreLayout, &LayoutElement::SetIgnoreLayout)
            .Property("minWidth", &LayoutElement::minWidth, &LayoutElement::SetMinWidth)
            .Property("minHeight", &LayoutElement::minHeight, &LayoutElement::SetMinHeight)
            .Property("preferredWidth", &LayoutElement::preferredWidth, &LayoutElement::SetPreferredWidth)
            .Property("preferredHeight", &LayoutElement::preferredHeight, &LayoutElement::SetPreferredHeight)
            .Property("flexibleWidth", &LayoutElement::flexibleWidth, &LayoutElement::SetFlexibleWidth)
            .Property("flexibleHeight", &LayoutElement::flexibleHeight, &LayoutElement::SetFlexibleHeight);
        // Padding and alignment are listed once, on the abstract type, for the groups that have it
        // in their chain of bases.
        Reflect<LayoutGroup>("LayoutGroup, Engine")
            .Base<Component>()
            .Abstract()
            .Property("padding", &LayoutGroup::padding, &LayoutGroup::SetPadding)
            .Property("childAlignment", &LayoutGroup::childAlignment, &LayoutGroup::SetChildAlignment);
        // Holds what rows and columns share, so the two concrete groups after it need nothing but
        // a name and this base.
        Reflect<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup, Engine")
            .Base<LayoutGroup>()
            .Abstract()
            .Property("spacing", &HorizontalOrVerticalLayoutGroup::spacing,
                      &HorizontalOrVerticalLayoutGroup::SetSpacing)
            .Property("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth,
                      &HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth)
            .Property("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight,
                      &HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight)
            .Property("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth,
                      &HorizontalOrVerticalLayoutGroup::SetChildControlWidth)
            .Property("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight,
                      &HorizontalOrVerticalLayoutGroup::SetChildControlHeight);
        Reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup, Engine")
            .Base<HorizontalOrVerticalLayoutGroup>();
        Reflect<VerticalLayoutGroup>("VerticalLayoutGroup, Engine").Base<HorizontalOrVerticalLayoutGroup>();
        // A template drawn on its own canvas, over or under the views by its sorting order.
        Reflect<Canvas>("Canvas, Engine")
            .Base<Component>()
            .Property("sortingOrder", &Canvas::sortingOrder, &Canvas::SetSortingOrder);
        Reflect<CanvasScaler>("CanvasScaler, Engine")
            .Base<Component>()
            .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
            .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
        // Registered with a name and a base alone, so the type is known although it lists no
        // members.
        Reflect<GraphicRaycaster>("GraphicRaycaster, Engine").Base<Component>();
        Reflect<CanvasGroup>("CanvasGroup, Engine")
            .Base<Component>()
            .Field("alpha", &CanvasGroup::alpha)
            .Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
        return true;
    }();
    (void)registered;
}

}  // namespace engine
