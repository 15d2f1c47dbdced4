// OK in the item attributes dialog: each value the user changed, when it
// differs from the snapshot's, is written to every selected item; a field
// whose control the user left alone keeps each item's own value.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/attrib_form.h"
#include "dialogs/insert_item.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "mapview/typed_number.h"
#include "platform/ui.h"

namespace attrib {
namespace {

using Get = int32_t (*)(const ItemRecord&);
using Set = void (*)(ItemRecord&, int32_t);

// A list or check field: the control plus functions that read and write the item's value.
struct Field {
    int control;
    Get get;
    Set set;
};

// Whole numbers typed into an edit, held within lo..hi.
struct NumberField {
    int control;
    Get get;
    Set set;
    // The defaults make the clamp in number() a no-op for fields with no range.
    int32_t lo = INT32_MIN;
    int32_t hi = INT32_MAX;
};

// The greatest waypoint number, the greatest area trigger number.
constexpr int32_t kWaypointLimit = 32;
// Limits checked by waypointNumber against the typed number.
constexpr int32_t kAreaLimit = 99;

// Each OK builds one Store. It keeps pointers to the selected items taken at construction, and run
// writes through them.
class Store {
public:
    Store(DialogHandle dlg, const Form& form) : dlg_(dlg), form_(form) {
        for (uint32_t index : form.items) items_.push_back(&form.doc->items[index]);
    }

    // Order matters here. subtype runs first, and position runs before height, so each item's
    // ground height is looked up under its new x and y.
    void run() {
        subtype();
        // Lambdas without captures convert to the plain function pointers Get and Set.
        line({kLayer, [](const ItemRecord& i) { return i.layer; }, [](ItemRecord& i, int32_t v) { i.layer = v; }});
        line({kMapSymbol, [](const ItemRecord& i) { return i.map_symbol; },
              [](ItemRecord& i, int32_t v) { i.map_symbol = v; }});
        line({kWaypointList, [](const ItemRecord& i) { return i.waypoint_id; },
              [](ItemRecord& i, int32_t v) { i.waypoint_id = v; }});
        line({kGroup, [](const ItemRecord& i) { return i.group_id; }, [](ItemRecord& i, int32_t v) { i.group_id = v; }});
        holdBoxes();
        line({kTeam, [](const ItemRecord& i) { return i.team; }, [](ItemRecord& i, int32_t v) { i.team = v; }});
        line({kAlert, [](const ItemRecord& i) { return i.alert_state; },
              [](ItemRecord& i, int32_t v) { i.alert_state = v; }});
        weapon();
        // Grenades are held to 0..50 before being narrowed to one byte.
        number({kGrenades, [](const ItemRecord& i) -> int32_t { return i.grenades; },
                [](ItemRecord& i, int32_t v) { i.grenades = static_cast<int8_t>(v); }, 0, 50});
        position(0, kXMetres, kXFraction);
        position(1, kYMetres, kYFraction);
        height();
        number({kHeading, [](const ItemRecord& i) { return i.facing[0]; }, [](ItemRecord& i, int32_t v) { i.facing[0] = v; }});
        number({kPitch, [](const ItemRecord& i) { return i.facing[1]; }, [](ItemRecord& i, int32_t v) { i.facing[1] = v; }});
        waypointNumber();
        number({kLessThanCount, [](const ItemRecord& i) { return i.nolessthan; },
                [](ItemRecord& i, int32_t v) { i.nolessthan = v; }});
        number({kMoreThanCount, [](const ItemRecord& i) { return i.nomorethan; },
                [](ItemRecord& i, int32_t v) { i.nomorethan = v; }});
        // FOV is held to 0..360. For example, a typed 400 is stored as 360.
        number({kFov, [](const ItemRecord& i) { return i.fov; }, [](ItemRecord& i, int32_t v) { i.fov = v; }, 0, 360});
        // Decimal fields go through typed_Truncated and are not clamped.
        decimal({kAccuracy, [](const ItemRecord& i) { return i.waccuracy; },
                 [](ItemRecord& i, int32_t v) { i.waccuracy = v; }});
        decimal({kPerception, [](const ItemRecord& i) { return i.perception; },
                 [](ItemRecord& i, int32_t v) { i.perception = v; }});
        line({kName, [](const ItemRecord& i) { return i.name_index; }, [](ItemRecord& i, int32_t v) { i.name_index = v; }});
        number({kObliqueness, [](const ItemRecord& i) { return i.obliqueness; },
                [](ItemRecord& i, int32_t v) { i.obliqueness = v; }});
        number({kDistance, [](const ItemRecord& i) { return i.wpdistance; },
                [](ItemRecord& i, int32_t v) { i.wpdistance = v; }});
        line({kWaypointName, [](const ItemRecord& i) { return i.ttoolindex; },
              [](ItemRecord& i, int32_t v) { i.ttoolindex = v; }});
        bits();
        blinkGroups();
    }

private:
    bool touched(int control) const { return form_.touched.count(control) != 0; }
    // The line the user chose, or -1 when the user left the list alone.
    int chosenLine(int control) const { return form_.touched.count(control) != 0 ? dlg_.listSelection(control) : -1; }
    // Every selected item gets the same value.
    void writeAll(Set set, int32_t value) {
        for (ItemRecord* item : items_) set(*item, value);
    }

    void line(const Field& f) {
        const int chosen = chosenLine(f.control);
        if (chosen >= 0 && chosen != f.get(form_.snapshot)) writeAll(f.set, chosen);
    }

    void number(const NumberField& f) {
        if (!touched(f.control)) return;
        // An untouched edit writes nothing, even if its text was clamped for display.
        const int32_t value = std::clamp(typed_Int(dlg_.text(f.control, kNumberChars)), f.lo, f.hi);
        if (value != f.get(form_.snapshot)) writeAll(f.set, value);
    }

    void decimal(const NumberField& f) {
        if (!touched(f.control)) return;
        const int32_t value = typed_Truncated(dlg_.text(f.control, kNumberChars));
        if (value != f.get(form_.snapshot)) writeAll(f.set, value);
    }

    // Items of the snapshot's category take the chosen type, or one of its
    // numbered variants drawn for each item; the others keep theirs.
    void subtype() {
        // Nothing happens unless the user chose a line of the type list.
        const int chosen_line = chosenLine(kSubtype);
        if (chosen_line < 0) return;
        const int32_t chosen = dlg_.listValue(kSubtype, chosen_line);
        const ItemDef* def = items_At(chosen);
        // Nothing happens when the definition is unknown or matches the snapshot's type.
        if (def == nullptr || def->id == form_.snapshot.type_id) return;
        for (ItemRecord* item : items_) {
            // Items of another category keep their type.
            if (item->category != form_.snapshot.category) continue;
            // The variant is resolved per item, so items may end up with different variants.
            const int32_t index = insert_ResolveVariant(chosen);
            const ItemDef* placed = items_At(index);
            item->type_id = placed->id;
            item->type_handle = index;
            // The category is taken from the placed definition, not kept from the item.
            item->category = static_cast<int32_t>(placed->category);
        }
    }

    // The list shows the first weapon for a code it does not list: only a
    // line the user chose is written.
    void weapon() {
        const int chosen = chosenLine(kWeapon);
        if (chosen < 0) return;
        const int32_t code = dlg_.listValue(kWeapon, chosen);
        // Choosing the snapshot's own code writes nothing, even to items with other weapons.
        if (code == form_.snapshot.weapon_type) return;
        struct Distances {
            int32_t code, min, max;
        };
        // Default engagement distances per weapon code. For example, code 8 sets 5 and 100; a code
        // not in the table keeps each item's distances.
        constexpr Distances kDistances[] = {{1, 100, 500}, {2, 100, 500}, {3, 400, 800},
                                            {6, 100, 300}, {8, 5, 100},   {9, 5, 100}};
        const Distances* distances = nullptr;
        // Each code appears in the table at most once, so at most one entry matches.
        for (const Distances& d : kDistances)
            if (d.code == code) distances = &d;
        for (ItemRecord* item : items_) {
            item->weapon_type = code;
            if (distances == nullptr) continue;
            item->edistances[0] = distances->min;
            item->edistances[1] = distances->max;
        }
    }

    void position(int axis, int metres_box, int fraction_box) {
        // Touching either box of an axis counts as touching the axis.
        if (!touched(metres_box) && !touched(fraction_box)) return;
        const int32_t value = attrib_TypedPosition(dlg_, metres_box, fraction_box);
        if (value == form_.snapshot.position[axis]) return;
        // Every item gets the same coordinate on this axis.
        for (ItemRecord* item : items_) item->position[axis] = value;
    }

    // With absolute heights the typed height is above sea level: each item
    // stores it less the ground height under its own (new) x, y.
    void height() {
        if (!touched(kZMetres) && !touched(kZFraction)) return;
        const int32_t typed = attrib_TypedPosition(dlg_, kZMetres, kZFraction);
        const ItemRecord& s = form_.snapshot;
        // For example, with absolute heights, typed 1500 over ground at 500 stores 1000. Items
        // over different ground get different heights.
        auto above = [&](int32_t x, int32_t y) {
            return form_.absolute ? attrib_Held(int64_t{typed} - attrib_GroundHeight(form_, x, y)) : typed;
        };
        // The change test uses the snapshot's position at opening.
        if (above(s.position[0], s.position[1]) == s.position[2]) return;
        for (ItemRecord* item : items_) item->position[2] = above(item->position[0], item->position[1]);
    }

    // Waypoint markers take numbers below 32, area markers below 100; a
    // number that any selected marker cannot take is refused for all.
    void waypointNumber() {
        if (!touched(kNumber)) return;
        const int32_t value = typed_Int(dlg_.text(kNumber, kNumberChars));
        if (value == form_.snapshot.wpnumber) return;
        // All items are checked before any is written, so a refusal leaves every item's number
        // unchanged.
        for (const ItemRecord* item : items_) {
            // A waypoint marker refuses 32 and above; an area marker accepts up to 99 and refuses
            // 100 and above.
            if (item->type_id == kWaypointMarkerType && value >= kWaypointLimit) {
                refuse("TOO_MANY_WAYPOINTS", kWaypointLimit, "MAX_NUM_WAYPOINTS");
                return;
            }
            if (item->type_id == kAreaMarkerType && value > kAreaLimit) {
                refuse("TOO_MANY_AREA_TRIGGERS", kAreaLimit, "MAX_NUM_AREA_TRIGGERS");
                return;
            }
        }
        for (ItemRecord* item : items_) item->wpnumber = value;
    }

    static void refuse(const char* key, int32_t limit, const char* caption) {
        // The message text is formatted with the limit; the caption comes from its own key.
        ui_MessageBox(fmt_Format(TextTool_Get("Dialog Message", key), {limit}), TextTool_Get("Dialog Message", caption),
                      MbButtons::Ok, MbIcon::Stop);
    }

    // One byte each, 1 when checked.
    void holdBoxes() {
        // Unlike the lists, the check state is read whether or not the user touched the box. It is
        // written only when it differs from the snapshot.
        int8_t ItemRecord::* const goals[] = {&ItemRecord::wpgoal0, &ItemRecord::wpgoal1, &ItemRecord::wpgoal2,
                                              &ItemRecord::wpgoal3};
        for (int k = 0; k < 4; ++k) {
            const bool on = dlg_.checked(kHold1 + k);
            if (on == (form_.snapshot.*goals[k] != 0)) continue;
            for (ItemRecord* item : items_) item->*goals[k] = on ? 1 : 0;
        }
    }

    // Each bit on its own: the other bits stay as each item has them.
    void bits() {
        for (const AttributeBit& b : attributeBits()) {
            // For example, bit 4 gives the mask 0x10.
            const uint32_t mask = 1u << b.bit;
            const bool on = dlg_.checked(b.control);
            if (on == ((static_cast<uint32_t>(form_.snapshot.bmsi_attributes) & mask) != 0)) continue;
            for (ItemRecord* item : items_) {
                const uint32_t bits = static_cast<uint32_t>(item->bmsi_attributes);
                // Only the masked bit changes; every item keeps its other bits.
                item->bmsi_attributes = static_cast<int32_t>(on ? bits | mask : bits & ~mask);
            }
        }
    }

    void blinkGroups() {
        // Blink groups are held to 0..127, which fits the int8_t fields.
        number({kBlinkGroupA, [](const ItemRecord& i) -> int32_t { return i.blink_group_a; },
                [](ItemRecord& i, int32_t v) { i.blink_group_a = static_cast<int8_t>(v); }, 0, 127});
        number({kBlinkGroupB, [](const ItemRecord& i) -> int32_t { return i.blink_group_b; },
                [](ItemRecord& i, int32_t v) { i.blink_group_b = static_cast<int8_t>(v); }, 0, 127});
        // The parent flag is bit 0; the other bits stay.
        const struct {
            int control;
            int8_t ItemRecord::* field;
        } parents[] = {{kBlinkParentA, &ItemRecord::blink_parent_a}, {kBlinkParentB, &ItemRecord::blink_parent_b}};
        for (const auto& p : parents) {
            const bool on = dlg_.checked(p.control);
            if (on == ((form_.snapshot.*p.field & 1) != 0)) continue;
            for (ItemRecord* item : items_)
                item->*p.field = static_cast<int8_t>((item->*p.field & ~1) | (on ? 1 : 0));
        }
    }

    DialogHandle dlg_;
    // A reference: the Form must outlive this Store.
    const Form& form_;
    // Pointers into form.doc->items, one for each selected index.
    std::vector<ItemRecord*> items_;
};

}  // namespace

// A temporary Store does all the writes within this call.
void attrib_Store(DialogHandle dlg, const Form& form) { Store(dlg, form).run(); }

}  // namespace attrib
