/*
 * Tests of the selection list of a mission document. doc_SelectAdd, doc_SelectRemove and
 * doc_SelectToggle edit an ordered list of item indices, and doc_SelectClear empties it.
 * doc_DeleteSelected removes the listed items and compacts the table, and the hide functions set
 * the hidden field of live items from the list. Each test starts from the DocFixture record and
 * fills it with put(), which appends an item and returns its index. Some tests write doc.selected
 * and doc.num_selected directly to reach states the edit functions never produce, such as
 * repeated, dead or out-of-range entries.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "mission/doc.h"
#include "support/doc_fixture.h"

namespace {

// Copies the first num_selected entries so a whole list can be compared in one expectation; it is
// only called while the count is within the array.
std::vector<uint32_t> selection(const MissionDoc& doc) {
    return std::vector<uint32_t>(doc.selected, doc.selected + doc.num_selected);
}

// Ids of the live items in table order, used to see which items survived a delete and in what
// order.
std::vector<int32_t> liveIds(const MissionDoc& doc) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < doc.num_items; ++i) {
        ids.push_back(doc.items[i].id);
    }
    return ids;
}

using DocSelection = DocFixture;

// Runs a table of steps against six live items (indices 0 to 5), checking the return code and the
// whole list after each step. Add returns 1 on append, and 0 when the index is already listed or
// not below num_items. Remove returns 1 and closes the gap, or 0 if the index is absent. Toggle
// returns 1 when it adds, -1 when it removes and 0 for a dead index.
TEST_F(DocSelection, AddRemoveAndToggleKeepTheListInSelectionOrder) {
    for (int i = 0; i < 6; ++i) {
        put(kTruckType);
    }
    enum class Op { Add, Remove, Toggle };
    struct Step {
        Op op;
        uint32_t index;
        int32_t result;
        std::vector<uint32_t> list;
    };
    // The steps build on one another: removing index 1 from {3, 1, 5} gives {3, 5}, so the later
    // entry moves up instead of leaving a hole.
    const Step steps[] = {
        {Op::Add, 3, 1, {3}},
        {Op::Add, 1, 1, {3, 1}},
        {Op::Add, 3, 0, {3, 1}},         // already listed
        {Op::Add, 6, 0, {3, 1}},         // not a live item
        {Op::Add, UINT32_MAX, 0, {3, 1}},
        {Op::Add, 5, 1, {3, 1, 5}},
        {Op::Remove, 1, 1, {3, 5}},      // the gap closes
        {Op::Remove, 1, 0, {3, 5}},
        {Op::Remove, 4, 0, {3, 5}},
        {Op::Toggle, 5, -1, {3}},
        {Op::Toggle, 0, 1, {3, 0}},
        {Op::Toggle, 9, 0, {3, 0}},      // not a live item: neither selected nor deselected
        {Op::Toggle, 5, 1, {3, 0, 5}},
        {Op::Remove, 3, 1, {0, 5}},
        {Op::Remove, 5, 1, {0}},
        {Op::Remove, 0, 1, {}},
        {Op::Remove, 0, 0, {}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        int32_t result = 0;
        switch (s.op) {
        case Op::Add: result = doc_SelectAdd(doc, s.index); break;
        case Op::Remove: result = doc_SelectRemove(doc, s.index); break;
        case Op::Toggle: result = doc_SelectToggle(doc, s.index); break;
        }
        EXPECT_EQ(result, s.result);
        EXPECT_EQ(selection(doc), s.list);
    }
}

// Only a hand-written list can hold an index twice; removing 2 from {2, 4, 2} drops the first copy
// and shifts the rest, giving {4, 2}.
TEST_F(DocSelection, RemoveTakesOutTheFirstOfRepeatedEntries) {
    for (int i = 0; i < 5; ++i) {
        put(kTruckType);
    }
    doc.num_selected = 3;
    doc.selected[0] = 2;
    doc.selected[1] = 4;
    doc.selected[2] = 2;

    EXPECT_EQ(doc_SelectRemove(doc, 2), 1);
    EXPECT_EQ(selection(doc), (std::vector<uint32_t>{4, 2}));
}

// Fills the table, then claims more entries than the list can hold. The count is treated as full,
// so an add is refused and a removal searches only the real entries.
TEST_F(DocSelection, AFullOrDamagedListCountIsNeverOverrun) {
    for (int32_t i = 0; i < kMaxItems; ++i) {
        put(kTruckType);
    }
    doc.num_selected = kMaxItems + 10;
    for (int32_t i = 0; i < kMaxItems; ++i) {
        doc.selected[i] = 0;
    }
    // Index 4999 is live but absent from a list of zeros, so both calls fail without touching
    // memory past the array.
    EXPECT_EQ(doc_SelectAdd(doc, 4999), 0);
    EXPECT_EQ(doc_SelectRemove(doc, 4999), 0);
    // Removing 0 takes out the first zero entry, and the count drops to one below capacity. The
    // freed last slot then takes the next add.
    EXPECT_EQ(doc_SelectRemove(doc, 0), 1);
    EXPECT_EQ(doc.num_selected, kMaxItems - 1);
    EXPECT_EQ(doc_SelectAdd(doc, 4999), 1);
    EXPECT_EQ(doc.selected[kMaxItems - 1], 4999u);

    // A negative count acts as an empty list: there is nothing to remove, and the next add becomes
    // entry 0 with the count set to 1.
    doc.num_selected = -5;
    EXPECT_EQ(doc_SelectRemove(doc, 0), 0);
    EXPECT_EQ(doc_SelectAdd(doc, 7), 1);
    EXPECT_EQ(selection(doc), std::vector<uint32_t>{7});
}

// Item 0 carries the selected flag without being listed, which shows that clearing drops the flag
// from every live item, not just the listed ones.
TEST_F(DocSelection, ClearEmptiesTheListAndClearsTheSelectedFlagOfLiveItems) {
    const int32_t flags[] = {kItemFlagSelected, kItemFlagSelected | 1, 4 | kItemFlagSelected, 0, 1};
    for (int32_t f : flags) {
        doc.items[put(kTruckType)].flags = f;
    }
    doc.items[doc.num_items].flags = kItemFlagSelected;  // not live: untouched
    doc_SelectAdd(doc, 1);
    doc_SelectAdd(doc, 3);

    doc_SelectClear(doc);

    EXPECT_EQ(doc.num_selected, 0);
    // Only the kItemFlagSelected bit is removed; the other bits, 1 and 4, stay.
    const int32_t expected[] = {0, 1, 4, 0, 1};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(doc.items[i].flags, expected[i]);
    }
    EXPECT_EQ(doc.items[doc.num_items].flags, kItemFlagSelected);
}

using DocDeleteSelected = DocFixture;

// Each case rebuilds eight items with ids 1 to 8, position[0] equal to (id - 1) * 10 and group_id
// equal to the id. Checking these fields afterwards proves that each surviving record moved as a
// whole.
TEST_F(DocDeleteSelected, RemovesTheListedItemsAndKeepsTheOthersInOrder) {
    struct Case {
        const char* what;
        std::vector<uint32_t> entries;  // written straight into the list
        std::vector<int32_t> remaining;
    };
    // Entries are indices, not ids: {3, 5} deletes ids 4 and 6 whatever the entry order. In the
    // last case, index 3 is listed twice but deleted once, and 9999 and 8 (equal to num_items) are
    // not live, so they are skipped.
    const Case cases[] = {
        {"3 then 5", {3, 5}, {1, 2, 3, 5, 7, 8}},
        {"5 then 3", {5, 3}, {1, 2, 3, 5, 7, 8}},
        {"nothing", {}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"first", {0}, {2, 3, 4, 5, 6, 7, 8}},
        {"last", {7}, {1, 2, 3, 4, 5, 6, 7}},
        {"all, backwards", {7, 6, 5, 4, 3, 2, 1, 0}, {}},
        {"neighbours", {4, 3, 2}, {1, 2, 6, 7, 8}},
        {"repeated and dead entries", {3, 3, 9999, 8, 7}, {1, 2, 3, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc_Clear(doc);
        for (int i = 0; i < 8; ++i) {
            const int32_t index = put(kTruckType, i * 10, i);
            doc.items[index].flags = kItemFlagSelected;
            doc.items[index].group_id = index + 1;  // travels with its item
        }
        doc.num_selected = static_cast<int32_t>(c.entries.size());
        std::copy(c.entries.begin(), c.entries.end(), doc.selected);

        doc_DeleteSelected(doc);

        EXPECT_EQ(liveIds(doc), c.remaining);
        EXPECT_EQ(doc.num_selected, 0);
        // Survivors lose their flags and the list is emptied.
        for (int32_t i = 0; i < doc.num_items; ++i) {
            EXPECT_EQ(doc.items[i].group_id, doc.items[i].id);
            EXPECT_EQ(doc.items[i].position[0], (doc.items[i].id - 1) * 10);
            EXPECT_EQ(doc.items[i].flags, 0);
        }
        // Slots freed by the compaction must be zeroed, so a stale item cannot reappear if
        // num_items grows again.
        for (int32_t i = doc.num_items; i < 8; ++i) {
            EXPECT_EQ(doc.items[i].id, 0) << "slot " << i << " was vacated";
        }
    }
}

// Selecting every even index of a full table deletes ids 1, 3, 5 and so on. The even ids shift
// down to fill half the table, ending with kMaxItems at index kMaxItems / 2 - 1, and the next slot
// is zeroed.
TEST_F(DocDeleteSelected, WorksOnAFullTable) {
    for (int32_t i = 0; i < kMaxItems; ++i) {
        put(kTruckType);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(kMaxItems); i += 2) {
        ASSERT_EQ(doc_SelectAdd(doc, i), 1);
    }
    doc_DeleteSelected(doc);
    ASSERT_EQ(doc.num_items, kMaxItems / 2);
    EXPECT_EQ(doc.items[0].id, 2);
    EXPECT_EQ(doc.items[kMaxItems / 2 - 1].id, kMaxItems);
    EXPECT_EQ(doc.items[kMaxItems / 2].id, 0);
}

using DocHide = DocFixture;

// UnhideAll clears hidden on every live item, and HideSelected sets it on listed live items only.
// HideUnselected sets it on unlisted live items and clears it on listed ones, so in the "hide
// unselected" case the listed item 1, hidden before, ends up visible. Dead entries such as 4000 or
// UINT32_MAX are skipped, and none of the three functions changes the list.
TEST_F(DocHide, UnhideHideSelectedAndHideUnselected) {
    enum class Op { UnhideAll, HideSelected, HideUnselected };
    struct Case {
        const char* what;
        Op op;
        std::vector<int32_t> hidden_before;
        std::vector<uint32_t> entries;
        std::vector<int32_t> hidden_after;
    };
    const Case cases[] = {
        {"unhide all", Op::UnhideAll, {1, 0, 1, 1}, {2}, {0, 0, 0, 0}},
        {"hide selected", Op::HideSelected, {0, 0, 1, 0}, {3, 1}, {0, 1, 1, 1}},
        {"hide selected, none", Op::HideSelected, {0, 1, 0, 0}, {}, {0, 1, 0, 0}},
        {"hide selected, dead entry", Op::HideSelected, {0, 0, 0, 0}, {4000, 2}, {0, 0, 1, 0}},
        {"hide unselected", Op::HideUnselected, {0, 1, 0, 0}, {1, 2}, {1, 0, 0, 1}},
        {"hide unselected, none", Op::HideUnselected, {0, 0, 0, 0}, {}, {1, 1, 1, 1}},
        {"hide unselected, dead entry", Op::HideUnselected, {0, 0, 0, 0}, {UINT32_MAX, 0}, {0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc_Clear(doc);
        for (int32_t h : c.hidden_before) {
            doc.items[put(kTruckType)].hidden = h;
        }
        // A value other than 0 or 1 in the first dead slot reveals any write past the live items.
        doc.items[doc.num_items].hidden = 7;  // not live: untouched
        doc.num_selected = static_cast<int32_t>(c.entries.size());
        std::copy(c.entries.begin(), c.entries.end(), doc.selected);

        switch (c.op) {
        case Op::UnhideAll: doc_UnhideAll(doc); break;
        case Op::HideSelected: doc_HideSelected(doc); break;
        case Op::HideUnselected: doc_HideUnselected(doc); break;
        }

        std::vector<int32_t> hidden;
        for (int32_t i = 0; i < doc.num_items; ++i) {
            hidden.push_back(doc.items[i].hidden);
        }
        EXPECT_EQ(hidden, c.hidden_after);
        EXPECT_EQ(doc.items[doc.num_items].hidden, 7);
        EXPECT_EQ(doc.num_selected, static_cast<int32_t>(c.entries.size()));
    }
}

}  // namespace
