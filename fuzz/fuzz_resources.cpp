// The resource reader on untrusted text: whatever it accepts is well formed
// (icons hold width x height pixels, control ids within a dialog are unique,
// every failure names a line of the text).
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "platform/resources.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ResourceSet set;
    ResourceError error;
    if (!resource_Parse(text, "fuzz.res", set, error)) {
        std::size_t lines = 1;
        for (char c : text) lines += c == '\n';
        require(error.line >= 1 && static_cast<std::size_t>(error.line) <= lines);
        require(!error.message.empty());
        return 0;
    }
    for (const IconResource& icon : set.icons)
        require(icon.pixels.size() == static_cast<std::size_t>(icon.width) * icon.height);
    for (const DialogTemplate& d : set.dialogs) {
        std::set<int> ids;
        for (const ControlTemplate& c : d.controls)
            require(c.id == -1 || ids.insert(c.id).second);
    }
    return 0;
}
