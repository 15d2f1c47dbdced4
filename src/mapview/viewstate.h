#pragma once
#include <cstdint>

// How the map is looked at: one record for the process. Start-up resets it;
// the tool panel then sets the working values (show flags, grid size, snap).
// The page being looked at is the documents' current page
// (doc_CurrentPageIndex), which the reset sets back to page 1 as well.

// Bits of the show-flags word.
enum ShowFlag : uint32_t {
    kShowVehicles = 1u << 1,
    kShowDecorations = 1u << 2,
    kShowPeople = 1u << 3,
    kShowMarkers = 1u << 4,  // also the waypoint paths
    kShowBuildings = 1u << 5,
    kShowObjects = 1u << 6,
    kShowFovCones = 1u << 7,
    kShowAreaTriggers = 1u << 8,
    kShowWater = 1u << 9,
    kShowTeam0 = 1u << 16,  // the tool panel calls team 0 green, 1 blue, 2 red, 3 yellow, 4 violet
    kShowTeam1 = 1u << 17,
    kShowTeam2 = 1u << 18,
    kShowTeam3 = 1u << 19,
    kShowTeam4 = 1u << 20,
    kShowCharacterOverlay = 1u << 21,
    kShowCharacterMapMode = 1u << 22,  // state of the character-map mode button
    kShowAbsoluteHeights = 1u << 23,
};
// Every item category, the cones, area triggers, water and the five teams.
inline constexpr uint32_t kShowFlagsInitial = 0x1F03FEu;

enum MapMode : uint32_t {
    kMapColour = 0,
    kMapDepth = 1,
    kMapFirstOrder = 2,
    kMapNoPicture = 4,
};

enum ViewBy : uint32_t {
    kViewByType = 0,
    kViewBySide = 1,
    kViewByLayer = 2,
};

inline constexpr float kZoomMin = 0.0001f;
inline constexpr float kZoomMax = 1000.0f;
inline constexpr int32_t kGridSizeMin = 1;
inline constexpr int32_t kGridSizeMax = 0x100000;  // 4096 m
inline constexpr int32_t kGridSizeStart = 0x20000;  // 512 m, set by the tool panel

struct ViewState {
    uint32_t show_flags = 0;
    float zoom = 0.001f;          // pixels per world unit
    int32_t center[3] = {0, 0, 0};  // world point at the middle of the map panel
    uint32_t map_mode = kMapColour;
    uint32_t insert_mode = 0;     // 1: clicks on the map insert items
    uint32_t charmap_mode = 0;    // 1: the character-map window is open, clicks paint
    uint32_t view_by = kViewByType;
    uint32_t grid_visible = 1;
    uint32_t snap_to_grid = 1;
    int32_t grid_size = 32;       // world units, a power of two in kGridSizeMin..kGridSizeMax
    uint32_t idle_work = 0;       // 1: the map is not rendered
};

extern ViewState g_view;

// Every field back to its start-up value, and page 1 current.
void view_Reset();
