/*
 * Validates and prepares one model level in place. It first lays out the arrays one after another
 * in the data block, then checks every count and index in a read-only pass. Only after that does
 * it write the object and array8 ranges, bind materials to the model's textures, make positions
 * relative when the level header asks for it, and mark objects that use special materials. The two
 * placement functions run twice, first with write false, so a damaged level is refused before its
 * data block changes. The order of checks matters because later steps read faces and objects
 * through unchecked element addresses that earlier checks have bounded.
 */
#include "gamedata/model_io.h"

namespace {

constexpr size_t index(ModelArray array) { return static_cast<size_t>(array); }

// This address is unchecked: callers must keep the index below the array's count, which the
// validation passes establish before any later step relies on it.
uint8_t* element(ModelLevel& level, ModelArray array, uint32_t at) {
    const ModelArraySpan& span = level.arrays[index(array)];
    return level.data + span.offset + static_cast<size_t>(at) * kModelArrayInfo[index(array)].element_size;
}

ModelObject objectAt(ModelLevel& level, uint32_t at) { return model_GetObject(element(level, ModelArray::Objects, at)); }
ModelFace faceAt(ModelLevel& level, uint32_t at) { return model_GetFace(element(level, ModelArray::Faces, at)); }

// The arrays stand one after the other from the start of the data block.
bool layOutArrays(ModelLevel& level) {
    // Offsets are summed in 64 bits so that a huge count times element size cannot wrap, and
    // offset never passes data_length, so the subtraction cannot underflow. For example, 10
    // elements of 8 bytes in a 100-byte block take 80 bytes and leave 20 for the next array.
    uint64_t offset = 0;
    for (size_t k = 0; k < kModelArrays; ++k) {
        const uint32_t count = model_U32(level.header + kModelArrayInfo[k].count_at);
        const uint64_t bytes = uint64_t{count} * kModelArrayInfo[k].element_size;
        if (bytes > level.data_length - offset) return false;
        level.arrays[k] = {static_cast<uint32_t>(offset), count};
        offset += bytes;
    }
    return true;
}

// Running sums of the counts of a sequence of owners; false once they pass
// the array's count.
struct RangeCursor {
    uint64_t next = 0;
    uint32_t limit;
    bool take(uint32_t count, uint32_t& first) {
        // next never exceeds limit, so limit - next cannot underflow. For example, with limit 10,
        // take(4) gives first 0, take(6) gives first 4, and a following take(1) fails.
        if (count > limit - next) return false;
        first = static_cast<uint32_t>(next);
        next += count;
        return true;
    }
};

// Gives each object the start of its ranges; false when a range runs past its
// array or a face of the object names a vertex outside the object's vertices.
bool placeObjectRanges(ModelLevel& level, bool write) {
    RangeCursor vertices{0, model_ArrayCount(level, ModelArray::Vertices)};
    RangeCursor faces{0, model_ArrayCount(level, ModelArray::Faces)};
    RangeCursor array4{0, model_ArrayCount(level, ModelArray::Array4)};
    RangeCursor array2{0, model_ArrayCount(level, ModelArray::Array2)};
    RangeCursor array8{0, model_ArrayCount(level, ModelArray::Array8)};
    const uint32_t objects = model_ArrayCount(level, ModelArray::Objects);
    for (uint32_t o = 0; o < objects; ++o) {
        ModelObject object = objectAt(level, o);
        // Each first index from the file is overwritten with the running sum of the counts of
        // earlier objects, so objects own consecutive, non-overlapping slices in file order.
        if (!vertices.take(object.vertices.count, object.vertices.first) ||
            !faces.take(object.faces.count, object.faces.first) ||
            !array4.take(object.array4.count, object.array4.first) ||
            !array2.take(object.array2.count, object.array2.first) ||
            !array8.take(object.array8.count, object.array8.first))
            return false;
        // Face vertex indices are local to the owning object, so the bound is the object's vertex
        // count rather than the whole array's. Faces are read only after the faces range is taken,
        // so every face read here lies inside the array.
        for (uint32_t f = 0; f < object.faces.count; ++f)
            for (uint32_t v : faceAt(level, object.faces.first + f).vertex)
                if (v >= object.vertices.count) return false;
        // In the read-only pass the computed first indices are discarded; the write pass repeats
        // the same walk and stores them.
        if (write) model_PutObject(element(level, ModelArray::Objects, o), object);
    }
    return true;
}

// Works like placeObjectRanges, but each array8 entry owns a consecutive slice of array7.
bool placeArray8Ranges(ModelLevel& level, bool write) {
    RangeCursor array7{0, model_ArrayCount(level, ModelArray::Array7)};
    const uint32_t count = model_ArrayCount(level, ModelArray::Array8);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* at = element(level, ModelArray::Array8, i);
        ModelRange range = model_GetArray8Range(at);
        if (!array7.take(range.count, range.first)) return false;
        if (write) model_PutArray8Range(at, range);
    }
    return true;
}

// Each face's material is a level-wide index into the materials array, and markSpecialObjects
// later uses it without checking.
bool checkFaceMaterials(ModelLevel& level) {
    const uint32_t materials = model_ArrayCount(level, ModelArray::Materials);
    const uint32_t faces = model_ArrayCount(level, ModelArray::Faces);
    for (uint32_t f = 0; f < faces; ++f)
        if (faceAt(level, f).material >= materials) return false;
    return true;
}

// Owning objects of the vertices and parents of the objects, which only
// relative positions use.
bool checkRelativeOwners(ModelLevel& level) {
    const uint32_t objects = model_ArrayCount(level, ModelArray::Objects);
    const uint32_t vertices = model_ArrayCount(level, ModelArray::Vertices);
    for (uint32_t v = 0; v < vertices; ++v) {
        const int16_t owner = model_GetVertex(element(level, ModelArray::Vertices, v)).object;
        // The owner field is a signed 16-bit value, so a negative owner is refused before
        // makeRelative uses it as an object index.
        if (owner < 0 || static_cast<uint32_t>(owner) >= objects) return false;
    }
    for (uint32_t o = 0; o < objects; ++o)
        if (objectAt(level, o).parent >= objects) return false;
    return true;
}

// The largest k below 16 with 2^k not above side (0 when there is none).
uint16_t exponentOf(int16_t side) {
    uint16_t k = 0;
    // For example, side 100 gives 6 because 64 <= 100 < 128, and any side of 1 or less, negatives
    // included, gives 0. The result is at most 14, since 2^15 exceeds every int16_t.
    for (uint16_t j = 1; j < 16; ++j)
        if ((int32_t{1} << j) <= side) k = j;
    return k;
}

void bindMaterial(uint8_t* at, const Model& model) {
    ModelMaterial m = model_GetMaterial(at);
    // Scaled values are multiplied by 0.62 and truncated toward zero; for example, 100 becomes 62
    // and -7 becomes -4.
    if (m.flags & kMaterialScaledValue) m.value = static_cast<int16_t>(static_cast<int32_t>(m.value * 0.62));
    // These fields are cleared first, so a material with no texture flags, or whose number matches
    // no texture, ends with texture 0, which model_MaterialTexture reads as none.
    m.texture = 0;
    m.texture_value = 0;
    if (m.flags & (kMaterialTexture | kMaterialAltTexture)) {
        // A material with both flags takes its number from byte 52.
        const uint8_t number = (m.flags & kMaterialTexture) ? m.texture_number : m.alt_texture_number;
        int32_t slot = -1;
        // Only the model's own texture range, from first_texture up to but not including
        // end_texture, is searched, and the first texture with a matching number wins.
        for (int32_t t = model.first_texture; t < model.end_texture && slot < 0; ++t)
            if (model_GetTexture(g_models.textures[static_cast<size_t>(t)].bytes).number == number) slot = t;
        if (slot < 0) {
            m.flags |= kMaterialNoTexture;
        } else {
            const ModelTexture texture = model_GetTexture(g_models.textures[static_cast<size_t>(slot)].bytes);
            m.texture_slot = static_cast<uint16_t>(slot);
            // The slot is stored one-based so that 0 keeps meaning no texture.
            m.texture = static_cast<uint32_t>(slot) + 1;
            m.texture_value = texture.value;
            m.width_log2 = exponentOf(texture.width);
            m.height_log2 = exponentOf(texture.height);
            // For example, width 100 gives log2 6 and mask 63.
            m.width_mask = static_cast<uint16_t>((1u << m.width_log2) - 1);
            m.height_mask = static_cast<uint16_t>((1u << m.height_log2) - 1);
            if (texture.flags & kTextureFlag20) m.flags |= kMaterialTextureFlag20;
        }
    }
    model_PutMaterial(at, m);
}

void makeRelative(ModelLevel& level) {
    const uint32_t vertices = model_ArrayCount(level, ModelArray::Vertices);
    for (uint32_t v = 0; v < vertices; ++v) {
        uint8_t* at = element(level, ModelArray::Vertices, v);
        ModelVertex vertex = model_GetVertex(at);
        // The owner index here was checked by checkRelativeOwners, which model_LayOutLevel always
        // runs before this. Each object position is shifted right by 8 before it is subtracted, so
        // a position of 2560 moves a vertex by 10.
        const ModelObject owner = objectAt(level, static_cast<uint32_t>(vertex.object));
        vertex.x = static_cast<int16_t>(vertex.x - (owner.position[0] >> 8));
        vertex.y = static_cast<int16_t>(vertex.y - (owner.position[1] >> 8));
        vertex.z = static_cast<int16_t>(vertex.z - (owner.position[2] >> 8));
        model_PutVertex(at, vertex);
    }
    const uint32_t objects = model_ArrayCount(level, ModelArray::Objects);
    for (uint32_t o = 0; o < objects; ++o) {
        ModelObject object = objectAt(level, o);
        const ModelObject parent = objectAt(level, object.parent);
        for (size_t i = 0; i < 3; ++i)
            object.offset[i] =
                static_cast<int32_t>(static_cast<uint32_t>(object.position[i]) - static_cast<uint32_t>(parent.position[i]));
        model_PutObject(element(level, ModelArray::Objects, o), object);
    }
}

void markSpecialObjects(ModelLevel& level) {
    const uint32_t objects = model_ArrayCount(level, ModelArray::Objects);
    for (uint32_t o = 0; o < objects; ++o) {
        ModelObject object = objectAt(level, o);
        // Face ranges were bounded by placeObjectRanges and material indices by
        // checkFaceMaterials; the first special material found sets the flag and ends the scan of
        // that object.
        for (uint32_t f = 0; f < object.faces.count; ++f) {
            const uint32_t material = faceAt(level, object.faces.first + f).material;
            if (model_GetMaterial(element(level, ModelArray::Materials, material)).flags & kMaterialSpecial) {
                object.flags |= kObjectHasSpecialMaterial;
                model_PutObject(element(level, ModelArray::Objects, o), object);
                break;
            }
        }
    }
}

}  // namespace

bool model_LayOutLevel(ModelLevel& level, const Model& model) {
    // One flag decides both whether owners are checked and whether positions are converted, so the
    // two stay in step.
    const bool relative = (model_LevelFlags(level) & kLevelRelativePositions) != 0;
    if (!layOutArrays(level) || !placeArray8Ranges(level, false) || !checkFaceMaterials(level) ||
        !placeObjectRanges(level, false) || (relative && !checkRelativeOwners(level)))
        return false;
    placeObjectRanges(level, true);
    placeArray8Ranges(level, true);
    const uint32_t materials = model_ArrayCount(level, ModelArray::Materials);
    // Binding reads the model's texture headers from g_models, so those headers must be loaded
    // before the level is laid out.
    for (uint32_t m = 0; m < materials; ++m) bindMaterial(element(level, ModelArray::Materials, m), model);
    if (relative) makeRelative(level);
    // This runs after binding, so it tests material flags as bindMaterial left them.
    markSpecialObjects(level);
    return true;
}
