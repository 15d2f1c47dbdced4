#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int code = -1;
    std::string out;
    std::string err;
};

std::string quoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Runs missed-cli in `dir` with the arguments; stdout and stderr kept apart.
RunResult runCli(const fs::path& dir, const std::vector<std::string>& args) {
    std::string command = "cd " + quoted(dir.string()) + " && " + quoted(MISSED_CLI_PATH);
    for (const std::string& arg : args) command += " " + quoted(arg);
    fs::path err_file = dir / "stderr.txt";
    command += " 2>" + quoted(err_file.string());
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    int status = pclose(pipe);
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readAll(err_file);
    return result;
}

class TexttableCli : public ::testing::Test {
protected:
    fs::path dir;
    std::string sample;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "texttable_cli_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sample = readAll(fs::path(MISSED_SOURCE_DIR) / "data/text/sample.txt");
        ASSERT_FALSE(sample.empty());
        writeAll(dir / "sample.txt", sample);
        writeAll(dir / "other.txt", "[Names]\nEMPTY = \"\"\nTWO_LINES = \"one\\n\"\n            \"two\"\n");
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(TexttableCli, BuildThenDumpGivesTheSourceBack) {
    RunResult build = runCli(dir, {"texttable", "build", "sample.txt", "sample.bin"});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_EQ(build.out, "");
    RunResult dump = runCli(dir, {"texttable", "dump", "sample.bin"});
    EXPECT_EQ(dump.code, 0) << dump.err;
    EXPECT_EQ(dump.out, sample);
}

TEST_F(TexttableCli, GetPrintsTheTextAsTheEditorFindsIt) {
    ASSERT_EQ(runCli(dir, {"texttable", "build", "sample.txt", "sample.bin"}).code, 0);
    ASSERT_EQ(runCli(dir, {"texttable", "build", "other.txt", "other.bin"}).code, 0);
    struct GetCase {
        std::string table, section, key;
        int code;
        std::string out;
    };
    const std::vector<GetCase> cases = {
        {"sample.bin", "Dialog Message", "ASCII_PARSE", 0, "Parse Error\n"},
        {"sample.bin", "dialog message", "ascii_parse", 0, "Parse Error\n"},
        {"sample.bin", "Dialog Message", "BAD_LINE_NUMBER", 0, "Error in line %i:\n%s\n"},
        {"other.bin", "names", "TWO_LINES", 0, "one\ntwo\n"},
        {"other.bin", "Names", "EMPTY", 0, "\n"},
        {"sample.bin", "Dialog Message", "MISSING", 1, ""},
        {"sample.bin", "Names", "ASCII_PARSE", 1, ""},
        {"other.bin", "Dialog Message", "ASCII_PARSE", 1, ""},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.table + " " + c.section + " / " + c.key);
        RunResult get = runCli(dir, {"texttable", "get", c.table, c.section, c.key});
        EXPECT_EQ(get.code, c.code) << get.err;
        EXPECT_EQ(get.out, c.out);
        if (c.code != 0) {
            EXPECT_NE(get.err.find("not found"), std::string::npos) << get.err;
        }
    }
}

TEST_F(TexttableCli, BadInputFailsWithExitOneAndNamesTheFile) {
    writeAll(dir / "bad.txt", "[S]\nK = \"fine\"\nBROKEN\n");
    writeAll(dir / "damaged.bin", std::string("\0\0\0\0\xFF\xFF\xFF\xFF\0\0\0\0\0\0\0\0", 16));
    struct BadCase {
        std::vector<std::string> args;
        std::string err_part;
    };
    const std::vector<BadCase> cases = {
        {{"texttable", "build", "bad.txt", "bad.bin"}, "missed-cli: bad.txt:3: expected KEY = \"text\""},
        {{"texttable", "build", "absent.txt", "x.bin"}, "cannot read absent.txt"},
        {{"texttable", "build", "sample.txt", "no/such/dir/x.bin"}, "cannot write no/such/dir/x.bin"},
        {{"texttable", "dump", "damaged.bin"}, "damaged.bin: not a valid text table"},
        {{"texttable", "dump", "absent.bin"}, "cannot read absent.bin"},
        {{"texttable", "get", "damaged.bin", "S", "K"}, "damaged.bin: not a valid text table"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        RunResult run = runCli(dir, c.args);
        EXPECT_EQ(run.code, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.err_part), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir / "bad.bin"));
}

TEST_F(TexttableCli, WrongUsageFailsWithExitTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"texttable"},
        {"texttable", "build", "sample.txt"},
        {"texttable", "build", "sample.txt", "a.bin", "extra"},
        {"texttable", "dump"},
        {"texttable", "get", "sample.bin", "Dialog Message"},
        {"texttable", "frob", "x"},
        {"texttable", "dump", "x.bin", "--scramble"},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        SCOPED_TRACE(joined);
        RunResult run = runCli(dir, args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("missed-cli: "), std::string::npos) << run.err;
    }
}

TEST_F(TexttableCli, HelpDescribesTheCommandAndTheToolListsIt) {
    RunResult help = runCli(dir, {"texttable", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("missed-cli texttable build SOURCE OUT.bin"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Escapes"), std::string::npos) << help.out;
    RunResult tool = runCli(dir, {"--help"});
    EXPECT_EQ(tool.code, 0);
    EXPECT_NE(tool.out.find("texttable build SOURCE OUT.bin | dump TABLE.bin | get TABLE.bin SECTION KEY"),
              std::string::npos)
        << tool.out;
}

TEST_F(TexttableCli, UserPathsStayRelativeToTheStartDirectoryWithData) {
    fs::create_directory(dir / "data");
    RunResult build = runCli(dir, {"--data", "data", "texttable", "build", "sample.txt", "from-start.bin"});
    ASSERT_EQ(build.code, 0) << build.err;
    EXPECT_TRUE(fs::exists(dir / "from-start.bin"));
    EXPECT_FALSE(fs::exists(dir / "data" / "from-start.bin"));
}

}  // namespace
