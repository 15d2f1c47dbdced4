#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dialog.h"

// Texts the small dialogs share.

// A numbered list line: "%2i - %s" (" 7 - Bridge").
std::string dlgtext_NumberedLine(int number, std::string_view text);

// Stores a text into a fixed record field: at most capacity - 1 characters,
// the rest of the field zeroed.
void dlgtext_Store(char* field, std::size_t capacity, std::string_view text);
template <std::size_t N>
void dlgtext_Store(char (&field)[N], std::string_view text) {
    dlgtext_Store(field, N, text);
}

// Shows a field's text in an edit box that takes at most max_chars
// characters, or as many as a longer text already in the field has, so that
// the box shows such a text whole.
void dlgtext_ShowBox(DialogHandle dlg, int control, std::string_view text, std::size_t max_chars);

// Stores an edit box into a field, cut to max_chars, unless the box still
// shows the field's text: a longer text that a file brought in survives being
// looked at, and is cut only when the user changes it.
void dlgtext_StoreBox(DialogHandle dlg, int control, char* field, std::size_t capacity, std::size_t max_chars);
template <std::size_t N>
void dlgtext_StoreBox(DialogHandle dlg, int control, char (&field)[N], std::size_t max_chars) {
    dlgtext_StoreBox(dlg, control, field, N, max_chars);
}
