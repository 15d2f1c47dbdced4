/*
 * Reads a mission metafile into a page as a line-driven state machine. text_ReadFile passes each
 * line's tokens to metafile_HandleLine. Depending on the block held in MetafileParse, that
 * function either opens a block from a begin line or hands the line to the block's handler, which
 * stores values into the record picked by the begin line's number. Every handler answers 0 to
 * accept or 1 to reject, and Load treats any nonzero result of the read as failure. Only after a
 * complete read do the terrain hook, type resolution and id assignment run, in that order.
 */
#include <cstring>

#include "foundation/textread.h"
#include "mission/doc.h"
#include "mission/metafile.h"
#include "mission/metafile_read_detail.h"

// Value-initialized, so no terrain step runs until a module installs one.
MetafilePostLoad g_metafile_post_load;

void metafile_ResetPostLoad() { g_metafile_post_load = MetafilePostLoad{}; }

namespace {

// The handler contract of the reader: 0 keeps the read going as accepted, 1 rejects the line.
constexpr uint32_t kAccept = 0;
constexpr uint32_t kReject = 1;

// Maps a begin keyword to its block and to the range its block number must fall in.
struct BlockKeyword {
    const char* keyword;
    MetaBlock block;
    int32_t limit;  // block numbers 0..limit-1; 0 = the block has no number
};

// Searched in order, comparing keywords without regard to case. A limit of 0 ignores any number on
// the line and stores 0.
constexpr BlockKeyword kBlocks[] = {
    {"general_information", MetaBlock::General, 0},
    {"item", MetaBlock::Item, kMaxItems},
    {"waypoint", MetaBlock::Waypoint, kWaypointLists},
    {"event", MetaBlock::Event, kMaxEvents},
    {"group", MetaBlock::Group, kGroups},
    {"wav_list", MetaBlock::WavList, kWavLists},
    {"layer", MetaBlock::Layer, kLayers},
    {"wind", MetaBlock::Wind, 0},
    {"areatrig", MetaBlock::AreaTrigger, kAreaTriggers},
    {"briefing", MetaBlock::Briefing, 0},
};

// A missing number reads as 0, so "begin item" opens item 0. Any unknown keyword, or a line that
// is not a begin line, rejects.
uint32_t beginBlock(MetafileParse& parse, const MetaLine& line) {
    if (!line.is(0, "begin")) return kReject;
    for (const auto& entry : kBlocks) {
        if (!line.is(1, entry.keyword)) continue;
        int32_t number = line.number(2);
        // The block handlers index their tables by parse.number without a check, so this test is
        // what keeps them inside the arrays. For example, "begin item -1" rejects here.
        if (entry.limit > 0 && (number < 0 || number >= entry.limit)) return kReject;
        parse.block = entry.block;
        parse.number = entry.limit > 0 ? number : 0;
        if (entry.block == MetaBlock::Wind) {
            // Zone 1 starts a new list; any other zone follows the current one.
            // A list that does not start with zone 1 starts with its first zone.
            if (number == 1) parse.doc->wind_zones.clear();
            // windLine writes into back(), so this push is what makes back() valid for every line
            // of the zone.
            parse.doc->wind_zones.push_back(WindZoneRecord{});
        }
        return kAccept;
    }
    return kReject;
}

// "speed" is accepted and dropped. "noloop" and "attrib" both set the same attrib field, so the
// later line wins.
uint32_t waypointLine(MetafileParse& parse, const MetaLine& line) {
    WaypointListRecord& list = parse.doc->waypoint_lists[parse.number];
    if (line.is(0, "description")) metafile_CopyText(list.description, line.at(1));
    else if (line.is(0, "color")) list.color = line.number(1);
    else if (line.is(0, "noloop") || line.is(0, "attrib")) list.attrib = static_cast<uint32_t>(line.number(1));
    else if (!line.is(0, "speed")) return kReject;
    return kAccept;
}

uint32_t eventLine(MetafileParse& parse, const MetaLine& line) {
    EventRecord& event = parse.doc->events[parse.number];
    if (line.is(0, "name")) {
        metafile_CopyText(event.name, line.at(1));
    } else if (line.is(0, "attrib")) {
        event.attrib = static_cast<uint32_t>(line.number(1));
    } else if (line.is(0, "reset_value")) {
        event.reset_value = line.number(1);
    } else if (line.is(0, "delay_value")) {
        event.delay_value = line.number(1);
    } else if (line.is(0, "begin")) {
        bool triggers = line.is(1, "triggers");
        if (!triggers && !line.is(1, "actions")) return kReject;
        int32_t count = line.number(2);
        // Only the count is range-checked. The number of lines that follow is bounded separately,
        // by the slot test in the trigger and action handlers.
        if (count < 0 || count > kEventSlots) return kReject;
        (triggers ? event.trigger_count : event.action_count) = count;
        parse.record = 0;
        parse.block = triggers ? MetaBlock::Triggers : MetaBlock::Actions;
    } else {
        return kReject;
    }
    return kAccept;
}

// Each line fills the next slot, whatever count the begin line announced. Missing words read 0,
// and word 8 keeps its previous value when the line has seven tokens.
uint32_t triggerLine(MetafileParse& parse, const MetaLine& line) {
    if (parse.record >= kEventSlots) return kReject;
    TriggerRecord& trigger = parse.doc->events[parse.number].triggers[parse.record++];
    for (uint32_t word = 0; word < 7; ++word) trigger.w[word] = line.number(word);
    if (line.count > 7) trigger.w[7] = line.number(7);
    return kAccept;
}

// Action lines carry the words in the order 1, 2, 4, 5, 6, 7, 3, 8: the AI
// subtype (word 3) comes seventh. A line of exactly seven numbers has word 8 = 0.
uint32_t actionLine(MetafileParse& parse, const MetaLine& line) {
    if (parse.record >= kEventSlots) return kReject;
    ActionRecord& action = parse.doc->events[parse.number].actions[parse.record++];
    action.w[0] = line.number(0);
    action.w[1] = line.number(1);
    // Tokens 2..5 land in words 4..7. For example, "1 2 4 5 6 7 3 8" yields w = {1,2,3,4,5,6,7,8}.
    // With six or fewer tokens, words 3 and 8 are left as they were.
    for (uint32_t token = 2; token < 6; ++token) action.w[token + 1] = line.number(token);
    if (line.count > 6) {
        action.w[2] = line.number(6);
        action.w[7] = line.number(7);
    }
    return kAccept;
}

uint32_t groupLine(MetafileParse& parse, const MetaLine& line) {
    GroupRecord& group = parse.doc->groups[parse.number];
    if (line.is(0, "description")) metafile_CopyText(group.description, line.at(1));
    else if (line.is(0, "attrib")) group.attrib = static_cast<uint32_t>(line.number(1));
    else if (line.is(0, "color")) group.color = line.number(1);
    else if (line.is(0, "commander")) group.commander = line.number(1);
    else return kReject;
    return kAccept;
}

uint32_t wavListLine(MetafileParse& parse, const MetaLine& line) {
    WavListRecord& wav = parse.doc->wav_lists[parse.number];
    if (line.is(0, "description")) metafile_CopyText(wav.description, line.at(1));
    else if (line.is(0, "file_name")) metafile_CopyText(wav.file_name, line.at(1));
    else return kReject;
    return kAccept;
}

uint32_t layerLine(MetafileParse& parse, const MetaLine& line) {
    LayerRecord& layer = parse.doc->layers[parse.number];
    if (line.is(0, "description")) metafile_CopyText(layer.description, line.at(1));
    else if (line.is(0, "color")) layer.color = line.number(1);
    else return kReject;
    return kAccept;
}

// Unknown keywords in a wind zone are ignored.
uint32_t windLine(MetafileParse& parse, const MetaLine& line) {
    // Heading and speed are truncated to 16 bits.
    WindZoneRecord& zone = parse.doc->wind_zones.back();
    if (line.is(0, "name")) metafile_CopyText(zone.name, line.at(1));
    else if (line.is(0, "start")) zone.start = line.number(1);
    else if (line.is(0, "stop")) zone.stop = line.number(1);
    else if (line.is(0, "heading")) zone.heading = static_cast<uint16_t>(line.number(1));
    else if (line.is(0, "speed")) zone.speed = static_cast<uint16_t>(line.number(1));
    return kAccept;
}

uint32_t areaTriggerLine(MetafileParse& parse, const MetaLine& line) {
    AreaTriggerRecord& area = parse.doc->area_triggers[parse.number];
    if (line.is(0, "description")) metafile_CopyText(area.description, line.at(1));
    else if (line.is(0, "color")) area.color = line.number(1);
    else if (line.is(0, "attrib")) area.attrib = static_cast<uint32_t>(line.number(1));
    else return kReject;
    return kAccept;
}

// Briefing lines append their second token, whatever the first; the written
// form keeps line breaks as "|".
uint32_t briefingLine(MetafileParse& parse, const MetaLine& line) {
    char* briefing = parse.doc->briefing;
    if (line.is(0, "endbriefing")) {
        parse.block = MetaBlock::Outside;
        // The "|" marks are turned back into line breaks once, over the whole text, when the block
        // closes.
        for (char* c = briefing; *c; ++c)
            if (*c == '|') *c = '\n';
        return kAccept;
    }
    size_t used = std::strlen(briefing);
    // Appends with the space left, so text past kBriefingSize - 1 characters is cut. Pieces join
    // with no separator, which restores the writer's 100-character split.
    metafile_CopyText(briefing + used, kBriefingSize - used, line.at(1));
    return kAccept;
}

// Closing triggers or actions returns to the event, so its later lines and its own end line still
// go to the event handling. Every other block returns to Outside.
uint32_t endBlock(MetafileParse& parse) {
    parse.block = (parse.block == MetaBlock::Triggers || parse.block == MetaBlock::Actions) ? MetaBlock::Event
                                                                                           : MetaBlock::Outside;
    return kAccept;
}

uint32_t blockLine(MetafileParse& parse, const MetaLine& line) {
    switch (parse.block) {
        case MetaBlock::Outside: return beginBlock(parse, line);
        case MetaBlock::General: return metafile_GeneralLine(parse, line);
        case MetaBlock::Item: return metafile_ItemLine(parse, line);
        case MetaBlock::Waypoint: return waypointLine(parse, line);
        case MetaBlock::Event: return eventLine(parse, line);
        case MetaBlock::Triggers: return triggerLine(parse, line);
        case MetaBlock::Actions: return actionLine(parse, line);
        case MetaBlock::Group: return groupLine(parse, line);
        case MetaBlock::WavList: return wavListLine(parse, line);
        case MetaBlock::Layer: return layerLine(parse, line);
        case MetaBlock::Wind: return windLine(parse, line);
        case MetaBlock::AreaTrigger: return areaTriggerLine(parse, line);
        case MetaBlock::Briefing: return briefingLine(parse, line);
    }
    // Reached only for a block value outside the enumeration.
    return kReject;
}

// Items read without an id get fresh ones, in index order.
void completeItems(MissionDoc& doc) {
    doc_ResolveTypes(doc);
    for (int32_t index = 0; index < doc.num_items; ++index)
        if (doc.items[index].id == 0) doc.items[index].id = doc_NextItemId(doc);
}

}  // namespace

// The line number is not used. Null tokens mark the end of the file, which is accepted only when
// no block is open.
uint32_t metafile_HandleLine(MetafileParse& parse, const TokenRecord* tokens, uint32_t) {
    if (!tokens) return parse.block == MetaBlock::Outside ? kAccept : kReject;
    MetaLine line(*tokens);
    // A line with no counted tokens is accepted only inside a briefing and rejected everywhere
    // else.
    if (line.count == 0) return parse.block == MetaBlock::Briefing ? kAccept : kReject;
    // Any line whose first token is "end" closes the current block; the rest of the line is not
    // checked, so "end group" would close an item block.
    if (parse.block != MetaBlock::Outside && parse.block != MetaBlock::Briefing && line.is(0, "end"))
        return endBlock(parse);
    return blockLine(parse, line);
}

int32_t metafile_Load(MissionDoc& doc, const char* path) {
    // The page is cleared before the null check, so a null path leaves an empty page.
    doc_Clear(doc);
    if (!path) return 0;
    // Recorded before reading, so the path stays on the page even when the read fails.
    metafile_CopyText(doc.info.file_path, path);

    MetafileParse parse;
    parse.doc = &doc;
    uint32_t result = text_ReadFile(
        path, [&parse](const TokenRecord* tokens, uint32_t line) { return metafile_HandleLine(parse, tokens, line); });
    // On failure the post-load steps are skipped and the page keeps whatever the accepted lines
    // stored.
    if (result != 0) return 0;

    if (g_metafile_post_load.load_terrain) g_metafile_post_load.load_terrain(doc);
    completeItems(doc);
    return 1;
}
