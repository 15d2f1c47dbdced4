// The item clipboard and the map commands of the main window: copy, cut,
// paste, move and select this type.
#include <cstdint>

#include "foundation/wrap.h"
#include "mapview/draw_items.h"
#include "mapview/interaction.h"
#include "mapview/interaction_internal.h"
#include "mission/doc.h"
#include "shell/shell.h"

void clipboard_Copy(const MissionDoc& source, MissionDoc& destination, int32_t dx, int32_t dy, int32_t dz) {
    // Only the newly appended copies end up selected in the destination.
    doc_SelectClear(destination);
    const int32_t first = interaction_ItemCount(destination);
    const int32_t source_items = interaction_ItemCount(source);
    const int32_t count = interaction_SelectedCount(source);
    int32_t appended = first;
    // Copying stops once the destination holds kMaxItems items, and selected indices outside the
    // source's items are skipped.
    for (int32_t i = 0; i < count && appended < kMaxItems; ++i) {
        const uint32_t index = source.selected[i];
        if (index >= static_cast<uint32_t>(source_items)) continue;
        ItemRecord item = source.items[index];
        item.position[0] = wrap_Add(item.position[0], dx);
        item.position[1] = wrap_Add(item.position[1], dy);
        item.position[2] = wrap_Add(item.position[2], dz);
        // Every copy is made visible and takes its id from the destination through doc_NextItemId.
        item.hidden = 0;
        item.id = doc_NextItemId(destination);
        destination.items[appended] = item;
        // num_items grows with each copy, so the destination's count is right wherever the loop
        // stops.
        destination.num_items = ++appended;
    }
    for (int32_t i = first; i < appended; ++i) doc_SelectAdd(destination, static_cast<uint32_t>(i));
}

void interaction_Copy() {
    const MissionDoc& doc = doc_CurrentPage();
    // The last selected item is the reference; with none selected the clipboard keeps its
    // contents.
    const ItemRecord* reference = interaction_LastSelected(doc);
    if (!reference) return;
    // Clipboard positions are relative to the reference item.
    doc_Clear(g_docs.clipboard);
    // Subtracting the reference's x and y puts it at the origin while z stays absolute: with the
    // reference at (1000, 500), an item at (1200, 400) is stored at (200, -100).
    clipboard_Copy(doc, g_docs.clipboard, wrap_Sub(0, reference->position[0]), wrap_Sub(0, reference->position[1]), 0);
}

void interaction_Cut() {
    // The selection is copied before it is deleted from the current page.
    interaction_Copy();
    doc_DeleteSelected(doc_CurrentPage());
    shell_InvalidateItemInfo();
    shell_InvalidateMap();
}

void interaction_StartPaste() {
    InteractionState& s = g_interaction;
    // Pasting starts only with a non-empty clipboard selection and no mouse mode or drag under
    // way; anchor and offset start at zero.
    if (interaction_SelectedCount(g_docs.clipboard) == 0 || s.mouse_mode != kMouseIdle ||
        s.drag_state != kDragNone)
        return;
    s.anchor = s.offset = WorldPoint{};
    s.mouse_mode = kMousePasting;
    shell_InvalidateMap();
}

void interaction_StartMove() {
    InteractionState& s = g_interaction;
    const ItemRecord* reference = interaction_LastSelected(doc_CurrentPage());
    if (!reference || s.mouse_mode != kMouseIdle || s.drag_state != kDragNone) return;
    // The move is anchored at the reference item's x and y, with z 0.
    s.anchor = WorldPoint{reference->position[0], reference->position[1], 0};
    s.offset = WorldPoint{};
    s.mouse_mode = kMouseMoving;
    shell_InvalidateMap();
}

void interaction_SelectThisType() {
    MissionDoc& doc = doc_CurrentPage();
    const ItemRecord* reference = interaction_LastSelected(doc);
    if (!reference) return;
    const int32_t type_id = reference->type_id;
    const int32_t count = interaction_ItemCount(doc);
    // Items of the reference's type join the current selection; items that are not visible are
    // left out.
    for (int32_t i = 0; i < count; ++i)
        if (doc.items[i].type_id == type_id && item_IsVisible(doc, doc.items[i]))
            doc_SelectAdd(doc, static_cast<uint32_t>(i));
}
