/*
 * Draws lines onto the shared g_surface pixel buffer. draw_line clips the segment to the surface
 * using four-bit region codes: it cuts the ends onto the vertical borders first, then the
 * horizontal ones. It then walks the longer axis one pixel per step while the other coordinate
 * advances in 16.16 fixed point. draw_world_line projects both ends through world_to_screen and
 * passes them to draw_line.
 */
#include "mapview/draw.h"

#include <algorithm>
#include <cstdlib>

#include "mapview/surface.h"

namespace {

enum Outside : unsigned { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

struct End {
    int64_t x, y;
};

// Sets one bit for each border the point lies beyond; on a 100 by 50 surface, (-3, 60) gives kLeft
// | kBelow = 9.
unsigned regionOf(End p, int64_t w, int64_t h) {
    unsigned code = 0;
    if (p.x < 0) code |= kLeft;
    if (p.x > w - 1) code |= kRight;
    if (p.y < 0) code |= kAbove;
    if (p.y > h - 1) code |= kBelow;
    return code;
}

// Moves `p` along the segment p..q onto the vertical border x = bx.
void cutAtX(End& p, End q, int64_t bx) {
    // The division rounds toward zero: p (-10, 0), q (10, 20) and bx 0 move p to (0, 10).
    p.y += (q.y - p.y) * (bx - p.x) / (q.x - p.x);
    p.x = bx;
}

void cutAtY(End& p, End q, int64_t by) {
    p.x += (q.x - p.x) * (by - p.y) / (q.y - p.y);
    p.y = by;
}

// Clips both ends into the surface: the vertical borders first, then the
// horizontal ones. False when nothing of the segment is inside.
bool clip(End& a, End& b, int64_t w, int64_t h) {
    // If both ends lie beyond the same border, nothing is inside. Otherwise an end left or right
    // of the surface has its partner past that side, so the first loop's divisor is never zero.
    if (regionOf(a, w, h) & regionOf(b, w, h)) return false;
    for (End* p : {&a, &b}) {
        const End q = p == &a ? b : a;
        if (p->x < 0) cutAtX(*p, q, 0);
        else if (p->x > w - 1) cutAtX(*p, q, w - 1);
    }
    for (End* p : {&a, &b}) {
        const End q = p == &a ? b : a;
        if (p->y < 0) cutAtY(*p, q, 0);
        else if (p->y > h - 1) cutAtY(*p, q, h - 1);
    }
    return regionOf(a, w, h) == 0 && regionOf(b, w, h) == 0;
}

}  // namespace

void draw_line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    const int64_t w = g_surface.width;
    const int64_t h = g_surface.height;
    if (!g_surface.pixels || w <= 0 || h <= 0) return;
    End a{x0, y0};
    End b{x1, y1};
    if (!clip(a, b, w, h)) return;
    // This also keeps the divisions below from dividing by zero, since the chosen branch then has
    // a non-zero major delta.
    if (a.x == b.x && a.y == b.y) return;
    uint32_t* pixels = g_surface.pixels.get();
    const int64_t dx = b.x - a.x;
    const int64_t dy = b.y - a.y;
    if (std::llabs(dx) >= std::llabs(dy)) {
        if (a.x > b.x) std::swap(a, b);
        // Slope in 16.16: from (0,0) to (4,1), step is 16384. Starting at the half pixel 0x8000,
        // the >>16 rounds, so the rows come out 0, 0, 1, 1, 1.
        const int64_t step = ((b.y - a.y) * 65536) / (b.x - a.x);
        int64_t minor = (a.y << 16) | 0x8000;
        for (int64_t x = a.x; x <= b.x; ++x, minor += step) pixels[(minor >> 16) * w + x] = colour;
    } else {
        if (a.y > b.y) std::swap(a, b);
        const int64_t step = ((b.x - a.x) * 65536) / (b.y - a.y);
        int64_t minor = (a.x << 16) | 0x8000;
        for (int64_t y = a.y; y <= b.y; ++y, minor += step) pixels[y * w + (minor >> 16)] = colour;
    }
}

void draw_world_line(WorldPoint a, WorldPoint b, uint32_t colour) {
    const ScreenPoint sa = world_to_screen(a.x, a.y);
    const ScreenPoint sb = world_to_screen(b.x, b.y);
    draw_line(sa.x, sa.y, sb.x, sb.y, colour);
}
