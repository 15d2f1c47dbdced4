#pragma once
#include <cstdint>

// Plain values shared by every part of the platform interface: window ids,
// rectangles, our own key codes, modifier state, mouse events, control kinds.

// A window, panel or dialog made by the binding. 0 is "no window".
using WindowId = std::uint32_t;
inline constexpr WindowId kNoWindow = 0;

// Pixels, or dialog units inside a dialog template.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Character width and line height of the system's fixed-pitch font, in pixels:
// cw is the average character width, lh the character height plus the
// external leading.
struct FontMetrics {
    int cw = 8;
    int lh = 16;
};

// Our own key codes. Letters and digits carry their ASCII upper-case codes.
enum class Key : std::uint16_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    PageUp = 0x100,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down,
    Insert,
    Delete,
    // Keys of the numeric pad, told apart from the main block.
    Pad0, Pad1, Pad2, Pad3, Pad4, Pad5, Pad6, Pad7, Pad8, Pad9,
    PadAdd,
    PadSubtract,
    PadMultiply,
    PadDivide,
    PadDecimal,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Shift,
    Control,
    Alt,
    Other,  // any key without a code of its own
};

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const Modifiers&) const = default;
};

enum class MouseButton { None, Left, Right, Middle };
enum class MouseAction { Press, Release, DoubleClick, Move };

// A mouse event on a window: position in the window's client pixels, the
// button (None for moves) and the modifier keys held when it happened.
struct MouseEvent {
    MouseAction action = MouseAction::Move;
    MouseButton button = MouseButton::None;
    int x = 0;
    int y = 0;
    Modifiers mods;
};

// What the user did to a horizontal scroll bar.
enum class ScrollRequest { LineLeft, LineRight, PageLeft, PageRight, ThumbPosition, ThumbTrack };

// Controls of dialogs and of windows (the tool panel).
enum class ControlKind {
    PushButton,
    DefaultButton,  // the push button that Return presses
    CheckBox,       // toggles itself when clicked
    RadioButton,    // checks itself and unchecks the others of its group when clicked
    GroupBox,
    Static,         // a text label
    Edit,
    ListBox,
    ComboBox,       // a drop-down list: choose only, no typing
};

// Style words of a control, as bits.
enum ControlStyle : std::uint32_t {
    kStyleNone = 0,
    kStyleSorted = 1u << 0,     // lists: entries kept in case-insensitive order
    kStyleReadOnly = 1u << 1,   // edits
    kStyleHidden = 1u << 2,     // not shown at first
    kStyleDisabled = 1u << 3,   // disabled at first
    kStyleMultiline = 1u << 4,  // edits: several lines, scrolling
    kStyleGroup = 1u << 5,      // starts a group: radio buttons up to the next group start exclude each other
    kStylePushLike = 1u << 6,   // check and radio buttons drawn as push buttons
};

// How a control tells its dialog what the user did.
enum class Notify { Clicked, SelectionChanged, EditChanged, DoubleClicked };

// The cursor shown over a window.
enum class Cursor { Arrow, Cross };
