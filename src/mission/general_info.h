#pragma once
#include <cstddef>

#include "platform/ui_types.h"

// The general information dialog ("GENERALINFO"): names and files, terrain,
// item colours, the default equipment of each player class, teammates, map
// types, terrain and sky overrides, win and lose conditions, fire missions,
// visible campaign variables and wind of the current page.

inline constexpr std::size_t kGeneralNameLimit = 77;  // name and designer
inline constexpr std::size_t kGeneralFileLimit = 12;  // dialog and mission text files
// Win and lose condition positions are stored in signed bytes.
inline constexpr int kGeneralConditionChoices = 128;

// Opens the dialog over the current page, owned by `owner`, and returns 1
// for OK and Cancel alike (-1 when the template is missing); the caller
// redraws the map. OK stores every control into the page and reloads the
// page's terrain pictures when another terrain was chosen; Cancel stores
// nothing, the loadouts of classes visited meanwhile included. A list left
// without a selection keeps the page's value. Before another terrain replaces
// the page's pictures, `may_replace_terrain` (when given) is asked with the
// page's index; false keeps the page's terrain and its pictures.
int geninfo_RunDialog(WindowId owner, bool (*may_replace_terrain)(int page) = nullptr);
