#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "mission/doc.h"
#include "platform/headless/headless.h"
#include "support/scratch.h"

// What the metafile tests share: a scratch folder for files written from
// text, the two parse-failure texts installed as the text tool, and a small
// item definition table.
inline constexpr const char* kParseCaption = "ASCII Parse Error";
inline constexpr const char* kBadLineFormat = "Bad line %i: %s";

// The bytes of a text table holding the two parse-failure texts in section
// "Dialog Message".
std::string metafileTest_MessageTable();

// Writes text to a file, turning each "\n" into "\r\n" when crlf is set.
void metafileTest_WriteFile(const std::string& path, std::string_view text, bool crlf);

// The message a rejected line shows with the installed texts.
std::string metafileTest_BadLineText(uint32_t line, std::string_view text);

// Item types known to the tests besides the two markers.
inline constexpr int32_t kTestPersonType = 100;
inline constexpr int32_t kTestVehicleType = 200;

class MetafileTestBase {
protected:
    MetafileTestBase();
    ~MetafileTestBase();

    std::string scratch(std::string_view name) const { return dir_ / name; }
    // Writes text to a scratch file and loads it into doc.
    int32_t loadText(std::string_view text, bool crlf = false);

    HeadlessPlatform platform;
    std::unique_ptr<MissionDoc> doc;

private:
    ScratchDir dir_;
    std::string table_bytes_;
    const TextTable* table_ = nullptr;
    std::vector<ItemDef> defs_;
    ItemTable saved_items_;
};
