/*
 * Tests the visible-layers dialog, which edits the current page's hidden_layers mask, where bit n
 * set hides layer n, and its default_layer. Each test seeds the page's GeneralInfo, scripts the
 * user inside the open dialog, runs layers_RunVisibleDialog and compares the stored mask, the
 * default layer and the checkboxes as they were when the dialog closed. Across the cases a valid
 * default layer is kept shown: opening, Hide All and choosing a new default each clear its bit.
 * checkedLayers and allBut turn the boxes and an expected hidden set into ascending layer lists so
 * whole sets compare in one assertion.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/small_dialogs_fixture.h"

namespace {

// Box ids run from 4800 for layer 0 upward, one per layer; the buttons and the default list have
// their own ids.
constexpr int kFirstBox = 4800;
constexpr int kShowAll = 4851;
constexpr int kHideAll = 4852;
constexpr int kDefaultList = 4853;

class VisibleLayersTest : public SmallDialogsTest {
protected:
    GeneralInfo& info(int page = 0) { return doc_Page(page).info; }

    // The layers whose boxes are checked, by number.
    static std::vector<int> checkedLayers(const std::map<int, HeadlessControl>& controls) {
        std::vector<int> layers;
        // Walks the boxes in layer order, so the list is ascending and matches allBut's order.
        for (int n = 0; n < kLayers; ++n)
            if (controls.at(kFirstBox + n).checked) layers.push_back(n);
        return layers;
    }
    // Every layer but those given.
    static std::vector<int> allBut(std::vector<int> hidden) {
        std::vector<int> layers;
        // Also ascending, so it compares directly with checkedLayers.
        for (int n = 0; n < kLayers; ++n)
            if (std::find(hidden.begin(), hidden.end(), n) == hidden.end()) layers.push_back(n);
        return layers;
    }
};

TEST_F(VisibleLayersTest, OpeningLabelsEveryLayerAndKeepsTheDefaultLayerShown) {
    std::strcpy(doc_Page(0).layers[2].description, "Bridge");
    std::strcpy(doc_Page(0).layers[31].description, "Last");
    info().default_layer = 6;
    // The default, layer 6, starts hidden along with 2 and 31; opening must clear bit 6 and keep
    // the others.
    info().hidden_layers = (1u << 6) | (1u << 2) | (1u << 31);
    std::vector<std::string> boxes;
    std::vector<std::string> lines;
    int line = -2;
    platform.onDialog("VISIBLELAYERS", [&](HeadlessDialog& user) {
        for (int n = 0; n < kLayers; ++n) boxes.push_back(user.text(kFirstBox + n));
        lines = user.entries(kDefaultList);
        line = user.selection(kDefaultList);
        user.click(1);
    });
    EXPECT_EQ(layers_RunVisibleDialog(owner), 1);
    ASSERT_EQ(boxes.size(), 32u);
    // An unnamed layer shows LAYERNAME with its 1-based number; a named one shows the number
    // right-aligned to two places, " - " and the name.
    EXPECT_EQ(boxes[0], "(layer 1)");
    EXPECT_EQ(boxes[2], " 3 - Bridge");
    EXPECT_EQ(boxes[9], "(layer 10)");
    EXPECT_EQ(boxes[31], "32 - Last");
    // The default-layer list repeats the box labels line for line.
    EXPECT_EQ(lines, boxes);
    EXPECT_EQ(line, 6);
    // Only bit 6 was cleared, though the user changed nothing.
    EXPECT_EQ(info().hidden_layers, (1u << 2) | (1u << 31));
    EXPECT_EQ(checkedLayers(closed("VISIBLELAYERS")), allBut({2, 31}));

    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("VISIBLELAYERS");
    EXPECT_EQ(shown->owner, owner);
    EXPECT_EQ(shown->caption, "Layers on the Map");
    EXPECT_EQ(shown->controls.at(1205).text, "Drawn");
    EXPECT_EQ(shown->controls.at(1206).text, "New items go to");
    EXPECT_EQ(shown->controls.at(kShowAll).text, "All On");
    EXPECT_EQ(shown->controls.at(kHideAll).text, "All Off");
    EXPECT_EQ(shown->controls.at(1).text, "Accept");
}

// One scripted case: the starting mask and default layer, the user's actions, and the mask and
// default expected once the dialog has closed.
struct LayerCase {
    const char* name;
    uint32_t mask;
    int32_t default_layer;
    std::function<void(HeadlessDialog&)> act;
    uint32_t expected_mask;
    int32_t expected_default;
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class VisibleLayersActTest : public VisibleLayersTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(VisibleLayersActTest, TheMaskFollowsTheUserAndTheBoxesFollowTheMask) {
    const LayerCase& c = GetParam();
    info().hidden_layers = c.mask;
    info().default_layer = c.default_layer;
    platform.onDialog("VISIBLELAYERS", [&](HeadlessDialog& user) {
        c.act(user);
        // Cases that close the dialog themselves, such as Escape, skip the OK click.
        if (user.isOpen()) user.click(1);
    });
    EXPECT_EQ(layers_RunVisibleDialog(owner), 1);
    EXPECT_EQ(info().hidden_layers, c.expected_mask);
    EXPECT_EQ(info().default_layer, c.expected_default);
    std::vector<int> hidden;
    for (int n = 0; n < kLayers; ++n)
        if (c.expected_mask >> n & 1) hidden.push_back(n);
    EXPECT_EQ(checkedLayers(closed("VISIBLELAYERS")), allBut(hidden));
}

// Hide All sets every bit but the current default's, so default 4 gives ~(1u << 4) = 0xFFFFFFEF;
// the default's own box cannot hide it; choosing a default clears its bit and sets none, so in the
// sequence case 4, 9 and 12 all stay shown.
INSTANTIATE_TEST_SUITE_P(
    Actions, VisibleLayersActTest,
    ::testing::Values(
        LayerCase{"hide_all_leaves_the_default_layer_shown", 0, 4,
                  [](HeadlessDialog& u) { u.click(kHideAll); }, ~(1u << 4), 4},
        LayerCase{"hide_all_with_default_layer_31", 0, 31,
                  [](HeadlessDialog& u) { u.click(kHideAll); }, ~(1u << 31), 31},
        LayerCase{"show_all", 0xF0F0F0F0u, 0, [](HeadlessDialog& u) { u.click(kShowAll); }, 0, 0},
        LayerCase{"unchecking_hides_a_layer", 0, 0, [](HeadlessDialog& u) { u.click(kFirstBox + 7); }, 1u << 7, 0},
        LayerCase{"checking_shows_a_layer", (1u << 7) | (1u << 8), 0,
                  [](HeadlessDialog& u) { u.click(kFirstBox + 7); }, 1u << 8, 0},
        LayerCase{"the_default_layer_cannot_be_hidden", 0, 2,
                  [](HeadlessDialog& u) { u.click(kFirstBox + 2); }, 0, 2},
        LayerCase{"the_first_choice_of_default_layer_counts", 0, 0,
                  [](HeadlessDialog& u) { u.choose(kDefaultList, 5); }, 0, 5},
        LayerCase{"each_chosen_default_layer_is_shown_in_turn", 0, 4,
                  [](HeadlessDialog& u) {
                      // Hide All spares 4; then each chosen default is shown and stays shown after
                      // the next choice.
                      u.click(kHideAll);
                      u.choose(kDefaultList, 9);
                      u.choose(kDefaultList, 12);
                  },
                  ~((1u << 4) | (1u << 9) | (1u << 12)), 12},
        LayerCase{"hide_all_after_a_new_default_layer", 0, 4,
                  [](HeadlessDialog& u) {
                      // Hide All now spares 20, not the opening default 4.
                      u.choose(kDefaultList, 20);
                      u.click(kHideAll);
                  },
                  ~(1u << 20), 20},
        LayerCase{"escape_closes_and_keeps_the_changes", 0, 0,
                  [](HeadlessDialog& u) {
                      // Box 30 is unchecked and Escape still keeps that change.
                      u.click(kFirstBox + 30);
                      u.pressEscape();
                  },
                  1u << 30, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VisibleLayersTest, ADefaultLayerOutsideTheTableSelectsNoLineAndKeepsEveryBit) {
    // -1, 32 and 1000 lie outside layers 0..31, so no bit is cleared, every box stays unchecked
    // and the list has no selection.
    for (int32_t outside : {-1, 32, 1000}) {
        info().default_layer = outside;
        info().hidden_layers = 0xFFFFFFFFu;
        int line = -2;
        platform.onDialog("VISIBLELAYERS", [&](HeadlessDialog& user) {
            line = user.selection(kDefaultList);
            user.click(1);
        });
        EXPECT_EQ(layers_RunVisibleDialog(owner), 1);
        EXPECT_EQ(line, -1) << outside;
        EXPECT_EQ(info().hidden_layers, 0xFFFFFFFFu) << outside;
        EXPECT_TRUE(checkedLayers(closed("VISIBLELAYERS")).empty()) << outside;
    }
}

TEST_F(VisibleLayersTest, ChangesLandInTheCurrentPageOnly) {
    std::strcpy(doc_Page(0).layers[0].description, "Page one layer");
    std::strcpy(doc_Page(1).layers[0].description, "Page two layer");
    info(0).hidden_layers = 1u << 3;
    // Page 1 becomes current; page 0's mask and default must stay as seeded.
    doc_SetCurrentPageIndex(1);
    std::string first_box;
    platform.onDialog("VISIBLELAYERS", [&](HeadlessDialog& user) {
        first_box = user.text(kFirstBox);
        user.click(kHideAll);
        // Choosing 8 after Hide All clears bit 8, while bit 0 stays clear from when 0 was the
        // default at Hide All.
        user.choose(kDefaultList, 8);
        user.click(1);
    });
    layers_RunVisibleDialog(owner);
    EXPECT_EQ(first_box, " 1 - Page two layer");
    EXPECT_EQ(info(1).hidden_layers, ~((1u << 0) | (1u << 8))) << "the default layer when Hide All was pressed stays shown";
    EXPECT_EQ(info(1).default_layer, 8);
    EXPECT_EQ(info(0).hidden_layers, 1u << 3);
    EXPECT_EQ(info(0).default_layer, 0);
}

}  // namespace
