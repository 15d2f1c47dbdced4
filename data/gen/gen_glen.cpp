#include <cmath>

#include "gen_noise.h"
#include "gen_terrain.h"

// Glen Moor: a highland glen. Moorland hills with rocky crests and snow on the
// highest tops, a river running down the glen into a loch in the south-east,
// pine woods on the lower slopes, a road over the hills that crosses the river,
// and a farm track along the loch.

namespace {

const std::vector<GenPoint> kRiver = {{310, -12}, {330, 120}, {292, 262}, {360, 400}, {452, 498},
                                      {524, 598}, {600, 700}, {668, 768}};
const std::vector<GenPoint> kRoad = {{-12, 430}, {120, 412}, {250, 468}, {372, 486}, {470, 470},
                                     {560, 452}, {650, 420}, {780, 376}, {900, 302}, {1036, 262}};
const std::vector<GenPoint> kTrack = {{650, 420}, {690, 520}, {724, 604}, {808, 640}, {900, 690}};
constexpr GenPoint kLoch = {700, 780};

struct Rgb {
    float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {gen_Lerp(a.r, b.r, t), gen_Lerp(a.g, b.g, t), gen_Lerp(a.b, b.b, t)}; }

float lochRadius(float angle, uint32_t seed) {
    // Noise around the shore; the angle is mapped onto a repeating lattice.
    float u = (angle + 3.14159265f) / 6.28318531f * 8.0f;
    return 118.0f + 40.0f * gen_GradientNoise(u, 0.5f, 8, seed) + 22.0f * gen_GradientNoise(u * 3.0f, 0.5f, 24, seed + 1);
}

}  // namespace

void gen_MakeGlen(Terrain& t, uint32_t seed, int water_height, float step) {
    const float water = static_cast<float>(water_height) * 0.5f;
    t.water_level = water;
    PathField valley, river, road, track;
    gen_StampPath(valley, kRiver, 400.0f);
    gen_StampPath(river, kRiver, 20.0f, 14.0f, seed + 50);
    gen_StampPath(track, kTrack, 8.0f);

    // Hills, crests, the glen along the river and the loch basin.
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // Coordinates bent by slow noise, so hills take no grid-like shapes.
            float wx = fx + 90.0f * (gen_Fbm(fx, fy, kSide, 2, 3, 0.5f, seed + 10) - 0.5f);
            float wy = fy + 90.0f * (gen_Fbm(fx, fy, kSide, 2, 3, 0.5f, seed + 20) - 0.5f);
            float hills = gen_Fbm(wx, wy, kSide, 3, 6, 0.5f, seed);
            float crests = gen_Ridged(wx, wy, kSide, 4, 5, 0.5f, seed + 100);
            float h = 42.0f + 70.0f * (hills - 0.5f) + 42.0f * crests;
            size_t i = Terrain::index(x, y);
            float glen = std::exp(-std::pow(std::fmin(valley.dist[i], 400.0f) / 150.0f, 2.0f));
            float floor = 24.0f + 6.0f * (gen_Fbm(fx, fy, kSide, 8, 3, 0.5f, seed + 200) - 0.5f) +
                          0.04f * std::fmin(valley.dist[i], 200.0f);
            h = gen_Lerp(h, floor, glen);
            float dx = fx - kLoch.x, dy = fy - kLoch.y;
            float r = lochRadius(std::atan2(dy, dx), seed + 300);
            float inside = gen_Smoothstep(r + 70.0f, r - 30.0f, std::hypot(dx, dy));
            h = gen_Lerp(h, 11.0f, inside);
            t.height[i] = h;
        }
    }

    // The road follows the ground, smoothed, and stays above the water; then the
    // river cuts its bed through everything (a bridge carries the road).
    std::vector<float> profile = gen_PathProfile(t, kRoad, 40, water + 3.0f);
    gen_StampPath(road, kRoad, 14.0f);
    std::vector<float> track_profile = gen_PathProfile(t, kTrack, 20, water + 1.5f);
    for (size_t i = 0; i < kSamples; ++i) {
        if (road.dist[i] < 14.0f)
            t.height[i] = gen_Lerp(t.height[i], gen_ProfileAt(profile, road.along[i]),
                                   gen_Smoothstep(14.0f, 5.0f, road.dist[i]));
        if (track.dist[i] < 8.0f)
            t.height[i] = gen_Lerp(t.height[i], gen_ProfileAt(track_profile, track.along[i]),
                                   gen_Smoothstep(8.0f, 3.0f, track.dist[i]));
        // The bed is deepest in mid-stream and rises to just above the water at
        // its edge; the banks blend into the ground beyond.
        float bed = water + 0.4f - 2.4f * (1.0f - gen_Smoothstep(0.0f, 7.0f, river.dist[i]));
        float bank = gen_Smoothstep(18.0f, 6.0f, river.dist[i]);
        t.height[i] = gen_Lerp(t.height[i], std::fmin(t.height[i], bed), bank);
    }

    gen_Quantize(t, step);
    // Ground and colour.
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            size_t i = Terrain::index(x, y);
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float h = t.height[i];
            float slope = gen_Slope(t, x, y);
            float moist = gen_Fbm(fx, fy, kSide, 6, 4, 0.5f, seed + 400);
            float woods = gen_Fbm(fx, fy, kSide, 10, 4, 0.55f, seed + 500);
            float grain = gen_Unit(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 600);
            float snow_line = 100.0f + 8.0f * (moist - 0.5f);
            Ground ground = Ground::Grass;
            Rgb c;
            bool wet = gen_HeightByte(h) <= water_height;
            if (wet) {
                ground = Ground::Mud;
                c = mix({72, 100, 108}, {18, 38, 66}, gen_Smoothstep(0.0f, 5.0f, water - h));
            } else if (road.dist[i] < 3.5f) {
                ground = Ground::Cement;
                c = {92, 92, 95};
            } else if (road.dist[i] < 5.0f || track.dist[i] < 2.5f) {
                ground = Ground::PackedDirt;
                c = {138, 118, 90};
            } else if (h < water + 1.2f) {
                ground = Ground::Sand;  // shingle and mud at the water's edge
                c = mix({176, 164, 128}, {112, 104, 82}, grain);
            } else if (h > snow_line) {
                ground = Ground::Snow;
                c = {236, 240, 246};
            } else if (slope > 0.75f || (h > 80.0f && slope > 0.45f)) {
                ground = Ground::Rock;
                c = mix({118, 114, 108}, {92, 90, 86}, grain);
            } else if (woods > 0.56f && h < 70.0f && slope < 0.6f) {
                ground = Ground::Dirt;  // needles under the pines
                float crowns = gen_Fbm(fx, fy, kSide, 128, 2, 0.5f, seed + 700);
                c = mix({50, 78, 42}, {30, 52, 30}, gen_Smoothstep(0.4f, 0.6f, crowns));
            } else if (h > 58.0f) {
                // Heather moor: brown, purple where it flowers.
                c = mix({112, 100, 78}, {116, 94, 98}, gen_Smoothstep(0.45f, 0.7f, moist));
            } else {
                c = mix({92, 130, 62}, {128, 142, 74}, gen_Smoothstep(0.3f, 0.7f, moist));
            }
            t.ground[i] = ground;
            float light = wet ? 1.0f : gen_Hillshade(t, x, y, 2.5f);
            float speckle = 0.95f + 0.1f * grain;
            t.colour[i] = gen_Rgb(static_cast<int>(c.r * light * speckle), static_cast<int>(c.g * light * speckle),
                                  static_cast<int>(c.b * light * speckle));
        }
    }
}
