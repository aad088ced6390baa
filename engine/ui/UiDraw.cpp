#include "engine/ui/UiDraw.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

void BuildUiDrawList(DrawList& out) {
    out.Clear();
    VisitUi([&out](const UiVisit& v) {
        if (!v.visible || v.alpha <= 0)
            return;
        v.graphic->Draw(UiDrawContext{v.camera, v.alpha, v.clip}, out);
    });
}

}  // namespace engine
