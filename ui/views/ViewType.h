#pragma once

// How the view manager shows a view: fixed views are shown without
// bookkeeping, a screen replaces the current screen, an overlay waits for the
// current overlay to hide.
enum class ViewType { Fixed = 0, Screen = 1, Overlay = 2 };
