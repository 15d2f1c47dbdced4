// The reader of the resource text format (described in resources.h). It uses
// nothing but the standard library, so the build's resource checker compiles
// it on its own.
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources.h"

namespace {

// One piece of a line. `quoted` records whether it was written in double quotes, so a number or
// word in quotes is refused where a bare word is required, and a bare word is refused where a text
// is required.
struct Token {
    std::string text;
    bool quoted = false;
};

// Compares byte by byte after upper-casing through unsigned char, so "About" and "ABOUT" clash as
// duplicates; names of different lengths fail before any byte is read.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct ControlKindName {
    std::string_view word;
    ControlKind kind;
};
// The first word of a line inside a dialog is matched exactly, with case, against these words to
// pick the control's kind.
constexpr ControlKindName kControlKinds[] = {
    {"button", ControlKind::PushButton}, {"default-button", ControlKind::DefaultButton},
    {"check", ControlKind::CheckBox},    {"radio", ControlKind::RadioButton},
    {"group", ControlKind::GroupBox},    {"static", ControlKind::Static},
    {"edit", ControlKind::Edit},         {"list", ControlKind::ListBox},
    {"combo", ControlKind::ComboBox},
};

struct StyleName {
    std::string_view word;
    ControlStyle style;
};
// Style words after a control's caption; each match ORs its bit into the control, so repeating a
// word changes nothing. This "group" is a style, separate from the control kind of the same name.
constexpr StyleName kStyles[] = {
    {"sorted", kStyleSorted},       {"read-only", kStyleReadOnly}, {"hidden", kStyleHidden},
    {"disabled", kStyleDisabled},   {"multiline", kStyleMultiline}, {"group", kStyleGroup},
    {"push-like", kStylePushLike},
};

// Reads one file line by line, tracking the open block and, inside a menu, the path of open
// pop-ups. Every statement appends straight into out_, so whatever was read before a failure stays
// in the set.
class Parser {
public:
    Parser(std::string_view text, std::string_view file, ResourceSet& out, ResourceError& error)
        : text_(text), file_(file), out_(out), error_(error) {}

    // Splits at '\n' and drops one trailing '\r'. The `<=` test and the break at the end read the
    // last line even without a final newline: "a\nb" gives lines "a" and "b", and "a\n" gives "a"
    // plus an empty line that yields no tokens.
    bool run() {
        std::size_t pos = 0;
        while (pos <= text_.size()) {
            std::size_t end = text_.find('\n', pos);
            if (end == std::string_view::npos) end = text_.size();
            std::string_view line = text_.substr(pos, end - pos);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            ++line_no_;
            std::vector<Token> tokens;
            if (!split(line, tokens)) return false;
            if (!tokens.empty() && !statement(tokens)) return false;
            if (end == text_.size()) break;
            pos = end + 1;
        }
        // A block still open at the end of the text is reported at the line that opened it, not at
        // the file's last line.
        if (block_ != Block::None) {
            line_no_ = block_line_;
            return fail("this block has no 'end'");
        }
        return true;
    }

private:
    enum class Block { None, Dialog, Menu, Icon };

    // Always returns false, so callers can write `return fail(...)`; it records whatever line_no_
    // holds at that moment.
    bool fail(std::string message) {
        error_.file = std::string(file_);
        error_.line = line_no_;
        error_.message = std::move(message);
        return false;
    }

    // Spaces and tabs separate bare words, and a double quote starts a text even in mid-word, so
    // abc"x" gives the two tokens abc and x. '#' starts a comment only before the first token;
    // after that it is part of a word.
    bool split(std::string_view line, std::vector<Token>& tokens) {
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t') {
                ++i;
            } else if (c == '#' && tokens.empty()) {
                return true;
            } else if (c == '"') {
                Token t{"", true};
                ++i;
                bool closed = false;
                while (i < line.size()) {
                    // A backslash at the end of the line, or before anything but a quote or a
                    // backslash, fails the whole line.
                    if (line[i] == '\\') {
                        if (i + 1 >= line.size() || (line[i + 1] != '"' && line[i + 1] != '\\'))
                            return fail("only \\\" and \\\\ may follow a backslash in a text");
                        t.text += line[i + 1];
                        i += 2;
                    } else if (line[i] == '"') {
                        closed = true;
                        ++i;
                        break;
                    } else {
                        t.text += line[i++];
                    }
                }
                if (!closed) return fail("a text has no closing quote");
                tokens.push_back(std::move(t));
            } else {
                const std::size_t start = i;
                while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '"') ++i;
                tokens.push_back({std::string(line.substr(start, i - start)), false});
            }
        }
        return true;
    }

    // Reads a decimal int with from_chars. It fails on a quoted token, an empty token, trailing
    // characters ("12px"), a value too large for int, or a value below `min`. from_chars takes a
    // leading '-' but not '+', so "-1" passes with min -1 and "+1" never passes.
    bool number(const std::vector<Token>& t, std::size_t index, const char* what, int& value, int min = 0) {
        if (index >= t.size()) return fail(std::string("missing ") + what);
        const std::string& s = t[index].text;
        const char* first = s.data();
        const char* last = s.data() + s.size();
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (t[index].quoted || s.empty() || ec != std::errc() || ptr != last)
            return fail(std::string(what) + " must be a number, not '" + s + "'");
        if (value < min) return fail(std::string(what) + " must be at least " + std::to_string(min));
        return true;
    }

    // A bare word at this position counts as missing. The empty text "" is accepted.
    bool quoted(const std::vector<Token>& t, std::size_t index, const char* what, std::string& value) {
        if (index >= t.size() || !t[index].quoted) return fail(std::string("missing ") + what + " in quotes");
        value = t[index].text;
        return true;
    }

    // `count` is how many tokens the statement may have; the first extra one is named in the
    // message.
    bool noMore(const std::vector<Token>& t, std::size_t count) {
        if (t.size() > count) return fail("unexpected '" + t[count].text + "'");
        return true;
    }

    bool name(const std::vector<Token>& t, std::string& value) {
        if (t.size() < 2 || t[1].quoted || t[1].text.empty()) return fail("missing name after '" + t[0].text + "'");
        value = t[1].text;
        return true;
    }

    // `end` is handled before the block switch, so it closes whatever is open. Otherwise the line
    // goes to the handler for the open block. `t` is never empty here, because run only calls this
    // with tokens.
    bool statement(const std::vector<Token>& t) {
        if (t[0].quoted) return fail("a line must start with a word, not a text");
        const std::string& word = t[0].text;
        if (word == "end") {
            if (!noMore(t, 1)) return false;
            return endBlock();
        }
        switch (block_) {
            case Block::None: return topLevel(t);
            case Block::Dialog: return control(t);
            case Block::Menu: return menuEntry(t);
            case Block::Icon: return iconLine(t);
        }
        return false;
    }

    // block_line_ is set before any check, so a block left open is later reported at its opening
    // line. Duplicate names are checked against everything already in out_, including dialogs and
    // menus from files parsed earlier.
    bool topLevel(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        block_line_ = line_no_;
        if (word == "dialog") {
            DialogTemplate d;
            if (!name(t, d.name)) return false;
            for (const auto& existing : out_.dialogs)
                if (sameName(existing.name, d.name)) return fail("dialog '" + d.name + "' is defined twice");
            // x and y must be at least 0, and width and height at least 1. Every word after the
            // caption must be the bare word `resizable`.
            if (!number(t, 2, "x", d.rect.x) || !number(t, 3, "y", d.rect.y) ||
                !number(t, 4, "width", d.rect.width, 1) || !number(t, 5, "height", d.rect.height, 1) ||
                !quoted(t, 6, "caption", d.caption))
                return false;
            for (std::size_t i = 7; i < t.size(); ++i) {
                if (t[i].quoted || t[i].text != "resizable") return fail("unknown dialog style '" + t[i].text + "'");
                d.resizable = true;
            }
            d.file = std::string(file_);
            d.line = line_no_;
            out_.dialogs.push_back(std::move(d));
            block_ = Block::Dialog;
            return true;
        }
        if (word == "menu") {
            MenuTemplate m;
            if (!name(t, m.name) || !noMore(t, 2)) return false;
            for (const auto& existing : out_.menus)
                if (sameName(existing.name, m.name)) return fail("menu '" + m.name + "' is defined twice");
            out_.menus.push_back(std::move(m));
            block_ = Block::Menu;
            // A new menu starts at its top level; no pop-up path is carried over from an earlier
            // menu.
            popups_.clear();
            return true;
        }
        if (word == "icon") {
            IconResource icon;
            // The id must be at least 1, and each side from 1 to 256. The palette and its defined
            // flags are cleared so colours never carry over from one icon to the next.
            if (!number(t, 1, "icon id", icon.id, 1) || !number(t, 2, "width", icon.width, 1) ||
                !number(t, 3, "height", icon.height, 1) || !noMore(t, 4))
                return false;
            if (icon.width > 256 || icon.height > 256) return fail("an icon is at most 256 by 256");
            for (const auto& existing : out_.icons)
                if (existing.id == icon.id) return fail("icon " + std::to_string(icon.id) + " is defined twice");
            out_.icons.push_back(std::move(icon));
            block_ = Block::Icon;
            palette_.fill(0);
            defined_.fill(false);
            return true;
        }
        return fail("unknown word '" + word + "' (expected dialog, menu or icon)");
    }

    // In a menu, each `end` first closes the innermost open pop-up, and closes the menu only when
    // none is open. An icon needs exactly width × height pixels; since row already refuses extra
    // rows, a failure here means too few rows. A dialog closes without any check.
    bool endBlock() {
        switch (block_) {
            case Block::None: return fail("'end' without a block");
            case Block::Dialog: break;
            case Block::Menu:
                if (!popups_.empty()) {
                    popups_.pop_back();
                    return true;
                }
                break;
            case Block::Icon: {
                const IconResource& icon = out_.icons.back();
                if (icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height)
                    return fail("icon " + std::to_string(icon.id) + " needs " + std::to_string(icon.height) +
                                " rows");
                break;
            }
        }
        block_ = Block::None;
        return true;
    }

    bool control(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        ControlTemplate c;
        bool known = false;
        for (const auto& k : kControlKinds)
            if (word == k.word) {
                c.kind = k.kind;
                known = true;
            }
        if (!known) return fail("unknown control kind '" + word + "'");
        // The id may be -1, and -1 skips the duplicate check, so any number of unaddressed
        // controls can share it. Unlike a dialog, a control may have zero width or height.
        if (!number(t, 1, "control id", c.id, -1) || !number(t, 2, "x", c.rect.x) ||
            !number(t, 3, "y", c.rect.y) || !number(t, 4, "width", c.rect.width) ||
            !number(t, 5, "height", c.rect.height) || !quoted(t, 6, "caption", c.caption))
            return false;
        for (std::size_t i = 7; i < t.size(); ++i) {
            bool found = false;
            for (const auto& s : kStyles)
                if (!t[i].quoted && t[i].text == s.word) {
                    c.styles |= s.style;
                    found = true;
                }
            if (!found) return fail("unknown style '" + t[i].text + "'");
        }
        // back() is the open dialog: this handler runs only while block_ is Dialog, and topLevel
        // sets that right after pushing the dialog.
        DialogTemplate& d = out_.dialogs.back();
        if (c.id != -1 && d.find(c.id))
            return fail("control id " + std::to_string(c.id) + " is used twice in dialog '" + d.name + "'");
        d.controls.push_back(std::move(c));
        return true;
    }

    // Walks down from the menu's top-level entries by the stored indices: for popups_ {2, 0}, it
    // returns the entries of the first entry inside the third top-level entry. Indices are stored
    // rather than pointers because push_back can move a vector's elements.
    std::vector<MenuTemplateEntry>& currentEntries() {
        std::vector<MenuTemplateEntry>* entries = &out_.menus.back().entries;
        for (std::size_t depth = 0; depth < popups_.size(); ++depth) entries = &(*entries)[popups_[depth]].entries;
        return *entries;
    }

    bool menuEntry(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        MenuTemplateEntry e;
        if (word == "item") {
            e.kind = MenuTemplateEntry::Kind::Command;
            // Command ids must be at least 1.
            if (!number(t, 1, "command id", e.id, 1) || !quoted(t, 2, "text", e.text) || !noMore(t, 3))
                return false;
            currentEntries().push_back(std::move(e));
            return true;
        }
        if (word == "separator") {
            if (!noMore(t, 1)) return false;
            e.kind = MenuTemplateEntry::Kind::Separator;
            currentEntries().push_back(std::move(e));
            return true;
        }
        if (word == "popup") {
            e.kind = MenuTemplateEntry::Kind::Popup;
            if (!quoted(t, 1, "text", e.text) || !noMore(t, 2)) return false;
            auto& entries = currentEntries();
            entries.push_back(std::move(e));
            // The pop-up's index is recorded after it is appended, so later items go inside it
            // until its `end`.
            popups_.push_back(entries.size() - 1);
            return true;
        }
        return fail("unknown menu word '" + word + "' (expected item, separator, popup or end)");
    }

    // A `color` line may redefine a character; this affects only rows read after it, because each
    // row copies palette values into the pixels.
    bool iconLine(const std::vector<Token>& t) {
        const std::string& word = t[0].text;
        IconResource& icon = out_.icons.back();
        if (word == "color") {
            if (t.size() < 3 || t[1].quoted || t[1].text.size() != 1)
                return fail("a colour needs one character and RRGGBB");
            const char key = t[1].text[0];
            std::uint32_t rgb = 0;
            const std::string& hex = t[2].text;
            // The text is read in base 16 and may use either case. It must be exactly six
            // characters and fully consumed, so "FF00" and "0x1234" both fail.
            auto [ptr, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
            if (t[2].quoted || hex.size() != 6 || ec != std::errc() || ptr != hex.data() + hex.size())
                return fail("a colour must be six hexadecimal digits, not '" + hex + "'");
            if (key == '-') return fail("'-' is the transparent colour and cannot be defined");
            if (!noMore(t, 3)) return false;
            // Alpha is forced to opaque: "FF8000" is stored as 0xFFFF8000. Transparent '-' pixels
            // are stored as 0 instead.
            palette_[static_cast<unsigned char>(key)] = 0xFF000000u | rgb;
            defined_[static_cast<unsigned char>(key)] = true;
            return true;
        }
        if (word == "row") {
            std::string row;
            if (!quoted(t, 1, "row", row) || !noMore(t, 2)) return false;
            // When the pixel count already equals width × height, all rows have been read and one
            // more is too many.
            if (icon.pixels.size() >= static_cast<std::size_t>(icon.width) * icon.height)
                return fail("icon " + std::to_string(icon.id) + " has only " + std::to_string(icon.height) + " rows");
            if (row.size() != static_cast<std::size_t>(icon.width))
                return fail("a row of icon " + std::to_string(icon.id) + " needs " + std::to_string(icon.width) +
                            " characters");
            for (char ch : row) {
                if (ch == '-') {
                    icon.pixels.push_back(0);
                    continue;
                }
                if (!defined_[static_cast<unsigned char>(ch)])
                    return fail(std::string("colour '") + ch + "' is not defined");
                icon.pixels.push_back(palette_[static_cast<unsigned char>(ch)]);
            }
            return true;
        }
        return fail("unknown icon word '" + word + "' (expected color, row or end)");
    }

    std::string_view text_;
    std::string_view file_;
    ResourceSet& out_;
    ResourceError& error_;
    int line_no_ = 0;
    int block_line_ = 0;
    Block block_ = Block::None;
    std::vector<std::size_t> popups_;  // path of open pop-ups inside the menu
    std::array<std::uint32_t, 256> palette_{};  // the icon being read
    std::array<bool, 256> defined_{};
};

}  // namespace

// A linear search that returns the first control with this id, or nullptr when there is none.
const ControlTemplate* DialogTemplate::find(int id) const {
    for (const auto& c : controls)
        if (c.id == id) return &c;
    return nullptr;
}

std::string ResourceError::describe() const { return file + ":" + std::to_string(line) + ": " + message; }

// Each call uses a fresh Parser, so line numbers and block state restart with every file, while
// `out` keeps growing across files.
bool resource_Parse(std::string_view text, std::string_view file_name, ResourceSet& out, ResourceError& error) {
    Parser parser(text, file_name, out, error);
    return parser.run();
}
