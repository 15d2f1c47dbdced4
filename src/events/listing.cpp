/*
 * Builds a plain-text listing from a page: a header formatted from the text table with the file
 * path and a time, then a body chosen by ListingKind. listing_Text assembles the text,
 * listing_Write puts it on disk through safefile_WriteWhole, and listing_Print first asks for the
 * path with the save dialog. Each entry point checks listing_HasContent first, so a one-event
 * listing with a bad index produces no text, no file and no dialog.
 */
#include "events/listing.h"

#include <cstdio>
#include <ctime>
#include <iterator>
#include <string_view>

#include "events/describe.h"
#include "events/field_text.h"
#include "foundation/safefile.h"
#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "platform/ui.h"

namespace {

const char* writeEvent(const char* key) { return TextTool_Get(kWriteEventSection, key); }
const char* fileIo(const char* key) { return TextTool_Get(kFileIoSection, key); }

// The same 0..kEventSlots bound as the event operations apply.
int32_t slotCount(int32_t count) { return count < 0 ? 0 : count > kEventSlots ? kEventSlots : count; }

// Both bounds are checked, because num_events is read as stored and may exceed the table.
bool eventExists(const MissionDoc& page, int32_t index) {
    return index >= 0 && index < page.num_events && index < kMaxEvents;
}

// Optional lines appear only when they carry something: the reset line when the reset flag is set,
// the delay when it is nonzero, and each list heading only when its list is not empty.
void appendEvent(std::string& out, const MissionDoc& page, int32_t index) {
    const EventRecord& event = page.events[index];
    out += fmt_Format(writeEvent("EVENT_NUMBER"), {index, field_Text(event.name).c_str()});
    if (event.attrib & kEventReset) out += fmt_Format(writeEvent("RESET_AFTER"), {event.reset_value});
    if (event.delay_value != 0) out += fmt_Format(writeEvent("DELAY_EVENT"), {event.delay_value});
    if (event.attrib & kEventPreMission) out += fmt_Format(writeEvent("PRE_MISSION_EVENT"), {});
    if (event.attrib & kEventPostMission) out += fmt_Format(writeEvent("POST_MISSION_EVENT"), {});

    const int32_t triggers = slotCount(event.trigger_count);
    if (triggers > 0) {
        out += fmt_Format(writeEvent("TRIGGERS"), {});
        for (int32_t t = 0; t < triggers; ++t)
            out += fmt_Format("    %s\n", {describe_Trigger(event.triggers[t], t == triggers - 1)});
    }
    const int32_t actions = slotCount(event.action_count);
    if (actions > 0) {
        out += fmt_Format(writeEvent("ACTIONS"), {});
        for (int32_t a = 0; a < actions; ++a) out += fmt_Format("    %s\n", {describe_Action(event.actions[a])});
    }
}

// Header key of each ListingKind.
struct HeaderKey {
    const char* section;
    const char* key;
};
// Indexed by ListingKind, so the order of its entries must follow the enum. The assert ties its
// length to Groups as the last enumerator.
constexpr HeaderKey kHeaderKeys[] = {
    {kWriteEventSection, "EVENT_HEADER"},
    {kWriteEventSection, "EVENT_LIST_HEADER"},
    {kFileIoSection, "WAYPOINT_LIST_HEADER"},
    {kFileIoSection, "AREATRIGGER_LIST_HEADER"},
    {kFileIoSection, "GROUP_LIST_HEADER"},
};
static_assert(std::size(kHeaderKeys) == static_cast<size_t>(ListingKind::Groups) + 1);

std::string header(ListingKind kind, const MissionDoc& page, int32_t event_index, const ListingTime& when) {
    const std::string path = field_Text(page.info.file_path);
    const HeaderKey& header = kHeaderKeys[static_cast<int>(kind)];
    const char* format = TextTool_Get(header.section, header.key);
    // The one-event header format takes the event index before the path and time.
    if (kind == ListingKind::Event)
        return fmt_Format(format, {event_index, path.c_str(), when.month, when.day, when.year, when.hour, when.minute});
    return fmt_Format(format, {path.c_str(), when.month, when.day, when.year, when.hour, when.minute});
}

void appendBody(std::string& out, ListingKind kind, const MissionDoc& page, int32_t event_index) {
    switch (kind) {
        case ListingKind::Event: appendEvent(out, page, event_index); break;
        case ListingKind::AllEvents:
            for (int32_t k = 0; k < page.num_events && k < kMaxEvents; ++k) {
                appendEvent(out, page, k);
                out += "\n";
            }
            break;
        case ListingKind::WaypointLists:
            // Counting starts at 1, so entry 0 of each table never appears in a listing.
            for (int32_t k = 1; k < kWaypointLists; ++k) {
                const WaypointListRecord& list = page.waypoint_lists[k];
                if (list.member_count > 0 || list.description[0] != '\0')
                    out += fmt_Format("%3i - %s (%i)\n",
                                      {k, field_Text(list.description).c_str(), list.member_count});
            }
            break;
        case ListingKind::AreaTriggers:
            for (int32_t k = 1; k < kAreaTriggers; ++k) {
                const AreaTriggerRecord& area = page.area_triggers[k];
                if (area.in_use != 0 || area.description[0] != '\0')
                    out += fmt_Format("%3i - %s\n", {k, field_Text(area.description).c_str()});
            }
            break;
        case ListingKind::Groups:
            for (int32_t k = 1; k < kGroups; ++k) {
                const GroupRecord& group = page.groups[k];
                if (group.description[0] != '\0')
                    out += fmt_Format("%2i - %s\n", {k, field_Text(group.description).c_str()});
            }
            break;
    }
}

// Example: "*.txt" gives "txt". "*.*" and a pattern without a dot give an empty extension, which
// the save dialog then receives.
std::string defaultExtension(std::string_view pattern) {
    size_t dot = pattern.rfind('.');
    if (dot == std::string_view::npos) return {};
    std::string_view ext = pattern.substr(dot + 1);
    if (ext.find_first_of("*?;") != std::string_view::npos) return {};
    return std::string(ext);
}

}  // namespace

ListingTime listing_LocalTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_mon counts from 0 and tm_year from 1900, hence the two adjustments below.
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min};
}

bool listing_HasContent(ListingKind kind, const MissionDoc& page, int32_t event_index) {
    return kind != ListingKind::Event || eventExists(page, event_index);
}

std::string listing_Text(ListingKind kind, const MissionDoc& page, int32_t event_index, const ListingTime& when) {
    if (!listing_HasContent(kind, page, event_index)) return {};
    std::string out = header(kind, page, event_index, when);
    appendBody(out, kind, page, event_index);
    return out;
}

ListingResult listing_Write(const std::string& path, ListingKind kind, const MissionDoc& page, int32_t event_index,
                            const ListingTime& when) {
    if (!listing_HasContent(kind, page, event_index)) return ListingResult::NothingToWrite;
    // The text is built only after the content check, so a failed check never touches the file.
    return safefile_WriteWhole(path.c_str(), listing_Text(kind, page, event_index, when)) ? ListingResult::Written
                                                                         : ListingResult::CannotWrite;
}

int32_t listing_Print(ListingKind kind, const MissionDoc& page, int32_t event_index) {
    if (!listing_HasContent(kind, page, event_index)) return 0;
    const char* pattern = fileIo("TEXT_FILE_FILTER_EXT");
    std::optional<std::string> path =
        ui_SaveFileDialog({{fileIo("TEXT_FILE_FILTER_DES"), pattern}}, defaultExtension(pattern));
    // Cancelling the save dialog returns 0, the same as having nothing to list.
    if (!path) return 0;
    if (listing_Write(*path, kind, page, event_index, listing_LocalTime()) == ListingResult::Written) return 1;
    // A failed write is reported in a message box with the chosen path, and the function returns
    // -1.
    ui_MessageBox(fmt_Format(TextTool_Get("Dialog Message", "CANT_WRITE_TEXT_FILE"), {path->c_str()}),
                  TextTool_Get("Dialog Message", "ERROR"), MbButtons::Ok, MbIcon::Exclamation);
    return -1;
}
