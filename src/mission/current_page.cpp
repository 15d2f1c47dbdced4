/*
 * Holds the index of the page that commands act on in one file-local value that starts at 0 and
 * accepts only 0 or 1.
 */
#include "mission/doc.h"

namespace {
struct CurrentPageState {
    int32_t index = 0;
};
CurrentPageState g_current_page;
}  // namespace

int32_t doc_CurrentPageIndex() { return g_current_page.index; }

void doc_SetCurrentPageIndex(int32_t index) {
    if (index == 0 || index == 1) g_current_page.index = index;
}

MissionDoc& doc_CurrentPage() { return doc_Page(g_current_page.index); }
