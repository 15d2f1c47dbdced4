#pragma once
#include <string>
#include <vector>

#include "gen_pack.h"

// The 3-D models of the pack's item types ("NAME.3di", NAME the type's
// graphic) and their external textures, for kzqt.pff. Every graphic that a
// non-person type of items_def names gets a model; a graphic without a recipe
// fails the run, so items.def and the models stay in step.
//
// The map draws a model as the outline of its faces seen from above, so each
// recipe is a set of outlines in metres (forward is +x): a tank's hull, tracks,
// turret and gun; a helicopter's fuselage, rotor disc and tail; a house's roof
// halves. Bigger types have up to four levels of detail, each simpler than
// the one before. A few texture headers deliberately disagree with their
// files, or name files that do not exist, so that "modelbin.txt" has
// something to report.
void gen_AddModels(const std::string& items_def, std::vector<GenPackFile>& files);
