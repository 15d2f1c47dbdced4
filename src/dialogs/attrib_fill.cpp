// Opening the item attributes dialog: its texts, and every list and box
// filled from the snapshot.
#include <cstdint>
#include <string>

#include "dialogs/attrib_form.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/info_panels.h"
#include "mapview/typed_number.h"

namespace attrib {
namespace {

// Section of every dialog text except the absolute-height label.
constexpr const char* kMessages = "Dialog Message";

// Each entry is a check box, its bit in bmsi_attributes and its label key. Bit 7 has no entry, so
// no box shows or writes it. The order here is the order used for filling, enabling and storing.
constexpr AttributeBit kAttributeBits[] = {
    {4025, 0, "BLIND"},          {4026, 1, "GUARDING"},         {4027, 2, "BREAK_LEFT"},
    {4028, 3, "BREAK_RIGHT"},    {kLessThan, 4, "LESS_THAN"},   {kMoreThan, 5, "MORE_THAN"},
    {kMultiplayer, 6, "MULTIPLAYER"}, {4034, 8, "STANDING"},    {4035, 9, "PRONE"},
    {4046, 10, "SILENT"},        {4047, 11, nullptr},           {4048, 12, nullptr},
    {4049, 13, "NO_WATER"},      {4033, 14, "IGNORE_GUNSHOTS"}, {4051, 15, "ROLLS_OVER"},
    {4052, 16, "COWARD"},        {4053, 17, "HOVERING"},        {4036, 18, "IGNORE_YELLS"},
    {4054, 19, "IGNORE_FOOTSTEPS"}, {4055, 20, "DEAF"},
};

// A static text or button of the dialog and the key of its text.
struct Label {
    int control;
    const char* key;  // in "Dialog Message"
};

// 1223 and 1224 share one text, as do 1011 and 1211. OK and Cancel are relabelled too.
constexpr Label kLabels[] = {
    {1222, "SUBTYPE"},   {1207, "LAYER"},    {1216, "X_COORD"},         {1217, "Y_COORD"},
    {1218, "Z_COORD"},   {1209, "HEADING"},  {1208, "PITCH"},           {1220, "MAP_SYMBOL"},
    {1223, "PLAYERS"},   {1224, "PLAYERS"},  {1215, "GROUP"},           {1005, "TEAM"},
    {1011, "NAME"},      {1212, "FOV"},      {1213, "WEAPON_ACCURACY"}, {1214, "PERCEPTION"},
    {1012, "NPC_WEAPON"}, {1227, "LIST"},    {1000, "NUMBER"},          {1210, "DISTANCE"},
    {1211, "NAME"},      {1219, "POSITION"}, {1001, "FACING"},          {1221, "REMOVE_IF"},
    {1225, "AI_VARIABLES"}, {1226, "WAYPOINTS"}, {1003, "AI_ATTRIBUTES"}, {kOk, "OK"},
    {kCancel, "CANCEL"},
};

// Texts of the categories the item type section names.
const char* categoryKey(int32_t category) {
    // Other categories give null, which attrib_Fill shows as an empty category text.
    switch (category) {
        case kCategoryVehicle: return "TYPE_VECHILE";
        case kCategoryDecoration: return "TYPE_DECORATION";
        case kCategoryPerson: return "TYPE_PERSON";
        case kCategoryMarker: return "TYPE_MARKER";
        case kCategoryBuilding: return "TYPE_BUILDING";
        case kCategoryObject: return "TYPE_OBJECT";
        default: return nullptr;
    }
}

void setTexts(DialogHandle dlg) {
    dlg.setCaption(TextTool_Get(kMessages, "ITEMATTRIB"));
    for (const Label& label : kLabels) dlg.setText(label.control, TextTool_Get(kMessages, label.key));
    // An entry with a null label keeps its template text.
    for (const AttributeBit& b : kAttributeBits)
        if (b.label != nullptr) dlg.setText(b.control, TextTool_Get(kMessages, b.label));
    // This label is the one text taken from "Med Window Text".
    dlg.setText(kAbsoluteHeight, TextTool_Get("Med Window Text", "ABSOLUTE_HEIGHT"));
}

// An edit showing a whole number; the user may type kNumberChars characters.
void showNumber(DialogHandle dlg, int control, int32_t value) {
    // The limit is set before the text is shown.
    dlg.setTextLimit(control, kNumberChars);
    dlg.setText(control, std::to_string(value));
}

void showPositionBoxes(DialogHandle dlg, int metres_box, int fraction_box, int32_t value) {
    for (int box : {metres_box, fraction_box}) dlg.setTextLimit(box, kNumberChars);
    attrib_ShowPosition(dlg, metres_box, fraction_box, value);
}

}  // namespace

// A view of the static table, valid for the whole run.
std::span<const AttributeBit> attributeBits() { return kAttributeBits; }

int32_t attrib_GroundHeight(const Form& form, int32_t x, int32_t y) {
    // Page 1 reads terrain 1; every other page reads terrain 0.
    return map_GroundHeight(g_page_terrain[form.page == 1 ? 1 : 0], x, y);
}

void attrib_ShowPosition(DialogHandle dlg, int metres_box, int fraction_box, int32_t value) {
    // In C++20, >> on a negative value rounds toward minus infinity. For example, 600 shows as 2
    // and 88, and -1 shows as -1 and 255.
    dlg.setText(metres_box, std::to_string(value >> 8));
    dlg.setText(fraction_box, std::to_string(value & 255));
}

int32_t attrib_TypedPosition(DialogHandle dlg, int metres_box, int fraction_box) {
    // Reads at most kNumberChars characters of each box. attrib_Store uses it for X, Y and Z.
    return typed_WorldUnits(typed_Int(dlg.text(metres_box, kNumberChars)),
                            typed_Int(dlg.text(fraction_box, kNumberChars)));
}

// Every control shows only the snapshot's values, even when the selected items differ. That is why
// attrib_Store writes only controls the user touched.
void attrib_Fill(DialogHandle dlg, const Form& form) {
    const ItemRecord& item = form.snapshot;
    setTexts(dlg);
    dlg.setText(kSerial, fmt_Format(TextTool_Get("Items", "SSN"), {item.id}));
    const char* category = categoryKey(item.category);
    dlg.setText(kCategory, category != nullptr ? TextTool_Get("Item Type", category) : "");

    // The type list must be filled before attrib_TypeLine searches it. When the type is not
    // listed, the selection is -1.
    attrib_FillTypeList(dlg, static_cast<uint32_t>(item.category));
    dlg.listSelect(kSubtype, attrib_TypeLine(dlg, item.type_id));
    // The lists are filled before their lines are selected; their line indices are the stored
    // field values.
    attrib_FillLists(dlg, *form.doc);
    dlg.listSelect(kLayer, item.layer);
    dlg.listSelect(kMapSymbol, item.map_symbol);
    dlg.listSelect(kGroup, item.group_id);
    dlg.listSelect(kTeam, item.team);
    dlg.listSelect(kName, item.name_index);
    dlg.listSelect(kAlert, item.alert_state);
    dlg.listSelect(kWeapon, attrib_WeaponLine(dlg, item.weapon_type));
    dlg.listSelect(kWaypointList, item.waypoint_id);
    dlg.listSelect(kWaypointName, item.ttoolindex);

    // With absolute heights on, Z shows the height above sea level.
    dlg.setCheck(kAbsoluteHeight, form.absolute);
    // The sum is taken in 64 bits and then held to the 32-bit range. For example, Z 1000 above
    // ground at 500 shows 1500.
    const int64_t z = int64_t{item.position[2]} +
                      (form.absolute ? attrib_GroundHeight(form, item.position[0], item.position[1]) : 0);
    showPositionBoxes(dlg, kXMetres, kXFraction, item.position[0]);
    showPositionBoxes(dlg, kYMetres, kYFraction, item.position[1]);
    showPositionBoxes(dlg, kZMetres, kZFraction, attrib_Held(z));

    // Each of these edits is filled with the same text limit and a plain decimal number.
    const struct {
        int control;
        int32_t value;
    } numbers[] = {
        {kHeading, item.facing[0]},     {kPitch, item.facing[1]},         {kLessThanCount, item.nolessthan},
        {kMoreThanCount, item.nomorethan}, {kFov, item.fov},              {kAccuracy, item.waccuracy},
        {kPerception, item.perception}, {kObliqueness, item.obliqueness}, {kGrenades, item.grenades},
        {kNumber, item.wpnumber},       {kDistance, item.wpdistance},     {kBlinkGroupA, item.blink_group_a},
        {kBlinkGroupB, item.blink_group_b}, {kMoveTimer, item.movetimer}, {kCrouchTimer, item.crouchtimer},
        {kAttention, item.attention},   {kFireTimer, item.advancetimer},  {kMinDistance, item.edistances[0]},
        {kMaxDistance, item.edistances[1]},
    };
    for (const auto& n : numbers) showNumber(dlg, n.control, n.value);

    // For example, bmsi_attributes 5 checks bits 0 and 2, the boxes 4025 and 4027.
    for (const AttributeBit& b : kAttributeBits) dlg.setCheck(b.control, ((item.bmsi_attributes >> b.bit) & 1) != 0);
    const int8_t goals[] = {item.wpgoal0, item.wpgoal1, item.wpgoal2, item.wpgoal3};
    // The hold boxes have consecutive ids from kHold1, one for each goal byte.
    for (int k = 0; k < 4; ++k) dlg.setCheck(kHold1 + k, goals[k] != 0);
    // Only bit 0 of each parent byte is shown.
    dlg.setCheck(kBlinkParentA, (item.blink_parent_a & 1) != 0);
    dlg.setCheck(kBlinkParentB, (item.blink_parent_b & 1) != 0);

    // These controls are hidden after being filled, so their values stay in the dialog.
    for (int control : {kTimerBox, kMoveTimer, kCrouchTimer, kAttention, kFireTimer, kDistanceBox, kMinDistance,
                        kMaxDistance})
        dlg.show(control, false);
}

}  // namespace attrib
