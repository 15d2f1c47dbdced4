#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/texttable.h"

// Readable source of a keyed text table, compiled to the table file and back.
//
//   # A comment: a line whose first non-blank character is '#'.
//   [Dialog Message]
//   ASCII_PARSE = "Parse Error"
//   BAD_LINE_NUMBER = "Error in line %i:\n"
//                     "%s"
//
// - "[name]" starts a section: the name is everything between the first '['
//   and the ']' that ends the line, spaces included.
// - "KEY = "text"" adds a key to the current section: the key is everything
//   before the first '=', without the blanks around it; the text stands in
//   double quotes and may be followed by blanks and a '#' comment.
// - A line that starts with a quoted text continues the text of the key on
//   the line just above (no blank or comment line between); the pieces are
//   joined as they stand. The canonical form breaks a text after each "\n".
// - Escapes, in texts, keys and section names: \n \r \t \\ \" and \xHH (two
//   hex digits, not 00). Other bytes are copied as they are; there is no
//   character set conversion. Keys write '=' and a leading '#', '[' or '"'
//   and leading or trailing spaces as \xHH.
// - Sections and keys compare without regard to ASCII case, as lookups do; a
//   repeated section or a repeated key in one section is an error (the second
//   could never be found). A key outside any section is an error.
// - Lines end with "\n" or "\r\n"; a UTF-8 byte order mark at the start is
//   skipped.
// Canonical form, as written by tablesrc_Print and tablesrc_Decompile: one
// "[name]" line per section, one blank line between sections, "KEY = "..."",
// continuation lines aligned under the opening quote, no comments. Compiling
// canonical source and decompiling the table gives the same source back.

struct TableKey {
    std::string name;
    std::string text;
    uint32_t line = 0;  // source line, 0 when not from a source
};

struct TableSection {
    std::string name;
    std::vector<TableKey> keys;
    uint32_t line = 0;
};

struct TableSourceError {
    std::string file;
    uint32_t line = 0;
    std::string message;
};
// "file:line: message".
std::string tablesrc_ErrorText(const TableSourceError& error);

// Reads source text; source_name only names the source in errors.
bool tablesrc_Parse(std::string_view source, std::string_view source_name, std::vector<TableSection>& sections,
                    TableSourceError& error);
// The table file for the sections: keys' strings in section order, header
// words 0 and 8 and the unread entry words zero. False when a name or text
// holds a zero byte or the table would not fit in 32-bit offsets.
bool tablesrc_Write(const std::vector<TableSection>& sections, std::string& table_bytes);
// Parse, then write.
bool tablesrc_Compile(std::string_view source, std::string_view source_name, std::string& table_bytes,
                      TableSourceError& error);

// Canonical source for the sections.
std::string tablesrc_Print(const std::vector<TableSection>& sections);
// Canonical source for a loaded table, in its stored order. What a lookup can
// never reach (a section whose name an earlier section already has, a key
// that repeats an earlier key of its section, a key whose entry lies past the
// string count) is written as comment lines with a note, so the source
// compiles to a table that answers every lookup the same way.
std::string tablesrc_Decompile(const TextTable* table);
