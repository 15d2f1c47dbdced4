#pragma once
#include <string>

#include "gen_terrain.h"
#include "mission/doc.h"

// The sample missions of the pack, in its "missions" folder:
// - "kestrel.mis" on Glen Moor, laid out as a designer would: every block of
//   the metafile, twenty events with every trigger type and every action
//   type, some 300 items of every category and team;
// - "stress.mis" on Valeford for benchmarks: 5000 items and 256 events.
// They are made with the editor's own code: its start-up runs in the pack
// folder (a message box there fails the run), the pages are filled with the
// document operations and written with the metafile writer.
void gen_WriteMissions(const std::string& pack_dir, const Terrain& glen, const Terrain& vale);

void gen_BuildKestrel(MissionDoc& doc, const Terrain& glen);
void gen_BuildStress(MissionDoc& doc, const Terrain& vale);
