#pragma once
#include <cstdint>

// The camera of one render: taken from the view state and the surface size
// at the start of every render and kept until the next one, so picking and
// the mouse work with the picture the user sees.
struct Camera {
    uint32_t map_mode = 0;
    float cx = 0, cy = 0, cz = 0;  // view centre
    float zoom = 0;                // pixels per world unit; 0 before the first snapshot
    int32_t half_width = 0;        // W / 2
    int32_t half_height = 0;       // H / 2
    int32_t width = 0;             // the surface's size
    int32_t height = 0;
};

extern Camera g_camera;

// Back to the state before any render (tests start clean).
void camera_Reset();
// Takes the camera from g_view and g_surface.
void camera_Snapshot();

struct WorldPoint {
    int32_t x = 0, y = 0, z = 0;
    bool operator==(const WorldPoint&) const = default;
};

struct ScreenPoint {
    int32_t x = 0, y = 0;
    bool operator==(const ScreenPoint&) const = default;
};

// Surface pixel of a world point (z is ignored). Points too far away for a
// 32-bit pixel coordinate come out at the nearest representable one.
ScreenPoint world_to_screen(int32_t x, int32_t y);
// World point under a surface pixel, z the centre's. False (and `out` left as
// it was) when the camera has no zoom yet or the point lies outside the
// 32-bit world.
bool screen_to_world(int32_t sx, int32_t sy, WorldPoint& out);
