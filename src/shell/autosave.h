#pragma once
#include <string>

// Every ten minutes each page that holds items is written as a metafile into
// the user's state folder, "MEDP1BCK.MIS" for page 1 and "MEDP2BCK.MIS" for
// page 2, replacing the backups before them.

inline constexpr int kAutosaveTimer = 1;
inline constexpr unsigned kAutosaveInterval = 600000;  // milliseconds

// $XDG_STATE_HOME/missed, else $HOME/.local/state/missed; empty when neither
// variable gives an absolute folder.
std::string autosave_Folder();
// The backup file of a page (0 or 1) in the folder.
std::string autosave_Path(const std::string& folder, int page);

// Writes the backups. True when every page with items was written. The first
// failure after a success is reported to the user; further failures are not,
// so a broken folder does not interrupt the work every ten minutes.
bool autosave_Run();
