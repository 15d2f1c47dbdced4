#include <algorithm>
#include <cstdint>
#include <limits>

#include "gamedata/models.h"
#include "mapview/draw.h"
#include "mapview/draw_shapes.h"
#include "mapview/fixed.h"

namespace {

// The level of detail for an on-screen half size of r pixels: 0 from 150
// pixels up, 1 from 80, 2 from 20, 3 below, but no finer than the model has.
int32_t detailLevel(double r, uint32_t levels) {
    const int32_t wanted = r >= 150 ? 0 : r >= 80 ? 1 : r >= 20 ? 2 : 3;
    return std::min(wanted, static_cast<int32_t>(std::min(levels, kModelMaxLevels)) - 1);
}

// The chosen level, or the nearest finer one that was loaded: a level can
// be missing when the level table or the arena ran out.
const ModelLevel* levelToDraw(const Model& model, double r) {
    for (int32_t l = detailLevel(r, model.level_count); l >= 0; --l) {
        const ModelLevel* level = model.levels[l];
        if (level && level->data) return level;
    }
    return nullptr;
}

// Element `first + offset` of an array; null past its end.
const uint8_t* elementAt(const ModelLevel& level, ModelArray array, uint32_t first, uint32_t offset) {
    const uint64_t index = uint64_t{first} + offset;
    if (index > std::numeric_limits<uint32_t>::max()) return nullptr;
    return model_Element(level, array, static_cast<uint32_t>(index));
}

struct OutlineTransform {
    const ItemPose& pose;
    double factor;  // the type's scale

    WorldPoint operator()(const ModelVertex& v) const {
        const double x = (v.x * pose.cos_a - v.y * pose.sin_a) * factor + pose.px;
        const double y = (v.x * pose.sin_a + v.y * pose.cos_a) * factor + pose.py;
        return {trunc_i32(x), trunc_i32(y), pose.pz};
    }
};

// The visible edges of the object's faces. Face vertex numbers count from
// the object's first vertex; numbers outside its range are skipped.
void drawObject(const ModelLevel& level, const ModelObject& object, const OutlineTransform& transform) {
    for (uint32_t f = 0; f < object.faces.count; ++f) {
        const uint8_t* face_at = elementAt(level, ModelArray::Faces, object.faces.first, f);
        if (!face_at) return;
        const ModelFace face = model_GetFace(face_at);
        for (uint32_t e = 0; e < 3; ++e) {
            if (face.flags & (2u << e)) continue;  // bits 1..3 hide edges 0..2
            const uint32_t from = face.vertex[e];
            const uint32_t to = face.vertex[(e + 1) % 3];
            if (from >= object.vertices.count || to >= object.vertices.count) continue;
            const uint8_t* a_at = elementAt(level, ModelArray::Vertices, object.vertices.first, from);
            const uint8_t* b_at = elementAt(level, ModelArray::Vertices, object.vertices.first, to);
            if (!a_at || !b_at) continue;
            const ModelVertex a = model_GetVertex(a_at);
            const ModelVertex b = model_GetVertex(b_at);
            if (a.x == b.x && a.y == b.y) continue;
            draw_world_line(transform(a), transform(b), transform.pose.colour);
        }
    }
}

}  // namespace

bool draw_ModelOutline(const ItemPose& pose, const Model& model, double r, int32_t scale) {
    const ModelLevel* level = levelToDraw(model, r);
    if (!level) return false;
    const OutlineTransform transform{pose, scale == 0 ? 1.0 : scale / 65536.0};
    const uint32_t objects = model_ArrayCount(*level, ModelArray::Objects);
    for (uint32_t o = 0; o < objects; ++o) {
        const uint8_t* object_at = model_Element(*level, ModelArray::Objects, o);
        if (!object_at) break;
        drawObject(*level, model_GetObject(object_at), transform);
    }
    return true;
}
