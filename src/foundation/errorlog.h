#pragma once
#include <cstdint>

// The error log: time-stamped lines appended to "errorlog.txt" while the
// switch is on. Nothing in the editor turns it on, so by default it is silent.
inline constexpr const char* kErrorLogFile = "errorlog.txt";

void log_SetEnabled(bool on);
bool log_Enabled();
// Back to the start state (switch off).
void log_Reset();

// Appends the text followed by " - month/day/year, h:mm:ss" and a line end
// when the switch is on. A file that cannot be opened is skipped silently.
void log_Error(const char* text);
