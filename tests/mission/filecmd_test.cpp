/*
 * Checks filecmd_NameFits on the name after the last folder: 27 characters fit and 28 do not, with
 * or without a ".mis" after them, so the extension is not counted. A long folder is ignored, a dot
 * that sits only in a folder does not count as the extension, and an empty path fits.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "mission/filecmd.h"

namespace {

struct NameCase {
    const char* name;
    std::string path;
    bool fits;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class FileCmdNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileCmdNameTest, NameWithoutFolderMustLeaveRoomForTheGame) {
    EXPECT_EQ(filecmd_NameFits(GetParam().path), GetParam().fits);
}

// Each case is named by its first field, which becomes the test's suffix through the lambda below
// and is printed through PrintTo on failure.
INSTANTIATE_TEST_SUITE_P(
    Names, FileCmdNameTest,
    ::testing::Values(NameCase{"27_without_dot", std::string(27, 'a'), true},
                      NameCase{"28_without_dot", std::string(28, 'a'), false},
                      NameCase{"31_with_dot", std::string(27, 'a') + ".mis", true},
                      NameCase{"32_with_dot", std::string(28, 'a') + ".mis", false},
                      NameCase{"folder_does_not_count", "/" + std::string(200, 'f') + "/short.mis", true},
                      NameCase{"dot_in_the_folder_only", "/data.d/" + std::string(28, 'a'), false},
                      NameCase{"empty", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
