#pragma once
#include <cstdint>
#include <vector>

// Outlines of the models, in metres: x forward, y to the left, seen from above.
struct GenXY {
    float x;
    float y;
};
using Outline = std::vector<GenXY>;
using Outlines = std::vector<Outline>;

Outline gen_Rect(float cx, float cy, float length, float width);
// A regular polygon (ellipse when rx != ry) with n corners.
Outline gen_Ngon(float cx, float cy, float rx, float ry, int n, float phase = 0.0f);
// A star of n points between the two radii.
Outline gen_Star(float cx, float cy, float outer, float inner, int n, float phase = 0.0f);
// A lumpy round outline: radius varied by up to `rough` of itself.
Outline gen_Blob(float cx, float cy, float r, int n, float rough, uint32_t seed);
// An outline moved by (dx, dy).
Outline gen_Move(Outline outline, float dx, float dy);
