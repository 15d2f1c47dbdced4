/*
 * Holds the one process-wide Switches record; each switch starts off.
 */
#include "foundation/switches.h"

Switches g_switches;
