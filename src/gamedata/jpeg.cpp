/*
 * Decodes baseline, Huffman-coded JPEG data with one or three components into 32-bit pixels, and
 * separately reports a file's frame size and whether a JFIF segment precedes the frame.
 * jpeg_Decode walks the markers, feeding quantisation tables, Huffman tables, the frame header and
 * the restart interval into one Decoder, then decodes each scan into per-component sample planes
 * padded to whole MCUs. Each block goes through Huffman decoding, dequantisation and an integer
 * inverse DCT into its plane; once every component has been decoded, convert upsamples chroma and
 * applies YCbCr-to-RGB into 0x00RRGGBB pixels.
 */
#include "gamedata/jpeg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Maps zigzag position k to its natural row-major index, e.g. position 2 is index 8 (row 1, column
// 0).
constexpr std::array<uint8_t, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Room for four components, though parseSof accepts only one or three.
constexpr int kMaxComponents = 4;
// Images larger than this in either direction are refused: a colour map is
// 1024 wide, and the bound keeps a forged header from asking for gigabytes.
constexpr int kMaxSide = 4096;

// One canonical Huffman table. The slow path walks code lengths 1 to 16 through maxcode, valptr
// and mincode; fast and the ac_ arrays are indexed by the next 9 bits of the bit buffer.
struct HuffmanTable {
    bool defined = false;
    // Fast path: the symbol and length of every code of up to 9 bits.
    std::array<uint16_t, 512> fast{};  // (length << 8) | symbol, 0 = not a short code
    // Largest code of each length, -1 when that length has no codes.
    std::array<int32_t, 18> maxcode{};
    // Index into symbols of the first code of each length.
    std::array<int32_t, 17> valptr{};
    // First code of each length.
    std::array<int32_t, 17> mincode{};
    // Symbols in the file's order, i.e. in increasing code order.
    std::array<uint8_t, 256> symbols{};
    // AC fast path: a code and its magnitude bits together within 9 bits,
    // decoded to the zero run, the coefficient value and the bits they take.
    std::array<int16_t, 512> ac_value{};
    std::array<uint8_t, 512> ac_run{};
    std::array<uint8_t, 512> ac_bits{};  // 0 = not on the fast path
};

// One frame component. h and v are its sampling factors (1 to 4), tq selects its quantisation
// table, and td and ta its DC and AC Huffman tables as chosen by the scan.
struct Component {
    int id = 0;
    int h = 1, v = 1;
    int tq = 0;
    int td = 0, ta = 0;
    int blocks_w = 0, blocks_h = 0;  // blocks of the padded plane
    // Running DC value: each block adds its difference; reset at the start of a scan and at every
    // restart.
    int dc_pred = 0;
    // Set once a scan has covered this component; jpeg_Decode refuses the image otherwise.
    bool decoded = false;
    std::vector<uint8_t> plane;      // blocks_w * 8 by blocks_h * 8 samples
};

// All decoding state, shared across the segments of one file. pos is the read cursor into data and
// is moved both by the segment parsers and by the bit reader.
struct Decoder {
    std::span<const uint8_t> data;
    size_t pos = 0;

    // Stored in natural order by parseDqt, so coefficients are dequantised at their natural index.
    std::array<std::array<uint16_t, 64>, 4> qt{};  // natural order
    // A scan may only use a table that has been defined.
    std::array<bool, 4> qt_defined{};
    std::array<HuffmanTable, 4> dc{}, ac{};
    std::array<Component, kMaxComponents> comps{};
    int ncomp = 0;
    int width = 0, height = 0;
    int hmax = 1, vmax = 1;
    int mcux = 0, mcuy = 0;
    int restart_interval = 0;
    bool frame_seen = false;

    // Bit reader over the entropy-coded segment.
    uint32_t bitbuf = 0;
    // Number of valid bits, held left-aligned at the top of bitbuf.
    int bitcount = 0;
    // Set when a real marker is reached inside entropy data; zeros are fed until resetBits.
    bool hit_marker = false;

    // Big-endian 16-bit read; false when two bytes are not left.
    bool read16(uint16_t& out) {
        if (pos + 2 > data.size()) return false;
        out = static_cast<uint16_t>(data[pos] << 8 | data[pos + 1]);
        pos += 2;
        return true;
    }

    void fillBits() {
        // Tops the buffer up to at least 25 bits, enough for one 16-bit code or a 16-bit getBits.
        // Each byte goes just below the bits already held: with bitcount 0 it lands in bits 31 to
        // 24.
        while (bitcount <= 24) {
            uint32_t byte = 0;
            if (!hit_marker && pos < data.size()) {
                byte = data[pos];
                if (byte == 0xFF) {
                    // A 0xFF at the very end of data is treated as the end-of-image marker.
                    uint8_t next = pos + 1 < data.size() ? data[pos + 1] : 0xD9;
                    // FF 00 is a stuffed data byte 0xFF: both bytes are consumed and 0xFF is used.
                    if (next == 0x00) {
                        pos += 2;
                    } else {
                        hit_marker = true;  // leave the marker for the caller; feed zeros
                        byte = 0;
                    }
                } else {
                    ++pos;
                }
            }
            bitbuf |= byte << (24 - bitcount);
            bitcount += 8;
        }
    }

    int getBits(int n) {
        // Needed because shifting a 32-bit value by 32 would be undefined.
        if (n == 0) return 0;
        fillBits();
        int value = static_cast<int>(bitbuf >> (32 - n));
        bitbuf <<= n;
        bitcount -= n;
        return value;
    }

    // Sign-extends an n-bit magnitude: values with the top bit clear are negative, so for n = 3, 2
    // gives 2 - 8 + 1 = -5 while 5 stays 5.
    static int extend(int value, int n) { return value < (1 << (n - 1)) ? value - (1 << n) + 1 : value; }

    // Returns the decoded symbol, or -1 for a code the table does not have.
    int decodeSymbol(const HuffmanTable& table) {
        fillBits();
        // The top 9 bits index the fast table; a zero entry means the code is longer than 9 bits.
        uint16_t fast = table.fast[bitbuf >> 23];
        if (fast) {
            int length = fast >> 8;
            bitbuf <<= length;
            bitcount -= length;
            return fast & 0xFF;
        }
        // Slow path: grows the code one bit at a time until it falls within the range of its
        // length.
        int code = 0;
        for (int length = 1; length <= 16; ++length) {
            code = (code << 1) | static_cast<int>(bitbuf >> 31);
            bitbuf <<= 1;
            --bitcount;
            if (code <= table.maxcode[length]) {
                int index = table.valptr[length] + code - table.mincode[length];
                // Guards against counts from the file that place the index outside symbols.
                if (index < 0 || index > 255) return -1;
                return table.symbols[index];
            }
        }
        return -1;
    }

    // Drops the buffered bits and clears hit_marker; used at the start of a scan and at each
    // restart, after which pos continues past the marker.
    void resetBits() {
        bitbuf = 0;
        bitcount = 0;
        hit_marker = false;
    }

    // A segment may hold several tables, each one byte of precision and slot followed by 64 values
    // in zigzag order. A later table for the same slot replaces the earlier one.
    JpegResult parseDqt(size_t end) {
        while (pos < end) {
            int pq = data[pos] >> 4, tq = data[pos] & 15;
            ++pos;
            if (pq != 0) return JpegResult::Unsupported;  // 16-bit tables belong to extended frames
            if (tq > 3 || pos + 64 > end) return JpegResult::Corrupt;
            for (int k = 0; k < 64; ++k) qt[tq][kZigzag[k]] = data[pos + k];
            qt_defined[tq] = true;
            pos += 64;
        }
        return JpegResult::Ok;
    }

    // A segment may hold several tables, each one class/slot byte, 16 counts of codes per length
    // and then the symbols. Redefining a slot clears it first.
    JpegResult parseDht(size_t end) {
        while (pos < end) {
            if (pos + 17 > end) return JpegResult::Corrupt;
            int tc = data[pos] >> 4, th = data[pos] & 15;
            if (tc > 1 || th > 3) return JpegResult::Corrupt;
            HuffmanTable& table = tc == 0 ? dc[th] : ac[th];
            table = HuffmanTable{};
            std::array<int, 17> counts{};
            int total = 0;
            for (int i = 1; i <= 16; ++i) total += counts[i] = data[pos + i];
            pos += 17;
            // More than 256 symbols would overrun symbols.
            if (total > 256 || pos + static_cast<size_t>(total) > end) return JpegResult::Corrupt;
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(pos), total, table.symbols.begin());
            pos += static_cast<size_t>(total);

            // Canonical codes: the codes of one length are consecutive, and the next length
            // continues from the following value shifted left. With one code of length 2 and five
            // of length 3, the codes are 00 and 010 to 110, and maxcode is 0 and 6.
            int code = 0, k = 0;
            for (int length = 1; length <= 16; ++length) {
                table.valptr[length] = k;
                table.mincode[length] = code;
                for (int i = 0; i < counts[length]; ++i, ++k, ++code) {
                    if (length <= 9) {
                        int shift = 9 - length;
                        // A code of length L fills 2^(9-L) slots, e.g. code 00 of length 2 fills
                        // slots 0 to 127.
                        for (int fill = 0; fill < (1 << shift); ++fill) {
                            size_t slot = static_cast<size_t>((code << shift) | fill);
                            // Bounds the slot for codes that run past their length before the
                            // over-subscription test below rejects the table.
                            if (slot < table.fast.size())
                                table.fast[slot] = static_cast<uint16_t>(length << 8 | table.symbols[k]);
                        }
                    }
                }
                table.maxcode[length] = counts[length] ? code - 1 : -1;
                // More codes than 2^length means the counts cannot form a prefix code.
                if (code > (1 << length)) return JpegResult::Corrupt;  // over-subscribed lengths
                code <<= 1;
            }
            // For every fast code whose symbol carries magnitude bits and where code plus
            // magnitude fit in 9 bits, the magnitude is read from the slot's own index bits:
            // length 3 and size 2 take (i >> 4) & 3. Symbols with size 0 (end of block and the
            // 16-zero run) stay on the slow path.
            for (size_t i = 0; i < table.fast.size(); ++i) {
                const int length = table.fast[i] >> 8, rs = table.fast[i] & 0xFF;
                const int run = rs >> 4, size = rs & 15;
                if (!table.fast[i] || size == 0 || length + size > 9) continue;
                const int magnitude = static_cast<int>(i >> (9 - length - size)) & ((1 << size) - 1);
                table.ac_value[i] = static_cast<int16_t>(extend(magnitude, size));
                table.ac_run[i] = static_cast<uint8_t>(run);
                table.ac_bits[i] = static_cast<uint8_t>(length + size);
            }
            table.defined = true;
        }
        return JpegResult::Ok;
    }

    JpegResult parseSof(size_t end) {
        // Only SOF0 reaches here; a second frame header is refused.
        if (frame_seen) return JpegResult::Unsupported;  // one frame per baseline file
        frame_seen = true;
        if (pos + 6 > end) return JpegResult::Corrupt;
        // Only 8-bit sample precision is decoded.
        if (data[pos] != 8) return JpegResult::Unsupported;
        height = data[pos + 1] << 8 | data[pos + 2];
        width = data[pos + 3] << 8 | data[pos + 4];
        ncomp = data[pos + 5];
        pos += 6;
        if (height == 0 || width == 0) return JpegResult::Unsupported;  // height by DNL marker
        if (height > kMaxSide || width > kMaxSide) return JpegResult::Unsupported;
        if (ncomp != 1 && ncomp != 3) return JpegResult::Unsupported;
        if (pos + 3 * static_cast<size_t>(ncomp) > end) return JpegResult::Corrupt;
        for (int i = 0; i < ncomp; ++i) {
            Component& c = comps[i];
            c.id = data[pos];
            c.h = data[pos + 1] >> 4;
            c.v = data[pos + 1] & 15;
            c.tq = data[pos + 2];
            pos += 3;
            // Sampling factors must be 1 to 4 and the quantisation slot 0 to 3.
            if (c.h < 1 || c.h > 4 || c.v < 1 || c.v > 4 || c.tq > 3) return JpegResult::Corrupt;
            hmax = std::max(hmax, c.h);
            vmax = std::max(vmax, c.v);
        }
        // MCUs across and down, rounded up: width 100 with hmax 2 gives (100 + 15) / 16 = 7.
        mcux = (width + 8 * hmax - 1) / (8 * hmax);
        mcuy = (height + 8 * vmax - 1) / (8 * vmax);
        for (int i = 0; i < ncomp; ++i) {
            Component& c = comps[i];
            // Each plane covers whole MCUs, so with 7 MCUs a component with h = 2 gets 14 blocks
            // (112 samples) across and one with h = 1 gets 7 blocks (56 samples); planes start
            // zero-filled.
            c.blocks_w = mcux * c.h;
            c.blocks_h = mcuy * c.v;
            c.plane.assign(static_cast<size_t>(c.blocks_w) * 8 * static_cast<size_t>(c.blocks_h) * 8, 0);
        }
        return JpegResult::Ok;
    }

    void idctBlock(const std::array<int32_t, 64>& coef, Component& c, int bx, int by);

    // Coefficients of the block being decoded. Only the written entries are
    // cleared again after each block, which is cheaper than clearing all 64.
    std::array<int32_t, 64> coef{};
    std::array<uint8_t, 64> written{};
    // Each write advances k, so at most 63 entries are recorded per block.
    int written_count = 0;

    void clearCoefficients() {
        // The DC term is written without being recorded, so it is always cleared.
        coef[0] = 0;
        for (int i = 0; i < written_count; ++i) coef[written[static_cast<size_t>(i)]] = 0;
        written_count = 0;
    }

    // bx and by count blocks within the component's plane; false on a code that cannot be decoded
    // or a run past coefficient 63.
    bool decodeBlock(Component& c, int bx, int by) {
        clearCoefficients();
        const auto& q = qt[c.tq];
        int t = decodeSymbol(dc[c.td]);
        // DC categories above 11 cannot occur with 8-bit samples.
        if (t < 0 || t > 11) return false;
        // The coded value is a difference from the previous block of this component; category 0
        // adds nothing.
        c.dc_pred += t ? extend(getBits(t), t) : 0;
        coef[0] = c.dc_pred * q[0];
        const HuffmanTable& act = ac[c.ta];
        for (int k = 1; k < 64;) {
            fillBits();
            const uint32_t peek = bitbuf >> 23;
            // Fast path: code and magnitude bits were resolved together when the table was built.
            if (const int bits = act.ac_bits[peek]) {
                k += act.ac_run[peek];
                if (k > 63) return false;
                const uint8_t at = kZigzag[k];
                coef[at] = act.ac_value[peek] * q[at];
                written[static_cast<size_t>(written_count++)] = at;
                bitbuf <<= bits;
                bitcount -= bits;
                ++k;
                continue;
            }
            int rs = decodeSymbol(act);
            if (rs < 0) return false;
            int r = rs >> 4, s = rs & 15;
            // A zero size is either the 16-zero run (15) or the end of the block (any other run).
            if (s == 0) {
                if (r != 15) break;
                // Passing 63 here simply ends the loop.
                k += 16;
                continue;
            }
            k += r;
            if (k > 63) return false;
            const uint8_t at = kZigzag[k];
            coef[at] = extend(getBits(s), s) * q[at];
            written[static_cast<size_t>(written_count++)] = at;
            ++k;
        }
        // Writes the block's 64 samples into the component's plane.
        idctBlock(coef, c, bx, by);
        return true;
    }

    // Reads the marker that should follow a restart interval and resets the
    // predictions. A missing marker is tolerated: decoding carries on.
    void restart() {
        resetBits();
        // Any of the eight restart markers is accepted, without checking their sequence.
        if (pos + 1 < data.size() && data[pos] == 0xFF && data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD7) pos += 2;
        for (int i = 0; i < ncomp; ++i) comps[i].dc_pred = 0;
    }

    JpegResult parseSos(size_t end) {
        if (!frame_seen) return JpegResult::Corrupt;
        if (pos >= end) return JpegResult::Corrupt;
        int ns = data[pos++];
        // The header needs two bytes per scan component plus three for the spectral and
        // approximation bytes.
        if (ns < 1 || ns > ncomp || pos + 2 * static_cast<size_t>(ns) + 3 > end) return JpegResult::Corrupt;
        std::array<Component*, kMaxComponents> scan{};
        for (int i = 0; i < ns; ++i) {
            int id = data[pos], tables = data[pos + 1];
            pos += 2;
            Component* found = nullptr;
            for (int j = 0; j < ncomp; ++j)
                if (comps[j].id == id) found = &comps[j];
            if (!found) return JpegResult::Corrupt;
            found->td = tables >> 4;
            found->ta = tables & 15;
            // The chosen Huffman tables and the component's quantisation table must already be
            // defined.
            if (found->td > 3 || found->ta > 3 || !dc[found->td].defined || !ac[found->ta].defined ||
                !qt_defined[found->tq])
                return JpegResult::Corrupt;
            scan[i] = found;
        }
        int ss = data[pos], se = data[pos + 1], ahal = data[pos + 2];
        // The entropy-coded data starts right after the scan header.
        pos = end;
        // Baseline scans cover coefficients 0 to 63 in one pass.
        if (ss != 0 || se != 63 || ahal != 0) return JpegResult::Unsupported;

        for (int i = 0; i < ns; ++i) scan[i]->dc_pred = 0;
        resetBits();
        int restarts_left = restart_interval;
        // Called after each MCU, i.e. after each block when the scan has one component; counts
        // down the restart interval, which 0 disables.
        auto step = [&]() {
            if (restart_interval == 0) return;
            if (--restarts_left == 0) {
                restart();
                restarts_left = restart_interval;
            }
        };
        if (ns == 1) {
            // A single component is coded block by block over its own extent.
            Component& c = *scan[0];
            // A one-component scan covers only that component's own extent, rounded up to blocks:
            // width 100, hmax 2 and h = 1 give 50 samples and 7 blocks; h = 2 gives 13 of the 14
            // plane blocks, leaving the last column at zero.
            int bw = std::min((((width * c.h + hmax - 1) / hmax) + 7) / 8, c.blocks_w);
            int bh = std::min((((height * c.v + vmax - 1) / vmax) + 7) / 8, c.blocks_h);
            for (int by = 0; by < bh; ++by)
                for (int bx = 0; bx < bw; ++bx) {
                    if (!decodeBlock(c, bx, by)) return JpegResult::Corrupt;
                    step();
                }
            c.decoded = true;
        } else {
            // Interleaved scan: each MCU holds h by v blocks of each scan component, in that
            // component order and raster order within it.
            for (int my = 0; my < mcuy; ++my)
                for (int mx = 0; mx < mcux; ++mx) {
                    for (int i = 0; i < ns; ++i) {
                        Component& c = *scan[i];
                        for (int v = 0; v < c.v; ++v)
                            for (int h = 0; h < c.h; ++h)
                                if (!decodeBlock(c, mx * c.h + h, my * c.v + v)) return JpegResult::Corrupt;
                    }
                    step();
                }
            for (int i = 0; i < ns; ++i) scan[i]->decoded = true;
        }
        // Skip to the next marker after the entropy-coded data.
        while (pos + 1 < data.size() && !(data[pos] == 0xFF && data[pos + 1] != 0 &&
                                           !(data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD7)))
            ++pos;
        return JpegResult::Ok;
    }

    void convert(JpegImage& out) const;
};

// Separable integer inverse DCT after Loeffler, Ligtenberg and Moschytz:
// 12 multiplications per row, constants in 13-bit fixed point, two extra bits
// of precision kept between the column and the row pass.
namespace idct {
// Constants carry 13 fractional bits: fix(0.541196100) = 4433.
constexpr int kConstBits = 13;
// Two extra bits carried from the column pass into the row pass.
constexpr int kPass1Bits = 2;
constexpr int32_t fix(double x) { return static_cast<int32_t>(x * (1 << kConstBits) + 0.5); }
constexpr int32_t k0_298631336 = fix(0.298631336), k0_390180644 = fix(0.390180644), k0_541196100 = fix(0.541196100),
                  k0_765366865 = fix(0.765366865), k0_899976223 = fix(0.899976223), k1_175875602 = fix(1.175875602),
                  k1_501321110 = fix(1.501321110), k1_847759065 = fix(1.847759065), k1_961570560 = fix(1.961570560),
                  k2_053119869 = fix(2.053119869), k2_562915447 = fix(2.562915447), k3_072711026 = fix(3.072711026);

// Rounds to nearest by adding half before the shift: descale(10, 2) = 3.
constexpr int32_t descale(int64_t x, int n) { return static_cast<int32_t>((x + (int64_t{1} << (n - 1))) >> n); }

// One 8-point transform over in[0], in[step], ... into out[0..7] (not descaled).
inline void transform(const int32_t* in, int step, int64_t out[8]) {
    // The even part uses inputs 0, 2, 4 and 6, and the odd part below uses 1, 3, 5 and 7; 64-bit
    // arithmetic keeps the products from overflowing.
    int64_t z2 = in[2 * step], z3 = in[6 * step];
    int64_t z1 = (z2 + z3) * k0_541196100;
    const int64_t t2 = z1 - z3 * k1_847759065;
    const int64_t t3 = z1 + z2 * k0_765366865;
    z2 = in[0];
    z3 = in[4 * step];
    // Scaled by 2^13 to match the terms multiplied by constants.
    const int64_t t0 = (z2 + z3) * (1 << kConstBits);
    const int64_t t1 = (z2 - z3) * (1 << kConstBits);
    const int64_t e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;

    int64_t o0 = in[7 * step], o1 = in[5 * step], o2 = in[3 * step], o3 = in[1 * step];
    int64_t y1 = o0 + o3, y2 = o1 + o2, y3 = o0 + o2, y4 = o1 + o3;
    const int64_t y5 = (y3 + y4) * k1_175875602;
    o0 *= k0_298631336;
    o1 *= k2_053119869;
    o2 *= k3_072711026;
    o3 *= k1_501321110;
    y1 *= -k0_899976223;
    y2 *= -k2_562915447;
    y3 = y3 * -k1_961570560 + y5;
    y4 = y4 * -k0_390180644 + y5;
    o0 += y1 + y3;
    o1 += y2 + y4;
    o2 += y2 + y3;
    o3 += y1 + y4;

    // Butterflies combine the even and odd halves into the eight outputs.
    out[0] = e10 + o3, out[7] = e10 - o3;
    out[1] = e11 + o2, out[6] = e11 - o2;
    out[2] = e12 + o1, out[5] = e12 - o1;
    out[3] = e13 + o0, out[4] = e13 - o0;
}
}  // namespace idct

void Decoder::idctBlock(const std::array<int32_t, 64>& coef, Component& c, int bx, int by) {
    // Blocks lying outside the plane are not stored.
    if (bx >= c.blocks_w || by >= c.blocks_h) return;
    std::array<int32_t, 64> work;  // every entry is written by the column pass
    int64_t out[8];
    for (int col = 0; col < 8; ++col) {
        const int32_t* in = coef.data() + col;
        bool ac_zero = true;
        // When a column's AC terms are all zero, its eight outputs all equal the DC term, only
        // scaled to pass-1 precision.
        for (int row = 1; row < 8 && ac_zero; ++row) ac_zero = in[row * 8] == 0;
        if (ac_zero) {
            for (int row = 0; row < 8; ++row) work[static_cast<size_t>(row * 8 + col)] = in[0] * (1 << idct::kPass1Bits);
            continue;
        }
        idct::transform(in, 8, out);
        for (int row = 0; row < 8; ++row)
            work[static_cast<size_t>(row * 8 + col)] = idct::descale(out[row], idct::kConstBits - idct::kPass1Bits);
    }
    // Samples per plane row.
    const size_t stride = static_cast<size_t>(c.blocks_w) * 8;
    uint8_t* dst = c.plane.data() + static_cast<size_t>(by) * 8 * stride + static_cast<size_t>(bx) * 8;
    for (int row = 0; row < 8; ++row) {
        const int32_t* in = work.data() + row * 8;
        uint8_t* line = dst + static_cast<size_t>(row) * stride;
        if (!(in[1] | in[2] | in[3] | in[4] | in[5] | in[6] | in[7])) {
            // The row's value is constant. The shift removes the pass-1 bits plus 3 bits for the
            // 1/8 scale of the two passes, and 128 undoes the level shift: a DC of 80 gives 320
            // per entry after the columns, then (320 + 16) >> 5 = 10, so every sample is 138.
            const int value = idct::descale(in[0], idct::kPass1Bits + 3) + 128;
            std::fill_n(line, 8, static_cast<uint8_t>(std::clamp(value, 0, 255)));
            continue;
        }
        idct::transform(in, 1, out);
        for (int x = 0; x < 8; ++x) {
            // 13 constant bits, 2 pass-1 bits and 3 scaling bits are removed together.
            const int value = idct::descale(out[x], idct::kConstBits + idct::kPass1Bits + 3) + 128;
            dst[static_cast<size_t>(row) * stride + static_cast<size_t>(x)] = static_cast<uint8_t>(std::clamp(value, 0, 255));
        }
    }
}

// JFIF YCbCr to RGB in 16.16 fixed point, per chroma value.
struct ColourTables {
    std::array<int32_t, 256> cr_r{}, cb_b{}, cr_g{}, cb_g{};
    ColourTables() {
        constexpr double one = 65536.0;
        for (int i = 0; i < 256; ++i) {
            const int c = i - 128;
            cr_r[static_cast<size_t>(i)] = static_cast<int32_t>(std::floor(1.40200 * one * c / one + 0.5));
            cb_b[static_cast<size_t>(i)] = static_cast<int32_t>(std::floor(1.77200 * one * c / one + 0.5));
            cr_g[static_cast<size_t>(i)] = static_cast<int32_t>(-0.71414 * one * c);
            cb_g[static_cast<size_t>(i)] = static_cast<int32_t>(-0.34414 * one * c) + 32768;
        }
    }
};
const ColourTables kColour;

inline uint32_t clampByte(int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

void Decoder::convert(JpegImage& out) const {
    out.width = width;
    out.height = height;
    out.components = ncomp;
    // Row-major, width by height, one 32-bit pixel each.
    out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    // Column of each component's sample for every output column.
    std::array<std::vector<uint32_t>, kMaxComponents> column;
    for (int i = 0; i < ncomp; ++i) {
        column[i].resize(static_cast<size_t>(width));
        // Horizontal upsampling by index: with h = 1 and hmax = 2, output column 5 reads sample 2.
        for (int x = 0; x < width; ++x) column[i][static_cast<size_t>(x)] = static_cast<uint32_t>(x * comps[i].h / hmax);
    }
    // The fast path needs three components, full horizontal luma, and chroma planes with equal
    // factors dividing hmax: h factors 2, 1, 1 give chroma_step 2, and 1, 1, 1 give 1.
    const bool simple = ncomp == 3 && comps[0].h == hmax && comps[1].h == comps[2].h && hmax % comps[1].h == 0;
    const int chroma_step = simple ? hmax / comps[1].h : 0;
    // The per-column chroma terms exist only for the fast path.
    std::vector<int32_t> dr(chroma_step ? static_cast<size_t>(width) : 0), dg(dr.size()), db(dr.size());
    auto rowOf = [&](int i, int y) {
        const Component& c = comps[i];
        // Vertical upsampling by index, as for columns: y * v / vmax chooses the plane row.
        return c.plane.data() + static_cast<size_t>(y * c.v / vmax) * static_cast<size_t>(c.blocks_w) * 8;
    };
    for (int y = 0; y < height; ++y) {
        uint32_t* px = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        const uint8_t* luma = rowOf(0, y);
        if (ncomp == 1) {
            // A grey sample is repeated into red, green and blue.
            for (int x = 0; x < width; ++x) px[x] = luma[column[0][static_cast<size_t>(x)]] * 0x010101u;
            continue;
        }
        const uint8_t* cbRow = rowOf(1, y);
        const uint8_t* crRow = rowOf(2, y);
        if (chroma_step) {
            // Full-resolution luma, both chroma planes alike: each chroma
            // sample serves chroma_step neighbouring pixels of the row. The
            // chroma terms are spread over the row first, so that the pixel
            // loop is plain arithmetic the compiler can vectorise.
            for (int x0 = 0, cx = 0; x0 < width; x0 += chroma_step, ++cx) {
                // cx equals x0 / chroma_step, the same chroma sample the column map would choose.
                const uint8_t cb = cbRow[cx], cr = crRow[cx];
                const int32_t r = kColour.cr_r[cr], g = (kColour.cb_g[cb] + kColour.cr_g[cr]) >> 16, b = kColour.cb_b[cb];
                for (int x = x0; x < std::min(width, x0 + chroma_step); ++x) dr[x] = r, dg[x] = g, db[x] = b;
            }
            for (int x = 0; x < width; ++x) {
                const int32_t yy = luma[x];
                px[x] = static_cast<uint32_t>(std::clamp(yy + dr[x], 0, 255)) << 16 |
                        static_cast<uint32_t>(std::clamp(yy + dg[x], 0, 255)) << 8 |
                        static_cast<uint32_t>(std::clamp(yy + db[x], 0, 255));
            }
            continue;
        }
        // General path: every sample is fetched through the column maps.
        for (int x = 0; x < width; ++x) {
            const int yy = luma[column[0][static_cast<size_t>(x)]];
            const uint8_t cb = cbRow[column[1][static_cast<size_t>(x)]], cr = crRow[column[2][static_cast<size_t>(x)]];
            const uint32_t r = clampByte(yy + kColour.cr_r[cr]);
            const uint32_t g = clampByte(yy + ((kColour.cb_g[cb] + kColour.cr_g[cr]) >> 16));
            const uint32_t b = clampByte(yy + kColour.cb_b[cb]);
            px[x] = r << 16 | g << 8 | b;
        }
    }
}

// True for frame and coding markers that are not decoded; DHT (C4) and the C8 and CC markers are
// left to the caller.
bool isUnsupportedFrame(uint8_t marker) {
    // Extended, progressive, lossless, differential and arithmetic-coded frames.
    return marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks segments from after SOI; calls visit(marker, body_start, body_end) for
// each segment with a length, stops at SOS (visited) or EOI. Returns false on
// a malformed segment structure.
template <typename Visit>
bool walkSegments(std::span<const uint8_t> data, size_t& pos, Visit&& visit) {
    while (pos + 4 <= data.size()) {
        if (data[pos] != 0xFF) return false;
        uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {  // fill byte
            ++pos;
            continue;
        }
        pos += 2;
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        size_t length = static_cast<size_t>(data[pos] << 8 | data[pos + 1]);
        // The length counts its own two bytes, so less than 2 is malformed.
        if (length < 2 || pos + length > data.size()) return false;
        size_t body = pos + 2, end = pos + length;
        pos = end;
        if (!visit(marker, body, end)) return true;
    }
    // Running out of data before end of image is reported as false.
    return false;
}

}  // namespace

JpegResult jpeg_Decode(std::span<const uint8_t> data, JpegImage& out) {
    // Cleared first, so every failure returns an empty image.
    out = JpegImage{};
    // Data must start with the start-of-image marker.
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return JpegResult::NotJpeg;
    Decoder d;
    d.data = data;
    d.pos = 2;
    JpegResult result = JpegResult::Ok;
    bool any_scan = false;
    while (result == JpegResult::Ok) {
        // Find the next marker.
        while (d.pos + 1 < data.size() && !(data[d.pos] == 0xFF && data[d.pos + 1] != 0xFF && data[d.pos + 1] != 0))
            ++d.pos;
        // No further marker: stop, and the checks below decide.
        if (d.pos + 1 >= data.size()) break;
        uint8_t marker = data[d.pos + 1];
        d.pos += 2;
        if (marker == 0xD9) break;
        // Standalone markers have no length or body.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        uint16_t length = 0;
        // The segment's body must lie within data.
        if (!d.read16(length) || length < 2 || d.pos + length - 2 > data.size()) return JpegResult::Corrupt;
        size_t end = d.pos + length - 2;
        // Checked before dispatch, so progressive, lossless and arithmetic-coded files are refused
        // at their frame or conditioning marker.
        if (isUnsupportedFrame(marker)) return JpegResult::Unsupported;
        switch (marker) {
        case 0xDB: result = d.parseDqt(end); break;
        case 0xC4: result = d.parseDht(end); break;
        case 0xC0: result = d.parseSof(end); break;
        case 0xDD:
            // The restart interval needs two body bytes.
            if (end - d.pos < 2) return JpegResult::Corrupt;
            d.restart_interval = data[d.pos] << 8 | data[d.pos + 1];
            break;
        case 0xDA:
            result = d.parseSos(end);
            any_scan = true;
            continue;  // parseSos leaves pos at the next marker
        // These markers pass the frame test above and are refused here.
        case 0xC8: case 0xCC: return JpegResult::Unsupported;
        default: break;  // APPn, COM and others are skipped
        }
        // The cursor moves to the segment's end whatever the parser consumed, so extra bytes in a
        // segment are skipped.
        d.pos = end;
    }
    if (result != JpegResult::Ok) return result;
    // A frame and at least one scan are required, and below every component must have been covered
    // by some scan.
    if (!d.frame_seen || !any_scan) return JpegResult::Corrupt;
    for (int i = 0; i < d.ncomp; ++i)
        if (!d.comps[i].decoded) return JpegResult::Corrupt;
    d.convert(out);
    return JpegResult::Ok;
}

// Reports the first frame header that follows an APP0 "JFIF" segment: its size and whether it is
// SOF0. A non-JFIF APP0 sets bad_app0 and ends the search; true only when such a frame was found.
bool jpeg_ScanFrame(std::span<const uint8_t> data, JpegFrameInfo& info) {
    info = JpegFrameInfo{};
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    size_t pos = 2;
    bool found = false;
    walkSegments(data, pos, [&](uint8_t marker, size_t body, size_t end) {
        if (marker == 0xE0) {
            // A JFIF APP0 lets the walk go on; any other APP0 stops it.
            if (end - body >= 4 && std::memcmp(&data[body], "JFIF", 4) == 0) {
                info.jfif_before_frame = true;
                return true;
            }
            info.bad_app0 = true;
            return false;
        }
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Other segments are skipped, except a scan, which ends the walk.
        if (!frame) return marker != 0xDA;
        if (!info.jfif_before_frame) return true;  // a frame before the JFIF segment is skipped
        // Needs precision, height and width: 5 bytes.
        if (end - body < 5) return false;
        info.baseline = marker == 0xC0;
        info.height = data[body + 1] << 8 | data[body + 2];
        info.width = data[body + 3] << 8 | data[body + 4];
        found = true;
        return false;
    });
    return found;
}
