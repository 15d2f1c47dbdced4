/*
 * Encodes a ModelSpec into the bytes of a 3di file. The order is the 160-byte header, the raw
 * texture references, the counted texture headers, then for each level its 232-byte block header
 * and data block. Each piece is appended to the buffer as zeros and filled through the model_Put
 * functions, so fields left unset stay zero. The offsets of the pieces can be recorded in a
 * ModelFileLayout, which model_ElementAt combines with the spec's counts to locate a single
 * element. When a check fails, the output and the layout are left empty.
 */
#include "gamedata/model_write.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "foundation/safefile.h"
#include "gamedata/model_io.h"

namespace {

constexpr uint32_t kNameAt = 4;
constexpr size_t kNameWidth = 16;
constexpr uint32_t kLevelCountAt = 20;
constexpr uint32_t kTextureRefCountAt = 120;
constexpr size_t kMaxCount = std::numeric_limits<uint32_t>::max();

size_t elementSize(ModelArray array) { return kModelArrayInfo[static_cast<size_t>(array)].element_size; }

// Element counts of the level's arrays; false when a raw array is not whole.
bool countsOf(const ModelLevelSpec& level, std::array<size_t, kModelArrays>& counts) {
    // Only arrays 2, 4, 6 and 7 are raw bytes, and their counts come from the byte size. Example:
    // 24 bytes of array 4 at 12 bytes each give count 2, while 25 bytes refuse the level. The
    // typed arrays count their vector elements.
    const std::vector<uint8_t>* raw[kModelArrays] = {nullptr, &level.array2, nullptr, &level.array4, nullptr,
                                                     &level.array6, &level.array7, nullptr, nullptr};
    counts = {level.vertices.size(), 0, level.faces.size(), 0, level.objects.size(), 0, 0, level.array8.size(),
              level.materials.size()};
    for (size_t k = 0; k < kModelArrays; ++k) {
        if (raw[k]) {
            const size_t size = kModelArrayInfo[k].element_size;
            if (raw[k]->size() % size != 0) return false;
            counts[k] = raw[k]->size() / size;
        }
        // Each count must fit the header's u32 field.
        if (counts[k] > kMaxCount) return false;
    }
    return true;
}

// Appends count zeroed elements and returns the first.
uint8_t* grow(std::vector<uint8_t>& out, size_t bytes) {
    // bytes is a byte count and the appended bytes are zeros. The returned pointer is valid only
    // until the vector next grows.
    const size_t at = out.size();
    out.resize(at + bytes, 0);
    return out.data() + at;
}

template <typename T, typename Put>
void putAll(std::vector<uint8_t>& out, const std::vector<T>& items, ModelArray array, Put put) {
    const size_t size = elementSize(array);
    uint8_t* at = grow(out, items.size() * size);
    for (const T& item : items) {
        put(at, item);
        at += size;
    }
}

bool encodeLevel(const ModelLevelSpec& level, std::vector<uint8_t>& out, ModelFileLayout* layout) {
    std::array<size_t, kModelArrays> counts;
    if (!countsOf(level, counts)) return false;
    // Example: three vertices (8 bytes each), one face (80), one object (120) and one material
    // (128) give 24 + 80 + 120 + 128 = 352 bytes, plus padding.
    size_t data_length = level.padding;
    for (size_t k = 0; k < kModelArrays; ++k) data_length += counts[k] * kModelArrayInfo[k].element_size;
    if (data_length > kMaxCount) return false;

    // The offset is taken before growing, so it marks the start of the block header.
    if (layout) layout->level_header.push_back(out.size());
    uint8_t* header = grow(out, kModelLevelHeaderSize);
    header[kLevelFlagsAt] = level.flags;
    model_PutU32(header + kLevelDataLengthAt, static_cast<uint32_t>(data_length));
    model_PutU32(header + kLevelSizeAt, level.size);
    for (size_t k = 0; k < kModelArrays; ++k)
        model_PutU32(header + kModelArrayInfo[k].count_at, static_cast<uint32_t>(counts[k]));

    if (layout) layout->level_data.push_back(out.size());
    // Arrays are written in ModelArray order. model_ElementAt assumes this order when it sums the
    // sizes of the earlier arrays.
    putAll(out, level.vertices, ModelArray::Vertices, model_PutVertex);
    out.insert(out.end(), level.array2.begin(), level.array2.end());
    putAll(out, level.faces, ModelArray::Faces, model_PutFace);
    out.insert(out.end(), level.array4.begin(), level.array4.end());
    putAll(out, level.objects, ModelArray::Objects, model_PutObject);
    out.insert(out.end(), level.array6.begin(), level.array6.end());
    out.insert(out.end(), level.array7.begin(), level.array7.end());
    putAll(out, level.array8, ModelArray::Array8, model_PutArray8Range);
    putAll(out, level.materials, ModelArray::Materials, model_PutMaterial);
    grow(out, level.padding);
    return true;
}

}  // namespace

bool model_Encode(const ModelSpec& spec, std::vector<uint8_t>& out, ModelFileLayout* layout) {
    out.clear();
    if (layout) *layout = ModelFileLayout{};
    if (spec.levels.size() > kMaxCount || spec.textures.size() > kMaxCount || spec.texture_refs.size() > kMaxCount)
        return false;
    uint8_t* header = grow(out, kModelHeaderSize);
    // Only the three magic bytes are copied. The version follows at byte 3 and the name at 4; a
    // name of a full 16 bytes is left without a terminator.
    std::copy_n("3DI", 3, header);
    header[3] = static_cast<uint8_t>(spec.version);
    std::copy_n(spec.name.begin(), std::min(spec.name.size(), kNameWidth), header + kNameAt);
    model_PutU32(header + kLevelCountAt, static_cast<uint32_t>(spec.levels.size()));
    model_PutU32(header + kTextureRefCountAt, static_cast<uint32_t>(spec.texture_refs.size()));

    if (layout) layout->texture_refs = out.size();
    for (const auto& ref : spec.texture_refs) out.insert(out.end(), ref.begin(), ref.end());
    if (layout) layout->texture_header_count = out.size();
    // The texture count is a u32 of its own ahead of the headers, unlike the level and reference
    // counts, which sit in the file header.
    model_PutU32(grow(out, 4), static_cast<uint32_t>(spec.textures.size()));
    for (const ModelTexture& texture : spec.textures) model_PutTexture(grow(out, kTextureHeaderSize), texture);

    for (const ModelLevelSpec& level : spec.levels) {
        // A failing level discards everything already encoded, so a caller never sees a partial
        // file or layout.
        if (!encodeLevel(level, out, layout)) {
            out.clear();
            if (layout) *layout = ModelFileLayout{};
            return false;
        }
    }
    if (layout) layout->end = out.size();
    return true;
}

bool model_WriteFile(const ModelSpec& spec, const char* path) {
    std::vector<uint8_t> bytes;
    // Nothing is written when encoding fails, since the write is skipped by the short-circuit.
    return model_Encode(spec, bytes) &&
           safefile_WriteWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

size_t model_ElementAt(const ModelSpec& spec, const ModelFileLayout& layout, size_t level, ModelArray array,
                       uint32_t index) {
    std::array<size_t, kModelArrays> counts;
    countsOf(spec.levels[level], counts);
    size_t at = layout.level_data[level];
    // Example: with three vertices and no array-2 bytes, face 0 of a level lies 24 bytes after the
    // level's data start.
    for (size_t k = 0; k < static_cast<size_t>(array); ++k) at += counts[k] * kModelArrayInfo[k].element_size;
    return at + size_t{index} * elementSize(array);
}
