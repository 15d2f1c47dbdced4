/*
 * Keeps the camera of the last render in g_camera and converts between world points and surface
 * pixels with it. camera_Snapshot copies the view centre, zoom and surface size; both conversions
 * read only that copy, so they match the drawn picture even after g_view changes.
 */
#include "mapview/camera.h"

#include <cmath>

#include "mapview/fixed.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"

Camera g_camera;

void camera_Reset() { g_camera = Camera{}; }

void camera_Snapshot() {
    g_camera.map_mode = g_view.map_mode;
    g_camera.cx = static_cast<float>(g_view.center[0]);
    g_camera.cy = static_cast<float>(g_view.center[1]);
    g_camera.cz = static_cast<float>(g_view.center[2]);
    g_camera.zoom = g_view.zoom;
    g_camera.width = g_surface.width;
    g_camera.height = g_surface.height;
    // An odd width rounds down: 801 gives 400.
    g_camera.half_width = static_cast<int32_t>(static_cast<uint32_t>(g_surface.width) >> 1);
    g_camera.half_height = g_surface.height >> 1;
}

ScreenPoint world_to_screen(int32_t x, int32_t y) {
    const Camera& c = g_camera;
    const int32_t dx = trunc_i32(c.zoom * (static_cast<float>(x) - c.cx));
    const int32_t dy = trunc_i32(c.zoom * (static_cast<float>(y) - c.cy));
    // Screen y grows downward: with zoom 2, cy 100 and y 110, dy is 20 and the point lands 20
    // pixels above the middle row.
    return {clamp_i32(int64_t{dx} + c.half_width), clamp_i32(int64_t{c.half_height} - dy)};
}

bool screen_to_world(int32_t sx, int32_t sy, WorldPoint& out) {
    const Camera& c = g_camera;
    if (!(c.zoom > 0) || !std::isfinite(c.zoom)) return false;
    // The inverse of world_to_screen, done in float, so the result is truncated toward zero.
    const float fx = static_cast<float>(int64_t{sx} - c.half_width) / c.zoom + c.cx;
    const float fy = static_cast<float>(int64_t{c.half_height} - sy) / c.zoom + c.cy;
    // Beyond the 32-bit world there is no point to give.
    if (!(std::fabs(fx) < 2147483520.0f) || !(std::fabs(fy) < 2147483520.0f)) return false;
    out = {static_cast<int32_t>(fx), static_cast<int32_t>(fy), trunc_i32(c.cz)};
    return true;
}
