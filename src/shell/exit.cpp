// What the main window asks before it closes, and before a page's painted
// character map would be replaced.
#include "foundation/texttable.h"
#include "gamedata/terrain_pictures.h"
#include "mission/doc.h"
#include "mission/filecmd.h"
#include "platform/ui.h"
#include "shell/shell.h"

namespace {

constexpr const char* kSection = "Dialog Message";

// A page with items or a chosen terrain holds work.
bool holdsWork(const MissionDoc& doc) { return doc.num_items > 0 || doc.info.terrain[0] != '\0'; }

MbResult ask(const char* key) {
    return ui_MessageBox(TextTool_Get(kSection, key), TextTool_Get(kSection, "EXIT"), MbButtons::YesNoCancel,
                         MbIcon::Question);
}

// False when the user cancels or the save does not happen.
bool offerToSavePage(int page, const char* key) {
    MissionDoc& doc = doc_Page(page);
    if (!holdsWork(doc)) return true;
    const MbResult answer = ask(key);
    if (answer == MbResult::Cancel) return false;
    if (answer == MbResult::Yes) {
        if (!filecmd_SaveAs(doc)) return false;
        shell_SetTitleFromCurrentPage();
    }
    return true;
}

}  // namespace

bool shell_KeepCharacterMapEdits(int page) {
    if (page != doc_CurrentPageIndex() || g_page_terrain[static_cast<size_t>(page)].char_map_modified != 1)
        return true;
    const MbResult answer = ui_MessageBox(TextTool_Get(kSection, "SAVE_CHARACTER_MAP_FIRST?"),
                                          TextTool_Get(kSection, "WARNING"), MbButtons::YesNoCancel, MbIcon::Question);
    if (answer == MbResult::Cancel) return false;
    return answer != MbResult::Yes || shell_SaveCharacterMap();
}

bool shell_ConfirmExit() {
    if (!offerToSavePage(0, "SAVE_PAGE_1?") || !offerToSavePage(1, "SAVE_PAGE_2?")) return false;
    if (g_page_terrain[static_cast<size_t>(doc_CurrentPageIndex())].char_map_modified != 1) return true;
    const MbResult answer = ask("SAVE_CHARACTER_MAP?");
    if (answer == MbResult::Cancel) return false;
    return answer != MbResult::Yes || shell_SaveCharacterMap();
}
