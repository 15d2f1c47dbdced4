/*
 * Maintains the page's selection, which is a list of item indices in num_selected order. The list
 * also drives deleting and hiding. An add checks that the index is live and not already listed.
 * Because entries can go stale when items change, every use checks again that an entry names a
 * live item. Deleting compacts the item table, which invalidates all stored indices, so the
 * selection is emptied afterwards.
 */
#include <bitset>
#include <cstring>

#include "mission/doc.h"
#include "mission/doc_internal.h"

namespace {

// Position of the index in the selection list, or -1.
int32_t findSelected(const MissionDoc& doc, uint32_t index) {
    // This is a linear scan, and it returns the first matching position.
    const int32_t count = doc_SelectedCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        if (doc.selected[i] == index) {
            return i;
        }
    }
    return -1;
}

bool isLive(const MissionDoc& doc, uint32_t index) {
    // The comparison is unsigned, so any index at or past the live count is rejected. That
    // includes an index formed from a negative value, which wraps to a large number.
    return index < static_cast<uint32_t>(doc_LiveCount(doc));
}

void setHiddenOnAll(MissionDoc& doc, int32_t hidden) {
    const int32_t live = doc_LiveCount(doc);
    for (int32_t i = 0; i < live; ++i) {
        doc.items[i].hidden = hidden;
    }
}

void setHiddenOnSelected(MissionDoc& doc, int32_t hidden) {
    const int32_t count = doc_SelectedCount(doc);
    for (int32_t i = 0; i < count; ++i) {
        // An entry can name an item that no longer exists, and such entries are skipped.
        if (isLive(doc, doc.selected[i])) {
            doc.items[doc.selected[i]].hidden = hidden;
        }
    }
}

}  // namespace

void doc_DeleteSelected(MissionDoc& doc) {
    // Marking the listed items and closing the gaps in one pass removes the
    // same items as deleting them one by one in selection order, without
    // shifting the tail once per entry. Entries that name no live item, and
    // repeated entries, remove nothing more.
    const int32_t live = doc_LiveCount(doc);
    const int32_t selected = doc_SelectedCount(doc);
    // There is one bit per table slot, so a repeated entry sets the same bit again and removes
    // nothing extra.
    std::bitset<kMaxItems> doomed;
    for (int32_t i = 0; i < selected; ++i) {
        if (isLive(doc, doc.selected[i])) {
            doomed.set(doc.selected[i]);
        }
    }
    int32_t kept = 0;
    for (int32_t i = 0; i < live; ++i) {
        if (doomed.test(static_cast<size_t>(i))) {
            continue;
        }
        // A record moves only once a gap has opened before it. For example, with items 0..4 and
        // selection {1, 3}, items 0, 2 and 4 end up at 0, 1 and 2.
        if (kept != i) {
            doc.items[kept] = doc.items[i];
        }
        ++kept;
    }
    if (kept < live) {
        // The vacated tail is zeroed so that no old record remains past num_items.
        std::memset(&doc.items[kept], 0, sizeof(ItemRecord) * static_cast<size_t>(live - kept));
    }
    doc.num_items = kept;
    // The listed indices referred to the old positions, so the list is emptied.
    doc_SelectClear(doc);
}

int32_t doc_SelectAdd(MissionDoc& doc, uint32_t index) {
    const int32_t count = doc_SelectedCount(doc);
    if (!isLive(doc, index) || count >= kMaxItems || findSelected(doc, index) >= 0) {
        return 0;
    }
    doc.selected[count] = index;
    doc.num_selected = count + 1;
    return 1;
}

int32_t doc_SelectRemove(MissionDoc& doc, uint32_t index) {
    const int32_t position = findSelected(doc, index);
    if (position < 0) {
        return 0;
    }
    const int32_t count = doc_SelectedCount(doc);
    // Later entries shift down one place, so the list keeps its order.
    for (int32_t i = position + 1; i < count; ++i) {
        doc.selected[i - 1] = doc.selected[i];
    }
    doc.num_selected = count - 1;
    return 1;
}

int32_t doc_SelectToggle(MissionDoc& doc, uint32_t index) {
    // If the index was listed it is removed. Otherwise an add is tried, which gives 0 for an index
    // that is not live.
    if (doc_SelectRemove(doc, index)) {
        return -1;
    }
    return doc_SelectAdd(doc, index);
}

void doc_SelectClear(MissionDoc& doc) {
    doc.num_selected = 0;
    const int32_t live = doc_LiveCount(doc);
    for (int32_t i = 0; i < live; ++i) {
        doc.items[i].flags &= ~kItemFlagSelected;
    }
}

void doc_UnhideAll(MissionDoc& doc) { setHiddenOnAll(doc, 0); }

void doc_HideSelected(MissionDoc& doc) { setHiddenOnSelected(doc, 1); }

void doc_HideUnselected(MissionDoc& doc) {
    // The order matters: everything is hidden first, and then the selected items are shown again.
    setHiddenOnAll(doc, 1);
    setHiddenOnSelected(doc, 0);
}
