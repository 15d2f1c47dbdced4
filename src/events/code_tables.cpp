/*
 * Maps the game's weapon and team codes to text keys and finds a weapon's row by its code. Weapon
 * rows are kept in offer order, not code order, so weapon_Find scans linearly.
 */
#include "events/code_tables.h"

#include "foundation/texttable.h"

namespace {

// Row order is the order the lists offer. Row 0 must stay the NONE row, because weapon_Name falls
// back to it.
constexpr CodeName kWeapons[] = {
    {0, "NONE"},          {43, "KNIFE"},          {5, "SOCOM"},          {6, "SOCOMS"},
    {7, "GLOCK_SEMI"},    {8, "GLOCK_AUTO"},      {35, "HK_P11"},        {26, "MP5_AUTO"},
    {27, "MP5_BURST"},    {28, "MP5_SEMI"},       {29, "UMP_AUTO"},      {30, "UMP_BURST"},
    {31, "UMP_SEMI"},     {32, "CALICO_AUTO"},    {33, "CALICO_BURST"},  {34, "CALICO_SEMI"},
    {11, "M4_BURST"},     {12, "M4_SEMI"},        {13, "M4_SHOTGUN"},    {14, "G11_AUTO"},
    {15, "G11_BURST"},    {16, "G11_SEMI"},       {17, "STEYR_BURST"},   {18, "STEYR_SEMI"},
    {19, "STEYR_GRENADE"}, {20, "AK47_AUTO"},     {21, "AK47_BURST"},    {22, "AK47_SEMI"},
    {23, "OICW_BURST"},   {24, "OICW_SEMI"},      {25, "OICW_GRENADE"},  {36, "UAR_AUTO"},
    {37, "UAR_SEMI"},     {1, "PSG1"},            {2, "BL50"},           {3, "SNIPER_RIFLE"},
    {4, "M40A1"},         {9, "M249"},            {10, "FNMAG"},         {38, "MM1"},
    {39, "PANCOR_AUTO"},  {40, "PANCOR_SEMI"},    {42, "ROCKET"},        {44, "GRENADE_FRAG"},
    {45, "GRENADE_DELAYED"}, {46, "GRENADE_SPECIAL"},
};

constexpr CodeName kTeams[] = {{0, "NEUTRALTEAM"}, {1, "GOODTEAM"}, {2, "EVILTEAM"}};

}  // namespace

std::span<const CodeName> weapon_Table() { return kWeapons; }

const CodeName* weapon_Find(int32_t code) {
    // Returns the first matching row; a code listed twice would only ever resolve to its earlier
    // row.
    for (const CodeName& row : kWeapons)
        if (row.code == code) return &row;
    return nullptr;
}

const char* weapon_Name(int32_t code) {
    const CodeName* row = weapon_Find(code);
    // An unknown code, e.g. 41, yields the NONE row's text rather than a null key.
    return TextTool_Get(kWeaponsSection, (row ? row : &kWeapons[0])->key);
}

std::span<const CodeName> team_Table() { return kTeams; }
