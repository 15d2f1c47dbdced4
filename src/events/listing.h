#pragma once
#include <cstdint>
#include <string>

#include "mission/doc.h"

// Plain text listings of a page's events, waypoint lists, area triggers and
// groups, headed by the page's file path and the date and time of writing.
// Every fixed line is a format of the text table, which carries its own line
// breaks: sections "Write Event" (events) and "File I/O" (the other lists).

enum class ListingKind {
    Event,          // one event
    AllEvents,      // every event, each followed by an empty line
    WaypointLists,  // lists 1..127 that have members or a description
    AreaTriggers,   // areas 1..99 that are in use or have a description
    Groups,         // groups 1..63 that have a description
};

inline constexpr const char* kWriteEventSection = "Write Event";
inline constexpr const char* kFileIoSection = "File I/O";

// Local date and time as the header shows them (month 1..12, full year).
struct ListingTime {
    int32_t month = 0;
    int32_t day = 0;
    int32_t year = 0;
    int32_t hour = 0;
    int32_t minute = 0;
};
ListingTime listing_LocalTime();

// True when the listing has something to write: always, except a one-event
// listing whose index is outside the page's events.
bool listing_HasContent(ListingKind kind, const MissionDoc& page, int32_t event_index);

// The listing's whole text (empty when it has no content). event_index is used
// by ListingKind::Event only. Member counts and areas in use are the page's
// derived data as last rebuilt.
std::string listing_Text(ListingKind kind, const MissionDoc& page, int32_t event_index, const ListingTime& when);

enum class ListingResult { Written, NothingToWrite, CannotWrite };

// Writes the listing to path, replacing the file only once the new text is
// completely on disk. Without content no file is made.
ListingResult listing_Write(const std::string& path, ListingKind kind, const MissionDoc& page, int32_t event_index,
                            const ListingTime& when);

// The print buttons: asks for a file name with the save dialog (filter from
// "TEXT_FILE_FILTER_DES" and "TEXT_FILE_FILTER_EXT") and writes the listing
// with the current local time. 1 written; 0 when the user cancelled or there
// is nothing to list (no dialog is shown then); -1 when the file could not be
// written, which is reported in a message box.
int32_t listing_Print(ListingKind kind, const MissionDoc& page, int32_t event_index);
