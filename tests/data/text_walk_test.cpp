/*
 * Runs the editor's text-producing code against the sample pack with strict text lookup and strict
 * formatting turned on, and fails if any text falls back or any format is given the wrong values.
 * The code covered includes the line readers, page clearing, trigger and action sentences,
 * selectors, listings, binary export, model loading, info panels and most dialogs. SetUp clears
 * what earlier tests recorded and turns both strict modes on. Each test then drives one area
 * through the headless platform and passes every string it showed to expectShownClean. It ends
 * with expectClean, which checks and then clears the recorded misses and mismatches. Dialog tests
 * register a scripted handler with onDialog before calling the run function, and that handler
 * plays the user while the dialog is open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "dialogs/insert_item.h"
#include "dialogs/item_attributes.h"
#include "dialogs/small_dialogs.h"
#include "events/catalog.h"
#include "events/code_tables.h"
#include "events/describe.h"
#include "events/editor.h"
#include "events/listing.h"
#include "events/selectors.h"
#include "foundation/safeformat.h"
#include "foundation/textread.h"
#include "foundation/texttable.h"
#include "gamedata/items.h"
#include "gamedata/models.h"
#include "gamedata/terrain_pictures.h"
#include "mapview/info_panels.h"
#include "mapview/numeric_dialogs.h"
#include "mapview/viewstate.h"
#include "mission/doc.h"
#include "mission/export_binary.h"
#include "mission/general_info.h"
#include "mission/metafile.h"
#include "mission/record_dialogs.h"
#include "support/pack.h"
#include "support/scratch.h"

namespace {

// Drives the editor's code on the sample pack with both strict modes on: any
// text that falls back to "Bad Texttool String" and any format whose
// conversions do not match the values passed fails the walk. Each area of the
// editor adds its commands, dialogs and listings here as it lands.
class TextWalk : public ::testing::Test {
protected:
    // Gives access to the loaded pack and its headless platform, which records every message box,
    // dialog and fault that the code under test produces.
    PackSession pack;
    // Scratch directory for files the tests write; paths are built with operator/ on it.
    ScratchDir scratch;

    // The fatal assertion stops SetUp, so the test body does not run unless the pack started
    // exactly once. State is reset before strictness is enabled so nothing recorded earlier counts
    // against this test.
    void SetUp() override {
        ASSERT_EQ(pack.started, 1);
        fmt_Reset();
        fmt_SetStrict(true);
        TextTool_ClearMisses();
        TextTool_SetStrict(true);
        describe_Reset();
    }
    // Reverses SetUp so that strict lookups and recorded misses do not carry into the next test.
    void TearDown() override {
        fmt_Reset();
        TextTool_SetStrict(false);
        TextTool_ClearMisses();
        describe_Reset();
    }

    // Fails on every fallback and mismatch so far, and on any text shown with one.
    void expectClean(const std::string& where) {
        // Every failure below carries the given place name in its trace.
        SCOPED_TRACE(where);
        // gtest evaluates the streamed message only when the expectation fails, so front() is
        // called only when the list is non-empty.
        EXPECT_TRUE(TextTool_Misses().empty()) << "first fallback: " << TextTool_Misses().front();
        EXPECT_EQ(fmt_MismatchCount(), 0u) << fmt_LastMismatch();
        // Clearing here makes each call report only what happened since the previous call.
        TextTool_ClearMisses();
        fmt_ClearMismatches();
    }
    // Checks one shown string for the fallback text or the format marker. This catches a bad text
    // at the point where it is displayed, even after the recorded lists were cleared.
    void expectShownClean(const std::string& text, const std::string& where) {
        EXPECT_EQ(text.find(kBadTextToolString), std::string::npos) << where << ": " << text;
        EXPECT_EQ(text.find(kFmtMarker), std::string::npos) << where << ": " << text;
    }
};

TEST_F(TextWalk, ParseFailuresOfBothLineReaders) {
    const std::string path = scratch / "bad.txt";
    scratch_WriteFile(path, "first line\r\n// a comment\r\nbegin   SOMETHING\r\n");
    // Accepts every line except the third, and only when tokens are given. The comment line still
    // counts toward the line number reported in the message.
    auto rejectThird = [](const TokenRecord* tokens, uint32_t line) -> uint32_t { return tokens && line == 3; };
    // Both readers still return 1 after a rejected line; the failure shows only as a message box,
    // one per reader.
    EXPECT_EQ(text_ReadFile(path.c_str(), rejectThird), 1u);
    EXPECT_EQ(text_ReadBuffer(path.c_str(), rejectThird, 0), 1u);
    ASSERT_EQ(pack.platform.shown.size(), 2u);
    for (const HeadlessPlatform::ShownBox& box : pack.platform.shown) {
        EXPECT_EQ(box.caption, TextTool_Get("Dialog Message", "ASCII_PARSE"));
        // The message keeps the line's inner spacing but not its CRLF ending.
        EXPECT_EQ(box.text, "Error in line 3:\nbegin   SOMETHING");
    }
    expectClean("line readers");
}

TEST_F(TextWalk, ClearingAPageNamesThePlayerGroups) {
    // Clearing a page must fill in the descriptions of player groups 1 and 2 from the text table.
    doc_Clear(doc_Page(0));
    expectClean("doc_Clear");
    EXPECT_STREQ(doc_Page(0).groups[1].description, TextTool_Get("Players", "BLUEPLAYERS"));
    EXPECT_STREQ(doc_Page(0).groups[2].description, TextTool_Get("Players", "REDPLAYERS"));
}

// The remaining fields are fixed, so only logic, type and condition change during the walk.
TriggerRecord trigger(int32_t logic, int32_t type, int32_t condition) {
    return {{logic, type, condition, 3, 12, 5, -1, 0}};
}
// The first field is always 0; var2 lands in the fifth field.
ActionRecord action(int32_t type, int32_t subtype, int32_t var2) {
    return {{0, type, subtype, 4, var2, -1, -1, 0}};
}

TEST_F(TextWalk, EveryTriggerAndActionIsDescribedAndNamed) {
    // The loop runs from -1 to the count inclusive, so one code below and one above the catalogued
    // range are also described. Codes outside the range must still give clean text.
    for (int32_t type = -1; type <= kTriggerTypeCount; ++type) {
        // The results of the name and layout calls are thrown away; any fallback they hit is
        // caught by the expectClean that follows.
        catalog_TriggerTypeName(type);
        for (int32_t condition = -1; condition <= kGroupConditionCount; ++condition) {
            catalog_ConditionName(type, condition);
            catalog_TriggerLayout(type, condition);
            for (int32_t logic : {0, kLogicNegated, kLogicOr, kLogicXor, kLogicNegated | kLogicOr}) {
                // Every sentence is produced both as the last trigger and as a trigger that is
                // followed by another.
                for (bool last : {false, true}) {
                    std::string sentence = describe_Trigger(trigger(logic, type, condition), last);
                    expectShownClean(sentence, "trigger " + std::to_string(type) + "/" + std::to_string(condition));
                }
            }
        }
    }
    expectClean("triggers");

    // A few small values plus every weapon code, so sentences that name a weapon are tried with
    // each entry of the weapon table.
    std::vector<int32_t> var2s = {0, 1, 2, 5, 41, 90};
    for (const CodeName& weapon : weapon_Table()) var2s.push_back(weapon.code);
    for (int32_t type = -1; type <= kActionTypeCount; ++type) {
        catalog_ActionName(type);
        for (int32_t subtype = -1; subtype <= kAiSubtypeCount; ++subtype) {
            catalog_SubtypeName(type, subtype);
            catalog_ActionLayout(type, subtype);
            for (int32_t var2 : var2s) {
                std::string sentence = describe_Action(action(type, subtype, var2));
                expectShownClean(sentence, "action " + std::to_string(type) + "/" + std::to_string(subtype));
            }
        }
    }
    expectClean("actions");
}

TEST_F(TextWalk, EverySelectorOfEveryLayoutIsFilled) {
    MissionDoc& page = doc_CurrentPage();
    // Gives the win and lose subgoal slots a mix of values, including -1, so selectors built from
    // them have entries to show.
    page.subgoals_win[0] = 3;
    page.subgoals_win[1] = -1;
    page.subgoals_lose[0] = 2;
    page.subgoals_lose[2] = 19;
    auto fillAll = [&](const VariableLayout& layout) {
        for (const Selector& selector : layout.selectors) {
            std::vector<SelectorEntry> list;
            selector_Fill(selector, list);
            for (const SelectorEntry& entry : list) expectShownClean(entry.text, "selector entry");
        }
    };
    // Unlike the walk above, only the types, conditions and subtypes that the catalog lists in its
    // orders are visited here.
    for (int32_t type : catalog_TriggerTypeOrder())
        for (int32_t condition : catalog_ConditionOrder(type)) fillAll(catalog_TriggerLayout(type, condition));
    for (int32_t type : catalog_ActionOrder())
        for (int32_t subtype : catalog_SubtypeOrder(type)) fillAll(catalog_ActionLayout(type, subtype));
    expectClean("selectors");
}

TEST_F(TextWalk, EveryListingIsWritten) {
    MissionDoc& page = doc_CurrentPage();
    std::strcpy(page.info.file_path, "/missions/sample.mis");
    page.num_events = 3;
    // One event sets every attribute and has two triggers and two actions. The second event has
    // only a name, and the third is left as loaded.
    EventRecord& full = page.events[0];
    std::strcpy(full.name, "Everything");
    full.attrib = kEventReset | kEventPreMission | kEventPostMission;
    full.reset_value = 30;
    full.delay_value = 5;
    full.trigger_count = 2;
    full.triggers[0] = trigger(kLogicOr, kTriggerGroup, kCondReachedWaypoint);
    full.triggers[1] = trigger(kLogicNegated, kTriggerEvent, 0);
    full.action_count = 2;
    full.actions[0] = action(kActionChangeGroupAi, kAiNewWeapon, 20);
    full.actions[1] = action(kActionChangeTeam, 0, 1);
    std::strcpy(page.events[1].name, "Nothing");
    std::strcpy(page.waypoint_lists[4].description, "Patrol north");
    std::strcpy(page.area_triggers[7].description, "Bridge");
    std::strcpy(page.groups[3].description, "Mortar team");
    const ListingTime when{7, 14, 2001, 9, 5};
    for (ListingKind kind : {ListingKind::Event, ListingKind::AllEvents, ListingKind::WaypointLists,
                             ListingKind::AreaTriggers, ListingKind::Groups}) {
        // Every listing kind must produce some text, even for records that are mostly empty.
        std::string text = listing_Text(kind, page, 0, when);
        EXPECT_FALSE(text.empty());
        expectShownClean(text, "listing");
    }
    expectClean("listings");
}

TEST_F(TextWalk, ExportingTheStressMissionWarnsForEveryOverfullSection) {
    MissionDoc& doc = doc_Page(0);
    ASSERT_EQ(metafile_Load(doc, "missions/stress.mis"), 1);
    const std::string path = scratch / "stress.bms";
    // Export still succeeds; the overfull sections are reported only as warning boxes.
    ASSERT_EQ(mission_ExportBinary(doc, path.c_str()), 1);
    // Decorations, markers, people, then the rest: each is over the game's limit.
    const std::vector<std::string> limits = {"1024", "512", "256", "1024"};
    // Exactly one warning per section, in the order given in limits, and each warning must name
    // its section's limit.
    ASSERT_EQ(pack.platform.shown.size(), limits.size());
    for (size_t i = 0; i < limits.size(); ++i) {
        const HeadlessPlatform::ShownBox& box = pack.platform.shown[i];
        EXPECT_EQ(box.caption, TextTool_Get("Dialog Message", "WARNING"));
        EXPECT_NE(box.text.find(limits[i]), std::string::npos) << box.text;
        expectShownClean(box.text, "export warning");
    }
    expectClean("export");
}

TEST_F(TextWalk, LoadingTheModelsOfAMissionReportsEachModel) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    std::vector<std::string> texts;
    ModelProgress progress;
    // Both callbacks append to the same vector, so the order of the status line and the per-model
    // lines is preserved.
    progress.begin = [&](const std::string& text) { texts.push_back(text); };
    progress.step = [&](const std::string& text) { texts.push_back(text); };
    models_LoadAll(progress);
    // The status text first, then one line per type with a model, in the page's order.
    std::vector<std::string> expected = {TextTool_Get("Dialog Message", "LOADINGMODELS")};
    std::vector<int32_t> seen;
    // Builds the expected lines by hand. Persons and types without a graphic name are skipped, and
    // each type handle is listed only once, at its first appearance.
    for (int32_t i = 0; i < doc_Page(0).num_items; ++i) {
        int32_t handle = doc_Page(0).items[i].type_handle;
        const ItemDef& def = g_items.defs[handle];
        if (def.category == kCategoryPerson || def.graphic[0] == '\0') continue;
        if (std::find(seen.begin(), seen.end(), handle) != seen.end()) continue;
        seen.push_back(handle);
        // Each model line is the LOADING... text formatted with the graphic name.
        expected.push_back(fmt_Format(TextTool_Get("Dialog Message", "LOADING..."), {def.graphic}));
    }
    EXPECT_EQ(texts, expected);
    for (const std::string& text : texts) expectShownClean(text, "model progress");
    expectClean("models");
}

TEST_F(TextWalk, TheInfoPanelsShowEveryItemOfAMission) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    MissionDoc& doc = doc_Page(0);
    ASSERT_GT(doc.num_items, 0);
    // Both panels are painted before anything is selected, so the empty-selection text of the item
    // panel is also checked.
    const WindowId centre = ui_CreateWindow(WindowSpec{}, info_CenterPanelHandler());
    const WindowId panel = ui_CreateWindow(WindowSpec{}, info_ItemPanelHandler());
    for (const HeadlessPaint::Text& text : pack.platform.paint(centre).texts) expectShownClean(text.line, "centre");
    for (const HeadlessPaint::Text& text : pack.platform.paint(panel).texts) expectShownClean(text.line, "no items");
    // Two passes, one without flags and one with absolute heights shown, so both forms of the
    // height text are painted.
    for (uint32_t flags : {0u, static_cast<uint32_t>(kShowAbsoluteHeights)}) {
        g_view.show_flags = flags;
        for (int32_t i = 0; i < doc.num_items; ++i) {
            // Each item is selected on its own and must give the panel more than ten text lines.
            doc_SelectClear(doc);
            doc_SelectAdd(doc, static_cast<uint32_t>(i));
            const HeadlessPaint& paint = pack.platform.paint(panel);
            EXPECT_GT(paint.texts.size(), 10u);
            for (const HeadlessPaint::Text& text : paint.texts) expectShownClean(text.line, "item " + std::to_string(i));
        }
    }
    // Restores the shared view state, since show_flags was changed above.
    view_Reset();
    expectClean("info panels");
}

TEST_F(TextWalk, AMetafileWithABadLineShowsTheParseMessage) {
    const std::string path = scratch / "bad.mis";
    // The third line is rejected by the metafile reader, and its message shows the line with its
    // leading spaces.
    scratch_WriteFile(path, "begin item 0\n  type_id 5001\n  colour 3\nend item\n");
    // Unlike the plain line readers, the metafile load returns 0 when a line is rejected.
    EXPECT_EQ(metafile_Load(doc_Page(0), path.c_str()), 0);
    ASSERT_EQ(pack.platform.shown.size(), 1u);
    EXPECT_EQ(pack.platform.shown[0].text, "Error in line 3:\n  colour 3");
    expectClean("metafile reader");
}

TEST_F(TextWalk, TheItemDialogsOnTheSampleMission) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    insert_Reset();
    std::vector<std::string> shown;
    std::size_t listed = 0;
    pack.platform.onDialog("INSERTITEM", [&](HeadlessDialog& user) {
        shown.push_back(user.caption());
        // Records the dialog's labels before any clicks.
        for (int id : {2800, 2801, 2802, 2803, 2804, 2805, 2832, 1, 2}) shown.push_back(user.text(id));
        // Clicks each of the buttons 2800 through 2805 in turn and counts the entries list 2830
        // holds after each click.
        for (int button = 2800; button <= 2805; ++button) {
            user.click(button);
            listed += user.entries(2830).size();
        }
        // Finally picks the first entry under button 2801 and confirms, so that g_insert holds a
        // chosen name.
        user.click(2801);
        user.choose(2830, 0);
        user.click(1);
    });
    EXPECT_EQ(insert_RunDialog(kNoWindow), 1);
    EXPECT_GT(listed, 0u);
    // The chosen name must resolve to a type index, which is zero or above.
    EXPECT_GE(insert_ResolveType(g_insert.choice.chosen_name), 0);

    // The integrity check dialog is scripted the same way, and its text is recorded for the final
    // check.
    pack.platform.onDialog("INTEGRITYCHECK", [&](HeadlessDialog& user) {
        shown.push_back(user.text(4500));
        user.click(4502);
    });
    EXPECT_EQ(integrity_RunDialog(kNoWindow), 1);
    // Every item of the sample mission has a definition.
    EXPECT_EQ(doc_Page(0).num_selected, 0);
    for (const std::string& text : shown) expectShownClean(text, "item dialogs");
    // As in expectClean, front() is evaluated only when faults is non-empty.
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
    // Clears the insert state that was set by the dialog.
    insert_Reset();
    expectClean("item dialogs");
}

TEST_F(TextWalk, TheItemAttributesDialogOnEveryTypeOfTheSampleMission) {
    MissionDoc& doc = doc_Page(0);
    ASSERT_EQ(metafile_Load(doc, "missions/kestrel.mis"), 1);
    std::set<int32_t> types;
    std::size_t refusals = 0;
    for (int32_t i = 0; i < doc.num_items; ++i) {
        const ItemRecord& item = doc.items[i];
        // The dialog is opened once for each distinct type_id, using the first item of that type.
        if (!types.insert(item.type_id).second) continue;
        doc_SelectClear(doc);
        doc_SelectAdd(doc, static_cast<uint32_t>(i));
        const bool marker = item.type_id == kWaypointMarkerType || item.type_id == kAreaMarkerType;
        pack.platform.onDialog("ITEMATTRIBUTES", [&](HeadlessDialog& user) {
            user.click(1246);  // absolute heights on and off
            user.click(1246);
            // Only waypoint and area markers get 500 typed into 4007. Each of those dialogs is
            // expected to show exactly one refusal box, which is counted below.
            if (marker) user.type(4007, "500");
            user.click(1);
        });
        // The dialog still ends with 1 after a refusal.
        EXPECT_EQ(attrib_RunDialog(kNoWindow), 1);
        const HeadlessPlatform::ShownDialog* shown = pack.platform.lastDialog("ITEMATTRIBUTES");
        ASSERT_NE(shown, nullptr);
        expectShownClean(shown->caption, "item attributes");
        // Every control's text and every entry of its list is checked, not just the caption.
        for (const auto& [id, control] : shown->controls) {
            const std::string where = "item " + std::to_string(i) + " control " + std::to_string(id);
            expectShownClean(control.text, where);
            for (const HeadlessControl::Entry& entry : control.entries) expectShownClean(entry.text, where);
        }
        if (marker) ++refusals;
    }
    // The sample mission must offer more than three distinct types for the walk to mean anything.
    EXPECT_GT(types.size(), 3u);
    // No boxes other than the marker refusals are allowed.
    ASSERT_EQ(pack.platform.shown.size(), refusals);
    for (const HeadlessPlatform::ShownBox& box : pack.platform.shown) {
        expectShownClean(box.text, "number refusal");
        expectShownClean(box.caption, "number refusal");
    }
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
    // Returns the shared view state to its default for later tests.
    view_Reset();
    expectClean("item attributes");
}

TEST_F(TextWalk, TheSmallDialogsOnTheSampleMission) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    std::vector<std::string> shown;
    // Records the caption and the texts of the given controls.
    auto keep = [&shown](HeadlessDialog& user, std::initializer_list<int> controls) {
        shown.push_back(user.caption());
        for (int id : controls) shown.push_back(user.text(id));
    };
    pack.platform.onDialog("VISIBLELAYERS", [&](HeadlessDialog& user) {
        keep(user, {1205, 1206, 4851, 4852, 1});
        // One label per layer, with ids counting up from 4800.
        for (int n = 0; n < kLayers; ++n) shown.push_back(user.text(4800 + n));
        for (const std::string& line : user.entries(4853)) shown.push_back(line);
        user.click(4852);
        user.click(1);
    });
    EXPECT_EQ(layers_RunVisibleDialog(kNoWindow), 1);
    pack.platform.onDialog("LAYERNAMES", [&](HeadlessDialog& user) {
        keep(user, {4901, 4903, 1});
        for (const std::string& line : user.entries(1238)) shown.push_back(line);
        user.click(1);
    });
    EXPECT_EQ(layers_RunNamesDialog(kNoWindow), 1);
    pack.platform.onDialog("EDITBRIEFING", [&](HeadlessDialog& user) {
        keep(user, {1229, 1, 2});
        user.click(1);
    });
    EXPECT_EQ(briefing_RunDialog(kNoWindow), 1);
    pack.platform.onDialog("ABOUT_DUDAZ", [&](HeadlessDialog& user) {
        keep(user, {1182, 1183, 1234, 1184, 1185, 1});
        user.click(1);
    });
    EXPECT_EQ(about_RunDialog(kNoWindow), 1);
    // These two dialogs are only opened and confirmed; their text is checked through the recorded
    // fallbacks and faults.
    for (const auto& [name, run] : {std::pair{"WAVLISTS", &wavlists_RunDialog}, std::pair{"WAYPOINTNAMES", &wpnames_RunDialog}}) {
        pack.platform.onDialog(name, [](HeadlessDialog& user) { user.click(1); });
        EXPECT_EQ(run(kNoWindow), 1) << name;
    }
    for (const std::string& text : shown) expectShownClean(text, "small dialogs");
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
    expectClean("small dialogs");
}

TEST_F(TextWalk, TheGeneralInformationDialogOnTheSampleMissionChangesItsTerrain) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    // Copies page 0's colour map before the dialog runs, so the change of terrain can be detected
    // afterwards.
    const std::vector<uint32_t> glenmoor = g_page_terrain[0].colour_map;
    std::vector<std::string> shown;
    std::string terrain_shown;
    pack.platform.onDialog("GENERALINFO", [&](HeadlessDialog& user) {
        shown.push_back(user.caption());
        for (int id : {3821, 3822, 3826, 3823, 3827, 3825, 3831, 3832, 3833, 1153, 1154, 1155, 1157, 3829, 2})
            shown.push_back(user.text(id));
        for (int id = 3900; id <= 3925; ++id) shown.push_back(user.text(id));
        for (int list : {3802, 3803, 3812, 3805, 3806, 3807, 3811, 3808, 3809, 3810, 1156, 1158, 1174, 1178})
            for (const std::string& entry : user.entries(list)) shown.push_back(entry);
        const std::vector<std::string> terrains = user.entries(3802);
        // Remembers which terrain was selected when the dialog opened, if any was.
        if (user.selection(3802) >= 0) terrain_shown = terrains[static_cast<size_t>(user.selection(3802))];
        const auto valeford = std::find(terrains.begin(), terrains.end(), "valeford.trn");
        // A fatal assertion here returns from the handler only, not from the test.
        ASSERT_NE(valeford, terrains.end());
        user.choose(3802, static_cast<int>(valeford - terrains.begin()));
        user.click(1);
    });
    EXPECT_EQ(geninfo_RunDialog(kNoWindow), 1);
    EXPECT_EQ(terrain_shown, "glenmoor.trn");
    // The new terrain is stored under the name shown in the list, extension included.
    EXPECT_STREQ(doc_Page(0).info.terrain, "valeford.trn");
    for (const std::string& text : shown) expectShownClean(text, "general information");
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
    expectClean("general information");

    // The page shows Valeford's pictures now, as a page that names it loads them.
    std::strcpy(doc_Page(1).info.terrain, "valeford");
    ASSERT_EQ(terrain_LoadPage(1), 1);
    // Page 0's pictures must differ from the originals and match the pictures loaded for page 1.
    EXPECT_NE(g_page_terrain[0].colour_map, glenmoor);
    EXPECT_EQ(g_page_terrain[0].colour_map, g_page_terrain[1].colour_map);
    EXPECT_EQ(g_page_terrain[0].depth_map, g_page_terrain[1].depth_map);
}

TEST_F(TextWalk, TheNumericDialogsOnTheSampleMission) {
    ASSERT_EQ(metafile_Load(doc_Page(0), "missions/kestrel.mis"), 1);
    MissionDoc& doc = doc_Page(0);
    ASSERT_GE(doc.num_items, 3);
    // Selects the first three items so the dialogs have a selection to act on.
    for (uint32_t i = 0; i < 3; ++i) doc_SelectAdd(doc, i);
    std::vector<std::string> shown;
    auto seen = [&shown](HeadlessDialog& user, std::vector<int> controls) {
        shown.push_back(user.caption());
        for (int id : controls) shown.push_back(user.text(id));
    };
    pack.platform.onDialog("GETCENTER", [&](HeadlessDialog& user) {
        seen(user, {1203, 1202, 2900, 2901, 1, 2});
        // Types 1000 into 2900 before confirming.
        user.type(2900, "1000");
        user.click(1);
    });
    EXPECT_EQ(centre_RunDialog(kNoWindow), 1);
    pack.platform.onDialog("NUMERICMC", [&](HeadlessDialog& user) {
        seen(user, {3003, 3004, 3000, 3010, 1, 2});
        user.click(3003);
        user.type(3000, "10");
        user.click(1);
    });
    // Resets the numeric state before the run, and numeric_Apply then applies what the dialog left
    // to the document.
    numeric_Reset();
    EXPECT_EQ(numeric_RunDialog(kNoWindow), 1);
    numeric_Apply(doc);
    pack.platform.onDialog("GROUPROTATE", [&](HeadlessDialog& user) {
        seen(user, {1236, 1001, 1, 2, 3});
        // Clicks four buttons and then 2, so the result is 2 and nothing is applied.
        for (int button : {1013, 1028, 1235, 1031}) user.click(button);
        user.click(2);
    });
    EXPECT_EQ(rotate_RunDialog(kNoWindow), 2);
    pack.platform.onDialog("SELECTBLINKGROUP", [&](HeadlessDialog& user) {
        seen(user, {1247, 1, 2});
        user.type(1247, "1");
        user.click(1);
    });
    EXPECT_EQ(blink_RunDialog(kNoWindow), 1);
    for (const std::string& text : shown) expectShownClean(text, "numeric dialogs");
    // None of the four dialogs may show a message box.
    EXPECT_TRUE(pack.platform.shown.empty());
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
    // Resets the numeric and view state that these dialogs changed.
    numeric_Reset();
    view_Reset();
    expectClean("numeric dialogs");
}

TEST_F(TextWalk, TheRecordDialogsOnTheSampleMission) {
    MissionDoc& doc = doc_Page(0);
    ASSERT_EQ(metafile_Load(doc, "missions/kestrel.mis"), 1);
    // Rebuilds the waypoint lists, area triggers and group member counts so each record dialog has
    // records to list.
    doc_RebuildWaypointLists(doc);
    doc_RebuildAreaTriggers(doc);
    doc_CountGroupMembers(doc);
    struct Walk {
        RecordTable table;
        const char* dialog;
        // Id of the list whose entries are the records.
        int list;
        std::vector<int> texts;  // labels, buttons, the count line
        std::vector<int> lists;  // colour and commander lists
    };
    const Walk walks[] = {
        {RecordTable::WaypointLists, "EDITWAYPOINTS", 4100, {1194, 1000, 4106, 4107, 4108, 4102, 4104, 4109, 1}, {4105}},
        {RecordTable::AreaTriggers, "EDITAREATRIGGERS", 1174, {1194, 1000, 1167, 1166, 1}, {1170}},
        {RecordTable::Groups, "EDITGROUPS", 4600, {1193, 4602, 4603, 4608, 1}, {4605}},
    };
    for (const Walk& walk : walks) {
        std::vector<std::string> shown;
        size_t records = 0;
        pack.platform.onDialog(walk.dialog, [&](HeadlessDialog& user) {
            shown.push_back(user.caption());
            for (int list : walk.lists)
                for (const std::string& entry : user.entries(list)) shown.push_back(entry);
            // Selects each record in turn and reads the texts again after each choice, so every
            // record's labels are checked.
            records = user.entries(walk.list).size();
            for (size_t i = 0; i < records; ++i) {
                user.choose(walk.list, static_cast<int>(i));
                for (int id : walk.texts) shown.push_back(user.text(id));
            }
            user.click(1);
        });
        // Every record dialog closes with 1 after OK and must have listed at least one record.
        EXPECT_EQ(records_RunDialog(walk.table, kNoWindow, {}), 1);
        EXPECT_GT(records, 0u);
        for (const std::string& text : shown) expectShownClean(text, walk.dialog);
        expectClean(walk.dialog);
    }
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
}

TEST_F(TextWalk, TheEventsEditorOnTheSampleMission) {
    MissionDoc& doc = doc_Page(0);
    ASSERT_EQ(metafile_Load(doc, "missions/kestrel.mis"), 1);
    ASSERT_GT(doc.num_events, 0);
    eventsed_Reset();
    std::vector<std::string> shown;
    auto seen = [&shown](HeadlessDialog& user, std::initializer_list<int> ids) {
        shown.push_back(user.caption());
        for (int id : ids) shown.push_back(user.text(id));
    };
    auto seenLists = [&shown](HeadlessDialog& user, std::initializer_list<int> ids) {
        for (int id : ids)
            for (const std::string& entry : user.entries(id)) shown.push_back(entry);
    };
    // The trigger and action dialogs opened by double-clicks record their texts and lists and then
    // close with 2.
    pack.platform.onDialog("EVENTTRIGGERS", [&](HeadlessDialog& user) {
        seen(user, {1196, 1197, 1195, 4302, 4303, 1198, 4304, 4305, 4306, 4307, 1199, 4312, 4313, 1, 2});
        seenLists(user, {4300, 4301, 4308, 4309, 4310, 4311});
        user.click(2);
    });
    pack.platform.onDialog("EVENTACTIONS", [&](HeadlessDialog& user) {
        seen(user, {4410, 4411, 4412, 4401, 4402, 4403, 4404, 1, 2});
        seenLists(user, {4400, 4409, 4405, 4406, 4407, 4408});
        user.click(2);
    });
    size_t dialogs_before = 0;
    pack.platform.onDialog("EDITEVENTS", [&](HeadlessDialog& user) {
        seen(user, {1190, 4212, 4213, 4203, 1191, 1000, 4210, 4216, 4217, 1192, 4211, 4218, 4219, 4207, 4214, 4215,
                    4208, 4209, 1});
        // Counts the dialogs opened so far, after the main editor is open but before any
        // double-click.
        dialogs_before = pack.platform.dialogs.size();
        for (int e = 0; e < doc.num_events; ++e) {
            user.choose(4200, e);
            seenLists(user, {4200, 4205, 4206});
            // Double-clicking every trigger and action line of each event opens a sub-dialog for
            // each line.
            for (int list : {4205, 4206})
                for (size_t line = 0; line < user.entries(list).size(); ++line)
                    user.doubleClick(list, static_cast<int>(line));
        }
        // Leaving the editor with Escape makes eventsed_Run return 0.
        user.pressEscape();
    });
    EXPECT_EQ(eventsed_Run(kNoWindow), 0);
    // The double-clicks must have opened more dialogs than there are events.
    EXPECT_GT(pack.platform.dialogs.size(), dialogs_before + static_cast<size_t>(doc.num_events));
    for (const std::string& text : shown) expectShownClean(text, "events editor");
    EXPECT_TRUE(pack.platform.faults.empty()) << pack.platform.faults.front();
    // Clears the editor state before the final check.
    eventsed_Reset();
    expectClean("events editor");
}

}  // namespace
