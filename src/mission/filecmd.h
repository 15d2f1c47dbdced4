#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "mission/doc.h"
#include "platform/ui.h"

// The File menu's Open, Save As and Export Binary Mission: each asks for a
// file name with the file dialog, then reads, writes or exports the page.
// Message boxes are owned by the main window.

// The longest file name (without folder) the game takes, counting 4 for an
// extension when the name has no '.'.
inline constexpr size_t kMissionNameLimit = 32;

// The dialogs' type lists: metafiles for Open and Save As, binary missions
// for the export (section "File I/O").
std::vector<FileFilter> filecmd_MetafileFilter();
std::vector<FileFilter> filecmd_ExportFilter();

// Whether a chosen path's file name is short enough for the game.
bool filecmd_NameFits(std::string_view path);

// Open: the chosen metafile is read into the page, which takes its path
// whether or not the whole file was read. 0 when the user cancels, else 1.
int32_t filecmd_Open(MissionDoc& doc);
// The same for a path known already (the command line).
void filecmd_OpenPath(MissionDoc& doc, const std::string& path);

// Save As: asks again while the name is too long ("ERROR_NAMETOOLONG"), then
// writes the page as a metafile and gives it the path. 1 after writing; 0
// when the user cancels or the file could not be written (then reported, and
// the page keeps its path).
int32_t filecmd_SaveAs(MissionDoc& doc);
// Export: the same name check, then the binary mission; the page's path is
// not changed. 1 after exporting, 0 on cancel or a reported failure.
int32_t filecmd_Export(MissionDoc& doc);
