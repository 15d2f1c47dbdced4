#include "mapview/surface.h"

#include <cstddef>
#include <new>

MapSurface g_surface;

namespace {
// Far beyond any screen; keeps the size arithmetic inside size_t on every target.
constexpr int kMaxSide = 1 << 15;
}  // namespace

int surface_WidthFor(int panel_width) { return (panel_width + 16) & ~15; }

bool surface_Create(int panel_width, int panel_height) {
    surface_Release();
    if (panel_width <= 0 || panel_height <= 0) return true;
    const int width = surface_WidthFor(panel_width);
    if (width > kMaxSide || panel_height > kMaxSide) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(panel_height);
    g_surface.pixels.reset(new (std::nothrow) uint32_t[count]());
    if (!g_surface.pixels) return false;
    g_surface.width = width;
    g_surface.height = panel_height;
    return true;
}

void surface_Release() { g_surface = MapSurface{}; }

PixelView surface_View() {
    return {g_surface.pixels.get(), g_surface.width, g_surface.height, g_surface.width};
}
