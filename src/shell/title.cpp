/*
 * Builds the main window's title from "Dialog Message" format strings, filling in the consumer
 * text and the fixed year, and also the path when the page has one.
 */
#include "shell/title.h"

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "platform/window.h"
#include "shell/shell.h"

namespace {
constexpr const char* kSection = "Dialog Message";
constexpr const char* kYear = "2001";
}  // namespace

std::string title_Text(const std::string& file_path) {
    const char* consumer = TextTool_Get(kSection, "CONSUMER");
    if (file_path.empty()) return fmt_Format(TextTool_Get(kSection, "DUDAZ_TITLE"), {consumer, kYear});
    return fmt_Format(TextTool_Get(kSection, "DUDAZ_TITLE_PLUS_FNAME"), {consumer, kYear, file_path.c_str()});
}

void shell_SetTitleFromCurrentPage() {
    ui_SetWindowText(g_shell.main_window, title_Text(doc_CurrentPage().full_path));
}
