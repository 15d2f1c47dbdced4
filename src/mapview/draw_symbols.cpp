#include <algorithm>
#include <cmath>

#include "mapview/draw.h"
#include "mapview/draw_shapes.h"
#include "mapview/fixed.h"

namespace {

// A point given in the item's local frame (x along the heading), in world units.
WorldPoint local(const ItemPose& pose, double x, double y) {
    return {trunc_i32(x * pose.cos_a - y * pose.sin_a + pose.px),
            trunc_i32(x * pose.sin_a + y * pose.cos_a + pose.py), pose.pz};
}

// A point at `degrees` counter-clockwise from east, `radius` from the item.
WorldPoint polar(const ItemPose& pose, int64_t degrees, double radius) {
    const double t = static_cast<double>(degrees) * kDrawDegToRad;
    return {trunc_i32(pose.px + radius * std::cos(t)), trunc_i32(pose.py + radius * std::sin(t)), pose.pz};
}

}  // namespace

ItemPose draw_Pose(int32_t x, int32_t y, int32_t z, int32_t heading, uint32_t colour) {
    ItemPose pose;
    pose.px = x;
    pose.py = y;
    pose.pz = z;
    pose.heading = heading;
    const double a = (90.0 - heading) * kDrawDegToRad;
    pose.cos_a = std::cos(a);
    pose.sin_a = std::sin(a);
    pose.colour = colour;
    return pose;
}

void draw_MarkerSymbol(const ItemPose& pose, double scale) {
    const double u = 256.0 * scale;
    const WorldPoint centre = local(pose, 0, 0);
    const WorldPoint tip = local(pose, 1.3 * u, 0);
    const WorldPoint corners[4] = {local(pose, u, 0), local(pose, 0, u), local(pose, -u, 0), local(pose, 0, -u)};
    draw_world_line(centre, tip, pose.colour);
    for (int i = 0; i < 4; ++i) draw_world_line(corners[i], corners[(i + 1) % 4], pose.colour);
}

void draw_Cone(const ItemPose& pose, int32_t angle, double radius) {
    if (angle == 0) return;
    // Wider than a full turn would only run the arc round again (and an
    // unchecked angle from a file could make that millions of points).
    const int64_t half = std::min<int32_t>(angle, 360) / 2;
    const int64_t start = 90 - half - pose.heading;
    const int64_t end = half - pose.heading + 90;
    const WorldPoint centre = local(pose, 0, 0);
    WorldPoint last = centre;
    for (int64_t t = start; t < end; t += 10) {
        const WorldPoint next = polar(pose, t, radius);
        draw_world_line(last, next, pose.colour);
        last = next;
    }
    const WorldPoint final_point = polar(pose, end, radius);
    draw_world_line(last, final_point, pose.colour);
    draw_world_line(final_point, centre, pose.colour);
}
