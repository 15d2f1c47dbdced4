/*
 * Checks how loading a model examines each external texture header against the image file it
 * names, and what that writes to modelbin.txt. The fixture writes a one-triangle model carrying
 * the given headers and loads it. It then compares the log against an expected body that must
 * follow a banner stamped with some second between the test's start and the check. The cases cover
 * matching and mismatched sizes, missing and unreadable files, TGA-before-PCX lookup, named
 * extensions, the second name, blank names, archive lookup and refused models. They also show that
 * a run's first write replaces an older log and that later writes append to it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/pff_write.h"
#include "gamedata/image.h"
#include "gamedata/models_fixture.h"

namespace {

using namespace models_fixture;

// Rule of 64 dashes that sits both above and below the banner's text line.
const std::string kRule = std::string(64, '-') + "\n";

// Builds the exact banner expected for a given second, in local time; every field is unpadded
// except minutes and seconds, so 14 hours, 5 minutes and 9 seconds print as 14:05:09.
std::string bannerAt(std::time_t when) {
    std::tm t{};
    localtime_r(&when, &t);
    // Eighty bytes is enough for the fixed text plus every numeric field.
    char line[80];
    std::snprintf(line, sizeof line, "MODELBIN.TXT - LOG FILE - %i/%i/%i, %i:%02i:%02i\n", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return kRule + line + kRule;
}

// A texture header that asks for its external texture.
ModelTexture externalTexture(const std::string& name, int16_t width, int16_t height) {
    ModelTexture texture;
    texture.name = name;
    // Flags and data stay at their defaults; NoLogWithoutExternalTextures shows that setting the
    // internal flag or nonzero data stops the file lookup.
    texture.number = 1;
    texture.width = width;
    texture.height = height;
    return texture;
}

// Every pixel is palette index 3 and the palette is all zero; only the encoded width and height
// matter to these tests.
std::vector<uint8_t> pcxFile(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 3);
    std::array<uint8_t, 768> palette{};
    return pcx_Encode8(pixels, palette, width, height);
}

class ModelTextureTest : public ModelsTest {
protected:
    // Lower bound for the banner's timestamp, in whole seconds.
    std::time_t started = 0;

    void SetUp() override {
        ModelsTest::SetUp();
        // Taken after the base setup, so any log written later in the test carries a banner time
        // at or after this second.
        started = std::time(nullptr);
    }

    // Loads a model holding the textures; true when it loaded.
    bool loadWith(const std::string& name, const std::vector<ModelTexture>& textures) {
        // The model name doubles as the file name, so "m" is written as m.3di and loaded by that
        // name.
        ModelSpec spec = triangleModel(name);
        spec.textures = textures;
        writeModel(name + ".3di", spec);
        int loaded = 0;
        // Success needs both a model pointer and a loaded count of exactly 1.
        return model_Load(name.c_str(), 0, &loaded) != nullptr && loaded == 1;
    }

    // The log is looked up in the working directory, the same place the tests write their image
    // files.
    static bool logExists() { return std::filesystem::exists("modelbin.txt"); }

    // The log: one banner with a time of this test, then the body.
    void expectLog(const std::string& body) const {
        const std::string log = scratch_ReadFile("modelbin.txt");
        const std::time_t now = std::time(nullptr);
        bool banner_found = false;
        // Tries every second from the start to now, because the banner may have been written in
        // any of them.
        for (std::time_t t = started; t <= now && !banner_found; ++t)
            banner_found = log.rfind(bannerAt(t), 0) == 0;
        EXPECT_TRUE(banner_found) << log;
        // The banner length is taken from the start time's banner, and the body is whatever
        // follows it.
        const size_t banner_length = bannerAt(started).size();
        // A log shorter than a banner is compared whole, so the failure message shows what was
        // written.
        EXPECT_EQ(log.size() >= banner_length ? log.substr(banner_length) : log, body);
    }
};

// One scenario: a label, the files to create before loading, the single texture header, and the
// log body expected after the banner.
struct TextureCase {
    const char* what;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    ModelTexture texture;
    std::string body;
};

TEST_F(ModelTextureTest, ExternalTexturesAreCheckedAndLogged) {
    // Bytes the loader cannot read as an image; the expected log matches the missing-file case.
    const std::vector<uint8_t> damaged_tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0, 1, 2};
    ModelTexture second_name = externalTexture("", 1, 1);
    // The header's own name is empty, yet the "second name when the first is empty" case logs an
    // empty name while the size check reports BARK.TGA.
    second_name.alt_name = "bark";
    // Names are left-aligned and padded to 10 characters on the Loading lines and to 18 after
    // "Texture:" and "File:", with longer names printed whole. Widths and heights are
    // right-aligned in 3 columns, and the file is shown in capitals. Bark.Tga.old resolves to
    // BARK.TGA, so text after the named extension is dropped.
    const std::vector<TextureCase> cases = {
        {"sizes match", {{"BARK.TGA", tgaFile(4, 2)}}, externalTexture("bark", 4, 2),
         "Loading External Texture bark      \n"},
        {"sizes differ",
         {{"BARK.TGA", tgaFile(4, 2)}},
         externalTexture("bark", 8, 2),
         "Loading External Texture bark      \n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:bark              Width:  8  Height:  2\n"
         "Error!  File:   BARK.TGA          Width:  4  Height:  2\n"},
        {"only the heights differ",
         {{"BARK.TGA", tgaFile(4, 2)}},
         externalTexture("bark", 4, 3),
         "Loading External Texture bark      \n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:bark              Width:  4  Height:  3\n"
         "Error!  File:   BARK.TGA          Width:  4  Height:  2\n"},
        {"no file", {}, externalTexture("bark", 4, 2),
         "Loading External Texture bark      \n"
         "Could not load External Texture bark      \n"},
        {"damaged file", {{"BARK.TGA", damaged_tga}}, externalTexture("bark", 4, 4),
         "Loading External Texture bark      \n"
         "Could not load External Texture bark      \n"},
        {"PCX when there is no TGA",
         {{"BARK.PCX", pcxFile(3, 5)}},
         externalTexture("bark", 1, 1),
         "Loading External Texture bark      \n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:bark              Width:  1  Height:  1\n"
         "Error!  File:   BARK.PCX          Width:  3  Height:  5\n"},
        {"TGA before PCX",
         {{"BARK.PCX", pcxFile(3, 5)}, {"BARK.TGA", tgaFile(4, 2)}},
         externalTexture("bark", 1, 1),
         "Loading External Texture bark      \n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:bark              Width:  1  Height:  1\n"
         "Error!  File:   BARK.TGA          Width:  4  Height:  2\n"},
        {"named PCX although a TGA exists",
         {{"BARK.PCX", pcxFile(3, 5)}, {"BARK.TGA", tgaFile(4, 2)}},
         externalTexture("bark.pcx", 1, 1),
         "Loading External Texture bark.pcx  \n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:bark.pcx          Width:  1  Height:  1\n"
         "Error!  File:   BARK.PCX          Width:  3  Height:  5\n"},
        {"text after the named extension is dropped",
         {{"BARK.TGA", tgaFile(4, 2)}},
         externalTexture("Bark.Tga.old", 1, 1),
         "Loading External Texture Bark.Tga.old\n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:Bark.Tga.old      Width:  1  Height:  1\n"
         "Error!  File:   BARK.TGA          Width:  4  Height:  2\n"},
        {"named PCX missing", {{"BARK.TGA", tgaFile(4, 2)}}, externalTexture("bark.pcx", 4, 2),
         "Loading External Texture bark.pcx  \n"
         "Could not load External Texture bark.pcx  \n"},
        {"second name when the first is empty",
         {{"BARK.TGA", tgaFile(4, 2)}},
         second_name,
         "Loading External Texture           \n"
         "Error!  Mismatch in bitmap dimensions!\n"
         "Error!  Texture:                  Width:  1  Height:  1\n"
         "Error!  File:   BARK.TGA          Width:  4  Height:  2\n"},
        {"a name of sixteen characters", {}, externalTexture("abcdefghijklmnop", 4, 2),
         "Loading External Texture abcdefghijklmnop\n"
         "Could not load External Texture abcdefghijklmnop\n"},
    };
    for (const TextureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Also starts a new log run, so each case's first write replaces the previous case's log
        // (see TheFirstWriteOfARunReplacesAnOlderLog).
        models_Reset();
        // Clears files left by an earlier case, so a TGA from one case cannot answer the next;
        // std::remove just fails on absent files.
        for (const char* stale : {"BARK.TGA", "BARK.PCX", "modelbin.txt"}) std::remove(stale);
        for (const auto& [name, bytes] : c.files) writeBytes(name, bytes);
        // Live main-arena blocks before the load; whatever the texture check allocates must be
        // released again.
        const uint32_t blocks = mem_LiveBlocks(MemArena::Main);
        ASSERT_TRUE(loadWith("m", {c.texture}));
        expectLog(c.body);
        // Exactly one new block survives the load, whichever outcome the texture check had.
        EXPECT_EQ(mem_LiveBlocks(MemArena::Main), blocks + 1) << "only the level's data stays";
    }
}

TEST_F(ModelTextureTest, ATextureWithNoNameIsRenamedBlankAndNotRead) {
    ModelTexture blank = externalTexture("", 64, 32);
    ModelTexture huge = externalTexture("", -32768, -32768);
    ASSERT_TRUE(loadWith("m", {blank, huge}));
    expectLog("Loading External Texture           \nLoading External Texture           \n");
    // The stored header bytes are read back to see the name the loader gave it; with no name,
    // "blank:" plus width x height is used and no file is opened.
    EXPECT_EQ(model_GetTexture(g_models.textures[0].bytes).name, "blank:64x32");
    EXPECT_EQ(model_GetTexture(g_models.textures[1].bytes).name, "blank:-32768x-3");  // cut to its field
    EXPECT_EQ(model_GetTexture(g_models.textures[1].bytes).width, -32768);
}

TEST_F(ModelTextureTest, NoLogWithoutExternalTextures) {
    // The internal flag and, on the next header, nonzero data each mark a texture that needs no
    // file, and a model with no textures writes nothing, so no log file is created.
    ModelTexture internal = externalTexture("bark", 4, 2);
    internal.flags = kTextureInternal;
    ModelTexture carried = externalTexture("bark", 4, 2);
    carried.data = 1;
    ASSERT_TRUE(loadWith("m", {internal, carried}));
    ASSERT_TRUE(loadWith("n", {}));
    EXPECT_FALSE(logExists());
}

TEST_F(ModelTextureTest, LaterWritesOfARunAppendWithoutANewBanner) {
    writeBytes("BARK.TGA", tgaFile(4, 2));
    // The first load writes the banner; the second load's lines, including the missing moss,
    // append under it.
    ASSERT_TRUE(loadWith("first", {externalTexture("bark", 4, 2)}));
    ASSERT_TRUE(loadWith("second", {externalTexture("moss", 4, 2), externalTexture("bark", 4, 2)}));
    expectLog(
        "Loading External Texture bark      \n"
        "Loading External Texture moss      \n"
        "Could not load External Texture moss      \n"
        "Loading External Texture bark      \n");
}

TEST_F(ModelTextureTest, TheFirstWriteOfARunReplacesAnOlderLog) {
    // A log left over from an earlier run must be replaced, not appended to.
    scratch_WriteFile("modelbin.txt", "from an earlier run\n");
    model_Log("one\n");
    model_Log("two\n");
    expectLog("one\ntwo\n");
    models_Reset();  // a new run
    // Restarted with the new run, so the banner window matches the fresh banner that replaces the
    // log.
    started = std::time(nullptr);
    model_Log("three\n");
    expectLog("three\n");
}

TEST_F(ModelTextureTest, ModelsAndTexturesComeFromTheArchives) {
    ModelSpec spec = triangleModel("crate");
    spec.textures = {externalTexture("wood", 2, 2)};
    const std::vector<uint8_t> model = encode(spec);
    const std::vector<uint8_t> texture = tgaFile(4, 4);
    // The archive entry is the lower-case wood.tga, yet the log reports WOOD.TGA, so the archive
    // lookup matches it.
    const std::vector<PffWriteEntry> entries = {
        {"crate.3di", std::string_view(reinterpret_cast<const char*>(model.data()), model.size()), false},
        {"wood.tga", std::string_view(reinterpret_cast<const char*>(texture.data()), texture.size()), false},
    };
    // Written with the process's archive seed, which file_OpenArchives then uses to read the
    // archive back.
    ASSERT_EQ(pff_Write("kzqt.pff", entries, g_data_keys.pff_seed).status, PffWriteStatus::Ok);
    file_OpenArchives("kzqt.pff", nullptr, nullptr);
    ASSERT_NE(loadNew("crate"), nullptr);
    expectLog(
        "Loading External Texture wood      \n"
        "Error!  Mismatch in bitmap dimensions!\n"
        "Error!  Texture:wood              Width:  2  Height:  2\n"
        "Error!  File:   WOOD.TGA          Width:  4  Height:  4\n");
}

TEST_F(ModelTextureTest, ARefusedModelChecksNoTexture) {
    ModelSpec spec = triangleModel("bad");
    spec.textures = {externalTexture("bark", 4, 2)};
    // Gives face 0 material 1 while the model has one texture; the loader refuses the model before
    // any texture is checked, so no log file appears.
    spec.levels[0].faces[0].material = 1;
    writeModel("bad.3di", spec);
    EXPECT_EQ(model_Load("bad", 0, nullptr), nullptr);
    EXPECT_FALSE(logExists());
}

}  // namespace
