#pragma once
#include <cstdint>

#include "mapview/camera.h"
#include "platform/window.h"

struct MissionDoc;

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

// The map panel's window procedure: paints the current page, follows the
// panel's size with the map surface, handles the mouse and the wheel, and
// passes the commands of its right-button menus on to the main window.
WindowHandler& map_PanelHandler();

// The mouse on the map panel (positions in panel pixels).
void interaction_Mouse(const MouseEvent& event);
// The wheel on the map panel: each notch zooms in (away from the user) or
// out as Page Up and Page Down do, and the world point under the cursor
// stays under it.
void interaction_Wheel(int steps, int x, int y);

// A world point taken from the mouse, on the grid when snapping is on: x and
// y to the nearest multiple of the grid size, halves away from zero; z as it is.
WorldPoint interaction_Snap(WorldPoint p);

// Appends the source's selected items, in selection order, to the
// destination as new items: moved by (dx, dy, dz), shown, with new ids. The
// destination's selection becomes exactly the appended items. Stops when the
// destination is full.
void clipboard_Copy(const MissionDoc& source, MissionDoc& destination, int32_t dx, int32_t dy, int32_t dz);

// Moves the document's selected items by d: x and y always, z only while
// heights are not shown absolute (show flag kShowAbsoluteHeights).
void interaction_MoveSelection(MissionDoc& doc, WorldPoint d);

// The map commands of the main window on the current page.
void interaction_Copy();            // the selection to the item clipboard
void interaction_Cut();             // copy, then delete the selection
void interaction_StartPaste();      // the next left click places the clipboard
void interaction_StartMove();       // the selection follows the mouse until a left click
void interaction_SelectThisType();  // adds every visible item of the last selected item's type
