#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

// The layout system's rebuild pass. Marking a rectangle queues the topmost
// layout group above it; before drawing, each queued root is rebuilt in the
// engine's order: horizontal inputs (children first), horizontal placement
// (parents first), vertical inputs (children first, at the widths just
// placed), vertical placement (parents first).
class LayoutRebuilder {
  public:
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Rebuilds everything queued (once per frame, before drawing).
    static void RebuildPending();
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    static std::size_t PendingCount();
    static void Clear();
};

// Sizes an element asks for, combining every enabled layout element on the
// object: the highest layout priority wins, ties take the largest value.
class LayoutUtility {
  public:
    // All three at once (one look at the object's components).
    static void GetSizes(const RectTransform* rect, int axis, float& min, float& preferred, float& flexible);
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
    static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
    static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
    static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
};

}  // namespace engine
