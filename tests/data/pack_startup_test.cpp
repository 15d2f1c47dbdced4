/*
 * Checks what the editor's start-up reads from the sample pack. There must be no message box,
 * every item definition from plain/items.def with its display name from the string table, the item
 * types other code relies on, all hidden-flag combinations, numbered variants, sunset presets and
 * two terrain definitions. beginLines counts definitions in the pack's own text files, so several
 * expected counts follow the pack's contents rather than fixed numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "foundation/safeformat.h"
#include "gamedata/items.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_def.h"
#include "support/pack.h"

namespace {

// The editor's start-up on the sample pack.
class PackStartUp : public ::testing::Test {
protected:
    PackSession pack;
    void SetUp() override { ASSERT_EQ(pack.started, 1); }
};

// Counts lines starting with "begin " (rfind at position 0 is a starts-with test); a line with
// leading spaces or a bare "begin" without the space is not counted. For "begin a\nend\nbegin b"
// it returns 2.
int beginLines(const std::string& text) {
    std::istringstream in(text);
    int count = 0;
    for (std::string line; std::getline(in, line);) count += line.rfind("begin ", 0) == 0;
    return count;
}

TEST_F(PackStartUp, ShowsNoMessageAndReadsEveryItemDefinitionWithItsDisplayName) {
    for (const HeadlessPlatform::ShownBox& box : pack.platform.shown)
        ADD_FAILURE() << "start-up showed \"" << box.text << "\" (" << box.caption << ")";
    // The item count must equal the number of begin lines in plain/items.def.
    ASSERT_EQ(g_items.count, beginLines(pack_ReadFile("plain/items.def")));
    for (int32_t i = 0; i < g_items.count; ++i) {
        const ItemDef& def = g_items.defs[i];
        // The display name's key is STR_ITM plus the id zero-padded to four digits, so id 42 looks
        // up STR_ITM0042.
        const char* display = table_Find(pack.names, "VO3 Item Names", fmt_Format("STR_ITM%04i", {def.id}).c_str());
        ASSERT_NE(display, nullptr) << def.id;
        EXPECT_STREQ(def.name, display);
        EXPECT_NE(def.category, 0u) << def.name;
    }
}

struct SpecialType {
    int32_t id;
    uint32_t category;
};

// Types that the map, the attributes dialog and the missions give a role.
TEST_F(PackStartUp, TheTypesWithRolesAreThere) {
    std::vector<SpecialType> special = {{1041, kCategoryDecoration}, {1042, kCategoryDecoration},
                                        {4015, kCategoryObject}};
    for (int32_t id : {4035, 4036, 4043, 4044, 4128, 4129, 4130, 4136, 4137, 4047, 4048, 4049, 4126, 4127})
        special.push_back({id, kCategoryObject});
    for (int32_t id : {6001, 6002, 6003, 6004, 6005, 6006, 6013, 6026, 6027, 6028, 6088})
        special.push_back({id, kCategoryMarker});
    // Ids 6090 to 6099 inclusive add ten marker types.
    for (int32_t id = 6090; id <= 6099; ++id) special.push_back({id, kCategoryMarker});
    for (const SpecialType& s : special) {
        const ItemDef* def = items_FindById(s.id);
        ASSERT_NE(def, nullptr) << s.id;
        EXPECT_EQ(def->category, s.category) << s.id;
    }
    std::set<uint32_t> categories;
    bool good_person = false, evil_person = false;
    for (int32_t i = 0; i < g_items.count; ++i) {
        const ItemDef& def = g_items.defs[i];
        categories.insert(def.category);
        // At least one person type must carry the good attribute and at least one the evil
        // attribute.
        good_person |= def.category == kCategoryPerson && (def.attributes & kItemGood);
        evil_person |= def.category == kCategoryPerson && (def.attributes & kItemEvil);
    }
    EXPECT_EQ(categories, (std::set<uint32_t>{kCategoryVehicle, kCategoryDecoration, kCategoryPerson, kCategoryMarker,
                                             kCategoryBuilding, kCategoryObject, kCategoryEffect}));
    EXPECT_TRUE(good_person);
    EXPECT_TRUE(evil_person);
}

TEST_F(PackStartUp, BothHiddenFlagsAreUsedAloneAndTogether) {
    bool first = false, second = false, both = false;
    for (int32_t i = 0; i < g_items.count; ++i) {
        // Only the two hidden bits are kept, so the three comparisons tell DV1 alone, DV2 alone
        // and both apart.
        uint32_t hidden = g_items.defs[i].attributes & (kItemDV1 | kItemDV2);
        first |= hidden == kItemDV1;
        second |= hidden == kItemDV2;
        both |= hidden == (kItemDV1 | kItemDV2);
    }
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(both);
}

// Inserting a type with numbered variants cuts its name after the first '_'
// and appends a number from 1 to the variant count.
TEST_F(PackStartUp, NumberedVariantsFindEachOther) {
    int with_variants = 0;
    for (int32_t i = 0; i < g_items.count; ++i) {
        const ItemDef& def = g_items.defs[i];
        // A random_size of 0 or less means the type has no variants.
        if (def.random_size <= 0) continue;
        ++with_variants;
        std::string base(def.name);
        // Keeps the name up to and including the first '_'; with no '_', find gives npos, npos + 1
        // wraps to 0, and base becomes empty.
        base = base.substr(0, base.find('_') + 1);
        for (int32_t r = 1; r <= def.random_size; ++r) {
            // For base "tree_" and r = 3 the name is "tree_03"; the result of items_FindByName is
            // used directly as an index into defs.
            std::string name = fmt_Format("%s%02i", {base.c_str(), r});
            const ItemDef& found = g_items.defs[items_FindByName(name.c_str())];
            EXPECT_EQ(name, found.name) << def.name << " finds no variant " << r;
            EXPECT_EQ(found.random_size, def.random_size) << name;
            EXPECT_EQ(found.category, def.category) << name;
        }
    }
    EXPECT_GE(with_variants, 4);
}

TEST_F(PackStartUp, SunsetsComeFromTheLooseFileWithDisplayNames) {
    // The sunsets must match the loose sunsets.def in the pack, which must hold more begin lines
    // than the source copy.
    ASSERT_EQ(g_sunsets.count, beginLines(pack_ReadFile("sunsets.def")));
    EXPECT_GT(g_sunsets.count, beginLines(pack_ReadSource("sunsets.def"))) << "the loose file adds a preset";
    std::set<int> ids;
    for (int32_t i = 0; i < g_sunsets.count; ++i) {
        const SunsetDef& sunset = g_sunsets.defs[i];
        // insert returns false in second for an id already seen.
        EXPECT_TRUE(ids.insert(sunset.id).second) << "id " << int(sunset.id) << " twice";
        EXPECT_EQ(std::string(sunset.name).find('_'), std::string::npos) << sunset.name << " has no display name";
        EXPECT_NE(sunset.skygrad[0], '\0');
        EXPECT_NE(sunset.clouds[0], '\0');
    }
}

struct TrnCase {
    const char* terrain;
    const char* colour;
    const char* elevation;
    const char* characters;
    int32_t water_height;
    uint32_t camouflage;
    uint32_t fog_color;
};

TEST_F(PackStartUp, TerrainDefinitionsLoadWithTheirPictures) {
    // The expected water height is the table value shifted left by 15, so 40 becomes 1310720.
    const std::vector<TrnCase> cases = {
        {"glenmoor", "glenmoor.tga", "glenmoor.r16", "glenchar.pcx", 40, kCamouflageGreen, 0xB6BEC6},
        {"valeford", "valeford.tga", "valeford.pcx", "valechar.pcx", 32, kCamouflageBrown, 0xC8CCC4},  // loose file
    };
    for (const TrnCase& c : cases) {
        SCOPED_TRACE(c.terrain);
        TerrainDef def;
        ASSERT_EQ(trn_Load(c.terrain, &def), 1);
        EXPECT_STREQ(def.color_map, c.colour);
        EXPECT_STREQ(def.elev_map, c.elevation);
        EXPECT_STREQ(def.detail_map, c.characters);
        EXPECT_STREQ(def.detail_color, "ground.tga");
        EXPECT_EQ(def.water_height, c.water_height << 15);
        EXPECT_EQ(def.camouflage, c.camouflage);
        EXPECT_EQ(def.fog_color, c.fog_color);
        // Each definition has 32 ground colours; the first is grass and the last is of the other
        // kind.
        EXPECT_EQ(def.ground_color_count, 32);
        EXPECT_EQ(def.ground_colors[0].kind, kGroundGrass);
        EXPECT_EQ(def.ground_colors[31].kind, kGroundOther);  // mud
        EXPECT_NE(def.terrain_name[0], '\0');
    }
}

}  // namespace
