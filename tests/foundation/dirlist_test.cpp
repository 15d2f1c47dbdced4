/*
 * Tests three helpers for listing names. name_Match is the wildcard matcher for archive names;
 * dir_List lists a directory by pattern, with options for sorting, dot entries, the directory
 * prefix and attributes; files_List merges loose disk files with names from opened archives.
 * DirListTest makes a scratch directory the working directory for each test, so relative patterns
 * are resolved inside it. FilesListTest also resets the file, memory and data key state, and
 * builds archives with pff_Write before opening them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/datakeys.h"
#include "foundation/dirlist.h"
#include "foundation/file.h"
#include "foundation/mem.h"
#include "foundation/pff_write.h"
#include "support/scratch.h"

namespace {

std::vector<std::string> namesOf(const DirList& list) {
    std::vector<std::string> names;
    for (const DirEntry& e : list.entries) names.push_back(e.name);
    return names;
}

// ---- The wildcard matcher of archive names -------------------------------------------------------

struct MatchCase {
    const char* name;
    const char* pattern;
    int expected;
};
// GoogleTest uses this overload to print a failing case as the name and pattern.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << '"' << c.name << "\" ~ \"" << c.pattern << '"'; }

class NameMatch : public ::testing::TestWithParam<MatchCase> {};

TEST_P(NameMatch, Matches) {
    const MatchCase& c = GetParam();
    // name_Match returns 1 for a match and 0 otherwise.
    EXPECT_EQ(name_Match(c.name, c.pattern), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameMatch,
    ::testing::Values(
        // Letters compare without regard to case.
        MatchCase{"valeford.trn", "*.trn", 1}, MatchCase{"VALEFORD.TRN", "*.trn", 1},
        MatchCase{"Vale.Trn", "*.TRN", 1}, MatchCase{"valeford.trn2", "*.trn", 0},
        MatchCase{"valeford.tr", "*.trn", 0}, MatchCase{".trn", "*.trn", 1},
        // "*" tries every length, so a later occurrence still matches.
        MatchCase{"a.trn.trn", "*.trn", 1}, MatchCase{"abcabd", "*abd", 1}, MatchCase{"", "*", 1},
        MatchCase{"x", "**", 1},
        // "+" needs at least one character.
        MatchCase{".trn", "+.trn", 0}, MatchCase{"a.trn", "+.trn", 1}, MatchCase{"abc.trn", "+.trn", 1},
        MatchCase{"", "+", 0},
        // "?" exactly one character.
        MatchCase{"ab", "??", 1}, MatchCase{"a", "??", 0}, MatchCase{"abc", "??", 0},
        // "#" one digit.
        MatchCase{"7seas.trn", "#*", 1}, MatchCase{"0", "#*", 1}, MatchCase{"seas7.trn", "#*", 0},
        MatchCase{"", "#*", 0},
        // "@" one letter.
        MatchCase{"a1", "@?", 1}, MatchCase{"Z.", "@?", 1}, MatchCase{"1a", "@?", 0}, MatchCase{"ab", "@", 0},
        MatchCase{"abc", "@?", 0}, MatchCase{"_a", "@?", 0},
        // Name and pattern must end together.
        MatchCase{"items.def", "items.def", 1}, MatchCase{"items.def", "items", 0}, MatchCase{"items", "items.def", 0},
        MatchCase{"", "", 1}, MatchCase{"a", "", 0}));

TEST(NameMatchCost, LongRunsOfStarsAgainstALongNameFinishAtOnce) {
    const std::string name(4000, 'a');
    // A matcher that retried every split for each of 200 stars would face a huge number of splits
    // against 4000 letters; both calls must finish quickly.
    const std::string pattern = std::string(200, '*') + "b";
    EXPECT_EQ(name_Match(name, pattern), 0);
    EXPECT_EQ(name_Match(name + "b", pattern), 1);
}

// ---- Directory listings -------------------------------------------------------------------------

class DirListTest : public ::testing::Test {
protected:
    // cwd_ is declared after dir_, so its destruction runs before the scratch directory is
    // destroyed.
    void SetUp() override { cwd_ = std::make_unique<WorkingDirectory>(dir_.path()); }
    void touch(const std::string& name, const std::string& bytes = "x") { scratch_WriteFile(dir_ / name, bytes); }

    ScratchDir dir_;
    std::unique_ptr<WorkingDirectory> cwd_;
};

TEST_F(DirListTest, SortsByNameBytewiseOrWithoutRegardToCase) {
    // notes.txt does not match "*.trn", so three names remain in each case.
    for (const char* name : {"b.trn", "C.trn", "a.trn", "notes.txt"}) touch(name);

    struct Case {
        uint32_t flags;
        std::vector<std::string> names;
    };
    // A bytewise sort puts "C" before the lowercase names; ignoring case puts it last.
    const std::vector<Case> cases = {
        {0, {"C.trn", "a.trn", "b.trn"}},
        {kDirIgnoreCase, {"a.trn", "b.trn", "C.trn"}},
    };
    for (const Case& c : cases) {
        const std::optional<DirList> list = dir_List("*.trn", c.flags);
        ASSERT_TRUE(list) << c.flags;
        EXPECT_EQ(namesOf(*list), c.names) << c.flags;
    }
}

TEST_F(DirListTest, NamesEqualWithoutRegardToCaseStayTogether) {
    for (const char* name : {"b.trn", "A.trn", "a.trn", "c.trn"}) touch(name);
    const std::optional<DirList> list = dir_List("*.trn", kDirIgnoreCase);
    ASSERT_TRUE(list);
    const std::vector<std::string> names = namesOf(*list);
    ASSERT_EQ(names.size(), 4u);
    // Names that differ only in case may come in either order, but they stay next to each other.
    EXPECT_TRUE((names[0] == "A.trn" && names[1] == "a.trn") || (names[0] == "a.trn" && names[1] == "A.trn"));
    EXPECT_EQ(names[2], "b.trn");
    EXPECT_EQ(names[3], "c.trn");
}

TEST_F(DirListTest, NothingMatchingGivesNoListAndAMissingDirectoryToo) {
    touch("a.trn");
    // No list comes back for no match, a missing directory, an empty pattern or a pattern with no
    // name part after the slash.
    EXPECT_FALSE(dir_List("*.def", 0));
    EXPECT_FALSE(dir_List("nowhere/*.trn", 0));
    EXPECT_FALSE(dir_List("", 0));
    EXPECT_FALSE(dir_List("sub/", 0));
}

TEST_F(DirListTest, DotEntriesOnlyWithTheirFlag) {
    std::filesystem::create_directory(dir_ / "sub");
    const std::optional<DirList> without = dir_List("sub/*", 0);
    ASSERT_TRUE(without);  // the dots matched, so there is a list, but it is empty
    EXPECT_TRUE(without->entries.empty());

    const std::optional<DirList> with = dir_List("sub/*", kDirWithDots);
    ASSERT_TRUE(with);
    // The dot entries appear only with kDirWithDots, and each has the directory attribute.
    EXPECT_EQ(namesOf(*with), (std::vector<std::string>{".", ".."}));
    for (const DirEntry& e : with->entries) EXPECT_EQ(e.attrib, kDirDirectory) << e.name;
}

TEST_F(DirListTest, TheDirectoryPartIsKeptOnlyWhenAsked) {
    std::filesystem::create_directory(dir_ / "maps");
    scratch_WriteFile(dir_ / "maps/hill.trn", "x");
    scratch_WriteFile(dir_ / "maps/dune.trn", "x");

    struct Case {
        const char* pattern;
        uint32_t flags;
        std::vector<std::string> names;
    };
    // kDirWithDirectory keeps the pattern's directory text exactly as written, including a
    // backslash separator.
    const std::vector<Case> cases = {
        {"maps/*.trn", 0, {"dune.trn", "hill.trn"}},
        {"maps/*.trn", kDirWithDirectory, {"maps/dune.trn", "maps/hill.trn"}},
        {"maps\\*.trn", kDirWithDirectory, {"maps\\dune.trn", "maps\\hill.trn"}},
        {"*.trn", kDirWithDirectory, {}},  // nothing on the top level
    };
    for (const Case& c : cases) {
        const std::optional<DirList> list = dir_List(c.pattern, c.flags);
        if (c.names.empty()) {
            EXPECT_FALSE(list) << c.pattern;
            continue;
        }
        ASSERT_TRUE(list) << c.pattern;
        EXPECT_EQ(namesOf(*list), c.names) << c.pattern;
    }
    const std::optional<DirList> absolute = dir_List(dir_ / "maps/h*", kDirWithDirectory);
    ASSERT_TRUE(absolute);
    // An absolute pattern keeps its whole prefix in each name.
    EXPECT_EQ(namesOf(*absolute), (std::vector<std::string>{dir_ / "maps/hill.trn"}));
}

TEST_F(DirListTest, EntriesCarrySizeTimesAndAttributes) {
    touch("plain.dat", std::string(1234, 'p'));
    touch("locked.dat", "l");
    // Mode 0444 makes the file read-only; the folder and the leading-dot file cover the directory
    // and hidden attributes.
    ASSERT_EQ(::chmod((dir_ / "locked.dat").c_str(), 0444), 0);
    std::filesystem::create_directory(dir_ / "folder.dat");
    touch(".hidden.dat");
    // Written 2001-02-03 04:05:06.789 UTC.
    const struct timeval times[2] = {{981173106, 789000}, {981173106, 789000}};
    ASSERT_EQ(::utimes((dir_ / "plain.dat").c_str(), times), 0);

    const std::optional<DirList> list = dir_List("*.dat", 0);
    ASSERT_TRUE(list);
    // The names sort bytewise, so ".hidden.dat" comes first because '.' sorts before the letters.
    ASSERT_EQ(namesOf(*list), (std::vector<std::string>{".hidden.dat", "folder.dat", "locked.dat", "plain.dat"}));
    const std::vector<DirEntry>& e = list->entries;
    EXPECT_EQ(e[0].attrib, kDirHidden);
    EXPECT_EQ(e[1].attrib, kDirDirectory);
    EXPECT_EQ(e[2].attrib, kDirReadOnly);
    EXPECT_EQ(e[3].attrib, kDirNormal);
    EXPECT_EQ(e[3].size, 1234u);
    // DirTime fields run month, day, year, hour, minute, second and millisecond; 789000
    // microseconds become 789.
    const DirTime written{3, 2, 2001, 4, 5, 6, 789};
    EXPECT_EQ(e[3].written, written);
    // utimes set both times above, so accessed matches written.
    EXPECT_EQ(e[3].accessed, written);
}

// ---- File name lists from the disk and the archives ---------------------------------------------

// Two archives in the first slots, as at start-up, and loose files.
class FilesListTest : public DirListTest {
protected:
    void SetUp() override {
        DirListTest::SetUp();
        file_Reset();
        mem_Reset();
        // Memory is reset and then started up again before any archive is opened.
        mem_StartUp();
        datakeys_Reset();
    }
    void TearDown() override {
        file_Reset();
        mem_Reset();
        datakeys_Reset();
    }
    void archive(const std::string& name, const std::vector<std::string>& entries) {
        std::vector<PffWriteEntry> list;
        for (const std::string& entry : entries) list.push_back({entry, "data", false});
        // Each archive entry holds the same small payload; an assertion that fails here ends only
        // this helper.
        ASSERT_EQ(pff_Write(dir_ / name, list, kDefaultPffSeed).status, PffWriteStatus::Ok);
    }
};

TEST_F(FilesListTest, DiskNamesSortedThenArchiveNamesInOrderEachOnceInSmallLetters) {
    touch("Valeford.trn");
    touch("alpha.TRN");
    touch("readme.txt");
    std::filesystem::create_directory(dir_ / "folder.trn");
    archive("kzqt.pff", {"zulu.trn", "items.def", "VALEFORD.TRN", "Beta.trn"});
    archive("terrains.pff", {"alpha.trn", "glenmoor.trn", "beta.TRN", "old.trnx"});
    file_OpenArchives("kzqt.pff", "terrains.pff", nullptr);
    ASSERT_EQ(file_ArchiveCount(), 2);

    // Disk names come first, lowercased and sorted, so alpha comes before valeford even though "V"
    // sorts before "a" bytewise. Archive names follow in archive order, lowercased. VALEFORD.TRN
    // and beta.TRN are dropped as repeats, while the folder, readme.txt, items.def and old.trnx do
    // not match.
    const std::optional<StringList> names = files_List("*.trn");
    ASSERT_TRUE(names);
    EXPECT_EQ(names->texts, (std::vector<std::string>{"alpha.trn", "valeford.trn", "zulu.trn", "beta.trn",
                                                       "glenmoor.trn"}));
}

TEST_F(FilesListTest, ArchivePatternsUseTheRichMatcher) {
    archive("kzqt.pff", {"7seas.trn", "hills.trn", "x1", "42"});
    file_OpenArchives("kzqt.pff", nullptr, nullptr);

    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // Archive names go through name_Match, so "#", "@" and "+" have their own meanings here.
    const std::vector<Case> cases = {
        {"#*", {"7seas.trn", "42"}},
        {"@?", {"x1"}},
        {"+.trn", {"7seas.trn", "hills.trn"}},
    };
    for (const Case& c : cases) {
        const std::optional<StringList> names = files_List(c.pattern);
        ASSERT_TRUE(names) << c.pattern;
        EXPECT_EQ(names->texts, c.names) << c.pattern;
    }
}

TEST_F(FilesListTest, NoMatchAnywhereGivesNoList) {
    touch("readme.txt");
    archive("kzqt.pff", {"items.def"});
    file_OpenArchives("kzqt.pff", nullptr, nullptr);
    EXPECT_FALSE(files_List("*.trn"));
    // With the archives closed, only disk files can match, so "*.txt" still finds readme.txt.
    file_Reset();
    EXPECT_FALSE(files_List("*.trn"));
    EXPECT_TRUE(files_List("*.txt"));
}

TEST(StringList, FindsTheFirstEqualTextWithoutRegardToCase) {
    StringList list;
    EXPECT_EQ(strlist_Find(list, "a"), -1);
    // Adding keeps names that differ only in case.
    for (const char* text : {"Hill", "dune", "hill"}) strlist_Add(list, text);
    EXPECT_EQ(list.texts, (std::vector<std::string>{"Hill", "dune", "hill"}));
    // Find returns the first equal name ignoring case; an empty list, partial text or empty text
    // gives -1.
    EXPECT_EQ(strlist_Find(list, "HILL"), 0);
    EXPECT_EQ(strlist_Find(list, "Dune"), 1);
    EXPECT_EQ(strlist_Find(list, "dun"), -1);
    EXPECT_EQ(strlist_Find(list, ""), -1);
}

}  // namespace
