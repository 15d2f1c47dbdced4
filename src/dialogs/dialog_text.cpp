/*
 * Helpers that move text between fixed-size record fields and dialog controls. They build numbered
 * list lines, store a text into a field and zero what follows it, and run edit boxes whose limit
 * widens for a longer stored text and whose contents are written back only when the user changed
 * them.
 */
#include "dialogs/dialog_text.h"

#include <algorithm>
#include <cstring>

#include "foundation/safeformat.h"

std::string dlgtext_NumberedLine(int number, std::string_view text) {
    const std::string name(text);
    return fmt_Format("%2i - %s", {number, name.c_str()});
}

void dlgtext_Store(char* field, std::size_t capacity, std::string_view text) {
    if (capacity == 0) return;
    const std::size_t n = std::min(text.size(), capacity - 1);
    std::memcpy(field, text.data(), n);
    // Zeroes from the end of the text to the end of the field, so no older bytes remain; with
    // capacity 4 and "abcdef", n is 3 and one zero byte follows.
    std::memset(field + n, 0, capacity - n);
}

void dlgtext_ShowBox(DialogHandle dlg, int control, std::string_view text, std::size_t max_chars) {
    dlg.setTextLimit(control, std::max(max_chars, text.size()));
    dlg.setText(control, text);
}

void dlgtext_StoreBox(DialogHandle dlg, int control, char* field, std::size_t capacity, std::size_t max_chars) {
    if (capacity == 0) return;
    const std::string shown = dlg.text(control, capacity);
    if (shown == std::string_view(field, strnlen(field, capacity))) return;
    dlgtext_Store(field, capacity, std::string_view(shown).substr(0, max_chars));
}
