/*
 * Loads 3di model files into the three fixed global tables of g_models and frees them again.
 * model_Load returns a model already in the table, or reads a new one through ModelSource, which
 * bounds every read by the file's size. The model's texture headers and levels are appended to the
 * shared tables as they are read. If any step fails, giveBack frees the blocks taken and rolls
 * both tables back to their earlier counts; the model slot itself is counted only after success.
 * finishModel then checks external textures and derives the size and the material product from
 * level 0.
 */
#include <strings.h>

#include <algorithm>
#include <cstring>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/textread.h"
#include "gamedata/model_io.h"

ModelsState g_models;

namespace {

constexpr char kMagic[3] = {'3', 'D', 'I'};
constexpr uint32_t kNameAt = 4;
constexpr uint32_t kNameWidth = 16;
constexpr uint32_t kLevelCountAt = 20;
constexpr uint32_t kTextureRefCountAt = 120;
constexpr uint32_t kLevelNameWidth = 16;
constexpr const char* kLevelSuffixes[kModelMaxLevels] = {"-H", "-M", "-L", "-T"};
constexpr const char* kTextureRefTag = "3di";
constexpr int32_t kSeekFromHere = 1;

// Frees a main-arena block only while it is still the block that was taken
// (same serial, same tag), so tables cleared after an arena reset never touch
// someone else's block.
void freeOwned(void* block, uint32_t serial, const char* tag) {
    if (block && mem_BlockSerial(MemArena::Main, block) == serial && mem_BlockTag(MemArena::Main, block) == tag)
        mem_FreeMem(block);
}

void releaseTextureRefs(Model& model) { freeOwned(model.texture_refs, model.texture_refs_serial, kTextureRefTag); }

void releaseLevel(ModelLevel& level) {
    // The data block was tagged with the level's name when it was taken, so the same name is
    // passed as the tag. The record is then zeroed, leaving data null.
    freeOwned(level.data, level.data_serial, model_LevelName(level));
    level = ModelLevel{};
}

// Gives back what a refused model took: its blocks and the table places
// counted from the marks.
void giveBack(Model& model, uint32_t level_mark, uint32_t texture_mark) {
    releaseTextureRefs(model);
    // Only the levels and texture headers placed since the marks belong to the refused model;
    // earlier ones are untouched.
    for (uint32_t i = level_mark; i < g_models.level_count; ++i) releaseLevel(g_models.levels[i]);
    g_models.level_count = level_mark;
    for (uint32_t i = texture_mark; i < g_models.texture_count; ++i) g_models.textures[i] = TextureHeader{};
    g_models.texture_count = texture_mark;
    model = Model{};
}

// The open model file, read front to back; no read goes past its length.
struct ModelSource {
    // Bytes of the file not yet consumed. It starts at the file's size, and reads and skips count
    // it down.
    uint32_t remaining;
    bool read(void* into, uint32_t bytes) {
        if (bytes > remaining) return false;
        if (bytes && file_Read(into, bytes) != static_cast<int32_t>(bytes)) return false;
        remaining -= bytes;
        return true;
    }
    bool skip(uint32_t bytes) {
        if (bytes > remaining) return false;
        if (bytes && file_Seek(static_cast<int32_t>(bytes), kSeekFromHere) < 0) return false;
        remaining -= bytes;
        return true;
    }
    // Takes 64 bits so that a count times an element size cannot wrap before the comparison.
    bool fits(uint64_t bytes) const { return bytes <= remaining; }
};

// The level's name: the file name without its last four characters, then
// the level's suffix, cut to the 16-byte field.
void nameLevel(ModelLevel& level, const char* file_name, uint32_t index) {
    const size_t length = std::strlen(file_name);
    // Example: "crate.3di" gives "crate" + "-H" = "crate-H" for level 0. The name replaces bytes
    // 0..15 of the header as read and keeps at most 15 characters, so the field stays
    // zero-terminated.
    const std::string name = std::string(file_name, length >= 4 ? length - 4 : 0) + kLevelSuffixes[index];
    std::memset(level.header, 0, kLevelNameWidth);
    std::memcpy(level.header, name.data(), std::min<size_t>(name.size(), kLevelNameWidth - 1));
}

// Reads one level into the next place of the level table. Null in *out
// (and true) when the table is full or no data block can be had.
bool readLevel(ModelSource& source, const Model& model, const char* file_name, uint32_t index, ModelLevel*& out) {
    out = nullptr;
    // Once the table is full, this level and every later one return true unread, and the rest of
    // the file is not consumed.
    if (g_models.level_count >= kModelLevelCapacity) return true;
    // Counted at once, so that a refused model gives the place back.
    ModelLevel& level = g_models.levels[g_models.level_count++];
    level = ModelLevel{};
    if (!source.read(level.header, kModelLevelHeaderSize)) return false;
    // Named before allocating because the name is the data block's tag.
    nameLevel(level, file_name, index);
    level.data_length = model_U32(level.header + kLevelDataLengthAt);
    if (!source.fits(level.data_length)) return false;
    level.data = static_cast<uint8_t*>(mem_GetMemEx(level.data_length, 32, 0, model_LevelName(level)));
    // When the arena has no room, the place is given back and the data bytes are skipped. The next
    // level header is then read from the right position, and this level's pointer stays null.
    if (!level.data) {
        const uint32_t length = level.data_length;
        level = ModelLevel{};
        --g_models.level_count;
        return source.skip(length);
    }
    level.data_serial = mem_BlockSerial(MemArena::Main, level.data);
    if (!source.read(level.data, level.data_length) || !model_LayOutLevel(level, model)) return false;
    out = &level;
    return true;
}

bool readTextureHeaders(ModelSource& source) {
    uint8_t count_bytes[4];
    if (!source.read(count_bytes, 4)) return false;
    const uint32_t count = model_U32(count_bytes);
    // The whole count is checked against the remaining bytes before any header is read.
    if (!source.fits(uint64_t{count} * kTextureHeaderSize)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        TextureHeader dropped;
        const bool room = g_models.texture_count < kTextureHeaderCapacity;
        // Headers beyond the table's capacity are read into a local and dropped. This keeps the
        // file position right, while the model's range stops at the table's end.
        TextureHeader& header = room ? g_models.textures[g_models.texture_count] : dropped;
        if (!source.read(header.bytes, kTextureHeaderSize)) return false;
        if (room) ++g_models.texture_count;
    }
    return true;
}

bool readModel(Model& model, const char* file_name) {
    const int32_t size = file_FileSizeEx(file_name);
    if (size < 0 || file_OpenEx(file_name) < 0) return false;
    ModelSource source{static_cast<uint32_t>(size)};
    // The version byte is read as signed, so values from 128 up are negative and fall below
    // kModelMinVersion.
    if (!source.read(model.header, kModelHeaderSize) || std::memcmp(model.header, kMagic, 3) != 0 ||
        static_cast<int8_t>(model.header[3]) < kModelMinVersion)
        return false;
    // The 17th byte of name stays zero from the cleared record, so the 16 copied bytes are always
    // terminated.
    std::memcpy(model.name, model.header + kNameAt, kNameWidth);
    const uint32_t levels = model_U32(model.header + kLevelCountAt);
    // Without a level there is nothing to draw and no size to take.
    if (levels == 0) return false;
    // Levels beyond four in the file are not read.
    model.level_count = std::min(levels, kModelMaxLevels);

    model.texture_ref_count = model_U32(model.header + kTextureRefCountAt);
    // Example: 3 references take 60 bytes. The product is formed in 64 bits before the size check.
    const uint64_t ref_bytes = uint64_t{model.texture_ref_count} * kTextureRefSize;
    if (!source.fits(ref_bytes)) return false;
    if (ref_bytes) {
        model.texture_refs = static_cast<uint8_t*>(mem_GetMemEx(static_cast<uint32_t>(ref_bytes), 32, 0, kTextureRefTag));
        if (!model.texture_refs) return false;
        model.texture_refs_serial = mem_BlockSerial(MemArena::Main, model.texture_refs);
        if (!source.read(model.texture_refs, static_cast<uint32_t>(ref_bytes))) return false;
    }

    // int16 holds every table position, since the table's capacity is 2500.
    model.first_texture = static_cast<int16_t>(g_models.texture_count);
    if (!readTextureHeaders(source)) return false;
    model.end_texture = static_cast<int16_t>(g_models.texture_count);

    for (uint32_t i = 0; i < model.level_count; ++i)
        if (!readLevel(source, model, file_name, i, model.levels[i])) return false;
    return true;
}

void finishModel(Model& model) {
    model_CheckExternalTextures(model);
    const ModelLevel* first = model.levels[0];
    // A level 0 that found no place leaves size and product at zero from the cleared record.
    if (!first) return;
    model.size = model_LevelSize(*first);
    // Starts at 0, so only positive products count. Example: factor 3 and value 50 give 150, while
    // factor -2 and value 100 give -200 and leave it at 0.
    int32_t largest = 0;
    const uint32_t materials = model_ArrayCount(*first, ModelArray::Materials);
    for (uint32_t m = 0; m < materials; ++m) {
        const ModelMaterial material = model_GetMaterial(model_Element(*first, ModelArray::Materials, m));
        if (material.kind >= 1 && material.kind <= 7)
            largest = std::max(largest, int32_t{material.factor} * int32_t{material.value});
    }
    model.largest_material_product = largest;
}

}  // namespace

void models_Clear() {
    // Blocks are freed only for counted records. All records are then zeroed, including those
    // beyond the counts.
    for (uint32_t i = 0; i < g_models.model_count; ++i) releaseTextureRefs(g_models.models[i]);
    for (uint32_t i = 0; i < g_models.level_count; ++i) releaseLevel(g_models.levels[i]);
    for (Model& model : g_models.models) model = Model{};
    for (ModelLevel& level : g_models.levels) level = ModelLevel{};
    for (TextureHeader& header : g_models.textures) header = TextureHeader{};
    g_models.model_count = 0;
    g_models.level_count = 0;
    g_models.texture_count = 0;
}

void models_Reset() {
    models_Clear();
    // So the next model_Log truncates the file and writes a new banner.
    g_models.log_started = false;
}

Model* model_Load(const char* name, [[maybe_unused]] uint32_t flags, int* loaded) {
    if (loaded) *loaded = 0;
    if (!name || !*name) return nullptr;
    // Compared with the name stored from each file's header, not with the file name the model was
    // loaded from.
    for (uint32_t i = 0; i < g_models.model_count; ++i)
        if (strcasecmp(g_models.models[i].name, name) == 0) return &g_models.models[i];
    if (g_models.model_count >= kModelCapacity) return nullptr;

    char file_name[64] = {};
    // strncpy leaves the last byte zero, so names longer than 63 characters are cut before the
    // extension is set.
    std::strncpy(file_name, name, sizeof file_name - 1);
    text_SetExtension(file_name, sizeof file_name, "3di");

    Model& model = g_models.models[g_models.model_count];
    model = Model{};
    const uint32_t level_mark = g_models.level_count;
    const uint32_t texture_mark = g_models.texture_count;
    const bool read = readModel(model, file_name);
    // Closed after every attempt, whether the read succeeded or not.
    file_Close();
    if (!read) {
        giveBack(model, level_mark, texture_mark);
        return nullptr;
    }
    finishModel(model);
    // Counted only now, so a refused model's slot is reused by the next load.
    ++g_models.model_count;
    if (loaded) *loaded = 1;
    return &model;
}
