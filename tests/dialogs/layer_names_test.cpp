/*
 * Drives the layer-naming dialog through the headless platform. Each test seeds layer records on a
 * page, registers a script that plays the user inside the open LAYERNAMES dialog, runs
 * layers_RunNamesDialog, then checks both what the script captured and what was stored in the
 * page. The script runs while the dialog is open, so its captures show the dialog's live state,
 * while the page is read back only after the run returns. The fixture's strict formatter and fault
 * list also fail a test on a text that does not fit its values or on a misused control.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "dialogs/small_dialogs_fixture.h"
#include "events/field_text.h"

namespace {

// Control ids in the LAYERNAMES dialog: the layer list, the name box and the colour list. The
// labels 4901 and 4903 are checked by their text in the first test.
constexpr int kLayerList = 4900;
constexpr int kNameBox = 4902;
constexpr int kColorList = 1238;

class LayerNamesTest : public SmallDialogsTest {
protected:
    // page defaults to 0, the page the fixture makes current; tests keep n within the 32 layers
    // the dialog lists.
    LayerRecord& layer(int n, int page = 0) { return doc_Page(page).layers[n]; }
    // Reads the stored description through field_Text, so a name longer than the box's limit still
    // comes back whole.
    std::string name(int n, int page = 0) { return field_Text(layer(n, page).description); }
};

TEST_F(LayerNamesTest, OpeningListsTheLayersAndTheColoursAndShowsLayerOne) {
    std::strcpy(layer(0).description, "Roads");
    layer(0).color = 12;
    std::strcpy(layer(9).description, "Mines");
    std::vector<std::string> lines;
    std::vector<std::string> colours;
    std::vector<int32_t> values;
    // The -2 starting values stay -2 only if the script never ran, which keeps that case apart
    // from -1, no selection.
    int layer_line = -2;
    int colour_line = -2;
    std::string shown_name;
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        lines = user.entries(kLayerList);
        colours = user.entries(kColorList);
        // Each colour line's stored value is collected so that line c can be checked to carry
        // value c.
        for (const HeadlessControl::Entry& e : user.control(kColorList)->entries) values.push_back(e.value);
        layer_line = user.selection(kLayerList);
        colour_line = user.selection(kColorList);
        shown_name = user.text(kNameBox);
        user.click(1);
    });
    // Clicking control 1 closes the dialog and the run returns 1.
    EXPECT_EQ(layers_RunNamesDialog(owner), 1);
    ASSERT_EQ(lines.size(), 32u);
    // A line is the 1-based layer number right-aligned to two places, " - " and the name, so layer
    // 0 reads " 1 - Roads" and an unnamed layer 1 reads " 2 - ".
    EXPECT_EQ(lines[0], " 1 - Roads");
    EXPECT_EQ(lines[1], " 2 - ");
    EXPECT_EQ(lines[9], "10 - Mines");
    EXPECT_EQ(lines[31], "32 - ");
    ASSERT_EQ(colours.size(), static_cast<size_t>(kColorCount));
    // Colour lines follow g_color_table order and are named by the fixture as "colour " plus the
    // lower-cased table name.
    EXPECT_EQ(colours[0], "colour orange");
    EXPECT_EQ(colours[12], "colour indigo");
    EXPECT_EQ(colours[22], "colour darkyellow");
    for (int32_t c = 0; c < kColorCount; ++c) EXPECT_EQ(values[c], c);
    EXPECT_EQ(layer_line, 0);
    EXPECT_EQ(colour_line, 12);
    EXPECT_EQ(shown_name, "Roads");
    const HeadlessPlatform::ShownDialog* shown = platform.lastDialog("LAYERNAMES");
    EXPECT_EQ(shown->owner, owner);
    EXPECT_EQ(shown->caption, "Naming Layers");
    EXPECT_EQ(shown->controls.at(4901).text, "Called");
    EXPECT_EQ(shown->controls.at(4903).text, "Shade");
    EXPECT_EQ(name(0), "Roads");
}

TEST_F(LayerNamesTest, TypingRenamesTheCurrentLayerAndItsLineAtOnce) {
    std::strcpy(layer(4).description, "Old");
    layer(4).color = 3;
    layer(0).color = 8;
    std::string line_while_typing;
    std::string name_while_typing;
    std::string box_after_choosing;
    int colour_after_choosing = -2;
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        // Typing writes the current layer's description and redraws its line at once, as the two
        // captures taken right after it show, before any other action happens.
        user.type(kNameBox, "Roads");
        line_while_typing = user.entries(kLayerList)[0];
        name_while_typing = name(0);
        // Choosing layer 4 loads its name and colour 3 into the boxes; the later typing and colour
        // choice then go to layer 4 only, leaving layer 0's colour 8.
        user.choose(kLayerList, 4);
        box_after_choosing = user.text(kNameBox);
        colour_after_choosing = user.selection(kColorList);
        user.type(kNameBox, "Bridges");
        user.choose(kColorList, 19);
        user.click(1);
    });
    layers_RunNamesDialog(owner);
    EXPECT_EQ(line_while_typing, " 1 - Roads");
    EXPECT_EQ(name_while_typing, "Roads");
    EXPECT_EQ(box_after_choosing, "Old");
    EXPECT_EQ(colour_after_choosing, 3);
    EXPECT_EQ(name(0), "Roads");
    EXPECT_EQ(name(4), "Bridges");
    EXPECT_EQ(layer(4).color, 19);
    EXPECT_EQ(layer(0).color, 8);
    // The closed dialog's line for layer 4 already carries the new name.
    EXPECT_EQ(closed("LAYERNAMES").at(kLayerList).entries[4].text, " 5 - Bridges");
}

TEST_F(LayerNamesTest, ANameKeepsAtMostSeventyNineCharacters) {
    const std::string typed(120, 'n');
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        user.type(kNameBox, typed);
        user.click(1);
    });
    layers_RunNamesDialog(owner);
    // 120 typed characters are cut to 79 in the stored name.
    EXPECT_EQ(name(0), std::string(79, 'n'));
}

// A file may bring a longer name than the box takes: looking at it, choosing
// another layer and OK leave it whole; only the user's change cuts it.
TEST_F(LayerNamesTest, ALongerNameFromAFileSurvivesUntilItIsEdited) {
    // Both layers get 150 characters, more than a typed name keeps; layer 0 is only looked at and
    // left, layer 1 is retyped.
    const std::string long_name(150, 'L');
    std::strcpy(layer(0).description, long_name.c_str());
    std::strcpy(layer(1).description, long_name.c_str());
    std::string shown;
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        shown = user.text(kNameBox);
        user.choose(kLayerList, 1);
        user.type(kNameBox, std::string(150, 'M'));
        user.click(1);
    });
    layers_RunNamesDialog(owner);
    EXPECT_EQ(shown, long_name);
    EXPECT_EQ(name(0), long_name);
    // Only the edited layer is cut to 79 characters.
    EXPECT_EQ(name(1), std::string(79, 'M'));
}

TEST_F(LayerNamesTest, AColourOutsideTheTableSelectsNoneAndStaysUntilOneIsChosen) {
    // 40 and -3 are outside the colour table, so neither selects a line.
    layer(0).color = 40;
    layer(1).color = -3;
    int first = -2;
    int second = -2;
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        first = user.selection(kColorList);
        user.choose(kLayerList, 1);
        second = user.selection(kColorList);
        user.choose(kColorList, 2);
        // Escape closes the dialog and still keeps the colour chosen for layer 1, as the return
        // value and the stored colour show.
        user.pressEscape();
    });
    EXPECT_EQ(layers_RunNamesDialog(owner), 1);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(second, -1);
    // Layer 0's colour was never chosen, so the out-of-range 40 is kept rather than cleared.
    EXPECT_EQ(layer(0).color, 40);
    EXPECT_EQ(layer(1).color, 2);
}

TEST_F(LayerNamesTest, ChangesLandInTheCurrentPageOnly) {
    std::strcpy(layer(0, 0).description, "Page one");
    std::strcpy(layer(0, 1).description, "Page two");
    layer(0, 0).color = 5;
    // Page index 1 becomes current, so the dialog must read and write page 1's layers while page 0
    // keeps what it was given.
    doc_SetCurrentPageIndex(1);
    std::string shown;
    platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        shown = user.text(kNameBox);
        user.type(kNameBox, "Renamed");
        user.choose(kColorList, 7);
        user.click(1);
    });
    layers_RunNamesDialog(owner);
    EXPECT_EQ(shown, "Page two");
    EXPECT_EQ(name(0, 1), "Renamed");
    EXPECT_EQ(layer(0, 1).color, 7);
    EXPECT_EQ(name(0, 0), "Page one");
    EXPECT_EQ(layer(0, 0).color, 5);
}

}  // namespace
