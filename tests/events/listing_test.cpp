/*
 * Checks the text listings of a mission page (one event, all events, waypoint lists, area triggers
 * and groups) and how they are written to disk or through the print dialog. ListingTest fills page
 * 0 with three events and a sparse set of numbered records, and pins the listing time so every
 * header can be compared in full. ListingPrintTest adds a headless platform that answers file
 * dialogs from a queue and records shown messages. The tests compare whole texts, check that a
 * refused or failed write leaves no file, and check that a good write leaves only its target in
 * the scratch directory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "events/catalog.h"
#include "events/events_fixture.h"
#include "events/listing.h"
#include "platform/headless/headless.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) { return scratch_ReadFile(path.string()); }

class ListingTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        // Later tests write files into dir_ and list it, so it must name a real scratch directory.
        ASSERT_FALSE(scratch_.path().empty());
        dir_ = scratch_.path();
        fillPage(page());
    }

    // Event 0 uses every part of a listing, event 1 has only a name, and event 2 has one trigger
    // whose OR bit prints no connector because it is the last trigger.
    static void fillPage(MissionDoc& doc) {
        std::strcpy(doc.info.file_path, "/missions/alpha.mis");
        doc.num_events = 3;

        EventRecord& start = doc.events[0];
        std::strcpy(start.name, "Start");
        start.attrib = kEventReset | kEventPreMission;
        start.reset_value = 30;
        start.delay_value = 5;
        start.trigger_count = 2;
        // The words read as logic, type, condition, four variables and a spare word, as the
        // expected line "Group 4 is destroyed OR" shows.
        start.triggers[0] = TriggerRecord{{kLogicOr, kTriggerGroup, kCondAllDestroyed, 4, -1, -1, -1, 0}};
        start.triggers[1] = TriggerRecord{{kLogicNegated, kTriggerEvent, 0, 1, -1, -1, -1, 0}};
        start.action_count = 2;
        // Action words read as spare, type, subtype, then variables: this one lists as "Kill group
        // 9".
        start.actions[0] = ActionRecord{{0, kActionKillGroup, 0, 9, -1, -1, -1, 0}};
        start.actions[1] = ActionRecord{{0, kActionBlueWin, 0, -1, -1, -1, -1, 0}};

        std::strcpy(doc.events[1].name, "Quiet");

        EventRecord& last = doc.events[2];
        std::strcpy(last.name, "After");
        last.attrib = kEventPostMission;
        last.trigger_count = 1;
        // The negated bit prints "Not"; the OR bit prints nothing here because no trigger follows.
        last.triggers[0] = TriggerRecord{{kLogicNegated | kLogicOr, kTriggerSecondTime, 0, -1, -1, -1, -1, 0}};

        std::strcpy(doc.waypoint_lists[1].description, "North patrol");
        // Waypoint list 2 has members but no description and is still listed, as "  2 -  (2)".
        doc.waypoint_lists[1].member_count = 3;
        doc.waypoint_lists[2].member_count = 2;
        std::strcpy(doc.waypoint_lists[5].description, "Harbour");
        // Waypoint numbers are right-aligned to three columns, so list 1 prints as "  1" and list
        // 127 as "127".
        std::strcpy(doc.waypoint_lists[127].description, "Last");

        // In use without a description is enough to be listed, giving "  3 - " with an empty text.
        doc.area_triggers[3].in_use = 3;
        std::strcpy(doc.area_triggers[4].description, "Bridge");
        std::strcpy(doc.area_triggers[99].description, "Exit");

        std::strcpy(doc.groups[1].description, "Alpha");
        doc.groups[1].member_count = 4;
        // Group 2 has members but no description, and the Groups listing leaves it out; groups
        // need a description to appear.
        doc.groups[2].member_count = 3;
        doc.groups[2].description[0] = '\0';  // a cleared page names groups 1 and 2
        std::strcpy(doc.groups[63].description, "Omega");
    }

    // The fields are month, day, year, hour and minute, as the headers show; minutes print with
    // two digits.
    const ListingTime when_{3, 14, 2024, 9, 5};
    ScratchDir scratch_;
    fs::path dir_;
};

// The body of event 0 is shared by the single-event and all-events expectations.
const char* const kStartEvent =
    "Event 0: Start\n"
    "  Resets after 30 seconds\n"
    "  Delay of 5 seconds\n"
    "  Pre-mission event\n"
    "  IF\n"
    "    Group 4 is destroyed OR\n"
    "    Event 1 has not happened\n"
    "  THEN\n"
    "    Kill group 9\n"
    "    Blue wins\n";

TEST_F(ListingTest, ListingTexts) {
    struct Case {
        const char* what;
        ListingKind kind;
        int32_t event;
        std::string expected;
    };
    const Case cases[] = {
        {"one event with every part", ListingKind::Event, 0,
         std::string("Event 0 of /missions/alpha.mis, written 3/14/2024 9:05\n\n") + kStartEvent},
        {"an event without anything writes only its number line", ListingKind::Event, 1,
         "Event 1 of /missions/alpha.mis, written 3/14/2024 9:05\n\nEvent 1: Quiet\n"},
        {"the last trigger has no connector", ListingKind::Event, 2,
         "Event 2 of /missions/alpha.mis, written 3/14/2024 9:05\n\n"
         "Event 2: After\n  Post-mission event\n  IF\n    Not second time through\n"},
        {"all events, each followed by an empty line", ListingKind::AllEvents, -1,
         std::string("Events of /missions/alpha.mis, written 3/14/2024 9:05\n\n") + kStartEvent +
             "\nEvent 1: Quiet\n\nEvent 2: After\n  Post-mission event\n  IF\n    Not second time through\n\n"},
        {"waypoint lists with members or a description", ListingKind::WaypointLists, -1,
         "Waypoint lists of /missions/alpha.mis, written 3/14/2024 9:05\n\n"
         "  1 - North patrol (3)\n  2 -  (2)\n  5 - Harbour (0)\n127 - Last (0)\n"},
        {"areas in use or with a description", ListingKind::AreaTriggers, -1,
         "Area triggers of /missions/alpha.mis, written 3/14/2024 9:05\n\n  3 - \n  4 - Bridge\n 99 - Exit\n"},
        {"groups with a description only", ListingKind::Groups, -1,
         "Groups of /missions/alpha.mis, written 3/14/2024 9:05\n\n 1 - Alpha\n63 - Omega\n"},
    };
    // Kinds that list the whole page pass -1 as the event index.
    for (const Case& c : cases) EXPECT_EQ(listing_Text(c.kind, page(), c.event, when_), c.expected) << c.what;
}

TEST_F(ListingTest, AllEventsOfAPageWithoutEventsIsTheHeaderAlone) {
    page().num_events = 0;
    EXPECT_EQ(listing_Text(ListingKind::AllEvents, page(), -1, when_),
              "Events of /missions/alpha.mis, written 3/14/2024 9:05\n\n");
}

// A negative trigger count lists no IF section, and an action count above the slots lists exactly
// kEventSlots actions.
TEST_F(ListingTest, DamagedCountsAreHeldToTheSlots) {
    page().num_events = 1;
    page().events[0].trigger_count = -3;
    page().events[0].action_count = 11;
    // Every slot holds the same action, so each listed slot yields an identical "Blue wins" line.
    for (ActionRecord& slot : page().events[0].actions) slot = ActionRecord{{0, kActionBlueWin, 0, -1, -1, -1, -1, 0}};
    std::string expected = "Event 0 of /missions/alpha.mis, written 3/14/2024 9:05\n\n"
                           "Event 0: Start\n  Resets after 30 seconds\n  Delay of 5 seconds\n  Pre-mission event\n"
                           "  THEN\n";
    for (int i = 0; i < kEventSlots; ++i) expected += "    Blue wins\n";
    EXPECT_EQ(listing_Text(ListingKind::Event, page(), 0, when_), expected);
}

TEST_F(ListingTest, WritingReplacesTheFileWithTheListing) {
    const fs::path path = dir_ / "groups.txt";
    // The old file is far longer than the listing, so the exact comparison also shows that nothing
    // of it remains.
    scratch_WriteFile(path.string(), std::string(5000, 'o'));
    ASSERT_EQ(listing_Write(path.string(), ListingKind::Groups, page(), -1, when_), ListingResult::Written);
    EXPECT_EQ(readFile(path), listing_Text(ListingKind::Groups, page(), -1, when_));
    std::vector<std::string> names;
    // After the write, only the target file may remain in the directory.
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"groups.txt"}) << "a temporary file was left behind";
}

TEST_F(ListingTest, AnEventOutsideThePageWritesNoFile) {
    // Only indices 0 to 2 hold events; -1 lies below them, 3 equals the event count and 256 lies
    // further out.
    for (int32_t index : {-1, 3, 256}) {
        const fs::path path = dir_ / ("event" + std::to_string(index) + ".txt");
        EXPECT_EQ(listing_Text(ListingKind::Event, page(), index, when_), "");
        EXPECT_EQ(listing_Write(path.string(), ListingKind::Event, page(), index, when_),
                  ListingResult::NothingToWrite);
        EXPECT_FALSE(fs::exists(path)) << index;
    }
}

TEST_F(ListingTest, AFileThatCannotBeCreatedIsAFailure) {
    // The parent folder does not exist, so the file cannot be created.
    const fs::path missing_dir = dir_ / "no such folder" / "areas.txt";
    EXPECT_EQ(listing_Write(missing_dir.string(), ListingKind::AreaTriggers, page(), -1, when_),
              ListingResult::CannotWrite);
    EXPECT_FALSE(fs::exists(missing_dir));

    // The target path is an existing directory; the write must fail and leave that directory in
    // place and empty.
    const fs::path a_folder = dir_ / "folder";
    fs::create_directory(a_folder);
    EXPECT_EQ(listing_Write(a_folder.string(), ListingKind::AreaTriggers, page(), -1, when_),
              ListingResult::CannotWrite);
    EXPECT_TRUE(fs::is_directory(a_folder));
    EXPECT_TRUE(fs::is_empty(a_folder));
}

class ListingPrintTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        // The platform is installed after the base setup, and EventsTest::TearDown sets it back to
        // nullptr before platform_ is destroyed.
        ui_SetPlatform(&platform_);
    }
    HeadlessPlatform platform_;
};

TEST_F(ListingPrintTest, ThePrintButtonAsksForATextFileAndWritesTheListing) {
    const fs::path path = dir_ / "events.txt";
    // The queued path answers the next file dialog.
    platform_.file_answers.push_back(path.string());
    // A return of 1 means the listing was written.
    EXPECT_EQ(listing_Print(ListingKind::AllEvents, page(), -1), 1);

    ASSERT_EQ(platform_.file_dialogs.size(), 1u);
    const auto& dialog = platform_.file_dialogs[0];
    ASSERT_EQ(dialog.filter.size(), 1u);
    EXPECT_EQ(dialog.filter[0].description, "Text files (*.txt)");
    EXPECT_EQ(dialog.filter[0].pattern, "*.txt");
    EXPECT_EQ(dialog.default_ext, "txt");

    const std::string written = readFile(path);
    // listing_Print takes no time argument, so only the header text before the time is compared.
    const std::string header_start = "Events of /missions/alpha.mis, written ";
    EXPECT_EQ(written.substr(0, header_start.size()), header_start);
    const std::string body = std::string(kStartEvent) + "\n";
    // The body starts after the first blank line, which ends the header.
    const size_t body_at = written.find("\n\n") + 2;
    EXPECT_EQ(written.substr(body_at, body.size()), body);
    EXPECT_TRUE(platform_.shown.empty());
}

TEST_F(ListingPrintTest, CancellingTheDialogWritesNothing) {
    // No answer is queued, so the dialog is cancelled, listing_Print returns 0 and nothing is
    // written.
    EXPECT_EQ(listing_Print(ListingKind::WaypointLists, page(), -1), 0);
    EXPECT_EQ(platform_.file_dialogs.size(), 1u);
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(platform_.shown.empty());
}

TEST_F(ListingPrintTest, PrintingTheNewEventLineAsksNothing) {
    platform_.file_answers.push_back((dir_ / "x.txt").string());
    // An index equal to the event count returns 0 without opening any dialog.
    EXPECT_EQ(listing_Print(ListingKind::Event, page(), page().num_events), 0);
    EXPECT_TRUE(platform_.file_dialogs.empty());
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(ListingPrintTest, AFileThatCannotBeWrittenIsReported) {
    const std::string path = (dir_ / "gone" / "groups.txt").string();
    platform_.file_answers.push_back(path);
    // A failed write returns -1 and shows one error message naming the path, owned by the main
    // window.
    EXPECT_EQ(listing_Print(ListingKind::Groups, page(), -1), -1);
    ASSERT_EQ(platform_.shown.size(), 1u);
    EXPECT_EQ(platform_.shown[0].text, "Unable to write " + path + ".");
    EXPECT_EQ(platform_.shown[0].caption, "Error");
    EXPECT_TRUE(platform_.shown[0].owner_is_main);
}

}  // namespace
