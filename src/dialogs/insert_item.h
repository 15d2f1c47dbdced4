#pragma once
#include <cstdint>

#include "platform/ui_types.h"

// The "INSERTITEM" dialog: which item definition the next insertion on the
// map places. The choice survives between openings.
struct InsertChoice {
    uint32_t category = 0;      // item category of the last choice; 0 before the first
    int32_t selected_line = -1; // index of the chosen line in the definition list
    char chosen_name[100] = {}; // the chosen definition's name
    bool random_facing = false; // inserted items get a random heading
    bool cancelled = false;     // the dialog was closed with Close
};

struct InsertState {
    InsertChoice choice;
    uint32_t random_state = 1;  // the generator behind variants and random facings
};

extern InsertState g_insert;

// Forgets the choice and reseeds the generator (tests start clean).
void insert_Reset();

// A pseudo-random number 0..32767 from the module's generator.
int32_t insert_Rand();

struct ItemDef;
// Whether the definition lists offer the definition: hidden definitions
// (flag 0x100 or 0x2000) only with the show-all switch ("/SHOWALL").
bool insert_IsOffered(const ItemDef& def);

// Opens the dialog owned by `owner`. 1 when closed with OK, 0 with Close.
int insert_RunDialog(WindowId owner);

// The definition index that an insertion of the chosen name places: the
// named definition, or for a definition with numbered variants one of its
// variants drawn at random ("TREE_" + "03"). A variant name that no
// definition has falls back to the named definition itself. -1 when no
// definition has the chosen name.
int32_t insert_ResolveType(const char* chosen_name);
// The same for a definition given by its index: the definition itself, or
// one of its variants drawn at random. -1 when there is no such definition.
int32_t insert_ResolveVariant(int32_t definition);

// The "INTEGRITYCHECK" dialog over the current page: lists the items whose
// type has no definition; Select All selects them. Returns the dialog's result.
int integrity_RunDialog(WindowId owner);
