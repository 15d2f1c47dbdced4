// The character-map save (File, Tools, Character Map, Save, and the exit question).
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/image.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"
#include "platform/ui.h"
#include "shell/shell.h"

// The detail-map file named by the page's terrain definition; empty when the page has no terrain
// name or the definition fails to load.
std::string shell_CharacterMapFile(int page) {
    const MissionDoc& doc = doc_Page(page);
    if (!doc.info.terrain[0]) return {};
    TerrainDef def;
    if (!trn_Load(doc.info.terrain, &def)) return {};
    return def.detail_map;
}

bool shell_SaveCharacterMap() {
    const int page = doc_CurrentPageIndex();
    PageTerrain& terrain = g_page_terrain[static_cast<size_t>(page)];
    // A character map that does not hold exactly kTerrainSamples entries fails without a message,
    // before any file is touched.
    if (terrain.char_map.size() != kTerrainSamples) return false;
    const std::string file = shell_CharacterMapFile(page);
    // An empty file name and a failed write both show the can't-write message. The modified flag
    // is cleared only after a successful write.
    if (file.empty() ||
        !pcx_Write8(terrain.char_map.data(), terrain.char_palette.data(), file.c_str(), kTerrainSide, kTerrainSide)) {
        ui_MessageBox(fmt_Format(TextTool_Get("Dialog Message", "CANT_WRITE_FILE"), {file.c_str()}),
                      TextTool_Get("Dialog Message", "ERROR"), MbButtons::Ok, MbIcon::Exclamation);
        return false;
    }
    terrain.char_map_modified = 0;
    return true;
}
