#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "gen_terrain.h"
#include "mission/doc.h"

// Helpers of the sample missions: items placed on terrain texels, triggers
// and actions, events, text fields.

struct Texel {
    int x;
    int y;
};

// World units of a texel's centre: x east, y north, 256 per metre; texel
// column c and row r lie at x = 256 c, y = -256 r.
int32_t gen_WorldX(int x);
int32_t gen_WorldY(int y);

template <size_t N>
void gen_SetText(char (&field)[N], const char* text) {
    std::strncpy(field, text, N - 1);
    field[N - 1] = '\0';
}

TriggerRecord gen_Trigger(int32_t type, int32_t condition, std::initializer_list<int32_t> vars, int32_t logic = 0);
ActionRecord gen_Action(int32_t type, int32_t subtype, std::initializer_list<int32_t> vars);

class MissionBuilder {
public:
    MissionBuilder(MissionDoc& doc, const Terrain& terrain) : doc_(doc), terrain_(terrain) {}

    // An item of the type at the texel's centre; fails the run when the table is
    // full or the type is unknown. The reference stays valid until the next add.
    ItemRecord& add(int32_t type, Texel at, int32_t heading = 0, int32_t layer = 0);

    // The texel nearest to `around` (within radius) that satisfies the test.
    // Fails the run when there is none: the mission's layout depends on it.
    Texel nearest(Texel around, int radius, const std::function<bool(Texel)>& test) const;
    // Nearest dry, gently sloping texel off the roads and tracks.
    Texel dryNear(Texel around, int radius = 80) const;
    bool isDry(Texel t) const;
    bool isRoad(Texel t) const;
    Ground groundAt(Texel t) const;
    float slopeAt(Texel t) const;

    EventRecord& addEvent(const char* name, uint32_t attrib = 0, int32_t reset = 0, int32_t delay = 0);
    void addTrigger(EventRecord& event, const TriggerRecord& trigger);
    void addAction(EventRecord& event, const ActionRecord& action);

    MissionDoc& doc() { return doc_; }
    const Terrain& terrain() const { return terrain_; }

private:
    MissionDoc& doc_;
    const Terrain& terrain_;
};
