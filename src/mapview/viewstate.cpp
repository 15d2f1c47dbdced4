/*
 * Holds the one view record; reset restores its defaults and makes page index 0 current.
 */
#include "mapview/viewstate.h"

#include "mission/doc.h"

ViewState g_view;

void view_Reset() {
    g_view = ViewState{};
    doc_SetCurrentPageIndex(0);
}
