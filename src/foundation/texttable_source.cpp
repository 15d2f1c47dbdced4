#include "foundation/texttable_source.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// ASCII-only lowering, like equalsNoCase, so the repeats reported here are exactly the names that
// lookups cannot tell apart.
std::string lowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs count as blanks; run has already stripped a line's '\r'.
std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Resolves the escapes of a name or text; on failure `problem` says why.
bool unescape(std::string_view raw, std::string& out, std::string& problem) {
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash that is the last character has nothing to escape.
        if (++i >= raw.size()) {
            problem = "a '\\' ends the text; write \\\\ for a backslash";
            return false;
        }
        switch (raw[i]) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'x': {
                int high = i + 1 < raw.size() ? hexValue(raw[i + 1]) : -1;
                int low = i + 2 < raw.size() ? hexValue(raw[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    problem = "\\x needs two hexadecimal digits";
                    return false;
                }
                // A zero byte is rejected because a table text ends at its first zero byte.
                if (high == 0 && low == 0) {
                    problem = "\\x00 cannot stand in a text (texts end at a zero byte)";
                    return false;
                }
                // Two hex digits give one byte: "\x4A" gives 4 * 16 + 10 = 74.
                out += static_cast<char>(high * 16 + low);
                // Skips both digits; the loop's ++i then moves past the last one.
                i += 2;
                break;
            }
            default:
                problem = std::string("unknown escape \\") + raw[i] + " (use \\n \\r \\t \\\\ \\\" or \\xHH)";
                return false;
        }
    }
    return true;
}

class SourceParser {
public:
    SourceParser(std::string_view name, std::vector<TableSection>& sections, TableSourceError& error)
        : name_(name), sections_(sections), error_(error) {}

    bool run(std::string_view source) {
        if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
        uint32_t number = 0;
        while (!source.empty()) {
            size_t end = source.find('\n');
            std::string_view line = source.substr(0, end);
            // A final line without '\n' is still parsed, while a source ending in '\n' yields no
            // extra empty line, because the loop stops once nothing is left.
            source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
            // One trailing '\r' is removed, so "\r\n" and "\n" endings give the same line.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (!parseLine(line, ++number)) return false;
        }
        return true;
    }

private:
    std::string_view name_;
    std::vector<TableSection>& sections_;
    TableSourceError& error_;
    std::unordered_map<std::string, uint32_t> section_lines_;  // lower-case name -> line
    std::unordered_map<std::string, uint32_t> key_lines_;      // of the current section
    bool can_continue_ = false;                                // the line above holds a text

    bool fail(uint32_t line, const std::string& message) {
        error_ = TableSourceError{std::string(name_), line, message};
        return false;
    }

    bool parseLine(std::string_view line, uint32_t number) {
        // Rejecting zero bytes here (and \x00 in unescape) means tablesrc_Write can fail after a
        // successful parse only on size.
        if (line.find('\0') != std::string_view::npos) return fail(number, "a zero byte stands in the line");
        std::string_view content = trimBlanks(line);
        bool continuing = can_continue_;
        // Cleared before every line, so a blank, comment or section line between a key and a
        // quoted line breaks the continuation.
        can_continue_ = false;
        if (content.empty() || content.front() == '#') return true;
        if (content.front() == '[') return parseSection(content, number);
        if (content.front() == '"') {
            if (!continuing)
                return fail(number, "a quoted text continues a key's text only right below it");
            std::string piece;
            if (!parseQuoted(content, number, piece)) return false;
            // can_continue_ is true only after a key was pushed into the last section, so both
            // back() calls have an element.
            sections_.back().keys.back().text += piece;
            can_continue_ = true;
            return true;
        }
        return parseKey(content, number);
    }

    bool parseSection(std::string_view content, uint32_t number) {
        // content is non-empty and starts with '[', so back() is valid; the name runs to the last
        // ']'.
        if (content.back() != ']' || content.size() < 2) return fail(number, "a section line must end with ']'");
        std::string name, problem;
        if (!unescape(content.substr(1, content.size() - 2), name, problem))
            return fail(number, "section name: " + problem);
        // The lower-cased name is the map key: "[Menu]" followed by "[MENU]" fails with the line
        // of the first.
        auto [it, fresh] = section_lines_.emplace(lowerAscii(name), number);
        if (!fresh)
            return fail(number, "section [" + name + "] repeats the section on line " + std::to_string(it->second));
        sections_.push_back(TableSection{name, {}, number});
        // The key check is per section, so the same key may stand in different sections.
        key_lines_.clear();
        return true;
    }

    bool parseKey(std::string_view content, uint32_t number) {
        // The key ends at the first '=', so a key holding '=' must write it as \x3D, as escapeKey
        // does.
        size_t equals = content.find('=');
        if (equals == std::string_view::npos) return fail(number, "expected KEY = \"text\", [Section] or a # comment");
        if (sections_.empty()) return fail(number, "a key stands before the first [Section] line");
        std::string key, problem;
        // Blanks are trimmed before unescaping, so a blank written as \x20 at the edge of a key
        // survives.
        if (!unescape(trimBlanks(content.substr(0, equals)), key, problem)) return fail(number, "key: " + problem);
        // Repeats are checked on the unescaped, lower-cased name, so two spellings of the same
        // bytes collide too.
        auto [it, fresh] = key_lines_.emplace(lowerAscii(key), number);
        if (!fresh)
            return fail(number, "key " + key + " repeats the key on line " + std::to_string(it->second) +
                                    " in section [" + sections_.back().name + "]");
        std::string_view rest = trimBlanks(content.substr(equals + 1));
        if (rest.empty() || rest.front() != '"') return fail(number, "the text after '=' must stand in double quotes");
        std::string text;
        if (!parseQuoted(rest, number, text)) return false;
        sections_.back().keys.push_back(TableKey{key, text, number});
        can_continue_ = true;
        return true;
    }

    // content starts with '"': the quoted text, then blanks and maybe a comment.
    bool parseQuoted(std::string_view content, uint32_t number, std::string& text) {
        size_t close = 1;
        while (close < content.size() && content[close] != '"') close += content[close] == '\\' ? 2 : 1;
        if (close >= content.size()) return fail(number, "the text has no closing quote");
        std::string_view after = trimBlanks(content.substr(close + 1));
        if (!after.empty() && after.front() != '#')
            return fail(number, "unexpected characters after the closing quote (write \\\" for a quote in a text)");
        std::string problem;
        if (!unescape(content.substr(1, close - 1), text, problem)) return fail(number, problem);
        return true;
    }
};

void appendEscaped(std::string& out, char c) {
    static const char kHex[] = "0123456789ABCDEF";
    unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\r': out += "\\r"; return;
        case '\t': out += "\\t"; return;
        case '\\': out += "\\\\"; return;
        default: break;
    }
    // Other control bytes and 0x7F become upper-case \xHH, while bytes from 0x80 up are copied as
    // they are; every output unescapes back to the same byte.
    if (byte < 0x20 || byte == 0x7F) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
    } else {
        out += c;
    }
}

std::string escapeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Quotes need escaping only in texts: a section line ends at its last ']', and a key ends
        // at '='.
        if (c == '"') out += "\\\"";
        else appendEscaped(out, c);
    }
    return out;
}

std::string escapeSectionName(std::string_view name) {
    std::string out;
    for (char c : name) appendEscaped(out, c);
    return out;
}

// A key also escapes what would end it or change the meaning of its line.
std::string escapeKey(std::string_view key) {
    std::string out;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        bool edge_blank = c == ' ' && (i == 0 || i + 1 == key.size());
        bool leading_mark = i == 0 && (c == '#' || c == '[' || c == '"');
        // Covers what parsing would otherwise change: a key " A=" becomes "\x20A\x3D", since
        // parseKey trims blanks and splits at the first '=', and a leading '#', '[' or '"' would
        // read as a comment, a section or a continuation.
        if (c == '=' || edge_blank || leading_mark) {
            static const char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[static_cast<unsigned char>(c) & 15];
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

// The lines of one key: the text broken after each line break, continuation
// lines aligned under the opening quote.
std::string keyLines(std::string_view key, std::string_view text) {
    std::string escaped_key = escapeKey(key);
    std::string out = escaped_key + " = ";
    // Escaped key plus " = " is the column of the opening quote, so continuation lines line up
    // under it.
    std::string indent(escaped_key.size() + 3, ' ');
    size_t start = 0;
    // A do-while, so an empty text still writes one "" line; "a\nb" under key K gives K = "a\n"
    // and then "b" on an indented line.
    do {
        size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        if (start > 0) out += indent;
        out += '"' + escapeText(text.substr(start, end - start)) + "\"\n";
        // A text ending in "\n" stops here with no empty piece after it.
        start = end;
    } while (start < text.size());
    return out;
}

std::string sectionLine(std::string_view name) { return "[" + escapeSectionName(name) + "]\n"; }

// Lines that a lookup can never reach, kept as comments after a note.
std::string commentedOut(std::string_view note, std::string_view lines) {
    std::string out = "# " + std::string(note) + "\n";
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        out += "# " + std::string(lines.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    return out;
}

// Little-endian, matching readU32 in texttable.cpp.
void appendU32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void putU32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string tablesrc_ErrorText(const TableSourceError& error) {
    return error.file + ":" + std::to_string(error.line) + ": " + error.message;
}

bool tablesrc_Parse(std::string_view source, std::string_view source_name, std::vector<TableSection>& sections,
                    TableSourceError& error) {
    sections.clear();
    return SourceParser(source_name, sections, error).run(source);
}

bool tablesrc_Write(const std::vector<TableSection>& sections, std::string& table_bytes) {
    auto hasZero = [](const std::string& s) { return s.find('\0') != std::string::npos; };
    uint64_t key_total = 0;
    // An upper bound on the output: 16 header bytes, the 4-byte section count and at most 3
    // padding bytes fit in 32, plus name, zero and 8-byte record per section and name, text, two
    // zeros and a 16-byte entry per key; staying under UINT32_MAX makes every offset and count
    // cast below fit.
    uint64_t estimate = 32;
    for (const TableSection& section : sections) {
        if (hasZero(section.name)) return false;
        estimate += section.name.size() + 1 + 8;
        for (const TableKey& key : section.keys) {
            if (hasZero(key.name) || hasZero(key.text)) return false;
            estimate += key.name.size() + key.text.size() + 2 + 16;
            ++key_total;
        }
    }
    if (estimate > UINT32_MAX) return false;

    std::string out;
    out.reserve(static_cast<size_t>(estimate));
    appendU32(out, 0);
    appendU32(out, 0);  // directory offset, set below
    appendU32(out, 0);
    appendU32(out, static_cast<uint32_t>(key_total));
    std::string strings;
    for (const TableSection& section : sections) {
        for (const TableKey& key : section.keys) {
            // Entries follow section order, so key j of section i is entry K(0) + ... + K(i-1) +
            // j, matching the first_entry that indexBlock computes.
            appendU32(out, static_cast<uint32_t>(strings.size()));
            for (int i = 0; i < 3; ++i) appendU32(out, 0);
            strings += key.text;
            strings += '\0';
        }
    }
    out += strings;
    while (out.size() % 4 != 0) out += '\0';

    size_t directory = out.size();
    putU32(out, 4, static_cast<uint32_t>(directory));
    size_t records = directory + 4;
    appendU32(out, static_cast<uint32_t>(sections.size()));
    for (size_t i = 0; i < sections.size(); ++i) {
        appendU32(out, 0);  // key names offset, set below
        appendU32(out, static_cast<uint32_t>(sections[i].keys.size()));
    }
    for (const TableSection& section : sections) out += section.name + '\0';
    for (size_t i = 0; i < sections.size(); ++i) {
        // Offsets count from the first record: one section "A" with key "K" and text "hi" puts the
        // strings at 32, pads to 36, makes records 40 and names start at 48, so the key names
        // start at 50 and the stored offset is 10.
        putU32(out, records + 8 * i, static_cast<uint32_t>(out.size() - records));
        for (const TableKey& key : sections[i].keys) out += key.name + '\0';
    }
    table_bytes = std::move(out);
    return true;
}

bool tablesrc_Compile(std::string_view source, std::string_view source_name, std::string& table_bytes,
                      TableSourceError& error) {
    std::vector<TableSection> sections;
    if (!tablesrc_Parse(source, source_name, sections, error)) return false;
    // Parsing has already rejected zero bytes, so only the size limit can make the write fail
    // here.
    if (!tablesrc_Write(sections, table_bytes)) {
        error = TableSourceError{std::string(source_name), 0, "the table is too large for 32-bit offsets"};
        return false;
    }
    return true;
}

std::string tablesrc_Print(const std::vector<TableSection>& sections) {
    std::string out;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) out += '\n';
        out += sectionLine(sections[i].name);
        for (const TableKey& key : sections[i].keys) out += keyLines(key.name, key.text);
    }
    return out;
}

std::string tablesrc_Decompile(const TextTable* table) {
    std::string out;
    std::unordered_set<std::string> seen_sections;
    uint32_t section_count = table_SectionCount(table);
    for (uint32_t s = 0; s < section_count; ++s) {
        if (s > 0) out += '\n';
        std::string name = table_SectionName(table, s);
        // Only the first section with a given lower-cased name is reachable, since table_Find
        // never searches past the first matching section.
        bool reachable = seen_sections.insert(lowerAscii(name)).second;
        std::string body = sectionLine(name);
        std::unordered_set<std::string> seen_keys;
        table_WalkKeys(table, s, [&](uint32_t, const char* key, const char* text) {
            bool key_reachable = seen_keys.insert(lowerAscii(key)).second;
            // A null text is written as "" so that the commented line still reads as a key.
            std::string lines = keyLines(key, text ? text : "");
            if (!reachable || (key_reachable && text)) body += lines;
            else if (!key_reachable) body += commentedOut("never found: repeats an earlier key of this section", lines);
            else body += commentedOut("never found: its entry lies past the string count", lines);
        });
        out += reachable ? body : commentedOut("never searched: repeats an earlier section name", body);
    }
    return out;
}
