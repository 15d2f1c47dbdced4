/*
 * doc_SetFilePath keeps a path twice: whole in the string full_path, and as a NUL-terminated copy
 * in the fixed array info.file_path, cut to fit. Clearing the document or setting an empty path
 * empties both.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mission/doc.h"
#include "support/doc_fixture.h"

namespace {

using DocPath = DocFixture;

TEST_F(DocPath, ShortPathIsKeptInBothPlaces) {
    doc_SetFilePath(doc, "/missions/kestrel.mis");
    EXPECT_EQ(doc.full_path, "/missions/kestrel.mis");
    EXPECT_STREQ(doc.info.file_path, "/missions/kestrel.mis");
}

TEST_F(DocPath, LongPathIsKeptWholeAndCutOnlyInTheFixedField) {
    // The path is 1 + 400 + 6 = 407 characters, longer than the fixed field, which keeps its first
    // sizeof - 1 characters and the terminator.
    const std::string path = "/" + std::string(400, 'd') + "/m.mis";
    doc_SetFilePath(doc, path);
    EXPECT_EQ(doc.full_path, path);
    EXPECT_EQ(std::strlen(doc.info.file_path), sizeof doc.info.file_path - 1);
    EXPECT_EQ(std::string(doc.info.file_path), path.substr(0, sizeof doc.info.file_path - 1));
}

TEST_F(DocPath, ClearForgetsThePath) {
    doc_SetFilePath(doc, "/missions/old.mis");
    doc_Clear(doc);
    EXPECT_EQ(doc.full_path, "");
    EXPECT_STREQ(doc.info.file_path, "");
}

TEST_F(DocPath, EmptyPathEmptiesBoth) {
    doc_SetFilePath(doc, "/missions/old.mis");
    doc_SetFilePath(doc, "");
    EXPECT_EQ(doc.full_path, "");
    EXPECT_STREQ(doc.info.file_path, "");
}

}  // namespace
