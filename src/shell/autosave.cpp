/*
 * Writes a metafile backup of each page that holds items into a per-user state folder, using a
 * fixed file name for each page. autosave_Run keeps g_shell.autosave_failing so that only the
 * first failure after a success shows a message box; a later success clears the flag.
 */
#include "shell/autosave.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/doc.h"
#include "mission/metafile.h"
#include "platform/ui.h"
#include "shell/shell.h"

namespace {

constexpr const char* kBackupNames[2] = {"MEDP1BCK.MIS", "MEDP2BCK.MIS"};

// A variable that holds an absolute folder, else empty.
std::string absoluteFolder(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || value[0] != '/') return {};
    return value;
}

void reportFailure(const std::string& path) {
    ui_MessageBox(fmt_Format(TextTool_Get("Dialog Message", "CANT_WRITE_FILE"), {path.c_str()}),
                  TextTool_Get("Dialog Message", "ERROR"), MbButtons::Ok, MbIcon::Exclamation);
}

}  // namespace

std::string autosave_Folder() {
    std::string base = absoluteFolder("XDG_STATE_HOME");
    if (base.empty()) {
        const std::string home = absoluteFolder("HOME");
        if (home.empty()) return {};
        base = home + "/.local/state";
    }
    return base + "/missed";
}

std::string autosave_Path(const std::string& folder, int page) {
    // Any page other than 1 maps to the first name, so page 0 and out-of-range values both give
    // MEDP1BCK.MIS.
    return folder + "/" + kBackupNames[page == 1 ? 1 : 0];
}

bool autosave_Run() {
    const std::string folder = autosave_Folder();
    std::string failed;
    for (int page = 0; page < 2; ++page) {
        MissionDoc& doc = doc_Page(page);
        if (doc.num_items < 1) continue;
        // With no folder the run stops at the first page with items and reports only that page's
        // file name, since there is no full path to show.
        if (folder.empty()) {
            failed = kBackupNames[page];
            break;
        }
        std::error_code ignored;  // an existing folder is fine; a missing one fails the save below
        std::filesystem::create_directories(folder, ignored);
        const std::string path = autosave_Path(folder, page);
        // Later pages are still tried after a failure, but only the first failing path is kept for
        // the message.
        if (!metafile_Save(doc, path.c_str()) && failed.empty()) failed = path;
    }
    if (failed.empty()) {
        g_shell.autosave_failing = false;
        return true;
    }
    if (!g_shell.autosave_failing) reportFailure(failed);
    g_shell.autosave_failing = true;
    return false;
}
