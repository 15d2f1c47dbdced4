/*
 * Gives every shell test the same clean start: all module state reset, a scratch working folder, a
 * headless platform with fixed font metrics and a strict formatter. SetUp and TearDown both run
 * resetAll, so a test neither inherits nor leaves global state. writeTables compiles text-table
 * source into the three table files that start-up loads. startUp writes the default set only when
 * text.bin is missing, so a test that wrote its own texts keeps them. The other helpers read the
 * headless platform's record of windows, controls and paints, and add items straight into a page.
 */
#include "shell/shell_fixture.h"

#include <cstdlib>

#include "dialogs/insert_item.h"
#include "events/editor.h"
#include "foundation/datakeys.h"
#include "foundation/errorlog.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/msglog.h"
#include "foundation/safeformat.h"
#include "foundation/switches.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "gamedata/items.h"
#include "gamedata/models.h"
#include "gamedata/startup.h"
#include "gamedata/sunsets.h"
#include "gamedata/terrain_def.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mapview/charmap.h"
#include "mapview/interaction.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/status_dialog.h"
#include "mapview/surface.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "mission/metafile.h"
#include "platform/menu.h"
#include "shell/shell.h"
#include "shell/startup.h"

namespace shell_test {

// Tests edit this source as plain text: one removes the GRID line, one replaces the metre format,
// and the record tests add a SIZE key after the first section header.
const char* const kShellTexts = R"TXT(
[Dialog Message]
CONSUMER = "Field"
DUDAZ_TITLE = "%s Mission Editor %s"
DUDAZ_TITLE_PLUS_FNAME = "%s Mission Editor %s - %s"
EXIT = "Leaving the Editor"
SAVE_PAGE_1? = "Page 1 holds unsaved work. Save it?"
SAVE_PAGE_2? = "Page 2 holds unsaved work. Save it?"
ERROR = "Problem"
WARNING = "Careful"
ERROR_NAMETOOLONG = "That file name is too long for the game."
CANT_WRITE_FILE = "Could not write %s."
CANT_CREATE_DIB = "No map picture."
SAVE_CHARACTER_MAP? = "The character map has changed. Save it?"
SAVE_CHARACTER_MAP_FIRST? = "The character map is about to be replaced. Save it first?"
STATUSDIALOG = "STATUSDIALOG"
STATUS = "Working"
LOADINGMODELS = "Loading models..."
LOADING... = "Loading %s..."
ASCII_PARSE = "Parse Error"
BAD_LINE_NUMBER = "Error in line %i:\n"
                  "%s"
OK = "Fine"
CANCEL = "Never Mind"
UNKNOWN_ITEMS = "Untyped items: %i"

[Menu Text]
FILE = "Mission"
FILE_CLEAR = "Empty Page"
FILE_OPEN = "Open Mission..."
FILE_SAVE = "Save Mission As..."
FILE_EXPORT = "Export for the Game..."
FILE_PRINT = "Print..."
FILE_EXIT = "Quit"
EDIT = "Change"
EDIT_CUT = "Cut Items"
EDIT_COPY = "Copy Items"
EDIT_PASTE = "Paste Items"
EDIT_DELETE = "Delete Items"
EDIT_INSERTMODE = "Insert Items"
EDIT_BRIEFING = "Briefing Text..."
EDIT_GENERALINFO = "Mission Information..."
EDIT_GROUPS = "Item Groups..."
EDIT_AREATRIGGERS = "Trigger Areas..."
EDIT_WAYPOINTS = "Waypoint Lists..."
EDIT_EVENTS = "Mission Events..."
EDIT_LAYERNAMES = "Names of Layers..."
PAGE = "Pages"
PAGE_1 = "First Page"
PAGE_2 = "Second Page"
INFO = "Help"
INFO_ABOUTKZMED = "About This Editor..."
MOUSE_UNHIDEALL = "Show Hidden Items"
MOUSE_VIEWBYLAYER = "Colour by Layer"
MOUSE_VIEWBYTYPE = "Colour by Type"
MOUSE_VIEWBYSIDE = "Colour by Side"
MOUSE_EXITPROGRAM = "Quit Program"
EDIT_ITEM_ATTRIBUTES = "Item Settings..."
MOUSE_MOVE = "Move Items"
GROUP_ROTATE = "Turn Items..."
MOUSE_HIDESELECTED = "Hide These"
MOUSE_HIDEUNSELECTED = "Hide the Others"
MOUSE_SELECTTYPE = "Select Same Type"

[Med Window Text]
COLOR_MAP_BUTTON = "Col"
DEPTH_MAP_BUTTON = "Dep"
FIRST_ORDER_MAP_BUTTON = "Fst"
PAGE_1_BUTTON = "Pg1"
PAGE_2_BUTTON = "Pg2"
LAYER_BUTTON = "Layers..."
UNSELECT_ALL_BUTTON = "Select None"
GRID = "Grid"
VIEW = "Show Grid"
SNAP_TO_GRID = "Snap"
GRID- = "<"
GRID+ = ">"
DEFAULT_GRID_SIZE = "?"
SHOW = "Show"
VEHICLES = "Vehicles"
PEOPLE = "People"
BUILDINGS = "Buildings"
OBJECTS = "Objects"
DECORATIONS = "Decorations"
MARKERS = "Markers"
FOV_CONES = "View Cones"
AREA_TRIGGERS = "Areas"
WATER = "Water"
TEAM_BLUE = "Blue"
TEAM_RED = "Red"
TEAM_GREEN = "Green"
TEAM_YELLOW = "Yellow"
TEAM_VIOLET = "Violet"
ABSOLUTE_HEIGHT = "Absolute Z"
KZ_GRID_SIZE_CM = "%.1f cm"
KZ_GRID_SIZE_M = "%d m"

[Center Info]
KZ_CENTER_POS = "Center  X %.1f m  Y %.1f m"

[Med Selection]
NO_ITEMS = "No items selected"
SELECTED_NUM = "Selected: %i"
ITEM_NUM = "Item %i"
ITEM_NAME = "Type: %s"
SSN# = "SSN: %i"
ITEM_TYPE = "Category: %i"
HEADING = "Heading: %i"
ITEM_WAYPOINT = "Waypoint list: %i"
ITEM_X_POS = "X: %i m"
ITEM_Y_POS = "Y: %i m"
ITEM_Z_POS = "Z: %i m"
LAYER = "Layer:"
LAYER_NUM = "%i - (unnamed)"
GROUP_COLON = "Group:"
GROUP_NONE = "None"

[File I/O]
DEF_EXT = "mis"
KZ_IN_FILTER_DES = "Missions (*.mis)"
KZ_IN_FILTER_EXT = "*.mis"
KZ_OUT_FILTER_DES = "Game missions (*.bms)"
KZ_OUT_FILTER_EXT = "*.bms"
)TXT";

namespace {

// On a compile error the test is marked failed and shows the error text, but the bytes are still
// returned, so the caller goes on.
std::string compile(const char* source) {
    std::string bytes;
    TableSourceError error;
    EXPECT_TRUE(tablesrc_Compile(source, "shell texts", bytes, error)) << tablesrc_ErrorText(error);
    return bytes;
}

void resetAll() {
    // The shell is shut down first, before the modules beneath it are cleared. The calls after it
    // return each module to its empty state, ending with the file layer and the memory arenas.
    shell_ShutDown();
    status_Reset();
    msglog_Reset();
    metafile_ResetPostLoad();
    terrain_Reset();
    trn_Reset();
    models_Reset();
    gamedata_Reset();
    TextTool_Set(nullptr);
    items_Reset();
    sunsets_Reset();
    docs_Reset();
    view_Reset();
    camera_Reset();
    interaction_Reset();
    numeric_Reset();
    charmap_Reset();
    insert_Reset();
    eventsed_Reset();
    shell_Reset();
    surface_Release();
    ui_ResetMenus();
    // Switches are reset by assigning a default-constructed value; start-up fills them from
    // ShellArgs again.
    g_switches = Switches{};
    log_Reset();
    datakeys_Reset();
    text_Reset();
    file_Reset();
    mem_Reset();
}

}  // namespace

void ShellTest::SetUp() {
    // Every relative file name resolves inside the scratch folder, so the test stops here if that
    // folder has no path.
    ASSERT_FALSE(scratch_.path().empty());
    resetAll();
    // Backups go to the scratch folder, never to the user's own state folder.
    setenv("XDG_STATE_HOME", (scratch_ / "state").c_str(), 1);
    // Every layout computed from here on uses cw 8 and lh 16.
    platform.metrics = {kCw, kLh};
    ui_SetPlatform(&platform);
    fmt_Reset();
    // Strict mode counts each format whose arguments do not fit, and TearDown fails the test on
    // any nonzero count.
    fmt_SetStrict(true);
}

void ShellTest::TearDown() {
    EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
    // front() is only reached inside the failure message, which gtest builds only when the list is
    // not empty.
    EXPECT_TRUE(platform.faults.empty()) << platform.faults.front();
    // Reset runs while the platform is still attached, so the shut-down work can still reach the
    // headless platform.
    resetAll();
    ui_SetPlatform(nullptr);
    unsetenv("XDG_STATE_HOME");
    fmt_Reset();
}

void ShellTest::writeTables(const char* texts) const {
    // The names are relative, so the files land in the scratch folder that the fixture made the
    // working directory.
    writeFile("text.bin", compile(texts));
    writeFile("kzqtwpn.bin", compile("[WPNames]\nSTRWPNAME000 = \"Alpha\"\n"));
    writeFile("vo3items.bin", compile("[VO3 Item Names]\nSTR_ITM0042 = \"Rifleman\"\n"));
}

void ShellTest::writeFile(const std::string& name, const std::string& bytes) const {
    scratch_WriteFile(scratch_ / name, bytes);
}

void ShellTest::startUp(const ShellArgs& args) {
    // Only text.bin is checked. A test that removed a different table after calling writeTables
    // keeps that gap.
    if (!file_Exists("text.bin")) writeTables();
    // ASSERT inside a void helper leaves only this helper; the calling test goes on unless it
    // checks for a fatal failure.
    const ShellStart start = shell_StartUp(args);
    ASSERT_TRUE(start.running);
    ASSERT_NE(g_shell.main_window, kNoWindow);
}

const HeadlessPlatform::Window& ShellTest::mainWindow() const {
    const HeadlessPlatform::Window* window = platform.window(g_shell.main_window);
    EXPECT_NE(window, nullptr);
    // A failed lookup is already reported by the EXPECT above. An empty static window is returned
    // so that the caller can read fields without a null dereference.
    static const HeadlessPlatform::Window kNone{};
    return window ? *window : kNone;
}

const HeadlessControl& ShellTest::tool(int id) {
    const HeadlessControl* control = platform.control(g_shell.main_window, id);
    EXPECT_NE(control, nullptr) << "tool control " << id;
    static const HeadlessControl kNone{};
    return control ? *control : kNone;
}

int ShellTest::mapPaints() const {
    const HeadlessPlatform::Window* map = platform.window(g_shell.map_panel);
    // -1 stands for "no map panel", a value no real paint count can equal.
    return map ? map->paints : -1;
}

bool ShellTest::mapInvalid() const {
    const HeadlessPlatform::Window* map = platform.window(g_shell.map_panel);
    return map && map->invalid;
}

void ShellTest::clearPanelMarks() {
    // Read mapPaints after this call, as the record tests do, so the baseline includes these
    // paints.
    for (WindowId panel : {g_shell.map_panel, g_shell.item_info, g_shell.center_info}) platform.paint(panel);
}

int ShellTest::addItem(int page, int32_t x, int32_t y) {
    MissionDoc& doc = doc_Page(page);
    const int index = doc.num_items++;
    ItemRecord& item = doc.items[index];
    // The slot is reset to a default record first, so no field from an earlier use of the same
    // index survives.
    item = ItemRecord{};
    item.type_id = 42;
    // Ids are 1-based: index 0 gets id 1.
    item.id = index + 1;
    item.position[0] = x;
    item.position[1] = y;
    return index;
}

}  // namespace shell_test
