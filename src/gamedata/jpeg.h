#pragma once
#include <cstdint>
#include <span>
#include <vector>

// Baseline sequential JPEG decoder (Huffman coding, 8-bit samples, any
// sampling factors, restart intervals), grey or YCbCr, into 0x00RRGGBB pixels.
// Progressive, extended, lossless and arithmetic-coded frames are refused.

enum class JpegResult {
    Ok,
    NotJpeg,      // no start-of-image marker
    Unsupported,  // a frame kind or parameter this decoder does not handle
    Corrupt,      // a damaged or cut-short file
};

struct JpegImage {
    int width = 0;
    int height = 0;
    int components = 0;             // 1 grey, 3 colour
    std::vector<uint32_t> pixels;   // width * height, rows top to bottom
};

// Frame facts found by walking the markers up to the first frame header.
struct JpegFrameInfo {
    bool jfif_before_frame = false;  // a "JFIF" application segment came before the frame header
    bool bad_app0 = false;           // an APP0 segment before the frame that is not JFIF
    bool baseline = false;           // the first frame header is baseline sequential
    int width = 0;
    int height = 0;
};

JpegResult jpeg_Decode(std::span<const uint8_t> data, JpegImage& out);
// Walks the markers of a JFIF colour map: frame headers met before the JFIF
// segment are skipped, as the colour-map loader expects.
bool jpeg_ScanFrame(std::span<const uint8_t> data, JpegFrameInfo& info);
