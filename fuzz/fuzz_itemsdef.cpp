// items.def reader, plain or scrambled, then the display names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "gamedata/items.h"
#include "tempdir.h"

namespace {

// The compiled bytes sit beside the table pointer in one global, so they stay alive for the whole
// run; the table is built on the first call and reused for every input.
struct NamesTable {
    std::string bytes;
    const TextTable* table = nullptr;
};
NamesTable g_names;

// A few display names, one longer than the name field.
const TextTable* Names() {
    if (g_names.table) return g_names.table;
    // The keys cover item numbers 0, 1 and 42, plus one whose number carries a minus sign, so the
    // name lookup meets keys that match loaded items and one that is not a plain number.
    const std::vector<TableSection> sections = {
        {"VO3 Item Names",
         {{"STR_ITM0000", "Zero"}, {"STR_ITM0001", "One"}, {"STR_ITM-001", "Minus one"},
          {"STR_ITM0042", std::string(100, 'L')}}}};
    // This table is fixed, so failing to build it is a fault of the harness, and it aborts instead
    // of skipping the input.
    if (!tablesrc_Write(sections, g_names.bytes)) std::abort();
    g_names.table = table_FromBlock(g_names.bytes.data(), static_cast<uint32_t>(g_names.bytes.size()));
    if (!g_names.table) std::abort();
    return g_names.table;
}

}  // namespace

// Each input becomes items.def, is read with the items key, and then gets display names from the
// shared table before the checks run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::EnterTempDirectory();
    fuzz::WriteInput("items.def", data, size);
    items_Load("items.def", g_data_keys.items_key);
    items_LoadNames(Names());
    // The count must not be negative, and defs must be non-null exactly when the count is
    // positive, so an empty load leaves no array and any entry leaves one.
    if (g_items.count < 0 || (g_items.count > 0) != (g_items.defs != nullptr)) std::abort();
    // Naming can copy the 100-character text into a definition, so every fixed text field, ambient
    // names included, must still hold a terminator afterwards.
    for (int32_t i = 0; i < g_items.count; ++i) {
        const ItemDef& d = g_items.defs[i];
        fuzz::CheckTerminated(d.name);
        fuzz::CheckTerminated(d.graphic);
        fuzz::CheckTerminated(d.husk);
        fuzz::CheckTerminated(d.chr_file);
        fuzz::CheckTerminated(d.anim_def);
        fuzz::CheckTerminated(d.ai_function);
        fuzz::CheckTerminated(d.move_function);
        for (const auto& name : d.ambient_names) fuzz::CheckTerminated(name);
    }
    // This clears the item state so the next input starts empty instead of adding to this one's
    // definitions.
    items_Reset();
    return 0;
}
