/*
 * Keeps the one map surface; every create releases the old pixels first, so a failed or empty
 * create leaves the surface empty.
 */
#include "mapview/surface.h"

#include <cstddef>
#include <new>

MapSurface g_surface;

namespace {
// Far beyond any screen; keeps the size arithmetic inside size_t on every target.
constexpr int kMaxSide = 1 << 15;
}  // namespace

// Adds 16 and clears the low four bits: (1000 + 16) & ~15 = 1008.
int surface_WidthFor(int panel_width) { return (panel_width + 16) & ~15; }

bool surface_Create(int panel_width, int panel_height) {
    if (panel_width <= 0 || panel_height <= 0) {
        surface_Release();
        return true;
    }
    return surface_CreateSized(surface_WidthFor(panel_width), panel_height);
}

bool surface_CreateSized(int width, int height) {
    surface_Release();
    if (width <= 0 || height <= 0) return true;
    if (width > kMaxSide || height > kMaxSide) return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // The pixels are value-initialised, so the surface starts black; nothrow turns a failed
    // allocation into false.
    g_surface.pixels.reset(new (std::nothrow) uint32_t[count]());
    if (!g_surface.pixels) return false;
    g_surface.width = width;
    g_surface.height = height;
    return true;
}

void surface_Release() { g_surface = MapSurface{}; }

PixelView surface_View() {
    return {g_surface.pixels.get(), g_surface.width, g_surface.height, g_surface.width};
}
