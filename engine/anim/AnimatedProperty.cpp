/*
 * Writes one number into one component of a transform, canvas group or graphic, chosen by a text
 * name such as "localScale.x". The name is split at its first dot; the part before it picks the
 * property and the letter after it the component. Vector properties are read whole, changed in one
 * component and set back, so separate curves for x and y don't overwrite each other.
 */
#include "engine/anim/AnimatedProperty.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// ".x" -> 0, ".y" -> 1, ".z" -> 2, anything else -> -1.
int AxisOf(const std::string& property, std::size_t dot) {
    // The npos test must come first: npos + 2 wraps round to 1, so the bare name "x" would
    // otherwise pass as an axis. For "localScale.x" the dot is at 10 and the size is 12, which
    // fits.
    if (dot == std::string::npos || dot + 2 != property.size())
        return -1;
    const char c = property[dot + 1];
    return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
}

void SetAxis(Vector3& v, int axis, float value) {
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
}

}  // namespace

bool SetAnimatedProperty(GameObject& object, const std::string& property, float value) {
    const std::size_t dot = property.find('.');
    // Without a dot the count is npos, so the name is the whole property.
    const std::string name = property.substr(0, dot);
    const int axis = AxisOf(property, dot);
    Transform* t = object.transform();
    if (name == "localPosition" && axis >= 0) {
        Vector3 p = t->localPosition();
        SetAxis(p, axis, value);
        t->SetLocalPosition(p);
        return true;
    }
    if (name == "localScale" && axis >= 0) {
        Vector3 s = t->localScale();
        SetAxis(s, axis, value);
        t->SetLocalScale(s);
        return true;
    }
    if (name == "localEulerAngles" && axis >= 0) {
        Vector3 e = t->localEulerAngles();
        SetAxis(e, axis, value);
        t->SetLocalEulerAngles(e);
        return true;
    }
    // These are two-component vectors, so "sizeDelta.z" is refused here and ends at the final
    // false.
    if ((name == "anchoredPosition" || name == "sizeDelta") && (axis == 0 || axis == 1)) {
        auto* rt = dynamic_cast<RectTransform*>(t);
        if (!rt)
            return false;
        Vector2 v = name == "sizeDelta" ? rt->sizeDelta() : rt->anchoredPosition();
        v[axis] = value;
        if (name == "sizeDelta")
            rt->SetSizeDelta(v);
        else
            rt->SetAnchoredPosition(v);
        return true;
    }
    if (property == "alpha") {
        auto* group = object.GetComponent<CanvasGroup>();
        if (group)
            group->alpha = value;
        return group != nullptr;
    }
    // The suffix is checked again because AxisOf answers -1 for r, g, b and a.
    if (name == "color" && dot != std::string::npos && dot + 2 == property.size()) {
        auto* graphic = object.GetComponent<Graphic>();
        if (!graphic)
            return false;
        switch (property[dot + 1]) {
            case 'r':
                graphic->color.r = value;
                return true;
            case 'g':
                graphic->color.g = value;
                return true;
            case 'b':
                graphic->color.b = value;
                return true;
            case 'a':
                graphic->color.a = value;
                return true;
            default:
                return false;
        }
    }
    return false;
}

}  // namespace engine
