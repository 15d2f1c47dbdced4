#include <algorithm>
#include <cstring>

#include "foundation/textread.h"

void text_SetExtension(char* name, size_t capacity, const char* extension) {
    if (!name || capacity == 0) return;
    if (!extension) extension = "";
    size_t length = strnlen(name, capacity - 1);
    // The dot is looked for in the last path component only, so that a dot in
    // a directory name does not swallow the rest of the path.
    size_t component = 0;
    for (size_t i = 0; i < length; ++i)
        if (name[i] == '/' || name[i] == '\\') component = i + 1;
    const char* dot = static_cast<const char*>(std::memchr(name + component, '.', length - component));
    size_t stem = dot ? static_cast<size_t>(dot - name) : length;

    size_t room = capacity - 1;
    size_t pos = stem;
    if (pos < room) name[pos++] = '.';
    size_t extension_length = std::min(std::strlen(extension), room - pos);
    std::memmove(name + pos, extension, extension_length);
    name[pos + extension_length] = '\0';
}
