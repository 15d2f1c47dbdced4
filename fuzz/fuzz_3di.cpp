#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "foundation/file.h"
#include "foundation/mem.h"
#include "gamedata/model_write.h"
#include "gamedata/models.h"

// The model reader over fuzzed files. An input whose first byte is even is
// the file itself; an odd first byte makes the rest a list of patches (two
// bytes of offset, one of value) to a sound model with every kind of array,
// optionally cut to a length, so the checks behind the header are reached
// too. Accepted models are walked through their ranges, and every block is
// checked to be given back.
namespace {

std::vector<uint8_t> g_sample;
uint32_t g_base_blocks = 0;

std::vector<uint8_t> sampleFile() {
    ModelSpec spec;
    spec.name = "input";
    spec.texture_refs.resize(2);
    ModelTexture bark;
    bark.name = "bark";
    bark.number = 3;
    bark.width = 4;
    bark.height = 2;
    ModelTexture stone = bark;
    stone.name = "";
    stone.alt_name = "stone";
    stone.number = 7;
    spec.textures = {bark, stone};
    for (int l = 0; l < 2; ++l) {
        ModelLevelSpec& level = spec.levels.emplace_back();
        level.flags = static_cast<uint8_t>(l == 0 ? kLevelRelativePositions : 0);
        level.size = 300;
        level.vertices = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}};
        level.faces = {{.vertex = {0, 1, 2}, .material = 0}, {.vertex = {0, 1, 2}, .material = 1}};
        level.objects = {{.vertices = {0, 3}, .faces = {0, 1}, .array4 = {0, 1}, .array2 = {0, 1}, .array8 = {0, 1}},
                         {.vertices = {0, 3}, .faces = {0, 1}, .array8 = {0, 1}, .parent = 0, .position = {256, 512, -256}}};
        level.materials = {{.flags = kMaterialTexture | kMaterialScaledValue, .value = 9, .kind = 1, .texture_number = 3},
                           {.flags = kMaterialAltTexture | kMaterialSpecial, .alt_texture_number = 7}};
        level.array8 = {{0, 1}, {0, 2}};
        level.array2.assign(16, 2);
        level.array4.assign(12, 4);
        level.array6.assign(12, 6);
        level.array7.assign(24, 7);
    }
    std::vector<uint8_t> bytes;
    model_Encode(spec, bytes);
    return bytes;
}

void writeFile(const char* name, const std::vector<uint8_t>& bytes) {
    if (std::FILE* f = std::fopen(name, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

void require(bool condition) {
    if (!condition) __builtin_trap();
}

// Everything an accepted level promises the map view.
void walk(const Model& model) {
    for (uint32_t l = 0; l < model.level_count; ++l) {
        const ModelLevel* level = model.levels[l];
        if (!level) continue;
        const uint32_t objects = model_ArrayCount(*level, ModelArray::Objects);
        for (uint32_t o = 0; o < objects; ++o) {
            const ModelObject object = model_GetObject(model_Element(*level, ModelArray::Objects, o));
            for (uint32_t f = 0; f < object.faces.count; ++f) {
                const uint8_t* face_at = model_Element(*level, ModelArray::Faces, object.faces.first + f);
                require(face_at != nullptr);
                const ModelFace face = model_GetFace(face_at);
                for (uint32_t v : face.vertex) {
                    require(v < object.vertices.count);
                    require(model_Element(*level, ModelArray::Vertices, object.vertices.first + v) != nullptr);
                }
                const uint8_t* material_at = model_Element(*level, ModelArray::Materials, face.material);
                require(material_at != nullptr);
                const ModelMaterial material = model_GetMaterial(material_at);
                require(material.texture == 0 || model_MaterialTexture(material) != nullptr);
            }
            if (object.array8.count)
                require(model_Element(*level, ModelArray::Array8, object.array8.first + object.array8.count - 1));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/fuzz-3di-XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) std::abort();
    mem_StartUp();
    file_Reset();
    models_Reset();
    g_sample = sampleFile();
    // A texture for the sample's first header, of another size than it asks for.
    std::vector<uint8_t> tga(18 + 2 * 2 * 3, 0);
    tga[2] = 2, tga[12] = 2, tga[14] = 2, tga[16] = 24;
    writeFile("BARK.TGA", tga);
    g_base_blocks = mem_LiveBlocks(MemArena::Main);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> file;
    if (size > 0 && (data[0] & 1)) {
        file = g_sample;
        size_t i = 1;
        if (size > 3 && (data[1] & 1)) {
            file.resize((data[2] | data[3] << 8) % (file.size() + 1));
            i = 4;
        }
        for (; i + 3 <= size && !file.empty(); i += 3) file[(data[i] | data[i + 1] << 8) % file.size()] = data[i + 2];
    } else if (size > 0) {
        file.assign(data + 1, data + size);
    }
    writeFile("input.3di", file);
    int loaded = 0;
    if (const Model* model = model_Load("input", 0, &loaded)) walk(*model);
    models_Reset();  // also starts the log anew, so it never grows
    require(mem_LiveBlocks(MemArena::Main) == g_base_blocks);
    return 0;
}
