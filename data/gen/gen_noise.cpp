/*
 * Integer hashes drive deterministic 2-D noise that tiles. gen_Hash mixes two lattice coordinates
 * with a seed, and gen_Unit maps that hash into [0, 1). Value noise and gradient noise each blend
 * the four corners of a lattice cell with a quintic fade. gen_Fbm and gen_Ridged sum octaves of
 * gradient noise, doubling the period each octave. Lattice coordinates are wrapped to the period
 * before hashing, so every octave repeats exactly at the square's side.
 */
#include "gen_noise.h"

#include <array>
#include <cmath>

uint32_t gen_Hash(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float gen_Unit(uint32_t a, uint32_t b, uint32_t c) {
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24, so the largest
    // result is 16777215/16777216 and 1 is never reached.
    return static_cast<float>(gen_Hash(a, b, c) >> 8) * (1.0f / 16777216.0f);
}

namespace {

// 6t^5 - 15t^4 + 10t^3 runs from 0 at t=0 to 1 at t=1 with zero first and second derivatives at
// both ends, so neighbouring cells meet without creases.
float quintic(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// C++ % keeps the dividend's sign, so -1 % 8 is -1, and adding the period gives 7; period must be
// positive.
int wrap(int v, int period) {
    int r = v % period;
    return r < 0 ? r + period : r;
}

struct Direction {
    float x, y;
};

// 256 unit vectors evenly around the circle, the gradients of the noise.
const std::array<Direction, 256>& gradientDirections() {
    // Built once, on first use, by the lambda.
    static const std::array<Direction, 256> directions = [] {
        std::array<Direction, 256> d{};
        for (int i = 0; i < 256; ++i) {
            double angle = 6.283185307179586 * i / 256.0;
            d[static_cast<size_t>(i)] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
        }
        return d;
    }();
    return directions;
}

}  // namespace

float gen_ValueNoise(float x, float y, int period, uint32_t seed) {
    // Floor rather than truncation puts negative coordinates in the cell below: x = -0.25 gives ix
    // = -1 and a fraction of 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float tx = quintic(x - fx), ty = quintic(y - fy);
    auto at = [&](int dx, int dy) {
        return gen_Unit(static_cast<uint32_t>(wrap(ix + dx, period)), static_cast<uint32_t>(wrap(iy + dy, period)),
                        seed);
    };
    float top = gen_Lerp(at(0, 0), at(1, 0), tx);
    float bottom = gen_Lerp(at(0, 1), at(1, 1), tx);
    return gen_Lerp(top, bottom, ty);
}

// Gradient noise in [-1, 1] (roughly) that repeats every `period` cells: a
// gradient from the hash at each lattice point, blended with the quintic.
float gen_GradientNoise(float x, float y, int period, uint32_t seed) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    float rx = x - fx, ry = y - fy;
    const std::array<Direction, 256>& directions = gradientDirections();
    auto dotAt = [&](int dx, int dy) {
        uint32_t h = gen_Hash(static_cast<uint32_t>(wrap(ix + dx, period)), static_cast<uint32_t>(wrap(iy + dy, period)),
                              seed);
        // The hash's top 8 bits pick one of the 256 directions.
        const Direction& d = directions[h >> 24];
        // Dot product of the corner's gradient with the offset from that corner to the sample
        // point, so the noise is 0 exactly at every lattice point.
        return d.x * (rx - static_cast<float>(dx)) + d.y * (ry - static_cast<float>(dy));
    };
    float tx = quintic(rx), ty = quintic(ry);
    float top = gen_Lerp(dotAt(0, 0), dotAt(1, 0), tx);
    float bottom = gen_Lerp(dotAt(0, 1), dotAt(1, 1), tx);
    // Scaled up by about 1.414 to widen the range; nothing clamps it here, so gen_Fbm and
    // gen_Ridged clamp or fold it.
    return gen_Lerp(top, bottom, ty) * 1.41421356f;
}

float gen_Fbm(float x, float y, float side, int period, int octaves, float gain, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // period/side converts texels to lattice units with exactly `period` cells across the
        // side: side 256 and period 4 give scale 1/64, and x = 256 lands on lattice 4, which wraps
        // to 0.
        float scale = static_cast<float>(period) / side;
        sum += weight * gen_GradientNoise(x * scale, y * scale, period, seed + static_cast<uint32_t>(o) * 1013u);
        total += weight;
        weight *= gain;
        period *= 2;
    }
    // Dividing by the total weight keeps the range independent of octaves and gain; the 1.6
    // stretches contrast before recentring on 0.5, and the clamp keeps the result below 1.
    return gen_Clamp(0.5f + 0.5f * sum / total * 1.6f, 0.0f, 0.9999f);
}

float gen_Ridged(float x, float y, float side, int period, int octaves, float gain, uint32_t seed) {
    float sum = 0.0f, weight = 1.0f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        float scale = static_cast<float>(period) / side;
        float n = gen_GradientNoise(x * scale, y * scale, period, seed + static_cast<uint32_t>(o) * 7919u);
        // 1 - |n| peaks where the noise crosses zero, and squaring narrows those peaks into sharp
        // crests.
        float ridge = 1.0f - gen_Clamp(std::fabs(n), 0.0f, 1.0f);
        sum += weight * ridge * ridge;
        total += weight;
        weight *= gain;
        period *= 2;
    }
    return sum / total;
}

float gen_Smoothstep(float edge0, float edge1, float x) {
    // With edges 0 and 1, x = 0.5 gives t = 0.5 and a result of 0.5; inputs outside the edges give
    // 0 or 1.
    float t = gen_Clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float gen_Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

float gen_Lerp(float a, float b, float t) { return a + (b - a) * t; }
