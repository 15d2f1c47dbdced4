#pragma once
#include <cstdint>

#include "mapview/camera.h"

// What the mouse is doing on the map: one record for the process.
enum MouseMode : uint32_t {
    kMouseIdle = 0,
    kMouseBandAdd = 3,     // rubber band started with Shift
    kMouseBandRemove = 4,  // rubber band started with Ctrl
    kMouseMoving = 9,      // the selection follows the mouse
    kMousePasting = 11,    // the clipboard follows the mouse
};

enum DragState : uint32_t {
    kDragNone = 0,
    kDragZoom = 2,   // Shift + right button
    kDragPaint = 15, // painting the character map
};

struct InteractionState {
    uint32_t mouse_mode = kMouseIdle;
    uint32_t drag_state = kDragNone;
    int32_t zoom_start_x = 0;   // pixel x at the start of a zoom drag, bit 0 set
    float zoom_start = 0;       // zoom at the start of a zoom drag
    int32_t band_corner[2] = {0, 0};
    int32_t band_anchor[2] = {0, 0};
    WorldPoint anchor;          // the move or paste offset is measured from here
    WorldPoint offset;          // current move or paste offset
};

extern InteractionState g_interaction;

void interaction_Reset();
