/*
 * Holds the process-wide data keys and restores their defaults.
 */
#include "foundation/datakeys.h"

DataKeys g_data_keys;

void datakeys_Reset() { g_data_keys = DataKeys{}; }
