#include "gamedata/items.h"
#include "gamedata/models.h"
#include "mission/doc.h"

// Kept apart from models_LoadForPages: this is the one place that reaches for
// the two pages and the loaded item definitions.
void models_LoadAll(const ModelProgress& progress) {
    const MissionData* pages[] = {&doc_Page(0), &doc_Page(1)};
    models_LoadForPages(pages, g_items, progress);
}
