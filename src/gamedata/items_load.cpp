/*
 * Loads the item type table from items.def in two passes over the same file. The first pass only
 * counts "begin" lines to size one zeroed arena block of ItemDef records; the second walks the
 * lines in order, filling the record at ParseState::index and moving on after each "end". Keywords
 * match without regard to case, and an unknown keyword not on the ignore list raises a message box
 * naming it, while parsing carries on. items_LoadNames can afterwards replace each record's name
 * with text looked up under a key built from its id.
 */
#include <array>
#include <cstring>

#include "foundation/errorlog.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/safeformat.h"
#include "foundation/textcmp.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/defparse.h"
#include "gamedata/items.h"
#include "platform/ui.h"

namespace {

constexpr const char* kItemDefsTag = "Item Defs";
constexpr const char* kUnknownTokenCaption = "Unrecognized Token in ITEMS.DEF.  Notify Tools Programmer";
constexpr const char* kNamesSection = "VO3 Item Names";
constexpr size_t kBeginNameMax = 62;   // of the 64-byte name field
constexpr int kAmbientSlots = 4;

struct NamedValue {
    const char* name;
    uint32_t value;
};

// The two names with spaces can only come from a quoted token.
constexpr std::array<NamedValue, 14> kAttributeNames = {{
    {"good", kItemGood},   {"evil", kItemEvil},     {"aidata", kItemAidata}, {"fo", kItemFo},
    {"movecb", kItemMovecb}, {"powerup", kItemPowerup}, {"flesh", kItemFlesh}, {"NoAK", kItemNoAK},
    {" DV   ", kItemDV1},  {"snap", kItemSnap},     {"pfoil", kItemPfoil},   {"train", kItemTrain},
    {"S&D", kItemSearchDestroy}, {" DV    ", kItemDV2},
}};

// The first case-insensitive match sets the category; a word matching none leaves the category as
// it was.
constexpr std::array<NamedValue, 7> kCategoryNames = {{
    {"person", kCategoryPerson}, {"vehicle", kCategoryVehicle}, {"building", kCategoryBuilding},
    {"decoration", kCategoryDecoration}, {"marker", kCategoryMarker}, {"object", kCategoryObject},
    {"effect", kCategoryEffect},
}};

// Keywords accepted without storing anything and without raising the unknown-keyword box.
constexpr std::array<const char*, 17> kIgnoredKeywords = {
    "door_type", "open_rate", "max_angle", "huskshadow", "shadow", "num_doors",
    "door_dir", "interrupt_sound_id2", "shadow_n", "shadow_e", "shadow_s", "shadow_w",
    "huskshadow_n", "huskshadow_e", "huskshadow_s", "huskshadow_w", "foliagedebris",
};

enum class Field { Text, Number };

// The keywords that store one value into one field, in the order they are tried.
struct SimpleKeyword {
    const char* keyword;
    // Byte offset of the target member within ItemDef; width is its size, used to bound text
    // copies.
    size_t offset;
    size_t width;  // text fields only
    Field kind;
};

// The member name serves both as the keyword text and as the member, so a keyword always equals
// its field name: ITEM_TEXT(husk) becomes {"husk", offsetof(ItemDef, husk), 16, Field::Text}.
#define ITEM_TEXT(name) SimpleKeyword{#name, offsetof(ItemDef, name), sizeof(ItemDef::name), Field::Text}
#define ITEM_NUMBER(name) SimpleKeyword{#name, offsetof(ItemDef, name), 0, Field::Number}

constexpr std::array<SimpleKeyword, 6> kTextKeywords = {
    ITEM_TEXT(graphic), ITEM_TEXT(husk), ITEM_TEXT(chr_file),
    ITEM_TEXT(anim_def), ITEM_TEXT(ai_function), ITEM_TEXT(move_function),
};
constexpr std::array<SimpleKeyword, 3> kSoundKeywords = {
    ITEM_NUMBER(phrase_set), ITEM_NUMBER(face_set), ITEM_NUMBER(interrupt_sound_id),
};
constexpr std::array<SimpleKeyword, 3> kExtraKeywords = {
    ITEM_NUMBER(extra), ITEM_NUMBER(af3type), ITEM_NUMBER(random_size),
};

#undef ITEM_TEXT
#undef ITEM_NUMBER

// Linear search; the first entry equal to the keyword, ignoring case, wins.
template <size_t N>
const SimpleKeyword* findKeyword(const std::array<SimpleKeyword, N>& table, const char* keyword) {
    for (const auto& entry : table)
        if (text_EqualNoCase(entry.keyword, keyword)) return &entry;
    return nullptr;
}

void storeSimple(ItemDef& def, const SimpleKeyword& entry, const char* value) {
    // The field is reached through its byte offset, and a number is stored with memcpy so no
    // int32_t pointer is formed at that address.
    auto* field = reinterpret_cast<char*>(&def) + entry.offset;
    if (entry.kind == Field::Text) {
        def_CopyText(field, entry.width, value);
    } else {
        int32_t number = def_Number(value);
        std::memcpy(field, &number, sizeof number);
    }
}

// Degrees to 1/1024 of a full turn: (degrees × 65536 / 360, truncated) shifted
// right by 6 keeping the sign. Computed wide and wrapped to 32 bits.
int32_t turnRate(int32_t degrees) {
    // Example: 90 degrees gives 90 * 65536 / 360 = 16384, shifted right by 6 to 256, a quarter of
    // 1024. The shift is arithmetic, so -1 degree gives -182 and then -3. The cast keeps the low
    // 32 bits.
    int64_t sixteenths = int64_t{degrees} * 65536 / 360;
    return static_cast<int32_t>(sixteenths >> 6);
}

void storeAmbient(ItemDef& def, const TokenRecord& t) {
    for (int slot = 0; slot < kAmbientSlots; ++slot) {
        // The value goes into the first slot with an empty name; once all four slots are named,
        // further ambient lines are dropped. The number is stored only when a third token is
        // present.
        if (def.ambient_names[slot][0] != '\0') continue;
        def_CopyText(def.ambient_names[slot], sizeof def.ambient_names[slot], t.tokens[1]);
        if (t.count >= 3) def.ambient_values[slot] = def_Number(t.tokens[2]);
        return;
    }
}

void storeAttributes(ItemDef& def, const TokenRecord& t) {
    // Every token after the keyword is compared with all names and the matches are ORed in, so
    // several attrib: lines add up and unknown words are skipped.
    for (uint32_t i = 1; i < t.count; ++i)
        for (const auto& attribute : kAttributeNames)
            if (text_EqualNoCase(attribute.name, t.tokens[i])) def.attributes |= attribute.value;
}

void storeCategory(ItemDef& def, const char* word) {
    for (const auto& category : kCategoryNames)
        if (text_EqualNoCase(category.name, word)) {
            def.category = category.value;
            return;
        }
}

bool isIgnored(const char* keyword) {
    for (const char* ignored : kIgnoredKeywords)
        if (text_EqualNoCase(ignored, keyword)) return true;
    return false;
}

struct ParseState {
    // Index of the record that the current line fills.
    int32_t index = 0;
};

// One line of the parsing pass. Writes go only to a record that exists.
void parseLine(ParseState& state, const TokenRecord& t) {
    const char* keyword = t.tokens[0];
    // Lines after the last "end" find index equal to count and have no record to write.
    ItemDef* def = state.index < g_items.count ? &g_items.defs[state.index] : nullptr;
    // Null when the line holds only its keyword; most keywords then store nothing.
    const char* value = t.count >= 2 ? t.tokens[1] : nullptr;

    if (text_EqualNoCase(keyword, "end")) {
        // Only "end" advances the record, not "begin", so lines between an "end" and the next
        // "begin" already fill the next record.
        if (state.index < g_items.count) ++state.index;
        return;
    }
    const SimpleKeyword* simple = nullptr;
    bool known = true;
    if (text_EqualNoCase(keyword, "begin")) {
        // The name from "begin" keeps at most kBeginNameMax characters.
        if (def && value) def_CopyText(def->name, sizeof def->name, value, kBeginNameMax);
    } else if (text_EqualNoCase(keyword, "id")) {
        // The id is stored 100000 lower, so "100005" gives 5; computed in 64 bits, then the cast
        // keeps the low 32 bits.
        if (def && value) def->id = static_cast<int32_t>(int64_t{def_Number(value)} - 100000);
    } else if ((simple = findKeyword(kTextKeywords, keyword))) {
        if (def && value) storeSimple(*def, *simple, value);
    } else if (text_EqualNoCase(keyword, "acceleration")) {
        // Example: "3" gives 3072. Computed in 64 bits, then the cast keeps the low 32 bits.
        if (def && value) def->acceleration = static_cast<int32_t>(int64_t{def_Number(value)} * 1024);
    } else if (text_EqualNoCase(keyword, "turn_rate")) {
        if (def && value) def->turn_rate = turnRate(def_Number(value));
    } else if (text_EqualNoCase(keyword, "axle_dist")) {
        // Example: "2.5" gives 163840 in 16.16.
        if (def && value) def->axle_dist = def_Fixed16(value);
    } else if ((simple = findKeyword(kSoundKeywords, keyword))) {
        if (def && value) storeSimple(*def, *simple, value);
    } else if (text_EqualNoCase(keyword, "hp")) {
        if (def && value) {
            def->hp = def_Number(value);
            // An optional third token sets the second hit-point value.
            if (t.count >= 3) def->hp2 = def_Number(t.tokens[2]);
        }
    } else if (text_EqualNoCase(keyword, "type")) {
        if (def && value) storeCategory(*def, value);
    } else if (text_EqualNoCase(keyword, "attrib:")) {
        // attrib: needs no value: with only the keyword, the loop in storeAttributes adds nothing.
        if (def) storeAttributes(*def, t);
    } else if (text_EqualNoCase(keyword, "ambient")) {
        if (def && value) storeAmbient(*def, t);
    } else if ((simple = findKeyword(kExtraKeywords, keyword))) {
        if (def && value) storeSimple(*def, *simple, value);
    } else if (text_EqualNoCase(keyword, "scale")) {
        if (def && value) def->scale = def_Fixed16(value);
    } else {
        // Only keywords matched by none of the branches above reach this point; they are unknown
        // unless ignored.
        known = isIgnored(keyword);
    }
    // One box per unknown line; the line is otherwise skipped and parsing continues.
    if (!known) ui_MessageBox(keyword, kUnknownTokenCaption, MbButtons::Ok, MbIcon::None, false);
}

}  // namespace

int32_t items_Load(const char* name, uint32_t key) {
    // The old table is freed first, so every failure path leaves the table empty.
    items_Reset();

    uint32_t records = 0;
    // First pass: the callback counts "begin" lines and returns 0; the reader's result is kept
    // only for the check below.
    uint32_t counted = text_ReadBuffer(
        name,
        [&records](const TokenRecord* t, uint32_t) -> uint32_t {
            if (t && t->count > 0 && text_EqualNoCase(t->tokens[0], "begin")) ++records;
            return 0;
        },
        key);
    // The reader's 2 means no block for the file: for a missing file that is
    // the normal empty table, for a file that is there it is a failed load.
    if (counted == 2 && file_Exists(name)) return 0;
    // No "begin" lines, including the missing-file case above, is success with an empty table.
    if (records == 0) return 1;

    // Sized in 64 bits so the product cannot wrap; anything beyond 32 bits is treated as out of
    // memory.
    uint64_t bytes = uint64_t{records} * sizeof(ItemDef);
    void* block = bytes <= UINT32_MAX ? mem_GetMemEx(static_cast<uint32_t>(bytes), 16, 0, kItemDefsTag) : nullptr;
    if (!block) {
        log_Error("Item Defs - Out of Memory!");
        return 0;
    }
    // Zeroing gives empty text fields and zero numbers for keywords a record lacks, and empty
    // ambient slots for storeAmbient.
    std::memset(block, 0, static_cast<size_t>(bytes));
    g_items.defs = static_cast<ItemDef*>(block);
    g_items.count = static_cast<int32_t>(records);

    ParseState state;
    // Second pass over the same file; it fills at most the records counted above, and its result
    // is not checked.
    text_ReadBuffer(
        name,
        [&state](const TokenRecord* t, uint32_t) -> uint32_t {
            if (t && t->count > 0) parseLine(state, *t);
            return 0;
        },
        key);
    return 1;
}

void items_LoadNames(const TextTable* names) {
    if (!names || !g_items.defs) return;
    for (int32_t i = 0; i < g_items.count; ++i) {
        ItemDef& def = g_items.defs[i];
        char key[32];
        // The key holds the id in at least four digits, so id 5 looks up "STR_ITM0005".
        fmt_FormatTo(key, sizeof key, "STR_ITM%04i", {def.id});
        const char* text = table_Find(names, kNamesSection, key);
        // A record whose key is not found keeps the name from its "begin" line.
        if (text) def_CopyText(def.name, sizeof def.name, text);
    }
}
