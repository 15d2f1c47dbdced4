#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/ui_types.h"

// The tool controls on the main window's left edge and top row. Their clicks
// reach the main window as commands with the control's id.

// Controls of the panel.
enum ToolControl : int {
    kToolColourMap = 1001,
    kToolDepthMap = 1002,
    kToolFirstOrderMap = 1003,
    kToolNoPicture = 1004,  // made by no one; its id still works as a command
    kToolUnselectAll = 1010,
    kToolGridBox = 1011,
    kToolGridSize = 1012,
    kToolGridSmaller = 1013,
    kToolGridLarger = 1014,
    kToolSnap = 1015,
    kToolShowBox = 1016,
    kToolVehicles = 1017,
    kToolPeople = 1018,
    kToolBuildings = 1019,
    kToolObjects = 1020,
    kToolDecorations = 1021,
    kToolMarkers = 1022,
    kToolTeamBlue = 1023,
    kToolTeamRed = 1024,
    kToolTeamGreen = 1025,
    kToolCharacterOverlay = 1026,  // made by no one
    kToolCharacterMapMode = 1027,  // made by no one
    kToolAbsoluteHeight = 1028,
    kToolPage1 = 1034,
    kToolPage2 = 1035,
    kToolIdleOn = 1036,   // made by no one
    kToolIdleOff = 1037,  // made by no one
    kToolGridVisible = 1040,
    kToolFovCones = 1041,
    kToolAreaTriggers = 1042,
    kToolLayers = 1043,
    kToolWater = 1044,
    kToolTeamYellow = 1046,
    kToolTeamViolet = 1047,
};

// The controls in creation order with their pixel rectangles for the fixed
// font's metrics, captions from section "Med Window Text".
std::vector<ControlTemplate> toolpanel_Controls(FontMetrics metrics);

// Creates the controls on the main window, then sets the view state's working
// values and the controls' states to match: colour map, page 1, grid 512 m
// shown without snapping, everything shown but the character overlay and
// absolute heights.
void toolpanel_Build(WindowId main_window);

// The grid-size label for a grid size in world units: centimetres below one
// metre, else whole metres. At most 79 characters.
std::string toolpanel_GridText(int32_t grid_size);
// Sets the label from the view state's grid size.
void toolpanel_UpdateGridText();
