/*
 * Tests the parser of the text resource format, then the build step that turns resource files into
 * embedded C++ source. resource_Parse adds dialogs, menus and icons from one text to a
 * ResourceSet, remembering the file and line of each block; on the first problem it returns false
 * and fills a ResourceError whose describe() reads "file:line: message". A parameterised suite
 * checks that each kind of bad input is refused with its file and line. The last test runs the
 * compiler through std::system and reads its exit status, stderr and output.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/resources.h"
#include "support/scratch.h"

namespace {

TEST(ResourceParse, ReadsDialogsWithControlsStylesAndEscapedTexts) {
    const char* text =
        "# a comment line\n"
        "dialog Sample 10 20 200 100 \"Say \\\"hi\\\" \\\\ bye\" resizable\r\n"
        "  static -1 5 5 50 8 \"Label\"\n"
        "  edit 1001 5 15 80 12 \"\" read-only multiline\n"
        "  list 1002 5 30 80 40 \"\" sorted hidden\n"
        "  radio 1003 100 5 40 10 \"A\" group push-like\n"
        "  radio 1004 100 15 40 10 \"B\" disabled\n"
        "  static -1 5 90 50 8 \"Another label\"\n"
        "  default-button 1 100 80 40 14 \"OK\"\n"
        "end\n";
    ResourceSet set;
    ResourceError error;
    ASSERT_TRUE(resource_Parse(text, "sample.res", set, error)) << error.describe();
    ASSERT_EQ(set.dialogs.size(), 1u);
    const DialogTemplate& d = set.dialogs[0];
    EXPECT_EQ(d.name, "Sample");
    EXPECT_EQ(d.caption, "Say \"hi\" \\ bye");
    EXPECT_EQ(d.rect, (Rect{10, 20, 200, 100}));
    EXPECT_TRUE(d.resizable);
    EXPECT_EQ(d.file, "sample.res");
    EXPECT_EQ(d.line, 2);
    // Seven controls in the order written; the two static labels both use id -1, which is not
    // reported as a duplicate.
    ASSERT_EQ(d.controls.size(), 7u);

    struct Expected {
        int id;
        ControlKind kind;
        std::uint32_t styles;
        Rect rect;
    };
    const Expected expected[] = {
        {-1, ControlKind::Static, 0, {5, 5, 50, 8}},
        {1001, ControlKind::Edit, kStyleReadOnly | kStyleMultiline, {5, 15, 80, 12}},
        {1002, ControlKind::ListBox, kStyleSorted | kStyleHidden, {5, 30, 80, 40}},
        {1003, ControlKind::RadioButton, kStyleGroup | kStylePushLike, {100, 5, 40, 10}},
        {1004, ControlKind::RadioButton, kStyleDisabled, {100, 15, 40, 10}},
        {-1, ControlKind::Static, 0, {5, 90, 50, 8}},
        {1, ControlKind::DefaultButton, 0, {100, 80, 40, 14}},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.controls[i].id, expected[i].id);
        EXPECT_EQ(d.controls[i].kind, expected[i].kind);
        EXPECT_EQ(d.controls[i].styles, expected[i].styles);
        EXPECT_EQ(d.controls[i].rect, expected[i].rect);
    }
    // find looks a control up by id and returns nullptr when none has it.
    EXPECT_EQ(d.find(1004), &d.controls[4]);
    EXPECT_EQ(d.find(77), nullptr);
}

TEST(ResourceParse, ReadsNestedMenusInOrder) {
    // Each popup opens a block closed by its own end; entries keep the order written, at every
    // depth.
    const char* text =
        "menu Main\n"
        "  popup \"&File\"\n"
        "    popup \"Sub\"\n"
        "      item 7 \"Seven\"\n"
        "    end\n"
        "    separator\n"
        "    item 8 \"Eight\"\n"
        "  end\n"
        "  item 9 \"Nine\"\n"
        "end\n";
    ResourceSet set;
    ResourceError error;
    ASSERT_TRUE(resource_Parse(text, "m.res", set, error)) << error.describe();
    ASSERT_EQ(set.menus.size(), 1u);
    const auto& top = set.menus[0].entries;
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].kind, MenuTemplateEntry::Kind::Popup);
    EXPECT_EQ(top[0].text, "&File");
    ASSERT_EQ(top[0].entries.size(), 3u);
    EXPECT_EQ(top[0].entries[0].kind, MenuTemplateEntry::Kind::Popup);
    ASSERT_EQ(top[0].entries[0].entries.size(), 1u);
    EXPECT_EQ(top[0].entries[0].entries[0].id, 7);
    EXPECT_EQ(top[0].entries[1].kind, MenuTemplateEntry::Kind::Separator);
    EXPECT_EQ(top[0].entries[2].id, 8);
    EXPECT_EQ(top[1].kind, MenuTemplateEntry::Kind::Command);
    EXPECT_EQ(top[1].id, 9);
    EXPECT_EQ(top[1].text, "Nine");
}

TEST(ResourceParse, ReadsIconsWithTransparency) {
    // Each colour is six hex digits bound to one character and read as opaque, with 0xFF in the
    // top byte; '-' gives 0, a transparent pixel.
    const char* text =
        "icon 5 3 2\n"
        "  color a FF0000\n"
        "  color b 00ff80\n"
        "  row \"ab-\"\n"
        "  row \"-ba\"\n"
        "end\n";
    ResourceSet set;
    ResourceError error;
    ASSERT_TRUE(resource_Parse(text, "i.res", set, error)) << error.describe();
    ASSERT_EQ(set.icons.size(), 1u);
    EXPECT_EQ(set.icons[0].id, 5);
    EXPECT_EQ(set.icons[0].width, 3);
    EXPECT_EQ(set.icons[0].height, 2);
    EXPECT_EQ(set.icons[0].pixels,
              (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF00FF80u, 0u, 0u, 0xFF00FF80u, 0xFFFF0000u}));
}

TEST(ResourceParse, TwoFilesAddToOneSetAndANameTwiceIsRefusedWithoutRegardToCase) {
    ResourceSet set;
    ResourceError error;
    // Parsing into the same set adds to it, so the dialog from a.res and the menu from b.res sit
    // side by side.
    ASSERT_TRUE(resource_Parse("dialog One 0 0 10 10 \"x\"\nend\n", "a.res", set, error));
    ASSERT_TRUE(resource_Parse("menu M\nend\n", "b.res", set, error));
    EXPECT_EQ(set.dialogs.size(), 1u);
    EXPECT_EQ(set.menus.size(), 1u);
    EXPECT_FALSE(resource_Parse("\ndialog ONE 0 0 10 10 \"y\"\nend\n", "c.res", set, error));
    EXPECT_EQ(error.describe(), "c.res:2: dialog 'ONE' is defined twice");
}

// One refused input, with the line the error must name and a part of its message.
struct BadCase {
    const char* name;
    const char* text;
    int line;
    const char* message;  // a part of the message
};

class ResourceParseRefuses : public ::testing::TestWithParam<BadCase> {};

TEST_P(ResourceParseRefuses, NamingFileAndLine) {
    const BadCase& c = GetParam();
    ResourceSet set;
    ResourceError error;
    EXPECT_FALSE(resource_Parse(c.text, "bad.res", set, error));
    EXPECT_EQ(error.file, "bad.res");
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.describe();
    // describe() must begin with the file, the line and ": ".
    EXPECT_EQ(error.describe().rfind("bad.res:" + std::to_string(c.line) + ": ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Resources, ResourceParseRefuses,
    ::testing::Values(
        BadCase{"unknown_top_word", "\n\nwindow X\n", 3, "unknown word 'window'"},
        BadCase{"unknown_control_kind", "dialog D 0 0 9 9 \"c\"\n  buton 1 0 0 1 1 \"x\"\nend\n", 2,
                "unknown control kind 'buton'"},
        BadCase{"unknown_style", "dialog D 0 0 9 9 \"c\"\n  edit 1 0 0 1 1 \"\" readonly\nend\n", 2,
                "unknown style 'readonly'"},
        BadCase{"id_not_a_number", "dialog D 0 0 9 9 \"c\"\n  edit 1x 0 0 1 1 \"\"\nend\n", 2,
                "control id must be a number, not '1x'"},
        BadCase{"id_below_minus_one", "dialog D 0 0 9 9 \"c\"\n  edit -2 0 0 1 1 \"\"\nend\n", 2,
                "control id must be at least -1"},
        BadCase{"missing_caption", "dialog D 0 0 9 9 \"c\"\n  edit 4 0 0 1 1\nend\n", 2, "missing caption"},
        BadCase{"caption_not_quoted", "dialog D 0 0 9 9 c\nend\n", 1, "missing caption in quotes"},
        BadCase{"duplicate_control", "dialog D 0 0 9 9 \"c\"\n edit 4 0 0 1 1 \"\"\n list 4 0 0 1 1 \"\"\nend\n",
                3, "control id 4 is used twice"},
        BadCase{"zero_dialog_width", "dialog D 0 0 0 9 \"c\"\nend\n", 1, "width must be at least 1"},
        BadCase{"unterminated_text", "dialog D 0 0 9 9 \"open\nend\n", 1, "no closing quote"},
        BadCase{"bad_escape", "dialog D 0 0 9 9 \"a\\nb\"\nend\n", 1, "backslash"},
        BadCase{"end_without_block", "end\n", 1, "'end' without a block"},
        BadCase{"dialog_never_ended", "\ndialog D 0 0 9 9 \"c\"\n  static -1 0 0 1 1 \"\"\n", 2, "no 'end'"},
        BadCase{"menu_popup_never_ended", "menu M\n  popup \"P\"\n    item 3 \"x\"\nend\n", 1, "no 'end'"},
        BadCase{"menu_item_id_zero", "menu M\n  item 0 \"x\"\nend\n", 2, "command id must be at least 1"},
        BadCase{"menu_unknown_word", "menu M\n  entry 3 \"x\"\nend\n", 2, "unknown menu word 'entry'"},
        BadCase{"trailing_word", "menu M\n  item 3 \"x\" checked\nend\n", 2, "unexpected 'checked'"},
        BadCase{"icon_row_too_short", "icon 1 2 1\n color a 000000\n row \"a\"\nend\n", 3, "needs 2 characters"},
        BadCase{"icon_too_few_rows", "icon 1 1 2\n color a 000000\n row \"a\"\nend\n", 4, "needs 2 rows"},
        BadCase{"icon_too_many_rows", "icon 1 1 1\n color a 000000\n row \"a\"\n row \"a\"\nend\n", 4,
                "has only 1 rows"},
        BadCase{"icon_unknown_colour", "icon 1 1 1\n row \"z\"\nend\n", 2, "colour 'z' is not defined"},
        BadCase{"icon_colour_of_the_previous_icon",
                "icon 1 1 1\n color a 000000\n row \"a\"\nend\nicon 2 1 1\n row \"a\"\nend\n", 6,
                "colour 'a' is not defined"},
        BadCase{"icon_bad_hex", "icon 1 1 1\n color a 00GG00\nend\n", 2, "six hexadecimal digits"},
        BadCase{"icon_too_large", "icon 1 300 1\nend\n", 1, "at most 256"},
        BadCase{"line_starts_with_text", "\"dialog\" D\n", 1, "must start with a word"}),
    [](const auto& info) { return std::string(info.param.name); });

// The build step refuses a broken resource file and names it with its line.
TEST(ResourceCompiler, RefusesABrokenFileNamingFileAndLineAndWritesAGoodOne) {
    ScratchDir dir;
    // All four files live in the scratch directory for the test's span.
    const std::string good = dir / "good.res", bad = dir / "bad.res", out = dir / "out.cpp", err = dir / "err.txt";
    scratch_WriteFile(good, "menu M\n  item 3 \"x\"\nend\n");
    scratch_WriteFile(bad, "menu N\n  item 3 \"x\"\n  itm 4 \"y\"\nend\n");

    // The macro gives the executable that the commands below run, with the output path first and
    // the input files after it.
    const std::string rc = MISSED_RC_PATH;
    int status = std::system((rc + " " + out + " " + good + " " + bad + " 2>" + err).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(scratch_ReadFile(err), bad + ":3: unknown menu word 'itm' (expected item, separator, popup or end)\n");

    status = std::system((rc + " " + out + " " + good + " 2>" + err).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string source = scratch_ReadFile(out);
    // The entry names the file without its directory; 24 matches the good file's length in bytes,
    // 7 + 13 + 4 for its three lines.
    EXPECT_NE(source.find("{\"good.res\", kFile0, 24}"), std::string::npos) << source;
    EXPECT_NE(source.find("kEmbeddedResourceFileCount = 1;"), std::string::npos);
}

}  // namespace
