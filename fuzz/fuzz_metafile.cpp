// Mission metafile reader: whatever the input, counts stay inside their
// tables and every text field stays zero-terminated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "mission/doc.h"
#include "mission/metafile.h"
#include "tempdir.h"

namespace {

// Aborts when a loaded page breaks its limits: item and event counts must lie within 0 to
// kMaxItems and 0 to kMaxEvents, each event's trigger and action counts within 0 to kEventSlots,
// and every fixed text field in the info and in each record table must keep a terminator.
void checkPage(const MissionDoc& page) {
    if (page.num_items < 0 || page.num_items > kMaxItems) std::abort();
    if (page.num_events < 0 || page.num_events > kMaxEvents) std::abort();
    for (const auto* field : {&page.info.name, &page.info.designer}) fuzz::CheckTerminated(*field);
    for (const auto* field : {&page.info.terrain, &page.info.cnv_file, &page.info.tt_file})
        fuzz::CheckTerminated(*field);
    fuzz::CheckTerminated(page.info.file_path);
    fuzz::CheckTerminated(page.briefing);
    for (const ItemRecord& item : page.items) {
        fuzz::CheckTerminated(item.bumper);
        fuzz::CheckTerminated(item.name_override);
    }
    for (const EventRecord& event : page.events) {
        fuzz::CheckTerminated(event.name);
        if (event.trigger_count < 0 || event.trigger_count > kEventSlots) std::abort();
        if (event.action_count < 0 || event.action_count > kEventSlots) std::abort();
    }
    for (const WaypointListRecord& list : page.waypoint_lists) fuzz::CheckTerminated(list.description);
    for (const GroupRecord& group : page.groups) fuzz::CheckTerminated(group.description);
    for (const WavListRecord& wav : page.wav_lists) {
        fuzz::CheckTerminated(wav.description);
        fuzz::CheckTerminated(wav.file_name);
    }
    for (const LayerRecord& layer : page.layers) fuzz::CheckTerminated(layer.description);
    for (const AreaTriggerRecord& area : page.area_triggers) fuzz::CheckTerminated(area.description);
    for (const WindZoneRecord& zone : page.wind_zones) fuzz::CheckTerminated(zone.name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The page is made once and reused for every input, so each load starts from whatever the
    // previous input left in it; the unique_ptr keeps the document off the stack.
    static const auto page = std::make_unique<MissionDoc>();
    fuzz::EnterTempDirectory();
    fuzz::WriteInput("fuzz.mis", data, size);
    // The result is ignored: whether the file is accepted or rejected, the page must still pass
    // every check.
    metafile_Load(*page, "fuzz.mis");
    checkPage(*page);
    return 0;
}
