/*
 * Builds the ground character atlas: a 16 by 16 grid of 64-pixel tiles in one image. Each tile
 * index t chooses its ground as t / kCharsPerGroup and its variant as t % kCharsPerGroup; texel
 * then gives the colour from that ground's noise recipe and alphaOf gives the coverage from the
 * variant. Both calls take the same per-tile seed, so each texel's colour and alpha stay
 * consistent.
 */
#include <cmath>

#include "gen_noise.h"
#include "gen_terrain.h"

// The ground character set. Each character is a 64 x 64 texture that repeats
// seamlessly; within a group, variants 0-7 are opaque, 8-15 soft patches,
// 16-23 fade toward one side (north, east, south, west, twice) and 24-31 fade
// toward two sides (north-east, south-east, south-west, north-west, twice), so
// the map can blend one ground into the next.

namespace {

constexpr int kTile = 64;
constexpr float kTwoPi = 6.28318530718f;

// Periodic noise over one tile.
float tileNoise(int x, int y, int period, int octaves, uint32_t seed) {
    return gen_Fbm(static_cast<float>(x), static_cast<float>(y), kTile, period, octaves, 0.5f, seed);
}

struct Rgb {
    float r, g, b;
};

Rgb scale(Rgb c, float f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb mix(Rgb a, Rgb b, float t) { return {gen_Lerp(a.r, b.r, t), gen_Lerp(a.g, b.g, t), gen_Lerp(a.b, b.b, t)}; }

Rgb texel(Ground ground, int x, int y, uint32_t seed) {
    float n = tileNoise(x, y, 4, 4, seed);
    float fine = gen_Unit(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed ^ 0xABCDu);
    switch (ground) {
        case Ground::Grass: {
            // x is scaled so 32 lattice cells span the tile but y only 6, stretching the bright
            // and dark streaks vertically like blades.
            float blades = gen_ValueNoise(static_cast<float>(x) * 32.0f / kTile, static_cast<float>(y) * 6.0f / kTile,
                                          32, seed + 7);
            Rgb c = scale({78, 122, 50}, 0.8f + 0.4f * n);
            c.g += 26.0f * (blades - 0.5f);
            return scale(c, 0.94f + 0.12f * fine);
        }
        case Ground::Dirt: {
            Rgb c = scale({118, 90, 62}, 0.82f + 0.36f * n);
            // Texels whose fine value exceeds 0.965 take a flat lighter colour, scattering small
            // stones through the dirt.
            if (fine > 0.965f) c = {156, 136, 108};
            return c;
        }
        case Ground::Sand: {
            // The ripple repeats every 16 pixels along x, four times per tile, and the y / 4 shear
            // adds exactly one period over 64 rows, so the tile still joins seamlessly.
            float ripple = std::sin(kTwoPi * (static_cast<float>(x) + 0.25f * static_cast<float>(y)) / 16.0f +
                                    4.0f * n);
            Rgb c = {198, 178, 128};
            return scale(c, 0.93f + 0.05f * ripple + 0.06f * (fine - 0.5f));
        }
        case Ground::Snow: {
            Rgb c = mix({238, 242, 248}, {196, 208, 232}, gen_Smoothstep(0.45f, 0.75f, n));
            return scale(c, 0.97f + 0.05f * fine);
        }
        case Ground::Cement: {
            float crack = gen_Ridged(static_cast<float>(x), static_cast<float>(y), kTile, 2, 3, 0.5f, seed + 3);
            Rgb c = scale({100, 100, 104}, 0.86f + 0.28f * fine);
            if (crack > 0.86f) c = scale(c, 0.62f);
            return c;
        }
        case Ground::PackedDirt: {
            // |sin| peaks at x = 8, 24, 40 and 56; the smoothstep below darkens only near those
            // peaks, by at most 12 percent.
            float rut = std::fabs(std::sin(kTwoPi * static_cast<float>(x) / 32.0f));
            Rgb c = scale({142, 114, 82}, 0.85f + 0.3f * n);
            return scale(c, 1.0f - 0.12f * gen_Smoothstep(0.85f, 1.0f, rut) + 0.06f * (fine - 0.5f));
        }
        case Ground::Rock: {
            float crack = gen_Ridged(static_cast<float>(x), static_cast<float>(y), kTile, 4, 3, 0.55f, seed + 5);
            Rgb c = scale({124, 120, 114}, 0.78f + 0.44f * n);
            if (crack > 0.8f) c = scale(c, 0.55f + 0.3f * (1.0f - crack));
            return c;
        }
        case Ground::Mud: {
            float sheen = gen_Smoothstep(0.62f, 0.8f, n);
            return mix(scale({72, 78, 64}, 0.85f + 0.2f * fine), {120, 130, 128}, 0.45f * sheen);
        }
    }
    // Reached only for a Ground value none of the cases names.
    return {0, 0, 0};
}

float alphaOf(int variant, int x, int y, uint32_t seed) {
    if (variant < 8) return 1.0f;
    // The wobble moves every edge by at most 0.09 of the tile so the borders are not
    // ruler-straight.
    float wobble = 0.18f * (tileNoise(x, y, 4, 2, seed + 11) - 0.5f);
    // Sampling texel centres gives fx = 0.5 / 64 for x = 0 and 63.5 / 64 for x = 63, symmetric
    // about the middle.
    float fx = (static_cast<float>(x) + 0.5f) / kTile, fy = (static_cast<float>(y) + 0.5f) / kTile;
    if (variant < 16) {
        // r is 0 at the centre and 1 at the middle of each edge; the patch is opaque while r +
        // wobble stays under 0.5 and clear from 1 on.
        float r = std::hypot(fx - 0.5f, fy - 0.5f) * 2.0f;
        return 1.0f - gen_Smoothstep(0.5f, 1.0f, r + wobble);
    }
    // Opaque toward the inside, clear at the named edge.
    float fade[4] = {gen_Smoothstep(0.0f, 0.7f, fy + wobble), gen_Smoothstep(0.0f, 0.7f, 1.0f - fx + wobble),
                     gen_Smoothstep(0.0f, 0.7f, 1.0f - fy + wobble), gen_Smoothstep(0.0f, 0.7f, fx + wobble)};
    if (variant < 24) return fade[(variant - 16) % 4];
    // Each corner combines two neighbouring edge fades; corner 0 takes the smaller of the north
    // and east values, fading both edges.
    int corner = (variant - 24) % 4;  // NE, SE, SW, NW
    return std::fmin(fade[corner], fade[(corner + 1) % 4]);
}

}  // namespace

GenImage gen_GroundCharacters(uint32_t seed) {
    GenImage image(16 * kTile, 16 * kTile);
    for (int t = 0; t < kGroundGroups * kCharsPerGroup; ++t) {
        Ground ground = static_cast<Ground>(t / kCharsPerGroup);
        int variant = t % kCharsPerGroup;
        // Seeds 101 apart give every tile its own noise, while all texels of one tile share it.
        uint32_t texture_seed = seed + static_cast<uint32_t>(t) * 101u;
        // Sixteen tiles per row: t = 37 starts at x = 5 * 64 = 320, y = 2 * 64 = 128.
        int ox = (t % 16) * kTile, oy = (t / 16) * kTile;
        for (int y = 0; y < kTile; ++y) {
            for (int x = 0; x < kTile; ++x) {
                Rgb c = texel(ground, x, y, texture_seed);
                float a = alphaOf(variant, x, y, texture_seed);
                // Adding 0.5 before truncation rounds alpha, so a = 0.5 becomes 128 and 1.0
                // becomes 255.
                image.at(ox + x, oy + y) = gen_Rgba(static_cast<int>(c.r), static_cast<int>(c.g),
                                                    static_cast<int>(c.b), static_cast<int>(a * 255.0f + 0.5f));
            }
        }
    }
    return image;
}
