// The editor on the sample data in this process, on the real Qt windows:
// selecting, moving, copying and pasting and inserting items with the mouse
// on the map panel. With MISSED_SHOTS_DIR set, the main window's picture after
// each step is saved there for a look.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/insert_item.h"
#include "gamedata/items.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/camera.h"
#include "mapview/charmap.h"
#include "mapview/draw_items.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_widgets.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/startup.h"

namespace {

// Five passes of processEvents let events queued while handling earlier ones, such as repaints and
// zero-delay timers, also run; the count is fixed rather than waiting until the queue is idle.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class EditorMapTest : public ::testing::Test {
protected:
    // The working directory is saved for TearDown, so whatever directory start-up leaves does not
    // carry into the next test. The platform is installed before shell_StartUp so the shell builds
    // real Qt windows. The zoom and centre are set before the redraw, and g_camera is checked only
    // after shot has painted the map.
    void SetUp() override {
        previous_dir_ = std::filesystem::current_path();
        ui_SetPlatform(&platform_);
        ShellArgs args;
        args.data_dir = MISSED_DATA_DIR;
        args.mission = MISSED_DATA_DIR "/missions/kestrel.mis";
        ASSERT_TRUE(shell_StartUp(args).running);
        settle();
        // Closer in, over the mission's items, as a designer would work.
        g_view.zoom = 0.008f;
        g_view.center[0] = 130000;
        g_view.center[1] = -110000;
        shell_InvalidateCenterInfo();
        shell_Redraw();
        shot("start");  // paints the map, which takes the camera
        ASSERT_GT(g_camera.zoom, 0.0f);
        page_ = &doc_Page(0);
        ASSERT_GT(page_->num_items, 0);
    }
    // Undoes SetUp in reverse: shell first, then pending events, then the platform and the
    // directory.
    void TearDown() override {
        shell_ShutDown();
        settle();
        ui_SetPlatform(nullptr);
        std::filesystem::current_path(previous_dir_);
    }

    // Mouse events go straight to the map panel's canvas widget, found through the platform by the
    // shell's panel id.
    QWidget* map() { return platform_.find(g_shell.map_panel)->canvas; }

    // A click is a press and a release at one point, delivered synchronously by sendEvent. The
    // release reports no buttons held, and the global position comes from mapToGlobal, so
    // panel-local coordinates suffice.
    void press(ScreenPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        const QPointF p(at.x, at.y);
        QMouseEvent down(QEvent::MouseButtonPress, p, map()->mapToGlobal(p), button, button, mods);
        QApplication::sendEvent(map(), &down);
        QMouseEvent up(QEvent::MouseButtonRelease, p, map()->mapToGlobal(p), button, Qt::NoButton, mods);
        QApplication::sendEvent(map(), &up);
        settle();
    }
    // A move with no button held, used to bring a pending move or paste under the pointer before
    // the click that drops it.
    void moveTo(ScreenPoint at) {
        const QPointF p(at.x, at.y);
        QMouseEvent move(QEvent::MouseMove, p, map()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(map(), &move);
        settle();
    }
    // Sends the id to the main window the way a menu choice would, then lets the results settle.
    void command(int id) {
        ui_SendCommand(g_shell.main_window, id);
        settle();
    }
    // Without MISSED_SHOTS_DIR every step overwrites one temp file, so the screenshot still runs
    // and its failure is still caught. A failed ASSERT here returns only from shot; the caller
    // goes on, with the test marked failed.
    void shot(const std::string& step) {
        const char* dir = std::getenv("MISSED_SHOTS_DIR");
        const std::string path = dir ? std::string(dir) + "/map-" + step + ".png"
                                     : (std::filesystem::temp_directory_path() / "missed-map-shot.png").string();
        ASSERT_TRUE(platform_.screenshot(g_shell.main_window, path)) << path;
    }
    // Whether the panel shows that colour within 15 pixels of the point
    // (a model's outline may lie that far from its centre).
    bool showsNear(ScreenPoint at, QRgb colour) {
        // Masking with 0xFFFFFF drops the alpha byte, so only the RGB value must match exactly;
        // the 31 by 31 square is clipped to the image.
        const QImage shown = map()->grab().toImage();
        for (int y = at.y - 15; y <= at.y + 15; ++y)
            for (int x = at.x - 15; x <= at.x + 15; ++x)
                if (shown.rect().contains(x, y) && (shown.pixel(x, y) & 0xFFFFFFu) == colour) return true;
        return false;
    }

    // A visible item with no other visible item within 12 pixels on screen,
    // well inside the panel: a click there picks it alone.
    int32_t lonelyItem() {
        // Skips items within 100 pixels of any panel edge. A squared distance over 144 means more
        // than 12 pixels apart: a neighbour offset by (8, 8) gives 64 + 64 = 128, so the item is
        // not alone. The inner loop stops at the first close neighbour, and -1 is returned when no
        // item qualifies.
        const QSize size = map()->size();
        for (int32_t i = 0; i < page_->num_items; ++i) {
            if (!item_IsVisible(*page_, page_->items[i])) continue;
            const ScreenPoint s = screenOf(i);
            if (s.x < 100 || s.y < 100 || s.x > size.width() - 100 || s.y > size.height() - 100) continue;
            bool alone = true;
            for (int32_t j = 0; j < page_->num_items && alone; ++j) {
                if (j == i || !item_IsVisible(*page_, page_->items[j])) continue;
                const ScreenPoint o = screenOf(j);
                alone = (o.x - s.x) * (o.x - s.x) + (o.y - s.y) * (o.y - s.y) > 144;
            }
            if (alone) return i;
        }
        return -1;
    }
    // Uses the current camera, so its results hold only after the map has been painted with the
    // present view.
    ScreenPoint screenOf(int32_t index) const {
        return world_to_screen(page_->items[index].position[0], page_->items[index].position[1]);
    }
    // A point off the map is recorded as a failure, but the test goes on with whatever p holds.
    WorldPoint worldAt(ScreenPoint at) const {
        WorldPoint p;
        EXPECT_TRUE(screen_to_world(at.x, at.y, p));
        return p;
    }

    QtPlatform platform_;
    std::filesystem::path previous_dir_;
    MissionDoc* page_ = nullptr;
};

// Checking for no yellow first ties the later yellow to the selection. After kCmdMove, the item
// should shift by the world distance from the anchor to the drop point. The tolerance is one
// screen pixel in world units plus one: for a camera zoom of 0.008 that is 125 + 1 = 126.
TEST_F(EditorMapTest, ClickSelectsAnItemAndMoveCarriesItToTheNextClick) {
    const int32_t item = lonelyItem();
    ASSERT_GE(item, 0);
    const ScreenPoint at = screenOf(item);
    EXPECT_FALSE(showsNear(at, 0xFFFF00u)) << "nothing yellow there before the click";
    press(at);
    ASSERT_EQ(page_->num_selected, 1);
    EXPECT_EQ(page_->selected[0], static_cast<uint32_t>(item));
    shot("selected");
    EXPECT_TRUE(showsNear(at, 0xFFFF00u)) << "the selection is drawn in yellow";

    const int32_t x0 = page_->items[item].position[0], y0 = page_->items[item].position[1];
    const WorldPoint anchor = worldAt(at);
    command(kCmdMove);
    const ScreenPoint target{at.x + 60, at.y + 40};
    moveTo(target);
    shot("moving");
    press(target);
    const WorldPoint dropped = worldAt(target);
    // The move keeps the item's place relative to the pointer (snap is off).
    EXPECT_NEAR(page_->items[item].position[0], x0 + dropped.x - anchor.x, 1.0 / g_camera.zoom + 1);
    EXPECT_NEAR(page_->items[item].position[1], y0 + dropped.y - anchor.y, 1.0 / g_camera.zoom + 1);
    shot("moved");
    EXPECT_TRUE(showsNear(screenOf(item), 0xFFFF00u)) << "drawn where it was dropped";
}

// next_id is read before the paste; the copy is expected at index count, the end of the item
// array, with that id, the original's type, the exact world point under the click, and as the sole
// selection.
TEST_F(EditorMapTest, CopyThenPastePlacesTheCopyAtTheClickWithANewId) {
    const int32_t item = lonelyItem();
    ASSERT_GE(item, 0);
    press(screenOf(item));
    ASSERT_EQ(page_->num_selected, 1);
    const int32_t count = page_->num_items;
    const int32_t next_id = doc_NextItemId(*page_);
    command(kCmdCopy);
    command(kCmdPaste);
    const ScreenPoint target{screenOf(item).x - 70, screenOf(item).y + 50};
    moveTo(target);
    press(target);
    ASSERT_EQ(page_->num_items, count + 1);
    const ItemRecord& copy = page_->items[count];
    EXPECT_EQ(copy.type_id, page_->items[item].type_id);
    EXPECT_EQ(copy.id, next_id);
    EXPECT_EQ(copy.position[0], worldAt(target).x);
    EXPECT_EQ(copy.position[1], worldAt(target).y);
    ASSERT_EQ(page_->num_selected, 1);
    EXPECT_EQ(page_->selected[0], static_cast<uint32_t>(count)) << "the paste is the selection";
    shot("pasted");
}

// Takes the first person definition with neither of the 0x2100 bits set and a random_size of zero.
// strncpy copies at most size minus one bytes and leaves the last byte of chosen_name as it was.
TEST_F(EditorMapTest, InsertModeClickPlacesTheChosenItemThroughTheRealDialog) {
    // The person definition the dialog will show first when it opens.
    const ItemDef* person = nullptr;
    for (int32_t i = 0; i < g_items.count && !person; ++i) {
        const ItemDef* def = items_At(i);
        if (def->category == kCategoryPerson && !(def->attributes & 0x2100) && def->random_size == 0) person = def;
    }
    ASSERT_NE(person, nullptr);
    g_insert.choice.category = kCategoryPerson;
    std::strncpy(g_insert.choice.chosen_name, person->name, sizeof g_insert.choice.chosen_name - 1);

    command(kCmdInsertMode);
    ASSERT_EQ(g_view.insert_mode, 1u);
    shot("insert-mode");
    // The user presses OK on the dialog as it comes up, its remembered choice selected.
    bool answered = false;
    // The zero-delay timer fires once an event loop runs, which is inside the modal dialog's loop
    // opened by the click, so it finds that dialog as the active modal widget. Stripping & lets
    // the OK label match whatever its mnemonic. The 5000 ms timer closes any dialog still open so
    // the test cannot hang; answered then stays false and the ASSERT reports it.
    QTimer::singleShot(0, [&answered] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            if (button->text().remove('&') == "OK") {
                button->click();
                answered = true;
                return;
            }
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    const int32_t count = page_->num_items;
    const ScreenPoint target{map()->width() / 2, map()->height() / 2};
    press(target);
    ASSERT_TRUE(answered) << "no insert dialog came up";
    ASSERT_EQ(page_->num_items, count + 1);
    EXPECT_EQ(page_->items[count].type_id, person->id);
    EXPECT_EQ(page_->items[count].position[0], worldAt(target).x);
    EXPECT_EQ(page_->items[count].position[1], worldAt(target).y);
    shot("inserted");
}

// The strip's canvas must be at least 768 by 256. Row 100 is sampled every 7 pixels, x from 0 to
// 763, which is 110 samples; more than 50 must be neither pure white nor pure black in grey value.
TEST_F(EditorMapTest, CharacterMapModeOpensTheStripWindowAndPaintsTheMap) {
    const PageTerrain& terrain = g_page_terrain[0];
    ASSERT_EQ(terrain.detail_flag, 1u) << "the sample terrain has a character map";
    command(kCmdCharacterMapMode);
    ASSERT_EQ(g_view.charmap_mode, 1u);
    const WindowId strip = g_shell.charmap_windows[0].id;
    ASSERT_NE(strip, kNoWindow);
    settle();
    const QImage shown = platform_.find(strip)->canvas->grab().toImage();
    ASSERT_GE(shown.width(), 768);
    ASSERT_GE(shown.height(), 256);
    int coloured = 0;
    for (int x = 0; x < 768; x += 7) coloured += qGray(shown.pixel(x, 100)) != 255 && qGray(shown.pixel(x, 100)) != 0;
    EXPECT_GT(coloured, 50) << "the characters are on show";
    if (const char* dir = std::getenv("MISSED_SHOTS_DIR")) shown.save(QString::fromStdString(std::string(dir) + "/strip.png"));

    // Paint a character at the centre of the map: one texel there takes it.
    const ScreenPoint centre{map()->width() / 2, map()->height() / 2};
    // Exactly one byte of the 1024-wide map may change. Its column is the world x divided by 256,
    // and its row the negated world y divided by 256, each masked to 0 through 1023. A world point
    // of (130000, -110000) gives column 507, row 429, index 429 × 1024 + 507 = 439803; the
    // tolerance of 1 allows for rounding.
    const WorldPoint w = worldAt(centre);
    const std::vector<uint8_t> before = terrain.char_map;
    g_charmap.pages[0].character = 200;
    press(centre);
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != terrain.char_map[i]) changed.push_back(i);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(terrain.char_map[changed[0]], 200);
    // Texel rows run from north to south: the one under the world point.
    EXPECT_NEAR(static_cast<double>(changed[0] % 1024), (w.x / 256) & 1023, 1.0);
    EXPECT_NEAR(static_cast<double>(changed[0] / 1024), (-w.y / 256) & 1023, 1.0);
    EXPECT_EQ(terrain.char_map_modified, 1u);
    shot("painted");
    g_page_terrain[0].char_map_modified = 0;  // no save question when the test ends
}

// Every dialog behind a menu command comes up on the real windows with its
// controls laid out from its template, and goes away with its close box.
TEST_F(EditorMapTest, TheDialogsOfTheMenusOpenOnTheRealWindows) {
    // A selection is made first. For each command, a zero-delay timer is queued before sending it;
    // it fires in the dialog's modal loop, or in settle if no dialog opens. It records the
    // recursive child widget count and the size, saves a picture if asked, and closes the dialog.
    // The lambda captures c, controls and size by reference, which holds because the timer runs
    // before the iteration ends. With no dialog, controls stays -1 and size stays an invalid
    // QSize, so the expectations fail.
    press(screenOf(lonelyItem()));  // some commands need a selection
    ASSERT_EQ(page_->num_selected, 1);
    const struct {
        int command;
        const char* name;
    } commands[] = {
        {kCmdVisibleLayers, "layers"},    {kCmdLayerNames, "layer-names"}, {kCmdWavLists, "wav-lists"},
        {kCmdWaypointNames, "wp-names"},  {kCmdBriefing, "briefing"},      {kCmdAbout, "about"},
        {kCmdWaypoints, "waypoints"},     {kCmdGroups, "groups"},          {kCmdAreaTriggers, "areas"},
        {kCmdViewCentre, "centre"},       {kCmdNumericMove, "numeric"},    {kCmdGroupRotate, "rotate"},
        {kCmdSelectBlinkGroup, "blink"},  {kCmdIntegrityCheck, "integrity"},
        {kCmdGeneralInfo, "general-info"}, {kCmdEvents, "events"}, {kCmdItemAttributes, "attributes"},
    };
    for (const auto& c : commands) {
        int controls = -1;
        QSize size;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            controls = static_cast<int>(dialog->findChildren<QWidget*>().size());
            size = dialog->size();
            if (const char* dir = std::getenv("MISSED_SHOTS_DIR"))
                dialog->grab().save(QString::fromStdString(std::string(dir) + "/dialog-" + c.name + ".png"));
            dialog->close();
        });
        command(c.command);
        EXPECT_GT(controls, 2) << c.name << ": no dialog came up, or an empty one";
        EXPECT_GT(size.width(), 100) << c.name;
        EXPECT_GT(size.height(), 40) << c.name;
    }
}

}  // namespace
