#include "engine/device/Screen.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<int> g_width{Screen::DefaultWidth};
std::atomic<int> g_height{Screen::DefaultHeight};
std::atomic<float> g_dpi{Screen::DefaultDpi};
std::atomic<int> g_refreshRate{Screen::DefaultRefreshRate};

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

}  // namespace engine
