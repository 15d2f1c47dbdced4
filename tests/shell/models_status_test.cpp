/*
 * Checks that opening a mission shows one non-modal status box over the main window while models
 * load. writeMission builds a metafile from a list of item types, and statusBoxes picks the status
 * dialogs out of everything the headless platform showed. Each test starts the shell and queues
 * the file for the open dialog. It then runs the open command and reads the texts set on control
 * 3700 of the box.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/items.h"
#include "mapview/status_dialog.h"
#include "mission/doc.h"
#include "mission/metafile.h"
#include "shell/commands.h"
#include "shell/shell.h"
#include "shell/shell_fixture.h"

namespace shell_test {
namespace {

// Three vehicle types with model names, a person type (never given a model)
// and a type without a model name. No model files exist, so every type stays
// without a model; the status box still shows each attempt.
const char* const kItemsDef =
    "begin tank\r\nid 100020\r\ntype vehicle\r\ngraphic tank\r\nend\r\n"
    "begin jeep\r\nid 100021\r\ntype vehicle\r\ngraphic jeep\r\nend\r\n"
    "begin boat\r\nid 100022\r\ntype vehicle\r\ngraphic boat\r\nend\r\n"
    "begin rifleman\r\nid 100010\r\ntype person\r\ngraphic soldier\r\nend\r\n"
    "begin crate\r\nid 100030\r\ntype object\r\nend\r\n";

class ShellModelsStatusTest : public ShellTest {
protected:
    // Writes the item definitions after the base SetUp, so they land in the fresh scratch folder
    // before startUp loads them.
    void SetUp() override {
        ShellTest::SetUp();
        writeFile("items.def", kItemsDef);
    }
    // A metafile whose items have the given types.
    std::string writeMission(const std::vector<int32_t>& types) {
        // The copy buffer serves as a spare document, so both pages stay untouched. It is cleared
        // first so that earlier contents do not end up in the file.
        MissionDoc& scratch = g_docs.copy_buffer;
        doc_Clear(scratch);
        for (int32_t type : types) {
            ItemRecord& item = scratch.items[scratch.num_items++];
            item.type_id = type;
            // Ids come out 1-based: the count is read after the increment, so the first item gets
            // id 1.
            item.id = scratch.num_items;
        }
        const std::string file = path("models.mis");
        EXPECT_EQ(metafile_Save(scratch, file.c_str()), 1);
        return file;
    }
    std::vector<const HeadlessPlatform::ShownDialog*> statusBoxes() const {
        std::vector<const HeadlessPlatform::ShownDialog*> boxes;
        for (const auto& dialog : platform.dialogs)
            if (dialog.name == "STATUSDIALOG") boxes.push_back(&dialog);
        return boxes;
    }
};

TEST_F(ShellModelsStatusTest, OpenShowsTheStatusBoxOnceWithEachNewModel) {
    startUp();
    ASSERT_EQ(g_items.count, 5);
    // Types 10 (the person) and 30 (no model name) add nothing. Types 20, 21 and 22 each add one
    // text, in item order, after the opening text.
    platform.file_answers.push_back(writeMission({20, 10, 21, 30, 22}));
    shell_Command(kCmdFileOpen);

    const auto boxes = statusBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    const HeadlessPlatform::ShownDialog& box = *boxes[0];
    // The box is non-modal and already closed when the command returns. The last check confirms
    // that status_Box then reports no window.
    EXPECT_FALSE(box.modal);
    EXPECT_FALSE(box.open);
    EXPECT_EQ(box.owner, g_shell.main_window);
    EXPECT_EQ(box.caption, "Working");
    ASSERT_EQ(box.controls.count(3700), 1u);
    EXPECT_EQ(box.controls.at(3700).texts_set,
              (std::vector<std::string>{"Loading models...", "Loading tank...", "Loading jeep...", "Loading boat..."}));
    EXPECT_EQ(status_Box(), kNoWindow);
}

TEST_F(ShellModelsStatusTest, NoStatusBoxWhenNoTypeNeedsAModel) {
    startUp();
    platform.file_answers.push_back(writeMission({10, 30, 10}));
    shell_Command(kCmdFileOpen);
    // With no type to load, no box appears at all, yet all three items still arrive on page 0.
    EXPECT_TRUE(statusBoxes().empty());
    EXPECT_EQ(doc_Page(0).num_items, 3);
}

TEST_F(ShellModelsStatusTest, MissionOfTheCommandLineLoadsItsModelsToo) {
    const std::string file = writeMission({22});
    ShellArgs args;
    args.mission = file;
    // The mission named in the arguments is loaded during start-up, so the box appears without any
    // open command.
    startUp(args);
    const auto boxes = statusBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->controls.at(3700).texts_set.back(), "Loading boat...");
}

TEST_F(ShellModelsStatusTest, ClosingTheBoxWhileLoadingIsHarmless) {
    startUp();
    // The user closes the box as soon as it appears; the later texts go nowhere.
    platform.onDialog("STATUSDIALOG", [](HeadlessDialog& user) { user.close(); });
    platform.file_answers.push_back(writeMission({20, 21}));
    shell_Command(kCmdFileOpen);
    ASSERT_EQ(statusBoxes().size(), 1u);
    // Only the first text reached the box before the user closed it. The later texts are dropped,
    // and TearDown still requires that the platform recorded no fault.
    EXPECT_EQ(statusBoxes()[0]->controls.at(3700).texts_set, (std::vector<std::string>{"Loading models..."}));
    EXPECT_EQ(status_Box(), kNoWindow);
}

}  // namespace
}  // namespace shell_test
