#include "mission/metafile_test_support.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "foundation/safeformat.h"
#include "foundation/texttable.h"
#include "mission/metafile.h"

namespace {

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void append(std::vector<uint8_t>& bytes, std::string_view text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0);
}

}  // namespace

std::vector<uint8_t> metafileTest_MessageTable() {
    const std::string_view texts[] = {kParseCaption, kBadLineFormat};
    const std::string_view keys[] = {"ASCII_PARSE", "BAD_LINE_NUMBER"};
    constexpr uint32_t kStrings = 2;

    std::vector<uint8_t> bytes(16 + 16 * kStrings, 0);
    putU32(bytes, 12, kStrings);
    size_t data_start = bytes.size();
    for (uint32_t i = 0; i < kStrings; ++i) {
        putU32(bytes, 16 + 16 * i, static_cast<uint32_t>(bytes.size() - data_start));
        append(bytes, texts[i]);
    }
    size_t directory = bytes.size();
    putU32(bytes, 4, static_cast<uint32_t>(directory));
    bytes.resize(directory + 4 + 8, 0);
    putU32(bytes, directory, 1);
    append(bytes, "Dialog Message");
    putU32(bytes, directory + 4, static_cast<uint32_t>(bytes.size() - (directory + 4)));
    putU32(bytes, directory + 8, 2);
    for (auto key : keys) append(bytes, key);
    return bytes;
}

namespace {

ItemDef makeDef(const char* name, int32_t id, uint32_t category) {
    ItemDef def{};
    std::strncpy(def.name, name, sizeof def.name - 1);
    def.id = id;
    def.category = category;
    return def;
}

int g_scratch_serial = 0;

}  // namespace

void metafileTest_WriteFile(const std::filesystem::path& path, std::string_view text, bool crlf) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (char c : text) {
        if (c == '\n' && crlf) out.put('\r');
        out.put(c);
    }
}

std::string metafileTest_BadLineText(uint32_t line, std::string_view text) {
    std::string owned(text);
    return fmt_Format(kBadLineFormat, {line, owned.c_str()});
}

MetafileTestBase::MetafileTestBase() : doc(std::make_unique<MissionDoc>()) {
    dir_ = std::filesystem::temp_directory_path() /
           ("missed-metafile-" + std::to_string(getpid()) + "-" + std::to_string(++g_scratch_serial));
    std::filesystem::create_directories(dir_);
    ui_SetPlatform(&platform);

    table_bytes_ = metafileTest_MessageTable();
    table_ = table_FromBlock(table_bytes_.data(), static_cast<uint32_t>(table_bytes_.size()));
    TextTool_Set(table_);

    defs_ = {
        makeDef("Null", 0, kCategoryNone),
        makeDef("Waypoint", kWaypointMarkerType, kCategoryMarker),
        makeDef("Area", kAreaMarkerType, kCategoryMarker),
        makeDef("Rifleman", kTestPersonType, kCategoryPerson),
        makeDef("Jeep", kTestVehicleType, kCategoryVehicle),
    };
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
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

int32_t MetafileTestBase::loadText(std::string_view text, bool crlf) {
    auto path = scratch("load.mis");
    metafileTest_WriteFile(path, text, crlf);
    return metafile_Load(*doc, path.string().c_str());
}
