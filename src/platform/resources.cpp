/*
 * Keeps one process-wide resource set, parsed from every embedded file on the first call to
 * resource_All or any lookup, and kept until resource_Reset empties it. Lookups scan the vectors
 * in order, dialogs and menus by case-insensitive name and icons by id, and return pointers into
 * that set.
 */
#include <cctype>
#include <cstdio>
#include <string_view>

#include "platform/resources.h"

namespace {
struct ResourceState {
    bool loaded = false;
    ResourceSet set;
};
ResourceState g_resources;

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

const ResourceSet& resource_All() {
    if (!g_resources.loaded) {
        // The flag is set before parsing, so a failing file is reported once and never retried;
        // whatever it added before its first fault stays in the set.
        g_resources.loaded = true;
        for (std::size_t i = 0; i < kEmbeddedResourceFileCount; ++i) {
            const EmbeddedResourceFile& f = kEmbeddedResourceFiles[i];
            std::string_view text(reinterpret_cast<const char*>(f.data), f.size);
            ResourceError error;
            // The build checks every file with the same reader; a failure here
            // means the program was built without that check.
            if (!resource_Parse(text, f.name, g_resources.set, error))
                std::fprintf(stderr, "%s\n", error.describe().c_str());
        }
    }
    return g_resources.set;
}

const DialogTemplate* resource_FindDialog(std::string_view name) {
    for (const auto& d : resource_All().dialogs)
        if (sameName(d.name, name)) return &d;
    return nullptr;
}

const MenuTemplate* resource_FindMenu(std::string_view name) {
    for (const auto& m : resource_All().menus)
        if (sameName(m.name, name)) return &m;
    return nullptr;
}

const IconResource* resource_FindIcon(int id) {
    for (const auto& icon : resource_All().icons)
        if (icon.id == id) return &icon;
    return nullptr;
}

// The next lookup parses every file again; pointers handed out earlier no longer refer to the new
// set.
void resource_Reset() { g_resources = ResourceState{}; }
