// The binary mission reader on arbitrary bytes: it must reject or accept
// without reading outside the input, and what it accepts must hold together.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "mission/bms_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BinaryMission bms;
    std::string error;
    if (!bms_Parse(std::span(data, size), bms, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (int s = 0; s < kBmsSections; ++s)
        if (bms.sections[s].size() != static_cast<size_t>(bms.header.section_count[s])) std::abort();
    // Every event's records lie inside the tables, as the reader promises;
    // at() throws (and so stops the fuzzer) when they do not.
    for (const BmsEvent& event : bms.events) {
        if (event.trigger_count > 0) (void)bms.triggers.at(event.first_trigger + event.trigger_count - 1);
        if (event.action_count > 0) (void)bms.actions.at(event.first_action + event.action_count - 1);
    }
    return 0;
}
