#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "mapview/map_fixture.h"
#include "mapview/numeric_dialogs.h"
#include "platform/headless/headless.h"

namespace map_test {

// Where an item stands and where it heads.
struct Placed {
    int32_t x, y, z;
    int32_t heading;
    bool operator==(const Placed&) const = default;
};
inline void PrintTo(const Placed& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << p.z << " heading " << p.heading << ")";
}

// The map fixture with the texts of the view centre and rotate dialogs,
// worded apart from the shipped ones so a test sees which key a text came from.
class MapDialogsTest : public MapTest {
protected:
    void SetUp() override {
        std::string texts = shell_test::kShellTexts;
        const std::string section = "[Dialog Message]\n";
        texts.insert(texts.find(section) + section.size(),
                     "GET_CENTER = \"Look At\"\n"
                     "X_COORD = \"East (m)\"\n"
                     "Y_COORD = \"North (m)\"\n"
                     "APPLY = \"Try\"\n"
                     "ROTATION_AMOUNT = \"Turn by\"\n"
                     "NOT_ENOUGH_MEMORY = \"Out of room.\"\n");
        writeTables(texts.c_str());
        MapTest::SetUp();
    }

    // Opens the dialog through its command with a scripted user; returns
    // false when the dialog did not open.
    bool runCommand(int command, const std::string& dialog, std::function<void(HeadlessDialog&)> act) {
        platform.onDialog(dialog, std::move(act));
        const std::size_t before = platform.dialogs.size();
        shell_Command(command);
        return platform.dialogs.size() > before;
    }

    static Placed placed(const ItemRecord& item) {
        return {item.position[0], item.position[1], item.position[2], item.facing[0]};
    }
    static std::vector<Placed> placedItems(const MissionDoc& doc = doc_CurrentPage()) {
        std::vector<Placed> out;
        for (int32_t i = 0; i < doc.num_items; ++i) out.push_back(placed(doc.items[i]));
        return out;
    }
};


}  // namespace map_test
