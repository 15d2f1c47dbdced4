/*
 * Checks every text the editor shows from the pack's UI table. Each listed key must exist and,
 * when formatted with sample values of its listed kinds, must record no mismatch and show each
 * value. textUses builds the full list from value-taking entries, plain labels made by labels(),
 * and the fixed lines from listingLines(); sampleArgs turns a kinds string into arguments. The
 * TextKeys fixture switches both the formatter and TextTool into strict mode, so misses and
 * mismatches are recorded. A second test requires listing lines to end in a line break, and a
 * third formats every undeclared text with no values to catch stray conversions.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "support/pack.h"

namespace {

// Every text the editor shows from the UI table, with the values it fills in.
// kinds: one letter per value, in the order the editor passes them: i a whole
// number, d a number with a fraction, s a text; empty for a text shown as it
// stands. The list grows with the dialogs; the walk over the editor's code
// (text_walk_test.cpp) checks the same from the other side.
struct TextUse {
    const char* section;
    const char* key;
    // Never null: labels() stores an empty string. The third test treats empty kinds as
    // undeclared, so such a text must hold no conversion at all.
    const char* kinds;
};

// Every key shares the one section and gets empty kinds, meaning the text is shown with no values.
std::vector<TextUse> labels(const char* section, std::initializer_list<const char*> keys) {
    std::vector<TextUse> uses;
    for (const char* key : keys) uses.push_back({section, key, ""});
    return uses;
}

// The fixed lines of the text listings: written as they stand, so each
// carries its own line break.
struct ListingLine {
    // Same layout as TextUse, but a separate list: the newline test walks only these entries, and
    // textUses copies them in at its end.
    const char* section;
    const char* key;
    const char* kinds;
};

// Built once, on the first call, as a function-local static and returned by reference. textUses
// and the newline test read the same list.
const std::vector<ListingLine>& listingLines() {
    // "isiiiii" means seven values in order: a whole number, a text, then five whole numbers,
    // matching the comment beside it.
    static const std::vector<ListingLine> lines = {
        {"Write Event", "EVENT_HEADER", "isiiiii"},  // index, file path, month, day, year, hour, minute
        {"Write Event", "EVENT_LIST_HEADER", "siiiii"},
        {"Write Event", "EVENT_NUMBER", "is"},
        {"Write Event", "RESET_AFTER", "i"},
        {"Write Event", "DELAY_EVENT", "i"},
        {"Write Event", "PRE_MISSION_EVENT", ""},
        {"Write Event", "POST_MISSION_EVENT", ""},
        {"Write Event", "TRIGGERS", ""},
        {"Write Event", "ACTIONS", ""},
        {"File I/O", "WAYPOINT_LIST_HEADER", "siiiii"},
        {"File I/O", "AREATRIGGER_LIST_HEADER", "siiiii"},
        {"File I/O", "GROUP_LIST_HEADER", "siiiii"},
    };
    return lines;
}

// Builds a new list on each call: value-taking entries first, then the label groups, then the
// listing lines. The first and third tests each call it.
std::vector<TextUse> textUses() {
    // Each entry's kinds give count, order and type of the values, so "KZ_CENTER_POS" with "dd"
    // takes two numbers with fractions.
    std::vector<TextUse> uses = {
        // Window title, messages, dialog texts that take values.
        {"Dialog Message", "DUDAZ_TITLE", "ss"},
        {"Dialog Message", "DUDAZ_TITLE_PLUS_FNAME", "sss"},
        {"Dialog Message", "BAD_LINE_NUMBER", "is"},
        {"Dialog Message", "TOO_MANY_ITEMS", "ii"},
        {"Dialog Message", "TOO_MANY_DECOR", "ii"},
        {"Dialog Message", "TOO_MANY_MARKERS", "ii"},
        {"Dialog Message", "TOO_MANY_ORGANICS", "ii"},
        {"Dialog Message", "LOADING...", "s"},
        {"Dialog Message", "SIZE", "i"},
        {"Dialog Message", "UNKNOWN_ITEMS", "i"},
        {"Dialog Message", "LAYERNAME", "i"},
        {"Dialog Message", "ABOUT_VERSION", "s"},
        {"Dialog Message", "TOO_MANY_WAYPOINTS", "i"},
        {"Dialog Message", "TOO_MANY_AREA_TRIGGERS", "i"},
        {"Med Window Text", "KZ_GRID_SIZE_CM", "d"},
        {"Med Window Text", "KZ_GRID_SIZE_M", "i"},
        {"Center Info", "KZ_CENTER_POS", "dd"},
        {"Med Selection", "SELECTED_NUM", "i"},
        {"Med Selection", "ITEM_NUM", "i"},
        {"Med Selection", "ITEM_NAME", "s"},
        {"Med Selection", "SSN#", "i"},
        {"Med Selection", "ITEM_TYPE", "i"},
        {"Med Selection", "HEADING", "i"},
        {"Med Selection", "ITEM_WAYPOINT", "i"},
        {"Med Selection", "ITEM_X_POS", "i"},
        {"Med Selection", "ITEM_Y_POS", "i"},
        {"Med Selection", "ITEM_Z_POS", "i"},
        {"Med Selection", "LAYER_NUM", "i"},
        {"Items", "SSN", "i"},
        {"Dialog Message", "CANT_WRITE_TEXT_FILE", "s"},
        {"Dialog Message", "CANT_WRITE_FILE", "s"},
        // Event sentences: the record's variables, the AI phrase as a text.
        {"Triggers", "GROUP_SEES_GROUP", "ii"},
        {"Triggers", "GROUP_NOT_SEES_GROUP", "ii"},
        {"Triggers", "GROUP_HAS_TARGETED_GROUP", "ii"},
        {"Triggers", "GROUP_HAS_NOT_TARGETED_GROUP", "ii"},
        {"Triggers", "GROUP_AT_RED_ALERT", "i"},
        {"Triggers", "GROUP_NOT_AT_RED_ALERT", "i"},
        {"Triggers", "GROUP_DESTROYED", "i"},
        {"Triggers", "GROUP_NOT_DESTROYED", "i"},
        {"Triggers", "GROUP_ALIVE", "i"},
        {"Triggers", "GROUP_NOT_ALIVE", "i"},
        {"Triggers", "GROUP_HAS_LOST_MORE_UNITS", "ii"},
        {"Triggers", "GROUP_HAS_NOT_LOST_MORE_UNITS", "ii"},
        {"Triggers", "GROUP_AT_WAYPOINT", "iii"},
        {"Triggers", "GROUP_NOT_AT_WAYPOINT", "iii"},
        {"Triggers", "GROUP_FINISH_WP_LIST", "i"},
        {"Triggers", "GROUP_NOT_FINISH_WP_LIST", "i"},
        {"Triggers", "GROUP_INTACT", "i"},
        {"Triggers", "GROUP_NOT_INTACT", "i"},
        {"Triggers", "GROUP_IS_WITHIN_AREA", "ii"},
        {"Triggers", "GROUP_IS_NOT_WITHIN_AREA", "ii"},
        {"Triggers", "GROUP_HOLDING_GROUP", "ii"},
        {"Triggers", "GROUP_NOT_HOLDING_GROUP", "ii"},
        {"Triggers", "GROUP_HAS_MORE_UNITS", "ii"},
        {"Triggers", "GROUP_LESS_THAN", "ii"},
        {"Triggers", "GROUP_HAS_SHOT_GROUP", "ii"},
        {"Triggers", "GROUP_HAS_NOT_SHOT_GROUP", "ii"},
        {"Triggers", "GROUP_AT_YELLOW_ALERT", "i"},
        {"Triggers", "GROUP_NOT_AT_YELLOW_ALERT", "i"},
        {"Triggers", "EVENT_TRIGGERED", "i"},
        {"Triggers", "EVENT_NOT_TRIGGERED", "i"},
        {"Triggers", "CAMPAIGN_VARIABLE_SET", "i"},
        {"Triggers", "CAMPAIGN_VARIABLE_NOT_SET", "i"},
        {"Triggers", "GROUP_REDIRECT_TO", "ii"},
        {"Triggers", "ELIMINATE_GROUP", "i"},
        {"Triggers", "CHANGE_GROUP", "is"},
        {"Triggers", "VAPORIZE_GROUP_NUM", "i"},
        {"Triggers", "SET_CAMPAIGN_VARIABLE_NUM", "ii"},
        {"Triggers", "TEXT_MESSAGE", "i"},
        {"Triggers", "PLAY_WAV_FILE_LIST", "i"},
        {"Triggers", "SET_GROUP_TO_SPEED", "ii"},
        {"Triggers", "CHANGE_ALL_RED_IN_AREA", "is"},
        {"Triggers", "CHANGE_ALL_BLUE_IN_AREA", "is"},
        {"Triggers", "SUB_GOAL_NUM_WON", "i"},
        {"Triggers", "SUB_GOAL_NUM_LOST", "i"},
        {"Triggers", "CHANGE_TEAM_STRING", "i"},
        {"Triggers", "CHANGE_GROUP_STRING", "ii"},
        {"Triggers", "GROUP_TELEPORT_STRING", "ii"},
        {"Triggers", "WEAPONS_TO", "s"},
        {"Triggers", "TO_FOV_DEGREES", "i"},
        {"Triggers", "ACCURACY_TO", "i"},
        {"Triggers", "PERCEPTION_TO", "i"},
        {"Triggers", "MOVE_TIMER_TO", "i"},
        {"Triggers", "CROUCH_TIMER_TO", "i"},
        {"Triggers", "ATTENTION_SPAN_TO", "i"},
        {"Triggers", "OBLIQUENESS_TO", "i"},
        {"Triggers", "CAMP_VAR_NUM", "i"},
        {"Triggers", "EVENT_NUM", "i"},
    };
    // Takes each batch by value and appends it in order after what is already there.
    auto add = [&](std::vector<TextUse> more) { uses.insert(uses.end(), more.begin(), more.end()); };
    add(labels("Dialog Message",
               {// start-up, main window, files, export
                "CONSUMER", "CANT_CREATE_DIB", "CANT_LOAD_ITEMS_DEF", "EXIT", "SAVE_PAGE_1?", "SAVE_PAGE_2?",
                "SAVE_CHARACTER_MAP?", "SAVE_CHARACTER_MAP_FIRST?",
                "ASCII_PARSE", "ERROR", "ERROR_NAMETOOLONG", "WARNING", "OK", "CANCEL", "APPLY", "DELETE", "COPY", "PASTE",
                "STATUSDIALOG", "STATUS", "LOADINGMODELS", "NOT_ENOUGH_MEMORY",
                // general information
                "GENERAL_INFORMATION", "MISSION_NAME", "MISSION_DESIGNER", "MISSION_TERRAIN", "ITEM_COLORS",
                "DIALOG_FILE", "MISSION_FILE", "EQUIPMENT", "CLASS", "PRIMARY", "SECONDARY", "EXPLOSIVES",
                "AUXILIARY", "SIDEARM", "TEAMMATE_PRIMARY", "TEAMMATE_SECONDARY", "WIND", "SPEED_KPH", "DIRECTION",
                "MAP_TYPES", "COOPERATIVE", "DEATHMATCH", "TEAM_DEATHMATCH", "KING_OF_THE_HILL",
                "TEAM_KING_OF_THE_HILL", "CAPTURE_THE_FLAG", "ATTACK_AND_DEFEND", "SEARCH_AND_DESTROY", "FLAGBALL",
                "TERRAIN_OVERRIDES", "WATER_LEVEL", "FOG_LEVEL", "FOG_COLOR", "SKY_SETTINGS", "WEATHER", "NIGHT",
                "WIN_CONDITION", "LOSE_CONDITION", "MISC", "FIRE_MISSIONS_AVAILABLE", "VISIBLE_CAMP_VARS",
                // waypoint lists, area triggers, groups
                "WAYPOINTS", "AREA_TRIGGERS", "GROUPS", "DESCRIPTION", "COLOR", "WAYPOINT_NOLOOP", "WAYPOINT_BLUE",
                "WAYPOINT_RED", "SELECT_MARKERS", "SELECT_MEMBERS", "PRINT_LIST",
                // events editor, trigger and action dialogs
                "EVENTS", "NAME", "PRE_MISSION_EVENT", "POST_MISSION_EVENT", "RESET_AFTER", "DELAY_SEC",
                "IF_TRIGGERS", "THEN_ACTIONS", "DELETE_EVENT", "COPY_EVENT", "PASTE_EVENT", "PRINT_EVENT",
                "PRINT_ALL", "DELETE_TRIGGER_?", "DELETE_ACTION_?", "DELETE_EVENT_?", "EVENT_TRIGGER",
                "TRIGGER_TYPE", "TRIGGER_CONDITION", "TRIGGER_IF", "TRUE", "FALSE", "TRIGGER_VARIABLES", "LOGIC",
                "AND", "OR", "XOR", "EVENT_ACTION", "ACTION_TYPE", "ACTION_SUBTYPE", "ACTION_VARIABLES",
                // insert item, layers, briefing, about, view center, group rotate
                "INSERT_ITEM", "DECORATIONS", "PEOPLE", "BUILDINGS", "VEHICLES", "OBJECTS", "MARKERS",
                "RANDOM_FACING", "VISIBLE_LAYERS", "LAYER_VISIBILITY", "DEFAULT_LAYER", "SHOW_ALL", "HIDE_ALL",
                "LAYER_NAMES", "BRIEFING", "ABOUT_DUDAZ", "ABOUT_HELP_KZ", "ABOUT_CREDITS", "ABOUT_NOTICE",
                "GET_CENTER", "X_COORD", "Y_COORD", "Z_COORD", "ROTATION_AMOUNT",
                // item attributes
                "ITEMATTRIB", "SUBTYPE", "LAYER", "POSITION", "FACING", "HEADING", "PITCH", "MAP_SYMBOL",
                "REMOVE_IF", "LESS_THAN", "MORE_THAN", "PLAYERS", "MULTIPLAYER", "GROUP", "TEAM", "AI_VARIABLES",
                "FOV", "WEAPON_ACCURACY", "PERCEPTION", "NPC_WEAPON", "LIST", "NUMBER", "DISTANCE",
                "AI_ATTRIBUTES", "BLIND", "GUARDING", "BREAK_LEFT", "BREAK_RIGHT", "STANDING", "PRONE", "SILENT",
                "NO_WATER", "IGNORE_GUNSHOTS", "ROLLS_OVER", "COWARD", "HOVERING", "IGNORE_YELLS",
                "IGNORE_FOOTSTEPS", "DEAF", "MAX_NUM_WAYPOINTS", "MAX_NUM_AREA_TRIGGERS"}));
    add(labels("Menu Text",
               {"FILE", "FILE_CLEAR", "FILE_OPEN", "FILE_SAVE", "FILE_EXPORT", "FILE_PRINT", "FILE_EXIT", "EDIT",
                "EDIT_CUT", "EDIT_COPY", "EDIT_PASTE", "EDIT_DELETE", "EDIT_INSERTMODE", "EDIT_BRIEFING",
                "EDIT_GENERALINFO", "EDIT_GROUPS", "EDIT_AREATRIGGERS", "EDIT_WAYPOINTS", "EDIT_EVENTS",
                "EDIT_LAYERNAMES", "PAGE", "PAGE_1", "PAGE_2", "INFO", "INFO_ABOUTKZMED", "EDIT_ITEM_ATTRIBUTES",
                "MOUSE_MOVE", "GROUP_ROTATE", "MOUSE_HIDESELECTED", "MOUSE_HIDEUNSELECTED", "MOUSE_UNHIDEALL",
                "MOUSE_SELECTTYPE", "MOUSE_VIEWBYLAYER", "MOUSE_VIEWBYTYPE", "MOUSE_VIEWBYSIDE",
                "MOUSE_EXITPROGRAM"}));
    add(labels("Med Window Text",
               {"COLOR_MAP_BUTTON", "DEPTH_MAP_BUTTON", "FIRST_ORDER_MAP_BUTTON", "PAGE_1_BUTTON", "PAGE_2_BUTTON",
                "LAYER_BUTTON", "UNSELECT_ALL_BUTTON", "GRID", "VIEW", "SNAP_TO_GRID", "GRID-", "GRID+",
                "DEFAULT_GRID_SIZE", "SHOW", "VEHICLES", "PEOPLE", "BUILDINGS", "OBJECTS", "DECORATIONS", "MARKERS",
                "FOV_CONES", "AREA_TRIGGERS", "WATER", "TEAM_BLUE", "TEAM_RED", "TEAM_GREEN", "TEAM_YELLOW",
                "TEAM_VIOLET", "ABSOLUTE_HEIGHT"}));
    add(labels("Tool Modes", {"INSERT_MODE", "PAINT_MODE"}));
    add(labels("Med Selection", {"NO_ITEMS", "LAYER", "GROUP_COLON", "GROUP_NONE"}));
    add(labels("Colors", {"GREEN", "BLUE", "RED", "ORANGE", "BLACK", "YELLOW", "GRAY", "LTGRAY", "PURPLE", "CYAN", "BROWN", "AQUA",
                          "INDIGO", "TAN", "TEAL", "DARKRED", "WHITE", "VIOLET", "PINK", "MAGENTA", "DARKBLUE",
                          "DARKGREEN", "DARKYELLOW", "ALPHA"}));
    // The default equipment lists; the NPC weapons come with the event catalogue.
    add(labels("Weapons", {"PSG1", "BL50", "M40A1", "M249", "FNMAG", "MM1", "SOCOM", "SOCOMS", "HK_P11", "ROCKET",
                           "MASTER_KEY", "G11", "STEYR", "AK47", "OICW", "UAR", "PANCOR", "H&K_MP5_SD", "UMP",
                           "CALICO", "GLOCK", "SATCHEL", "CLAYMORE", "DOUBLE_AMMO", "KEVLAR_VEST", "LARV"}));
    add(labels("Teams", {"NEUTRALTEAM", "GOODTEAM", "EVILTEAM", "YELLOWTEAM", "VIOLETTEAM"}));
    add(labels("Map Symbols",
               {"CIRCLE", "FILLEDCIRCLE", "DIAMOND", "CROSS", "PERSON", "BOX", "CIRCLEX", "TRIANGLE"}));
    add(labels("Item Type", {"TYPE_VECHILE", "TYPE_DECORATION", "TYPE_PERSON", "TYPE_MARKER", "TYPE_BUILDING",
                             "TYPE_OBJECT", "TYPE_EFFECT"}));
    add(labels("Med Resources", {"NONE"}));
    add(labels("Weather", {"NICE_DAY", "RAIN", "SNOW"}));
    add(labels("Characters", {"NONE", "SNIPER", "GUNNER", "CQB", "AQUATIC", "GRENADIER"}));
    add(labels("CHARACTERS", {"NONE", "GRENADIER"}));  // the teammate lists ask in capitals
    add(labels("Players", {"BLUEPLAYERS", "REDPLAYERS"}));
    add(labels("File I/O", {"DEF_EXT", "KZ_IN_FILTER_DES", "KZ_IN_FILTER_EXT", "KZ_OUT_FILTER_DES",
                            "KZ_OUT_FILTER_EXT"}));
    add(labels("Wind", {"WIND_ZONE", "WIND_START", "WIND_STOP", "WIND_HEADING", "WIND_SPEED"}));
    add(labels("Triggers", {"NEW_EVENT", "NEW_TRIGGER", "NEW_ACTION"}));
    // Appending the listing lines lets the first test check their values too, and lets the third
    // test count them as declared.
    for (const ListingLine& line : listingLines()) uses.push_back({line.section, line.key, line.kinds});
    return uses;
}

// One argument per letter, in order: 'i' gives -12345, 'd' gives -2.5, and any other letter gives
// the text "SAMPLE". So "is" gives {-12345, "SAMPLE"}, and empty kinds give no arguments.
std::vector<FmtArg> sampleArgs(const std::string& kinds) {
    std::vector<FmtArg> args;
    for (char kind : kinds) {
        if (kind == 'i') args.emplace_back(-12345);
        else if (kind == 'd') args.emplace_back(-2.5);
        else args.emplace_back("SAMPLE");
    }
    return args;
}

// Each test gets a fresh PackSession and starts with both strict modes on and no recorded misses.
// TearDown turns TextTool strict off and clears its misses, so neither carries into other tests of
// the same run.
class TextKeys : public ::testing::Test {
protected:
    PackSession pack;
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a loaded table.
        ASSERT_NE(pack.text, nullptr);
        fmt_Reset();
        fmt_SetStrict(true);
        TextTool_ClearMisses();
        TextTool_SetStrict(true);
    }
    void TearDown() override {
        fmt_Reset();
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
    }
};

TEST_F(TextKeys, EveryTextTheEditorShowsExistsAndTakesTheValuesItIsGiven) {
    for (const TextUse& use : textUses()) {
        // Tags each failure with section, key and kinds, for example "Med Selection / ITEM_NUM
        // (i)".
        SCOPED_TRACE(std::string(use.section) + " / " + use.key + " (" + use.kinds + ")");
        // In strict mode a key that is absent or empty is recorded as a miss, which is checked
        // right after.
        const char* text = TextTool_Get(use.section, use.key);
        EXPECT_TRUE(TextTool_Misses().empty()) << "missing or empty";
        // Cleared each round so a miss is reported against the key that caused it, not against
        // every later one.
        TextTool_ClearMisses();
        std::vector<FmtArg> args = sampleArgs(use.kinds);
        // Any mismatch the strict formatter records while filling these values fails the next
        // check. The count is then cleared so each use is judged on its own.
        std::string shown = fmt_FormatArgs(text, args);
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        fmt_ClearMismatches();
        for (char kind : std::string(use.kinds)) {
            // For a number with a fraction only the prefix "-2." is searched, so a text passes
            // whatever digits it shows after the point. A repeated kind, as in "ii", is satisfied
            // by one occurrence, since the same sample is searched each time.
            const char* sample = kind == 'i' ? "-12345" : kind == 'd' ? "-2." : "SAMPLE";
            EXPECT_NE(shown.find(sample), std::string::npos) << "a value is not shown in: " << shown;
        }
    }
}

TEST_F(TextKeys, ListingLinesEndTheirLines) {
    for (const ListingLine& line : listingLines()) {
        std::string text = TextTool_Get(line.section, line.key);
        // Asserted first because calling back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << line.section << " / " << line.key;
    }
}

// A text with a conversion that the list above does not declare would be
// filled with nothing (or be shown with its directive) wherever it is used.
TEST_F(TextKeys, NoTextHoldsAConversionThatIsNotDeclared) {
    // Used as a set of names. Keys are lowercased, so declared names match the table's sections
    // and keys without regard to case, and "CHARACTERS" and "Characters" count as one.
    std::map<std::string, bool> declared;  // "section/key" in lower case
    auto lower = [](std::string s) {
        // tolower is given an unsigned char value, because a negative char, as a byte above 127
        // may be, is outside its defined input range.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const TextUse& use : textUses())
        if (*use.kinds) declared[lower(std::string(use.section) + "/" + use.key)] = true;
    // Walks every section of the loaded table, including sections and keys the list above never
    // names.
    for (uint32_t s = 0; s < table_SectionCount(pack.text); ++s) {
        const std::string section = table_SectionName(pack.text, s);
        // The callback receives the index, name and text of each key in section s.
        table_WalkKeys(pack.text, s, [&](uint32_t, const char* key, const char* text) {
            if (declared.count(lower(section + "/" + key))) return;
            // Cleared before each text so the count and the last mismatch refer to this text only.
            fmt_ClearMismatches();
            // Formatting with no arguments leaves any conversion in the text without a value,
            // which strict mode records as a mismatch. A null text is treated as empty.
            fmt_FormatArgs(text ? text : "", {});
            EXPECT_EQ(fmt_MismatchCount(), 0u) << section << " / " << key << ": " << fmt_LastMismatch();
        });
    }
}

}  // namespace
