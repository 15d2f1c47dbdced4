#pragma once
// What the parts of the item attributes dialog share: its control ids and the
// record of one opening.
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "mission/doc.h"
#include "platform/dialog.h"

namespace attrib {

enum Control : int {
    kOk = 1,
    kCancel = 2,
    kSubtype = 4000,
    kSerial = 4042,
    kCategory = 4005,
    kLayer = 4044,
    kXMetres = 4001,
    kXFraction = 4010,
    kYMetres = 4002,
    kYFraction = 4011,
    kZMetres = 4003,
    kZFraction = 4012,
    kAbsoluteHeight = 1246,
    kHeading = 4004,
    kPitch = 4013,
    kMapSymbol = 4045,
    kLessThan = 4014,
    kLessThanCount = 4015,
    kMoreThan = 4016,
    kMoreThanCount = 4017,
    kMultiplayer = 4018,
    kGroup = 4008,
    kTeam = 4030,
    kName = 4043,
    kAlert = 4019,
    kFov = 4020,
    kAccuracy = 4021,
    kPerception = 4022,
    kObliqueness = 4037,
    kWeapon = 4031,
    kGrenades = 1248,
    kWaypointList = 4006,
    kNumber = 4007,
    kDistance = 4029,
    kWaypointName = 4032,
    kHold1 = 1252,
    kHold2 = 1253,
    kHold3 = 1254,
    kHold4 = 1255,
    kBlinkGroupA = 1002,
    kBlinkParentA = 1241,
    kBlinkGroupB = 1006,
    kBlinkParentB = 1243,
    kMoveTimer = 4038,
    kCrouchTimer = 4039,
    kAttention = 4041,
    kFireTimer = 4050,
    kTimerBox = 1228,
    kMinDistance = 4023,
    kMaxDistance = 4024,
    kDistanceBox = 1168,
};

// The AI attribute check boxes and their bits of bmsi_attributes, the
// remove-if boxes among them.
struct AttributeBit {
    int control;
    int bit;
    const char* label;  // key in "Dialog Message"; null: the template's text stays
};
std::span<const AttributeBit> attributeBits();

// Typed whole numbers are read from at most this many characters.
inline constexpr std::size_t kNumberChars = 34;

// A sum held within the 32-bit range.
inline int32_t attrib_Held(int64_t value) {
    return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// One opening of the dialog.
struct Form {
    MissionDoc* doc = nullptr;
    int page = 0;
    ItemRecord snapshot{};         // the most recently selected item, as it was at opening
    std::vector<uint32_t> items;   // the selected items' indices
    bool absolute = false;         // the Z boxes show heights above sea level
    // The edits the user typed into and the lists the user chose from. A
    // control the user left alone touches no item, even where what it shows
    // stands in for a value it cannot show (a clamped number, an unlisted
    // weapon, an index beyond its list).
    std::set<int> touched;
};

// Lists (attrib_lists.cpp). Each empties its list and adds its lines; the
// type list's lines carry their definition's index, the weapon list's the
// weapon code.
void attrib_FillTypeList(DialogHandle dlg, uint32_t category);
// The other lists; names of layers, groups and waypoint lists from the page.
void attrib_FillLists(DialogHandle dlg, const MissionDoc& doc);
// The line of the type list showing a definition of this type id; -1 when
// the type is not listed.
int attrib_TypeLine(DialogHandle dlg, int32_t type_id);
// The weapon list's line of a code, the first line when the code is not listed.
int attrib_WeaponLine(DialogHandle dlg, int32_t code);

// Enabling (attrib_enable.cpp): the controls that every selected item
// allows. With a chosen definition index, the items of the snapshot's
// category count as of that type, as OK would make them.
void attrib_Enable(DialogHandle dlg, const Form& form, int32_t chosen_definition = -1);

// Opening (attrib_fill.cpp): texts, lists and boxes from the snapshot.
void attrib_Fill(DialogHandle dlg, const Form& form);
// Ground height of the form's page at a world point.
int32_t attrib_GroundHeight(const Form& form, int32_t x, int32_t y);
// A position value in its two boxes: whole metres (rounded down) and the
// remaining 1/256 metres.
void attrib_ShowPosition(DialogHandle dlg, int metres_box, int fraction_box, int32_t value);
// The value of two position boxes.
int32_t attrib_TypedPosition(DialogHandle dlg, int metres_box, int fraction_box);

// OK (attrib_store.cpp): writes each changed value to every selected item.
void attrib_Store(DialogHandle dlg, const Form& form);

}  // namespace attrib
