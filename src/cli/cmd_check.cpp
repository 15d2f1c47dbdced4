/*
 * Implements check, which loads the game data and a mission metafile into page 0 and prints each
 * finding. A finding is an item whose type id is not among the item definitions, a waypoint or
 * area marker numbered past its limit, or a binary mission section holding more items than its
 * limit. It exits 0 only when nothing was found.
 */
#include <cstdio>
#include <string>

#include "cli/cli.h"
#include "cli/commands.h"
#include "gamedata/items.h"
#include "mission/doc.h"
#include "mission/export_binary.h"

namespace {

// Numbers 0 to 31 pass; the message gives 31 as the limit.
constexpr int32_t kWaypointNumberLimit = 32;   // the binary mission carries 32 per list
// Area marker numbers must stay below kAreaTriggers.
constexpr int32_t kAreaNumberLimit = kAreaTriggers;
// Same order as the binary mission's sections, indexed by bms_SectionOf.
constexpr const char* kSectionNames[kBmsSections] = {"items", "decor", "markers", "organics"};

// Prints every finding and returns how many there were.
int checkItems(const MissionDoc& page) {
    int found = 0;
    // Per-section totals, compared with the limits once all items have been counted.
    int32_t section_counts[kBmsSections] = {};
    for (int32_t index = 0; index < page.num_items; ++index) {
        const ItemRecord& item = page.items[index];
        if (!items_FindById(item.type_id)) {
            std::printf("item %d: type id %d is not in the item definitions\n", index, item.type_id);
            ++found;
        }
        // One item can raise several findings, for example an unknown type and a marker number out
        // of range, and each one counts.
        if (item.type_id == kWaypointMarkerType && item.wpnumber >= kWaypointNumberLimit) {
            std::printf("item %d: waypoint marker numbered %d (limit %d)\n", index, item.wpnumber,
                        kWaypointNumberLimit - 1);
            ++found;
        }
        if (item.type_id == kAreaMarkerType && item.wpnumber >= kAreaNumberLimit) {
            std::printf("item %d: area marker numbered %d (limit %d)\n", index, item.wpnumber, kAreaNumberLimit - 1);
            ++found;
        }
        ++section_counts[static_cast<int>(bms_SectionOf(item.category))];
    }
    for (int section = 0; section < kBmsSections; ++section) {
        // A count equal to the limit passes.
        if (section_counts[section] <= kBmsSectionLimit[section]) continue;
        std::printf("section %s: %d items, the binary mission takes %d\n", kSectionNames[section],
                    section_counts[section], kBmsSectionLimit[section]);
        ++found;
    }
    return found;
}

int runCheck(const CliArgs& args) {
    if (args.positional.size() != 1) return cli_Fail(kExitUsage, "check needs one mission file (see check --help)");
    if (!cli_StartGameData("check")) return kExitBadInput;
    // Without item definitions every item would be reported.
    if (g_items.count <= 0) return cli_Fail(kExitBadInput, "check: no item definitions (items.def) to check against");
    const std::string& path = args.positional[0];
    // The mission is read into the document's first page.
    MissionDoc& page = doc_Page(0);
    if (!cli_LoadMission(page, path)) return kExitBadInput;

    int found = checkItems(page);
    if (found == 0) {
        std::printf("%s: no problems found\n", path.c_str());
        return kExitOk;
    }
    // For one finding the text reads "1 problem found"; for two, "2 problems found".
    std::printf("%s: %d problem%s found\n", path.c_str(), found, found == 1 ? "" : "s");
    return kExitBadInput;
}

}  // namespace

const CliCommand kCheckCommand = {
    "check",
    "check IN.mis",
    "Usage: missed-cli check IN.mis\n"
    "\n"
    "Reads a mission metafile with the game data of the working directory (see\n"
    "--data) and lists what the editor would stumble over:\n"
    "  - a line the reader does not accept (file and line);\n"
    "  - items whose type id the item definitions lack (index and type id);\n"
    "  - waypoint markers numbered 32 or more, area markers numbered 100 or more;\n"
    "  - binary mission sections holding more items than the game takes.\n"
    "\n"
    "Exit status: 0 nothing found, 1 something found or the file cannot be read.\n",
    {},
    runCheck,
};
