#pragma once
#include <cstdint>

#include "mission/doc.h"

// The mission metafile: the editor's own text format for one page.

// Clears the page and reads the metafile at path into it. Returns 1 when the
// whole file was accepted and the post-load steps ran, 0 otherwise (file not
// readable, a rejected line, or the file ended inside a block); on failure the
// page keeps what the accepted lines stored. The path is recorded in
// info.file_path either way.
int32_t metafile_Load(MissionDoc& doc, const char* path);

// What runs after a complete read, in this order: the terrain step, then the
// item types are resolved and items without an id are given one. The terrain
// pictures module installs its step here; while none is installed a page is
// loaded without terrain pictures.
struct MetafilePostLoad {
    void (*load_terrain)(MissionDoc& doc) = nullptr;
};
extern MetafilePostLoad g_metafile_post_load;
void metafile_ResetPostLoad();

// Writes the page as a metafile (lines end in CR LF). Recomputes the page's
// derived data first (area rectangles, waypoint members, group counts).
// Returns 1 when the whole file was written and put in place, 0 when it could
// not be created or written; on failure an existing file at path is unchanged.
int32_t metafile_Save(MissionDoc& doc, const char* path);
