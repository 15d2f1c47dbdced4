/*
 * Tests drive the integrity check dialog, which lists the items of the current page whose type_id
 * matches no loaded definition and shows their count; Select all replaces the page's selection
 * with exactly those items. IntegrityCheckTest writes items straight into a page's records, reads
 * the selection back as a vector, and records in Seen what the dialog showed when it opened,
 * before the script acts. With Rifleman (10) and Truck (20) loaded, any other type, 0 included,
 * counts as unknown. Closing without Select all leaves the selection unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/insert_item.h"
#include "dialogs/item_dialogs_fixture.h"

namespace {

constexpr int kCount = 4500;
constexpr int kList = 4501;
constexpr int kSelectAll = 4502;
// Print lies outside the 4500 range; the dialog shows it disabled.
constexpr int kPrint = 103;

class IntegrityCheckTest : public ItemDialogsTest {
protected:
    // Appends an item of the type to a page; its index.
    int32_t put(int page, int32_t type_id) {
        // Items are appended by hand, so any type_id, even one no definition has, lands on the
        // page; id is index + 1, which lets the listed lines be told apart from ids.
        MissionDoc& doc = doc_Page(page);
        const int32_t index = doc.num_items++;
        doc.items[index] = ItemRecord{};
        doc.items[index].type_id = type_id;
        doc.items[index].id = index + 1;
        return index;
    }
    std::vector<uint32_t> selection(int page) const {
        // Copies the page's selected indices in their stored order.
        const MissionDoc& doc = doc_Page(page);
        return {doc.selected, doc.selected + doc.num_selected};
    }

    // What the user saw when the dialog opened.
    struct Seen {
        std::string count;
        std::vector<std::string> lines;
        // Starts true so that a false reading proves the dialog disabled Print.
        bool print_enabled = true;
    };
    int run(Seen& seen, std::function<void(HeadlessDialog&)> act) {
        // seen is captured by reference and filled before act runs, so it holds the opening state
        // even after Select all changes the page.
        platform.onDialog("INTEGRITYCHECK", [&seen, act](HeadlessDialog& user) {
            seen.count = user.text(kCount);
            seen.lines = user.entries(kList);
            seen.print_enabled = user.control(kPrint)->enabled;
            act(user);
        });
        return integrity_RunDialog(owner);
    }

    const WindowId owner = 5;
    ScopedItemTable table{{test_ItemDef("Rifleman", 10, kCategoryPerson), test_ItemDef("Truck", 20, kCategoryVehicle)}};
};

TEST_F(IntegrityCheckTest, ListsTheItemsWithoutADefinitionAndSelectAllSelectsOnlyThem) {
    // Types 99, 0 and 7 have no definition and sit at indices 1, 3 and 5; the lines show these
    // indices, not the ids 2, 4 and 6.
    for (int32_t type : {10, 99, 20, 0, 10, 7}) put(0, type);
    doc_SelectAdd(doc_Page(0), 0);
    doc_SelectAdd(doc_Page(0), 4);
    Seen seen;
    const int result = run(seen, [](HeadlessDialog& user) { user.click(kSelectAll); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1", "3", "5"}));
    EXPECT_EQ(seen.count, "3 without a type");
    EXPECT_FALSE(seen.print_enabled);
    // Select all dropped the earlier picks 0 and 4 and selected only the unknown items, and the
    // run still returned 1.
    EXPECT_EQ(selection(0), (std::vector<uint32_t>{1, 3, 5}));
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("INTEGRITYCHECK");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->owner, owner);
    EXPECT_EQ(shown->controls.at(1).text, "Accept");
    EXPECT_EQ(shown->controls.at(2).text, "Dismiss");
}

TEST_F(IntegrityCheckTest, APageWithEveryTypeDefinedCountsNoneAndSelectAllLeavesNothingSelected) {
    for (int32_t type : {10, 20, 10}) put(0, type);
    doc_SelectAdd(doc_Page(0), 2);
    Seen seen;
    EXPECT_EQ(run(seen, [](HeadlessDialog& user) { user.click(kSelectAll); }), 1);
    EXPECT_EQ(seen.count, "0 without a type");
    EXPECT_TRUE(seen.lines.empty());
    // Select all clears the selection even when there is nothing to select.
    EXPECT_TRUE(selection(0).empty());
}

TEST_F(IntegrityCheckTest, AnEmptyPageCountsNone) {
    Seen seen;
    EXPECT_EQ(run(seen, [](HeadlessDialog& user) { user.click(1); }), 1);
    EXPECT_EQ(seen.count, "0 without a type");
    EXPECT_TRUE(seen.lines.empty());
}

TEST_F(IntegrityCheckTest, WithNoDefinitionsLoadedEveryItemIsUnknown) {
    // The nested empty table stands in for the fixture's in this test, so both types become
    // unknown.
    ScopedItemTable none{std::vector<ItemDef>{}};
    for (int32_t type : {10, 20}) put(0, type);
    Seen seen;
    run(seen, [](HeadlessDialog& user) { user.click(kSelectAll); });
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"0", "1"}));
    EXPECT_EQ(selection(0), (std::vector<uint32_t>{0, 1}));
}

TEST_F(IntegrityCheckTest, WorksOnTheCurrentPageOnly) {
    put(0, 99);
    put(1, 10);
    put(1, 98);
    // Only page 1 is read: its index 1 (type 98) is listed and selected, while the unknown item on
    // page 0 is ignored.
    doc_SetCurrentPageIndex(1);
    Seen seen;
    run(seen, [](HeadlessDialog& user) { user.click(kSelectAll); });
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1"}));
    EXPECT_EQ(selection(1), (std::vector<uint32_t>{1}));
    EXPECT_TRUE(selection(0).empty());
}

// Each case closes the dialog without Select all and names the result it must return.
struct CloseCase {
    const char* name;
    std::function<void(HeadlessDialog&)> act;
    int result;
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class IntegrityCloseTest : public IntegrityCheckTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(IntegrityCloseTest, OkAndCancelLeaveTheSelectionAlone) {
    for (int32_t type : {10, 99, 20}) put(0, type);
    doc_SelectAdd(doc_Page(0), 2);
    Seen seen;
    EXPECT_EQ(run(seen, GetParam().act), GetParam().result);
    EXPECT_EQ(seen.lines, (std::vector<std::string>{"1"}));
    // Choosing a list line does not select the item, so the earlier pick of index 2 stays.
    EXPECT_EQ(selection(0), (std::vector<uint32_t>{2}));
}

INSTANTIATE_TEST_SUITE_P(Ways, IntegrityCloseTest,
                         ::testing::Values(CloseCase{"ok", [](HeadlessDialog& u) { u.click(1); }, 1},
                                           CloseCase{"cancel", [](HeadlessDialog& u) { u.click(2); }, 0},
                                           CloseCase{"escape", [](HeadlessDialog& u) { u.pressEscape(); }, 0},
                                           CloseCase{"choosing_a_line_then_ok",
                                                     [](HeadlessDialog& u) {
                                                         u.choose(kList, 0);
                                                         u.click(1);
                                                     },
                                                     1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
