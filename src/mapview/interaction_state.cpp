/*
 * Owns the one process-wide mouse state record; reset restores every declared default.
 */
#include "mapview/interaction.h"

InteractionState g_interaction;

void interaction_Reset() { g_interaction = InteractionState{}; }
