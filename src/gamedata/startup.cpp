/*
 * Brings up memory, archives, text tables, pages, and item and sunset data, and later tears the
 * tables down again. g_tables holds what gamedata_StartUp loaded, so the accessors and
 * gamedata_Reset can reach it.
 */
#include "gamedata/startup.h"

#include <initializer_list>
#include <string>

#include "foundation/datakeys.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/missionstrings.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/models.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_pictures.h"
#include "mission/metafile.h"
#include "mission/doc.h"
#include "platform/ui.h"

namespace {

struct GameTables {
    const TextTable* ui_text = nullptr;
    const TextTable* mission_strings = nullptr;
    const TextTable* item_texts = nullptr;
};
// Pointers stay null until loaded. A start-up that stops early keeps the tables loaded so far, and
// gamedata_Reset frees them.
GameTables g_tables;

// A required table: the literal warning (no caption, no owner: no window
// exists yet) when it cannot be loaded.
const TextTable* loadRequiredTable(const char* name) {
    const TextTable* table = table_Load(name);
    if (!table)
        ui_MessageBox(std::string("Warning: Unable to load file ") + name, "", MbButtons::Ok, MbIcon::None, false);
    return table;
}

}  // namespace

int32_t gamedata_StartUp() {
    mem_StartUp();
    file_OpenArchives(kFirstArchive, kSecondArchive, nullptr);

    g_tables.ui_text = loadRequiredTable(kUiTextFile);
    if (!g_tables.ui_text) return 0;
    // The UI table must be registered before the items step, because that step's failure message
    // is fetched through TextTool_Get.
    TextTool_Set(g_tables.ui_text);
    g_tables.mission_strings = loadRequiredTable(kMissionStringsFile);
    if (!g_tables.mission_strings) return 0;
    MissionStrings_Set(g_tables.mission_strings);
    g_tables.item_texts = table_Load(kItemTextsFile);

    doc_Clear(doc_Page(0));
    doc_Clear(doc_Page(1));

    // A metafile read from now on brings its terrain pictures with it.
    g_metafile_post_load.load_terrain = terrain_LoadForDoc;

    models_Clear();
    if (items_Load(kItemsFile, g_data_keys.items_key))
        items_LoadNames(g_tables.item_texts);
    else
        ui_MessageBox(TextTool_Get("Dialog Message", "CANT_LOAD_ITEMS_DEF"), "");
    // Sunset presets are read whatever became of the items, and their result is not checked.
    sunsets_LoadNames(g_tables.item_texts);
    return 1;
}

const TextTable* gamedata_MissionStrings() { return g_tables.mission_strings; }
const TextTable* gamedata_ItemTexts() { return g_tables.item_texts; }

void gamedata_Reset() {
    // Unregisters only when the registered table is still the one start-up loaded, so a table set
    // elsewhere is left alone.
    if (TextTool_Table() == g_tables.ui_text) TextTool_Set(nullptr);
    if (MissionStrings_Table() == g_tables.mission_strings) MissionStrings_Set(nullptr);
    metafile_ResetPostLoad();
    for (const TextTable* table : {g_tables.ui_text, g_tables.mission_strings, g_tables.item_texts})
        if (table) table_Free(table);
    g_tables = GameTables{};
}
