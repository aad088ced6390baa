#include "engine/device/Screen.h"

#include <atomic>
#include <mutex>

namespace engine {
namespace {

std::atomic<int> g_width{Screen::DefaultWidth};
std::atomic<int> g_height{Screen::DefaultHeight};
std::atomic<float> g_dpi{Screen::DefaultDpi};
std::atomic<int> g_refreshRate{Screen::DefaultRefreshRate};
std::mutex g_safeAreaMutex;
Rect g_safeArea;

}  // namespace

int Screen::Width() {
    return g_width.load();
}
int Screen::Height() {
    return g_height.load();
}
float Screen::Dpi() {
    return g_dpi.load();
}
int Screen::RefreshRate() {
    return g_refreshRate.load();
}

void Screen::SetSize(int width, int height) {
    g_width.store(width);
    g_height.store(height);
}

void Screen::SetDpi(float dpi) {
    g_dpi.store(dpi);
}

void Screen::SetRefreshRate(int hertz) {
    g_refreshRate.store(hertz);
}

Rect Screen::SafeArea() {
    std::lock_guard lock(g_safeAreaMutex);
    if (g_safeArea.width > 0 && g_safeArea.height > 0)
        return g_safeArea;
    return Rect(0, 0, static_cast<float>(Width()), static_cast<float>(Height()));
}

void Screen::SetSafeArea(const Rect& area) {
    std::lock_guard lock(g_safeAreaMutex);
    g_safeArea = area;
}

}  // namespace engine
