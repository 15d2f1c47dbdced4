#pragma once
#include <cstdint>

#include "mission/doc.h"

// The mission metafile: the editor's own text image of a page.

// Writes the page as a metafile (lines end in CR LF). Recomputes the page's
// derived data first (area rectangles, waypoint members, group counts).
// Returns 1 when the whole file was written and put in place, 0 when it could
// not be created or written; on failure an existing file at path is unchanged.
int32_t metafile_Save(MissionDoc& doc, const char* path);
