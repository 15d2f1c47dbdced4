/*
 * Sets up the shared fixture for metafile tests. The constructor installs a headless platform. It
 * compiles a small text table holding the parse caption and the bad-line format, installs that
 * table as the text tool, and swaps the global item table for five test definitions. The
 * destructor undoes each step. loadText writes text to a scratch file and loads it into doc.
 * metafileTest_BadLineText formats with the same format string the table holds, so the expected
 * message always matches the installed text.
 */
#include "mission/metafile_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "foundation/texttable_source.h"
#include "mission/metafile.h"

namespace {

ItemDef makeDef(const char* name, int32_t id, uint32_t category) {
    ItemDef def{};
    // Copying at most size - 1 bytes keeps the zeroed last byte, so an overlong name is cut but
    // still terminated.
    std::strncpy(def.name, name, sizeof def.name - 1);
    def.id = id;
    def.category = category;
    return def;
}

}  // namespace

std::string metafileTest_MessageTable() {
    std::string source = std::string("[Dialog Message]\n") + "ASCII_PARSE = \"" + kParseCaption + "\"\n" +
                         "BAD_LINE_NUMBER = \"" + kBadLineFormat + "\"\n";
    std::string bytes;
    TableSourceError error;
    if (!tablesrc_Compile(source, "metafile test texts", bytes, error)) ADD_FAILURE_AT(__FILE__, __LINE__);
    return bytes;
}

void metafileTest_WriteFile(const std::string& path, std::string_view text, bool crlf) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (char c : text) {
        // A CR goes in before every LF, and CRs already in the text stay. Binary mode stops the
        // stream from translating line ends itself.
        if (c == '\n' && crlf) out.put('\r');
        out.put(c);
    }
}

std::string metafileTest_BadLineText(uint32_t line, std::string_view text) {
    std::string owned(text);
    return fmt_Format(kBadLineFormat, {line, owned.c_str()});
}

MetafileTestBase::MetafileTestBase() : doc(std::make_unique<MissionDoc>()) {
    ui_SetPlatform(&platform);

    table_bytes_ = metafileTest_MessageTable();
    // table_ is read from table_bytes_, so the bytes must stay alive until the destructor frees
    // the table.
    table_ = table_FromBlock(table_bytes_.data(), static_cast<uint32_t>(table_bytes_.size()));
    TextTool_Set(table_);

    defs_ = {
        makeDef("Null", 0, kCategoryNone),
        makeDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
        makeDef("Area", kAreaMarkerType, kCategoryMarker),
        makeDef("Rifleman", kTestPersonType, kCategoryPerson),
        makeDef("Jeep", kTestVehicleType, kCategoryVehicle),
    };
    // g_items is left pointing into defs_ for the fixture's life, and the saved table is put back
    // in the destructor.
    saved_items_ = g_items;
    g_items.defs = defs_.data();
    g_items.count = static_cast<int32_t>(defs_.size());
    metafile_ResetPostLoad();
}

MetafileTestBase::~MetafileTestBase() {
    metafile_ResetPostLoad();
    g_items = saved_items_;
    TextTool_Set(nullptr);
    if (table_) table_Free(table_);
    ui_SetPlatform(nullptr);
}

int32_t MetafileTestBase::loadText(std::string_view text, bool crlf) {
    std::string path = scratch("load.mis");
    metafileTest_WriteFile(path, text, crlf);
    return metafile_Load(*doc, path.c_str());
}
