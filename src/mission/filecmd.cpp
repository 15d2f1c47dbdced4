/*
 * Runs the File menu's Open, Save As and Export commands over a page. Each gets a path from the
 * platform file dialog. Save As and Export go through askSavePath, which repeats the dialog until
 * the name passes filecmd_NameFits or the user cancels. The path then goes to the metafile reader
 * or writer or to the binary exporter. A failed write is reported with the path filled into the
 * "CANT_WRITE_FILE" text. Only Open and a successful Save As give the page its path.
 */
#include "mission/filecmd.h"

#include <optional>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/export_binary.h"
#include "mission/metafile.h"

namespace {

constexpr const char* kFileSection = "File I/O";
constexpr const char* kMessageSection = "Dialog Message";

std::string defaultExtension() { return TextTool_Get(kFileSection, "DEF_EXT"); }

// The save dialog until the user cancels or picks a name the game takes.
std::optional<std::string> askSavePath(const std::vector<FileFilter>& filter) {
    // The loop repeats only after a rejected name; a cancel (empty optional) or a fitting name
    // returns at once.
    for (;;) {
        std::optional<std::string> path = ui_SaveFileDialog(filter, defaultExtension());
        if (!path || filecmd_NameFits(*path)) return path;
        ui_MessageBox(TextTool_Get(kMessageSection, "ERROR_NAMETOOLONG"), TextTool_Get(kMessageSection, "ERROR"),
                      MbButtons::Ok);
    }
}

void reportWriteFailure(const std::string& path) {
    ui_MessageBox(fmt_Format(TextTool_Get(kMessageSection, "CANT_WRITE_FILE"), {path.c_str()}),
                  TextTool_Get(kMessageSection, "ERROR"), MbButtons::Ok, MbIcon::Exclamation);
}

}  // namespace

std::vector<FileFilter> filecmd_MetafileFilter() {
    return {{TextTool_Get(kFileSection, "KZ_IN_FILTER_DES"), TextTool_Get(kFileSection, "KZ_IN_FILTER_EXT")}};
}

std::vector<FileFilter> filecmd_ExportFilter() {
    return {{TextTool_Get(kFileSection, "KZ_OUT_FILTER_DES"), TextTool_Get(kFileSection, "KZ_OUT_FILTER_EXT")}};
}

bool filecmd_NameFits(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Example: "/maps/river" gives the name "river", 5 characters plus 4 for the missing
    // extension, and 9 < 32, so it fits; "river.bms" counts only its 9 characters.
    const size_t room_for_extension = name.find('.') == std::string_view::npos ? 4 : 0;
    return name.size() + room_for_extension < kMissionNameLimit;
}

int32_t filecmd_Open(MissionDoc& doc) {
    const std::optional<std::string> path = ui_OpenFileDialog(filecmd_MetafileFilter(), defaultExtension());
    if (!path) return 0;
    filecmd_OpenPath(doc, *path);
    return 1;
}

void filecmd_OpenPath(MissionDoc& doc, const std::string& path) {
    // A file that is missing or stops at a bad line leaves the page with what
    // was read (the reader reports bad lines); either way the page takes the path.
    metafile_Load(doc, path.c_str());
    doc_SetFilePath(doc, path);
}

int32_t filecmd_SaveAs(MissionDoc& doc) {
    const std::optional<std::string> path = askSavePath(filecmd_MetafileFilter());
    if (!path) return 0;
    if (!metafile_Save(doc, path->c_str())) {
        reportWriteFailure(*path);
        return 0;
    }
    // The path is set only after the write succeeded, so a failure keeps the page's earlier path.
    doc_SetFilePath(doc, *path);
    return 1;
}

int32_t filecmd_Export(MissionDoc& doc) {
    const std::optional<std::string> path = askSavePath(filecmd_ExportFilter());
    if (!path) return 0;
    if (!mission_ExportBinary(doc, path->c_str())) {
        reportWriteFailure(*path);
        return 0;
    }
    return 1;
}
