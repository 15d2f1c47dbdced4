/*
 * Walks the items of the given pages and loads a model for each item type that still has none, so
 * a type shared by many items is loaded once. The progress callbacks wrap the loads. begin is sent
 * only just before the first real load, a step before each load, and end only when begin was sent.
 * Pages with nothing to load therefore raise no dialog.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/models.h"
#include "mission/doc.h"

namespace {

constexpr const char* kSection = "Dialog Message";

// The type of an item by its type handle, or null when the handle is not a
// record of the table.
ItemDef* typeOf(const ItemRecord& item, ItemTable& items) {
    if (!items.defs || item.type_handle < 0 || item.type_handle >= items.count) return nullptr;
    return &items.defs[item.type_handle];
}

}  // namespace

void models_LoadForPages(std::span<const MissionData* const> pages, ItemTable& items, const ModelProgress& progress) {
    bool begun = false;
    for (const MissionData* page : pages) {
        if (!page) continue;
        // A negative or oversized item count is clamped into 0..kMaxItems, so the loop never reads
        // past the page's item array.
        const int32_t count = std::clamp(page->num_items, 0, kMaxItems);
        for (int32_t i = 0; i < count; ++i) {
            ItemDef* type = typeOf(page->items[i], items);
            if (!type || type->model || type->category == kCategoryPerson) continue;
            // The graphic field need not be zero-terminated; strnlen stops at the field's size.
            const std::string graphic(type->graphic, strnlen(type->graphic, sizeof type->graphic));
            if (graphic.empty()) continue;
            if (!begun) {
                begun = true;
                if (progress.begin) progress.begin(TextTool_Get(kSection, "LOADINGMODELS"));
            }
            if (progress.step) progress.step(fmt_Format(TextTool_Get(kSection, "LOADING..."), {graphic.c_str()}));
            int loaded = 0;
            // A failed load leaves the model null, so a later item of the same type tries again.
            type->model = model_Load(graphic.c_str(), 0, &loaded);
        }
    }
    if (begun && progress.end) progress.end();
}
