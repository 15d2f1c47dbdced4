/*
 * Holds the terrain helpers that the map builders share. samplePath turns control points into a
 * Catmull-Rom polyline with a sample every half metre and a running arc length. gen_StampPath
 * rasterises that polyline into a PathField, recording for each texel its distance to the path and
 * its position along it. gen_PathProfile turns the same polyline into a smoothed height per metre,
 * which gen_ProfileAt reads back. Slope and hillshade take central differences through the
 * wrapping height lookup, gen_Quantize snaps heights to the elevation file's step, and
 * gen_CharacterMap picks each texel's character from its ground and its four neighbours.
 */
#include "gen_terrain.h"

#include <algorithm>
#include <cmath>

#include "gen_noise.h"

namespace {

// Points every half metre along a Catmull-Rom curve through the control
// points, with the distance travelled to each.
struct CurvePoint {
    // along is the cumulative polyline length from the first sample, in metres.
    float x, y, along;
};

// With fewer than two control points the result is empty. The first and last segments reuse their
// end point as the outer control point, so the curve still passes through every control point.
std::vector<CurvePoint> samplePath(const std::vector<GenPoint>& control, float wiggle = 0.0f, uint32_t seed = 0) {
    std::vector<CurvePoint> out;
    if (control.size() < 2) return out;
    float along = 0.0f;
    GenPoint previous = control.front();
    for (size_t i = 0; i + 1 < control.size(); ++i) {
        GenPoint p0 = control[i == 0 ? 0 : i - 1], p1 = control[i], p2 = control[i + 1];
        GenPoint p3 = control[std::min(i + 2, control.size() - 1)];
        float span = std::hypot(p2.x - p1.x, p2.y - p1.y);
        // The curve takes two steps per metre of chord, and at least one: a 10 m span gives 20
        // steps, with t = 0, 0.05, …, 1.
        int steps = std::max(1, static_cast<int>(span * 2.0f));
        // Segments after the first start at s = 1, because s = 0 would repeat the end point of the
        // previous segment.
        for (int s = (i == 0 ? 0 : 1); s <= steps; ++s) {
            float t = static_cast<float>(s) / static_cast<float>(steps);
            float t2 = t * t, t3 = t2 * t;
            auto curve = [&](float a, float b, float c, float d) {
                return 0.5f * (2.0f * b + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                               (-a + 3.0f * b - 3.0f * c + d) * t3);
            };
            GenPoint p{curve(p0.x, p1.x, p2.x, p3.x), curve(p0.y, p1.y, p2.y, p3.y)};
            if (wiggle > 0.0f) {
                // Meander: push the point sideways by noise along the path.
                float nx = -(p2.y - p1.y) / span, ny = (p2.x - p1.x) / span;
                // The noise coordinate advances by one unit for every 48 m of path.
                float u = (along + 0.5f) / 48.0f;
                float offset = wiggle * gen_GradientNoise(u, 0.5f, 4096, seed);
                p = {p.x + nx * offset, p.y + ny * offset};
            }
            // Arc length sums the straight hops between consecutive samples after they are
            // displaced, so it measures the meandering path and not the bare curve.
            along += std::hypot(p.x - previous.x, p.y - previous.y);
            previous = p;
            out.push_back({p.x, p.y, along});
        }
    }
    return out;
}

}  // namespace

void gen_StampPath(PathField& field, const std::vector<GenPoint>& control, float radius, float wiggle,
                   uint32_t seed) {
    std::vector<CurvePoint> points = samplePath(control, wiggle, seed);
    if (points.empty()) return;
    // Each call overwrites length, so a field stamped with several paths keeps the length of the
    // last one.
    field.length = points.back().along;
    int reach = static_cast<int>(std::ceil(radius));
    // Wide fields need no half-metre accuracy: sample fewer points.
    size_t stride = static_cast<size_t>(std::max(1.0f, radius / 16.0f));
    for (size_t k = 0; k < points.size(); k += stride) {
        const CurvePoint& p = points[k];
        int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
        // The square of reach texels around the sample is clipped to the grid, so samples that lie
        // off the map only touch texels on the map.
        for (int y = std::max(0, cy - reach); y <= std::min(kSide - 1, cy + reach); ++y) {
            for (int x = std::max(0, cx - reach); x <= std::min(kSide - 1, cx + reach); ++x) {
                // Distances are measured from texel centres, which sit at +0.5.
                float dx = static_cast<float>(x) + 0.5f - p.x, dy = static_cast<float>(y) + 0.5f - p.y;
                float dsq = dx * dx + dy * dy;
                if (dsq > radius * radius) continue;
                size_t i = Terrain::index(x, y);
                // Each texel keeps the nearest sample over all calls on the same field, so where
                // paths share a field, the nearest path decides the texel's along.
                if (field.dist[i] == PathField::kFar || dsq < field.dist[i] * field.dist[i]) {
                    field.dist[i] = std::sqrt(dsq);
                    field.along[i] = p.along;
                }
            }
        }
    }
}

std::vector<float> gen_PathProfile(const Terrain& terrain, const std::vector<GenPoint>& control, int window,
                                   float floor) {
    // The profile follows the curve without wiggle, even when the field was stamped with a
    // meander.
    std::vector<CurvePoint> points = samplePath(control);
    std::vector<float> raw;
    for (const CurvePoint& p : points) {
        // Each whole metre of arc length gets one height. When a sample crosses into a new metre,
        // resize fills every new slot with the height of the texel under that sample.
        size_t metre = static_cast<size_t>(p.along);
        if (metre >= raw.size()) {
            int x = std::clamp(static_cast<int>(p.x), 0, kSide - 1), y = std::clamp(static_cast<int>(p.y), 0, kSide - 1);
            raw.resize(metre + 1, terrain.h(x, y));
        }
    }
    std::vector<float> smooth(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        float sum = 0.0f;
        int count = 0;
        // This is a moving average over 2·window+1 metres, cut short at the ends: with window 30,
        // slot 0 averages 31 values.
        for (int d = -window; d <= window; ++d) {
            long j = static_cast<long>(i) + d;
            if (j < 0 || j >= static_cast<long>(raw.size())) continue;
            sum += raw[static_cast<size_t>(j)];
            ++count;
        }
        smooth[i] = std::max(floor, sum / static_cast<float>(count));
    }
    return smooth;
}

float gen_ProfileAt(const std::vector<float>& profile, float along) {
    if (profile.empty()) return 0.0f;
    // A negative along reads slot 0, an along past the end reads the last slot, and a fractional
    // along is truncated.
    size_t i = std::min(profile.size() - 1, static_cast<size_t>(std::max(0.0f, along)));
    return profile[i];
}

// Heights are counted in half metres and rounded down; the small epsilon keeps a height that float
// arithmetic leaves a hair below a half metre on that half metre.
int gen_HeightByte(float metres) { return static_cast<int>(std::floor(metres * 2.0f + 1e-4f)); }

void gen_Quantize(Terrain& terrain, float step) {
    // Negative heights become 0 first. With a step of 0.5, a height of 3.74 becomes 3.5.
    for (float& h : terrain.height) h = std::floor(std::max(h, 0.0f) / step + 1e-4f) * step;
}

float gen_Slope(const Terrain& terrain, int x, int y) {
    // The central differences wrap at the map edges through h's mask, so at x = 0 the term x − 1
    // reads column 1023.
    float dx = (terrain.h(x + 1, y) - terrain.h(x - 1, y)) * 0.5f;
    float dy = (terrain.h(x, y + 1) - terrain.h(x, y - 1)) * 0.5f;
    return std::sqrt(dx * dx + dy * dy);
}

float gen_Hillshade(const Terrain& terrain, int x, int y, float exaggeration) {
    float dx = (terrain.h(x + 1, y) - terrain.h(x - 1, y)) * 0.5f * exaggeration;
    float dy = (terrain.h(x, y + 1) - terrain.h(x, y - 1)) * 0.5f * exaggeration;
    // Surface normal (-dx, -dy, 1); light from the north-west, 45 degrees up.
    const float lx = -0.5f, ly = -0.5f, lz = 0.70710678f;
    float n = std::sqrt(dx * dx + dy * dy + 1.0f);
    float lit = (-dx * lx - dy * ly + lz) / n;
    // On flat ground lit equals lz, so the ratio is 1. Slopes that face the light exceed 1, and
    // the result is clamped to 0.45..1.35.
    return gen_Clamp(lit / lz, 0.45f, 1.35f);
}

std::vector<uint8_t> gen_CharacterMap(const Terrain& terrain, uint32_t seed) {
    std::vector<uint8_t> chars(kSamples);
    // The mask wraps coordinates, so neighbours at the edge are taken from the opposite side of
    // the map.
    auto groundAt = [&](int x, int y) { return terrain.ground[Terrain::index(x & (kSide - 1), y & (kSide - 1))]; };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            Ground g = groundAt(x, y);
            bool north = groundAt(x, y - 1) != g, east = groundAt(x + 1, y) != g;
            bool south = groundAt(x, y + 1) != g, west = groundAt(x - 1, y) != g;
            uint32_t pick = gen_Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed);
            int variant;
            if (!north && !east && !south && !west) {
                variant = static_cast<int>(pick % 8);  // opaque
            } else if (north + east + south + west >= 3) {
                variant = 8 + static_cast<int>(pick % 8);  // soft patch
            } else if (north && east) {
                variant = 24;
            } else if (east && south) {
                variant = 25;
            } else if (south && west) {
                variant = 26;
            } else if (west && north) {
                variant = 27;
            } else {
                // Opposite pairs without an adjacent side, such as north with south, also land
                // here and fade toward the first of north, east and south.
                int side = north ? 0 : east ? 1 : south ? 2 : 3;  // fades toward that side
                variant = 16 + side + 4 * static_cast<int>(pick % 2);
            }
            // Corners move to 28–31 on an odd pick, so variants 24–31 are all corners.
            if (variant >= 24) variant += 4 * static_cast<int>(pick % 2);
            // The character is g·32 + variant, which keeps every texel inside its ground's block
            // of 32.
            chars[Terrain::index(x, y)] =
                static_cast<uint8_t>(static_cast<int>(g) * kCharsPerGroup + variant);
        }
    }
    return chars;
}
