#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui_types.h"

// The program's resources: dialog templates, menus and icons, written as text
// files in resources/ and compiled into the programs at build time.
//
// The text format, one statement a line; '#' starts a comment line; texts are
// in double quotes with \" and \\ as the only escapes; ids are decimal and may
// be -1 for controls that nobody addresses.
//
//   dialog NAME X Y WIDTH HEIGHT "Caption" [resizable]
//     KIND ID X Y WIDTH HEIGHT "Caption" [STYLE...]
//     ...
//   end
//
//   menu NAME
//     popup "Text"
//       item ID "Text"
//       separator
//       popup "Text" ... end
//     end
//     item ID "Text"
//   end
//
//   icon ID WIDTH HEIGHT
//     color C RRGGBB        (C: one character naming the colour; '-' is transparent)
//     row "CCCC..."         (HEIGHT rows of WIDTH characters, top row first)
//   end
//
// Dialog positions and sizes are in dialog units: a quarter of the dialog
// font's average character width across, an eighth of its height down.
// KIND is one of button, default-button, check, radio, group, static, edit,
// list, combo. STYLE words: sorted, read-only, hidden, disabled, multiline,
// group (starts a radio group), push-like.
// Names of dialogs and menus are matched without regard to case.

struct ControlTemplate {
    ControlKind kind = ControlKind::Static;
    int id = -1;
    std::string caption;
    Rect rect;                   // dialog units in a template; pixels when a window creates it
    std::uint32_t styles = 0;    // ControlStyle bits
    bool has(ControlStyle s) const { return (styles & s) != 0; }
};

struct DialogTemplate {
    std::string name;
    std::string caption;
    Rect rect;                   // dialog units; x, y relative to the owner
    bool resizable = false;
    std::vector<ControlTemplate> controls;
    std::string file;            // where it was written, for messages
    int line = 0;
    const ControlTemplate* find(int id) const;
};

struct MenuTemplateEntry {
    enum class Kind { Command, Separator, Popup } kind = Kind::Command;
    int id = 0;                  // commands only
    std::string text;            // commands and pop-ups
    std::vector<MenuTemplateEntry> entries;  // pop-ups only
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuTemplateEntry> entries;  // the top level
};

struct IconResource {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, rows top-down; alpha 0 or 255
};

struct ResourceSet {
    std::vector<DialogTemplate> dialogs;
    std::vector<MenuTemplate> menus;
    std::vector<IconResource> icons;
};

// A parse failure, naming the file and the line (1-based).
struct ResourceError {
    std::string file;
    int line = 0;
    std::string message;
    std::string describe() const;  // "file:line: message"
};

// Parses one resource file into `out` (adding to what it holds). Names already
// in `out` are errors, as are unknown words, bad numbers, unterminated texts,
// blocks left open and duplicate control ids within a dialog. Returns false and
// fills `error` at the first fault.
bool resource_Parse(std::string_view text, std::string_view file_name, ResourceSet& out, ResourceError& error);

// The resources compiled into this program, parsed on first use. The build
// refuses resource files that do not parse, so this set is complete.
const ResourceSet& resource_All();
const DialogTemplate* resource_FindDialog(std::string_view name);
const MenuTemplate* resource_FindMenu(std::string_view name);
const IconResource* resource_FindIcon(int id);

// The files compiled into the program (defined by the generated source).
struct EmbeddedResourceFile {
    const char* name;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedResourceFile kEmbeddedResourceFiles[];
extern const std::size_t kEmbeddedResourceFileCount;

// Forgets the parsed set (tests start clean).
void resource_Reset();
