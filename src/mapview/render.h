#pragma once
#include "platform/window.h"

struct MissionDoc;

// The map picture of a page: terrain picture, grid, boundary squares,
// waypoint paths, items, selection, area triggers and the preview of a
// pending move or paste, composed into g_surface with a fresh camera.
// Nothing happens while the idle-work flag is set. The terrain pictures are
// those of the page slot that doc is (the clipboard and copy buffer have none).
void render_Compose(MissionDoc& doc);

// render_Compose, then present.
void render(MissionDoc& doc);

// Shows the surface on the map panel with the mode texts. Called inside the
// panel's paint it draws on that paint; anywhere else it has the panel
// repainted from the surface as it stands, without composing anew.
void present();

// The map panel's paint: renders the current page, or only presents the
// surface when present() asked for the repaint.
void render_PaintMapPanel(Painter& painter);

// The rubber band: a one-pixel rectangle outline inverted on the map panel
// between two corners in panel pixels; drawing it again removes it.
void draw_rubber_band(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
