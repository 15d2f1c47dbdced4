/*
 * Keeps the switch for the error log and appends time-stamped lines to the log file, opening and
 * closing the file for each line.
 */
#include "foundation/errorlog.h"

#include <cstdio>
#include <ctime>

namespace {
struct ErrorLogState {
    bool enabled = false;
};
ErrorLogState g_errorlog;
}  // namespace

void log_SetEnabled(bool on) { g_errorlog.enabled = on; }
bool log_Enabled() { return g_errorlog.enabled; }
void log_Reset() { g_errorlog = ErrorLogState{}; }

void log_Error(const char* text) {
    if (!g_errorlog.enabled || !text) return;
    std::FILE* file = std::fopen(kErrorLogFile, "a");
    if (!file) return;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // The stamp uses local time, with the month printed before the day.
    localtime_r(&now, &local);
    std::fprintf(file, "%s - %i/%i/%i, %i:%02i:%02i\n", text, local.tm_mon + 1, local.tm_mday, local.tm_year + 1900,
                 local.tm_hour, local.tm_min, local.tm_sec);
    std::fclose(file);
}
