/*
 * Builds closed outlines as vectors of GenXY points around a centre: rectangles, regular polygons
 * or ellipses, stars that alternate two radii, and blobs whose radius is varied per vertex by
 * seeded noise, plus a helper that shifts an outline. The generators step evenly around the angle,
 * starting from the phase, so the vertices come out in order around the shape.
 */
#include "gen_shapes.h"

#include <cmath>

#include "gen_noise.h"

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Outline gen_Rect(float cx, float cy, float length, float width) {
    float l = length / 2, w = width / 2;
    // With length 4 and width 2 at the origin, the corners are (2,1), (-2,1), (-2,-1) and (2,-1).
    return {{cx + l, cy + w}, {cx - l, cy + w}, {cx - l, cy - w}, {cx + l, cy - w}};
}

Outline gen_Ngon(float cx, float cy, float rx, float ry, int n, float phase) {
    Outline out;
    for (int i = 0; i < n; ++i) {
        float a = phase + kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return out;
}

Outline gen_Star(float cx, float cy, float outer, float inner, int n, float phase) {
    Outline out;
    for (int i = 0; i < 2 * n; ++i) {
        float a = phase + kTwoPi * static_cast<float>(i) / static_cast<float>(2 * n);
        // Even indices use the outer radius and odd indices the inner one, so n = 5 gives 10
        // vertices that alternate tip and notch.
        float r = i % 2 ? inner : outer;
        out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return out;
}

Outline gen_Blob(float cx, float cy, float r, int n, float rough, uint32_t seed) {
    Outline out;
    for (int i = 0; i < n; ++i) {
        float a = kTwoPi * static_cast<float>(i) / static_cast<float>(n);
        // The factor comes from a hash of the vertex index and the seed, so the same seed always
        // gives the same blob.
        float k = 1.0f + rough * (2.0f * gen_Unit(static_cast<uint32_t>(i), seed, 77) - 1.0f);
        out.push_back({cx + r * k * std::cos(a), cy + r * k * std::sin(a)});
    }
    return out;
}

Outline gen_Move(Outline outline, float dx, float dy) {
    for (GenXY& p : outline) {
        p.x += dx;
        p.y += dy;
    }
    return outline;
}
