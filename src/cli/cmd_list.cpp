/*
 * Implements list, which prints one of four text listings of a mission metafile: events, waypoint
 * lists, area triggers or groups. It loads the game data and the mission into page 0 and rebuilds
 * the derived waypoint, area and group data. It then writes the listing to standard output or,
 * when a third argument is given, through listing_Write to that file. One local time is taken for
 * the listing's header.
 */
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/cli.h"
#include "cli/commands.h"
#include "events/listing.h"
#include "mission/doc.h"

namespace {

struct ListName {
    std::string_view name;
    ListingKind kind;
};
constexpr ListName kLists[] = {
    {"events", ListingKind::AllEvents},
    {"waypoints", ListingKind::WaypointLists},
    {"areas", ListingKind::AreaTriggers},
    {"groups", ListingKind::Groups},
};

int runList(const CliArgs& args) {
    // Two or three positional arguments: WHAT, IN.mis and an optional output file.
    if (args.positional.size() < 2 || args.positional.size() > 3)
        return cli_Fail(kExitUsage, "list needs WHAT and IN.mis (see list --help)");
    const ListName* list = nullptr;
    // Matched exactly, so the case and spelling must agree with the table.
    for (const ListName& candidate : kLists)
        if (candidate.name == args.positional[0]) list = &candidate;
    // An unknown list name is rejected as wrong usage before any game data is loaded.
    if (!list)
        return cli_Fail(kExitUsage, "list: unknown list '" + args.positional[0] +
                                        "' (events, waypoints, areas or groups)");

    if (!cli_StartGameData("list")) return kExitBadInput;
    MissionDoc& page = doc_Page(0);
    if (!cli_LoadMission(page, args.positional[1])) return kExitBadInput;
    // The print buttons list what their dialogs show: the member data as rebuilt on opening.
    doc_RebuildWaypointLists(page);
    doc_RebuildAreaTriggers(page);
    doc_CountGroupMembers(page);

    // Taken once, so the header carries a single time.
    const ListingTime now = listing_LocalTime();
    if (args.positional.size() == 2) {
        const std::string text = listing_Text(list->kind, page, -1, now);
        std::fwrite(text.data(), 1, text.size(), stdout);
        // A write error may only show when the buffer is flushed, so the flush result decides the
        // exit status.
        return std::fflush(stdout) == 0 ? kExitOk : cli_Fail(kExitBadInput, "cannot write to standard output");
    }
    const std::string out_path = cli_UserPath(args.positional[2]);
    // Anything other than Written counts as failure; the message shows the resolved path.
    if (listing_Write(out_path, list->kind, page, -1, now) != ListingResult::Written)
        return cli_Fail(kExitBadInput, "cannot write " + out_path);
    return kExitOk;
}

}  // namespace

const CliCommand kListCommand = {
    "list",
    "list events|waypoints|areas|groups IN.mis [OUT.txt]",
    "Usage: missed-cli [--data DIR] list events|waypoints|areas|groups IN.mis [OUT.txt]\n"
    "\n"
    "Writes the text listing of the mission metafile IN.mis exactly as the\n"
    "editor's print buttons write it: every event with its triggers and\n"
    "actions, the waypoint lists, the area triggers or the groups, under a\n"
    "header line with the mission's path and the current date and time. The\n"
    "listing goes to OUT.txt (replaced only once it is completely written) or,\n"
    "without OUT.txt, to standard output.\n"
    "\n"
    "The wording comes from the game's text tables, looked up in the working\n"
    "directory (see --data) and then in the archives, as the editor does.\n"
    "\n"
    "Exit status: 0 success; 1 game data missing, IN.mis unreadable or rejected\n"
    "(FILE:LINE on stderr),\n"
    "or OUT.txt not writable; 2 wrong usage.\n",
    {},
    runList,
};
