#pragma once
#include <cstdint>

#include "mapview/camera.h"

struct Model;

// The pieces an item is drawn from, in world units, for draw_item.

// Where and how an item stands: its position, its heading turned into the
// rotation of its local x axis (a = 90 - heading degrees, counter-clockwise
// from east), and its colour.
struct ItemPose {
    double px = 0, py = 0;
    int32_t pz = 0;
    int32_t heading = 0;  // degrees clockwise from north
    double cos_a = 1, sin_a = 0;
    uint32_t colour = 0;
};

// Degrees to radians, with the factor the editor has always drawn with.
inline constexpr double kDrawDegToRad = 0.01745327777777778;

ItemPose draw_Pose(int32_t x, int32_t y, int32_t z, int32_t heading, uint32_t colour);

// The marker symbol at scale s: a diamond of half size 256 s with a pointer
// along the heading, 1.3 times as long.
void draw_MarkerSymbol(const ItemPose& pose, double scale);

// A cone of `angle` degrees and radius `radius` centred on the heading,
// closed by two lines to the item. Angle 0 draws nothing; an angle above
// 360 is drawn as 360.
void draw_Cone(const ItemPose& pose, int32_t angle, double radius);

// The top-view outline of the model at the level of detail for an on-screen
// half size of r pixels; `scale` is 16.16 (0 counts as 1.0). False when the
// model has no level to draw.
bool draw_ModelOutline(const ItemPose& pose, const Model& model, double r, int32_t scale);
