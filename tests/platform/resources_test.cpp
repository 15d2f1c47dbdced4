/*
 * Checks the compiled dialog, icon and menu resources against what the program's behaviour expects
 * of them. A table lists each dialog with every control id its behaviour uses, plus the kind and
 * style bits that use needs. A parameterised test then looks each dialog up with
 * resource_FindDialog and each control with find, checking the kind through serves and the styles
 * as a mask. Plain tests cover case-blind name lookup, that control rectangles fit inside their
 * dialogs, and the one icon's size and corner alpha. The menu tests load menus with ui_LoadMenu
 * and compare each pop-up's label and ordered command list, resetting menu state around each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/menu.h"
#include "platform/resources.h"

// The resources compiled into the programs.

namespace {

// ---- Every control the behaviour code touches exists in its template -----------------------------

// What the behaviour code does with a control decides the kinds that serve.
enum class Use { Label, Edit, Button, Check, Radio, List, Combo, Group };

// Maps each use to the control kinds that can carry it. Button is the only use that accepts two
// kinds, PushButton or DefaultButton, so a button passes whether or not it is the dialog's
// default. The switch names every enumerator, so the final return is reached only for a value cast
// from outside the enum.
bool serves(Use use, ControlKind kind) {
    switch (use) {
        case Use::Label: return kind == ControlKind::Static;
        case Use::Edit: return kind == ControlKind::Edit;
        case Use::Button: return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton;
        case Use::Check: return kind == ControlKind::CheckBox;
        case Use::Radio: return kind == ControlKind::RadioButton;
        case Use::List: return kind == ControlKind::ListBox;
        case Use::Combo: return kind == ControlKind::ComboBox;
        case Use::Group: return kind == ControlKind::GroupBox;
    }
    return false;
}

// styles is a mask whose bits must all be set on the template's control; the default of zero
// demands nothing, because control->styles & 0 equals 0.
struct ControlUse {
    int id;
    Use use;
    std::uint32_t styles = 0;  // style words the behaviour relies on
};

// dialog is both the name passed to resource_FindDialog and the generated test name, so each
// entry's name must be unique and hold only letters, digits and underscores.
struct DialogUses {
    const char* dialog;
    std::vector<ControlUse> controls;
};

// A dialog joins by listing here every control id its behaviour reads, sets
// or answers to.
const DialogUses kDialogUses[] = {
    {"STATUSDIALOG", {{3700, Use::Label}}},
    {"MESSAGELOG", {{1162, Use::Edit, kStyleMultiline | kStyleReadOnly}, {1, Use::Button}, {2, Use::Button}}},
    {"INSERTITEM",
     {{2800, Use::Radio, kStyleGroup}, {2801, Use::Radio}, {2802, Use::Radio}, {2803, Use::Radio},
      {2804, Use::Radio}, {2805, Use::Radio}, {2830, Use::List}, {2832, Use::Check}, {1, Use::Button},
      {2, Use::Button}}},
    {"INTEGRITYCHECK",
     {{4500, Use::Label}, {4501, Use::List}, {4502, Use::Button}, {103, Use::Button, kStyleDisabled},
      {1, Use::Button}, {2, Use::Button}}},
    {"VISIBLELAYERS",
     [] {
         // The 32 check boxes 4800 to 4831 (the loop's bound is exclusive) are appended after the
         // fixed controls; their order does not matter, since each id is looked up on its own.
         std::vector<ControlUse> uses = {{1205, Use::Group}, {1206, Use::Label}, {4851, Use::Button},
                                         {4852, Use::Button}, {4853, Use::Combo}, {1, Use::Button}};
         for (int id = 4800; id < 4832; ++id) uses.push_back({id, Use::Check});
         return uses;
     }()},
    {"LAYERNAMES",
     {{4900, Use::List}, {4901, Use::Label}, {4902, Use::Edit}, {4903, Use::Label}, {1238, Use::Combo},
      {1, Use::Button}}},
    {"WAVLISTS", {{4700, Use::List}, {4703, Use::Edit}, {4705, Use::Edit}, {1, Use::Button}}},
    {"WAYPOINTNAMES",
     [] {
         // Each pass adds two edits, so this yields 5010 to 5017 and 5020 to 5027, sixteen edits
         // after the two buttons.
         std::vector<ControlUse> uses = {{1, Use::Button}, {2, Use::Button}};
         for (int k = 0; k < 8; ++k) {
             uses.push_back({5010 + k, Use::Edit});
             uses.push_back({5020 + k, Use::Edit});
         }
         return uses;
     }()},
    {"EDITBRIEFING", {{1001, Use::Edit, kStyleMultiline}, {1229, Use::Label}, {1, Use::Button}, {2, Use::Button}}},
    {"ABOUT_DUDAZ",
     {{1182, Use::Label}, {1183, Use::Label}, {1234, Use::Label}, {1184, Use::Label}, {1185, Use::Label},
      {1, Use::Button}}},
    {"GETCENTER",
     {{1203, Use::Label}, {1202, Use::Label}, {2900, Use::Edit}, {2901, Use::Edit}, {1, Use::Button},
      {2, Use::Button}}},
    {"NUMERICMC",
     {{3003, Use::Radio, kStyleGroup}, {3004, Use::Radio}, {3000, Use::Edit}, {3001, Use::Edit}, {3002, Use::Edit},
      {3010, Use::Edit}, {3011, Use::Edit}, {3012, Use::Edit}, {1, Use::Button}, {2, Use::Button}}},
    {"GROUPROTATE",
     {{1236, Use::Label}, {1001, Use::Edit}, {1013, Use::Button}, {1028, Use::Button}, {1235, Use::Button},
      {1031, Use::Button}, {1, Use::Button}, {2, Use::Button}, {3, Use::Button}}},
    {"SELECTBLINKGROUP", {{1247, Use::Edit}, {1, Use::Button}, {2, Use::Button}}},
    {"ITEMATTRIBUTES",
     [] {
         // Ids are looked up only in this dialog's template, so an id such as 1001 may be a group
         // box here and an edit in EDITBRIEFING and GROUPROTATE; the loops below append the edits,
         // check boxes and labels by kind.
         std::vector<ControlUse> uses = {
             {4000, Use::Combo}, {4044, Use::Combo}, {4045, Use::Combo}, {4008, Use::Combo}, {4030, Use::Combo},
             {4043, Use::Combo}, {4019, Use::Combo}, {4031, Use::Combo}, {4006, Use::Combo}, {4032, Use::Combo},
             {4042, Use::Label}, {4005, Use::Label}, {1246, Use::Check}, {1241, Use::Check}, {1243, Use::Check},
             {1228, Use::Group}, {1168, Use::Group}, {1219, Use::Group}, {1001, Use::Group}, {1221, Use::Group},
             {1225, Use::Group}, {1226, Use::Group}, {1003, Use::Group}, {1, Use::Button}, {2, Use::Button}};
         for (int id : {4001, 4010, 4002, 4011, 4003, 4012, 4004, 4013, 4015, 4017, 4020, 4021, 4022, 4037, 1248,
                        4007, 4029, 1002, 1006, 4038, 4039, 4041, 4050, 4023, 4024})
             uses.push_back({id, Use::Edit});
         for (int id : {4014, 4016, 4018, 4025, 4026, 4027, 4028, 4034, 4035, 4046, 4047, 4048, 4049, 4033, 4051,
                        4052, 4053, 4036, 4054, 4055, 1252, 1253, 1254, 1255})
             uses.push_back({id, Use::Check});
         for (int id : {1222, 1207, 1216, 1217, 1218, 1209, 1208, 1220, 1223, 1224, 1215, 1005, 1011, 1212, 1213,
                        1214, 1012, 1227, 1000, 1210, 1211})
             uses.push_back({id, Use::Label});
         return uses;
     }()},
    {"EDITWAYPOINTS",
     {{4100, Use::List}, {4101, Use::Edit}, {1194, Use::Label}, {1000, Use::Label}, {4105, Use::Combo},
      {4106, Use::Check}, {4107, Use::Check}, {4108, Use::Check}, {4102, Use::Label}, {4104, Use::Button},
      {4109, Use::Button}, {1, Use::Button}}},
    {"EDITAREATRIGGERS",
     {{1174, Use::List}, {1171, Use::Edit}, {1194, Use::Label}, {1000, Use::Label}, {1170, Use::Combo},
      {1167, Use::Button}, {1166, Use::Button}, {1, Use::Button}}},
    {"EDITGROUPS",
     {{4600, Use::List}, {4601, Use::Edit}, {1193, Use::Label}, {4605, Use::Combo}, {4606, Use::Check},
      {4607, Use::Check}, {4602, Use::Label}, {4603, Use::Button}, {4608, Use::Button}, {1, Use::Button}}},
    {"GENERALINFO",
     [] {
         // Only the combos marked kStyleSorted must carry the sorted bit; the others pass with or
         // without it. The inclusive ranges below add 30 check boxes (3861 to 3890) and 8 combos
         // (1174 to 1181).
         std::vector<ControlUse> uses = {
             {3800, Use::Edit},  {3801, Use::Edit},  {3802, Use::Combo, kStyleSorted}, {3803, Use::Combo},
             {3828, Use::Edit},  {3830, Use::Edit},  {3812, Use::Combo, kStyleSorted}, {3805, Use::Combo, kStyleSorted},
             {3806, Use::Combo}, {3807, Use::Combo}, {3811, Use::Combo}, {3808, Use::Combo}, {3809, Use::Combo},
             {3810, Use::Combo}, {3816, Use::Edit},  {1002, Use::Edit},  {1001, Use::Edit}, {1007, Use::Edit},
             {1008, Use::Edit},  {1010, Use::Edit},  {1156, Use::Combo, kStyleSorted}, {1158, Use::Combo, kStyleSorted},
             {1231, Use::Edit},  {1230, Use::Edit},  {1, Use::Button},   {2, Use::Button}};
         for (int id : {3821, 3822, 3826, 3823, 3827, 3825, 3831, 3832, 3833, 1153, 1154, 1155, 1159, 1160, 1157, 3829})
             uses.push_back({id, Use::Check});
         for (int id = 3861; id <= 3890; ++id) uses.push_back({id, Use::Check});
         for (int id = 1174; id <= 1181; ++id) uses.push_back({id, Use::Combo});
         for (int id : {3900, 3901, 3902, 3903, 3904, 3905, 3907, 3909, 3910, 3912, 3913, 3914, 3915, 3916, 3917,
                        3918, 3919})
             uses.push_back({id, Use::Label});
         for (int id : {3906, 3908, 3911, 3920, 3921, 3922, 3923, 3924, 3925}) uses.push_back({id, Use::Group});
         return uses;
     }()},
    {"EDITEVENTS",
     {{4200, Use::List}, {4201, Use::Edit}, {1190, Use::Label}, {4212, Use::Check}, {4213, Use::Check},
      {4203, Use::Check}, {4204, Use::Edit}, {4202, Use::Edit}, {1191, Use::Label}, {1000, Use::Group},
      {4205, Use::List}, {4210, Use::Button}, {4216, Use::Button}, {4217, Use::Button}, {1192, Use::Group},
      {4206, Use::List}, {4211, Use::Button}, {4218, Use::Button}, {4219, Use::Button}, {4207, Use::Button},
      {4214, Use::Button}, {4215, Use::Button}, {4208, Use::Button}, {4209, Use::Button}, {1, Use::Button}}},
    {"EVENTTRIGGERS",
     {{1196, Use::Label}, {4300, Use::Combo}, {1197, Use::Label}, {4301, Use::Combo}, {1195, Use::Label},
      {4302, Use::Radio, kStyleGroup}, {4303, Use::Radio}, {1198, Use::Group}, {4304, Use::Label},
      {4305, Use::Label}, {4306, Use::Label}, {4307, Use::Label}, {4308, Use::Combo}, {4309, Use::Combo},
      {4310, Use::Combo}, {4311, Use::Combo}, {1199, Use::Group}, {4312, Use::Radio, kStyleGroup},
      {4313, Use::Radio}, {4314, Use::Radio}, {1, Use::Button}, {2, Use::Button}}},
    {"EVENTACTIONS",
     {{4410, Use::Label}, {4400, Use::Combo}, {4411, Use::Label}, {4409, Use::Combo}, {4412, Use::Group},
      {4401, Use::Label}, {4402, Use::Label}, {4403, Use::Label}, {4404, Use::Label}, {4405, Use::Combo},
      {4406, Use::Combo}, {4407, Use::Combo}, {4408, Use::Combo}, {1, Use::Button}, {2, Use::Button}}},
};

// Each instance receives one DialogUses entry from kDialogUses as its parameter.
class DialogTemplateHolds : public ::testing::TestWithParam<DialogUses> {};

// A missing dialog ends the case at once, and a missing control stops the loop, so only the first
// absent id of a dialog is reported. Kind and style mismatches use EXPECT, so every mismatch on a
// found control is listed. For MESSAGELOG's edit, requiring kStyleMultiline | kStyleReadOnly on a
// control that has only kStyleMultiline leaves the masked value short of the required one, and the
// check fails.
TEST_P(DialogTemplateHolds, EveryControlItsBehaviourUsesWithTheRightKind) {
    const DialogUses& uses = GetParam();
    const DialogTemplate* dialog = resource_FindDialog(uses.dialog);
    ASSERT_NE(dialog, nullptr) << uses.dialog << " is not in the resources";
    for (const ControlUse& use : uses.controls) {
        const ControlTemplate* control = dialog->find(use.id);
        ASSERT_NE(control, nullptr) << uses.dialog << " has no control " << use.id;
        EXPECT_TRUE(serves(use.use, control->kind)) << uses.dialog << " control " << use.id << " has the wrong kind";
        EXPECT_EQ(control->styles & use.styles, use.styles) << uses.dialog << " control " << use.id;
    }
}

// The generator names each case after its dialog, so a failure reads as
// Resources/DialogTemplateHolds.EveryControl.../MESSAGELOG.
INSTANTIATE_TEST_SUITE_P(Resources, DialogTemplateHolds, ::testing::ValuesIn(kDialogUses),
                         [](const auto& info) { return std::string(info.param.dialog); });

// Lowercase, uppercase and mixed-case spellings must all reach the same template, compared by
// pointer; unknown names give nullptr, and menus follow the same rule.
TEST(Resources, TemplateNamesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(resource_FindDialog("statusdialog"), resource_FindDialog("STATUSDIALOG"));
    EXPECT_NE(resource_FindDialog("StatusDialog"), nullptr);
    EXPECT_EQ(resource_FindDialog("NO_SUCH_DIALOG"), nullptr);
    EXPECT_NE(resource_FindMenu("mousemenu"), nullptr);
    EXPECT_EQ(resource_FindMenu("NoSuchMenu"), nullptr);
}

// The emptiness check keeps the loop from passing with nothing to test. Controls are measured
// against the dialog's width and height only, so the test treats control coordinates as offsets
// inside the dialog; a control whose right or bottom edge touches the dialog's edge still passes,
// because the bound is inclusive.
TEST(Resources, EveryDialogsControlsLieInsideIt) {
    ASSERT_FALSE(resource_All().dialogs.empty());
    for (const DialogTemplate& d : resource_All().dialogs)
        for (const ControlTemplate& c : d.controls) {
            EXPECT_GE(c.rect.x, 0) << d.name << " control " << c.id;
            EXPECT_GE(c.rect.y, 0) << d.name << " control " << c.id;
            EXPECT_LE(c.rect.x + c.rect.width, d.rect.width) << d.name << " control " << c.id;
            EXPECT_LE(c.rect.y + c.rect.height, d.rect.height) << d.name << " control " << c.id;
        }
}

// 16 by 16 gives 256 entries; indexes 0 and 255 are the first and last pixels, two opposite
// corners, and shifting right by 24 leaves the top byte, which must be 0xFF (fully opaque). Id 1
// must find no icon.
TEST(Resources, TheIconIsSixteenSquareAndOpaqueAtItsCorners) {
    const IconResource* icon = resource_FindIcon(6009);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 16);
    EXPECT_EQ(icon->height, 16);
    ASSERT_EQ(icon->pixels.size(), 256u);
    EXPECT_EQ(icon->pixels[0] >> 24, 0xFFu);
    EXPECT_EQ(icon->pixels[255] >> 24, 0xFFu);
    EXPECT_EQ(resource_FindIcon(1), nullptr);
}

// ---- The menus carry every command in order --------------------------------------------------------

struct MenuPart {
    // Index of the pop-up among the menu bar's entries, also used in the case's name.
    const char* menu;
    int position;  // of the top-level pop-up
    // The expected label, including its & mnemonic marker.
    const char* text;
    // The expected command ids in order. The numbers in the later test show nested pop-ups'
    // commands appear in place: File's list begins with the five commands of its own first
    // sub-menu.
    std::vector<int> commands;
};

// Resetting before and after each case means every ui_LoadMenu starts from a clean state and no
// loaded menu carries over into other tests.
class MenuResource : public ::testing::TestWithParam<MenuPart> {
protected:
    void SetUp() override { ui_ResetMenus(); }
    void TearDown() override { ui_ResetMenus(); }
};

// Compares both the label that the parent menu shows at the position and the pop-up's whole
// command list; the vector comparison makes order and repeats count.
TEST_P(MenuResource, PopUpCarriesItsCommandsInOrder) {
    const MenuPart& part = GetParam();
    const MenuId menu = ui_LoadMenu(part.menu);
    ASSERT_NE(menu, kNoMenu);
    const MenuId popup = ui_SubMenu(menu, part.position);
    ASSERT_NE(popup, kNoMenu);
    EXPECT_EQ(ui_MenuNode(menu)->entries[part.position].text, part.text);
    EXPECT_EQ(ui_MenuCommands(popup), part.commands);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, MenuResource,
    ::testing::Values(
        MenuPart{"MenuMainWindow", 0, "&File", {234, 40003, 232, 131, 123, 134, 135, 136, 207, 137}},
        MenuPart{"MenuMainWindow",
                 1,
                 "&Edit",
                 {160, 107, 161, 162, 163, 40007, 185, 225, 40004, 223, 232, 224, 231, 40011, 40013}},
        MenuPart{"MenuMainWindow", 2, "&View", {40010, 218, 219, 40013}},
        MenuPart{"MenuMainWindow", 3, "&Tools", {131, 123, 40005, 40011}},
        MenuPart{"MenuMainWindow", 4, "&Page", {165, 166}},
        MenuPart{"MenuMainWindow", 5, "&About", {40006}},
        MenuPart{"MenuMainWindow", 6, "&Character Map", {40003}},
        MenuPart{"MouseMenu", 0, "Map", {163, 161, 186, 40010, 218, 219}},
        MenuPart{"MouseMenuItem", 0, "Item", {170, 160, 107, 161, 184, 125, 40008, 187, 188, 186, 226, 162}}),
    [](const auto& info) {
        // Names such as MenuMainWindow_0; menu plus position must be unique across the cases, and
        // it holds only letters, digits and underscores, as gtest requires.
        std::string name = std::string(info.param.menu) + "_" + std::to_string(info.param.position);
        return name;
    });

// A plain TEST without the fixture, so it resets the menus itself at both ends. The chain bar,
// then entry 0 (File), then its entry 0 (tools), then that one's entry 0 (charmap) walks three
// levels down. All seven bar entries must be pop-ups, and ui_MenuText finds a label by command id
// within one menu.
TEST(Resources, TheMainMenuHasSevenPopUpsAndFilesToolsHoldTheCharacterMapPopUp) {
    ui_ResetMenus();
    const MenuId bar = ui_LoadMenu("MenuMainWindow");
    ASSERT_NE(bar, kNoMenu);
    const MenuNode* node = ui_MenuNode(bar);
    ASSERT_EQ(node->entries.size(), 7u);
    for (const MenuEntry& e : node->entries) EXPECT_EQ(e.kind, MenuEntry::Kind::Popup) << e.text;
    const MenuId tools = ui_SubMenu(ui_SubMenu(bar, 0), 0);
    ASSERT_NE(tools, kNoMenu);
    const MenuId charmap = ui_SubMenu(tools, 0);
    ASSERT_NE(charmap, kNoMenu);
    EXPECT_EQ(ui_MenuCommands(charmap), (std::vector<int>{234, 40003}));
    EXPECT_EQ(ui_MenuText(charmap, 234), "Edit");
    EXPECT_EQ(ui_MenuText(charmap, 40003), "&Save");
    EXPECT_EQ(ui_MenuCommands(tools), (std::vector<int>{234, 40003, 232, 131, 123}));
    ui_ResetMenus();
}

}  // namespace
