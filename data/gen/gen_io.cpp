/*
 * Reads and writes whole files in binary mode and converts line ends. Any error goes through
 * gen_Fail, which ends the run, so callers never receive a partial result.
 */
#include "gen_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

void gen_Fail(const std::string& what) {
    std::fprintf(stderr, "missed-datagen: %s\n", what.c_str());
    std::exit(1);
}

std::string gen_ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) gen_Fail("cannot read " + path + ": " + std::strerror(errno));
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) gen_Fail("cannot read " + path);
    return bytes;
}

void gen_WriteFile(const std::string& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, error);
    if (error) gen_Fail("cannot create " + parent.string() + ": " + error.message());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) gen_Fail("cannot write " + path + ": " + std::strerror(errno));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the check makes a failed write show up here rather than in the destructor,
    // where it would go unnoticed.
    out.flush();
    if (!out) gen_Fail("cannot write " + path);
}

std::string gen_CrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR goes before an LF that starts the text or follows any character other than CR, so
        // "a\nb\r\n" becomes "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}
