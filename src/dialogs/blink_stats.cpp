// Blink group statistics: how many memberships each blink group has among the
// current page's items, listed in the message log.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "dialogs/small_dialogs.h"
#include "foundation/msglog.h"
#include "mission/doc.h"

namespace {

// Blink groups are signed bytes; 0 and negative values are no group.
constexpr int kHighestGroup = 127;

}  // namespace

void blinkstats_Show(WindowId owner) {
    const MissionDoc& doc = doc_CurrentPage();
    std::array<int32_t, kHighestGroup + 1> counts{};
    const int32_t live = std::clamp(doc.num_items, 0, kMaxItems);
    for (int32_t i = 0; i < live; ++i)
        for (int8_t group : {doc.items[i].blink_group_a, doc.items[i].blink_group_b})
            if (group > 0) ++counts[static_cast<std::size_t>(group)];
    for (int group = 1; group <= kHighestGroup; ++group)
        if (counts[group] != 0)
            msglog_Add("Blink Group " + std::to_string(group) + ":  " + std::to_string(counts[group]));
    msglog_Show(owner);
}
