/*
 * Encodes GenImage pixels and raw sample arrays into the pack's picture formats in memory: plain
 * 24-bit and run-length 32-bit TGA, binary PPM, an R16 height field and 8-bit PCX. Little-endian
 * helpers and a shared TGA header support these encoders. JPEG is made by writing the PPM to disk,
 * running the external cjpeg program on it, then reading the result back and deleting both work
 * files.
 */
#include "gen_pictures.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <span>

#include "gamedata/image.h"
#include "gen_io.h"

extern char** environ;

namespace {

// Out-of-range channels saturate, so gen_Rgb(300, -5, 10) packs as 255, 0, 10.
int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Low byte first, as the TGA and R16 headers need; only the low 16 bits of v are written.
void put16(std::string& out, unsigned v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::string tgaHeader(int type, int width, int height, int depth, int alpha_bits) {
    std::string h;
    h += '\0';                          // no image id
    h += '\0';                          // no colour map
    h += static_cast<char>(type);
    h += std::string(5, '\0');          // colour map first index, length, entry size
    put16(h, 0);                        // x origin
    put16(h, 0);                        // y origin
    put16(h, static_cast<unsigned>(width));
    put16(h, static_cast<unsigned>(height));
    h += static_cast<char>(depth);
    // The low four bits carry the alpha depth (8 for the run-length file); with both origin bits
    // clear the first stored row is the bottom one, so the writers loop y from height - 1 down to
    // 0.
    h += static_cast<char>(alpha_bits);  // origin bottom left
    return h;
}

// 0xAARRGGBB goes out as blue, green, red, then alpha when four bytes are asked for, which is the
// byte order TGA stores.
void putPixel(std::string& out, uint32_t p, int bytes) {
    out += static_cast<char>(p & 0xFF);
    out += static_cast<char>((p >> 8) & 0xFF);
    out += static_cast<char>((p >> 16) & 0xFF);
    if (bytes == 4) out += static_cast<char>(p >> 24);
}

}  // namespace

uint32_t gen_Rgb(int r, int g, int b) { return gen_Rgba(r, g, b, 0); }

uint32_t gen_Rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(clampByte(a)) << 24 | static_cast<uint32_t>(clampByte(r)) << 16 |
           static_cast<uint32_t>(clampByte(g)) << 8 | static_cast<uint32_t>(clampByte(b));
}

std::string gen_Tga24(const GenImage& image) {
    std::string out = tgaHeader(2, image.width, image.height, 24, 0);
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) putPixel(out, image.at(x, y), 3);
    return out;
}

std::string gen_Tga32Rle(const GenImage& image) {
    std::string out = tgaHeader(10, image.width, image.height, 32, 8);
    // Packets do not cross rows, as the format recommends.
    for (int y = image.height - 1; y >= 0; --y) {
        int x = 0;
        while (x < image.width) {
            int run = 1;
            while (x + run < image.width && run < 128 && image.at(x + run, y) == image.at(x, y)) ++run;
            if (run > 1) {
                out += static_cast<char>(0x80 | (run - 1));
                putPixel(out, image.at(x, y), 4);
                x += run;
                continue;
            }
            int literal = 1;
            // A literal packet grows until the next two pixels match, the row ends or it holds 128
            // pixels. For row A B C C, the literal stops at 2, giving header 0x01 then A and B,
            // and the run 0x81 then C follows.
            while (x + literal < image.width && literal < 128 &&
                   !(x + literal + 1 < image.width && image.at(x + literal, y) == image.at(x + literal + 1, y)))
                ++literal;
            out += static_cast<char>(literal - 1);
            for (int i = 0; i < literal; ++i) putPixel(out, image.at(x + i, y), 4);
            x += literal;
        }
    }
    return out;
}

std::string gen_Ppm(const GenImage& image) {
    std::string out = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    // Rows leave in storage order, top first, as P6 expects; the alpha byte is dropped.
    for (uint32_t p : image.pixels) {
        out += static_cast<char>((p >> 16) & 0xFF);
        out += static_cast<char>((p >> 8) & 0xFF);
        out += static_cast<char>(p & 0xFF);
    }
    return out;
}

std::string gen_R16(const std::vector<uint16_t>& samples, int width, int height) {
    std::string out = "R16a";
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));
    for (uint16_t s : samples) put16(out, s);
    return out;
}

std::string gen_Pcx8(const std::vector<uint8_t>& pixels, const std::array<uint8_t, 768>& palette, int width,
                     int height) {
    // The span fixes the palette at 768 bytes, three per colour for 256 colours, before
    // pcx_Encode8 does the encoding.
    std::vector<uint8_t> bytes = pcx_Encode8(pixels, std::span<const uint8_t, 768>(palette), width, height);
    return std::string(bytes.begin(), bytes.end());
}

std::string gen_Jpeg(const GenImage& image, const std::string& cjpeg, const std::string& work_path) {
    const std::string ppm_path = work_path + ".ppm";
    const std::string jpg_path = work_path + ".jpg";
    gen_WriteFile(ppm_path, gen_Ppm(image));
    // Baseline, 2 x 2 chroma sampling, a restart marker every 4 rows of blocks.
    std::vector<std::string> args = {cjpeg,  "-quality", "90",     "-baseline",   "-sample",
                                     "2x2",  "-restart", "4",      "-outfile",    jpg_path,
                                     ppm_path};
    std::vector<char*> argv;
    // posix_spawnp takes a null-terminated array of non-const char*; the pointers point into args,
    // which is not changed again before the call.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches PATH when cjpeg contains no slash.
    if (posix_spawnp(&pid, cjpeg.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        gen_Fail("cannot start " + cjpeg + " (install libjpeg-turbo-progs)");
    int status = 0;
    // Any outcome but a normal exit with status 0 counts as failure, including the child being
    // killed by a signal.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        gen_Fail(cjpeg + " failed on " + ppm_path);
    std::string jpeg = gen_ReadFile(jpg_path);
    std::error_code ignored;
    // The error_code overloads turn removal errors into ignored codes instead of exceptions, so a
    // leftover work file does not stop the run.
    std::filesystem::remove(ppm_path, ignored);
    std::filesystem::remove(jpg_path, ignored);
    return jpeg;
}
