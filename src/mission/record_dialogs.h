#pragma once
#include <cstddef>
#include <functional>

#include "platform/ui_types.h"

// The dialogs of a page's numbered record tables: waypoint lists 1..127
// ("EDITWAYPOINTS"), area triggers 1..99 ("EDITAREATRIGGERS") and groups 1..63
// ("EDITGROUPS"). Each lists every record as "%2i - %s" (number,
// description) and edits the chosen one's description, colour, flags and
// commander; it selects the record's members on the map and prints the table
// through the listings. Members themselves are the items that point at a
// record and are not edited here.
enum class RecordTable { WaypointLists, AreaTriggers, Groups };

// The most characters a description takes in these dialogs.
inline constexpr std::size_t kRecordDescriptionLimit = 249;

// Opens the table's dialog over the current page, owned by `owner`. The
// caller rebuilds the member data first (doc_RebuildWaypointLists,
// doc_RebuildAreaTriggers or doc_CountGroupMembers). Every change lands in the
// page at once, so OK and Cancel alike keep the edits; the result is 1 (-1
// when the template is missing). `redraw_map` is called right after a change
// that the map shows: a waypoint list's colour or flags, an area trigger's
// colour, and items added to the selection.
int records_RunDialog(RecordTable table, WindowId owner, const std::function<void()>& redraw_map);
