/*
 * Builds the Valeford terrain in three passes over the grid. First it stamps the brook, the three
 * roads and the farm tracks into path fields. It then composes heights from warped rolling noise,
 * ridged hills that grow toward the north, a lake basin with a noisy shore and a flattened
 * village. Next, road beds are blended toward smoothed height profiles and the brook carves its
 * channel, and the heights are quantized to the elevation step. Last, each texel gets a ground and
 * a colour by priority: water, road, track, shore sand, village plot, steep rock, woods, hedgerow,
 * then crop.
 */
#include <algorithm>
#include <cmath>

#include "gen_noise.h"
#include "gen_terrain.h"

// Valeford: lowland farmland. Rolling fields with hedgerows, woods on the hills
// in the north, a brook that runs into a lake in the south-west, a main road
// from west to east, a village at the crossroads and farm tracks between the
// fields.

namespace {

// Coordinates are in metres, which are texels. Points at −12 or 1036 lie off the map, so the paths
// run out past its edges.
const std::vector<GenPoint> kBrook = {{180, -12}, {214, 180}, {262, 330}, {246, 470}, {284, 560}};
const std::vector<GenPoint> kMainRoad = {{-12, 430}, {200, 452}, {420, 440}, {620, 400},
                                         {820, 420}, {1036, 392}};
// The north and south roads start at (620,400), a vertex of the main road, which makes the
// crossroads.
const std::vector<GenPoint> kNorthRoad = {{620, 400}, {640, 250}, {598, 120}, {640, -12}};
const std::vector<GenPoint> kSouthRoad = {{620, 400}, {700, 620}, {758, 860}, {800, 1036}};
// Each track starts at a vertex of the main road.
const std::vector<std::vector<GenPoint>> kTracks = {
    {{420, 440}, {462, 640}, {520, 800}, {560, 900}},
    {{820, 420}, {862, 600}, {944, 702}},
    {{620, 400}, {470, 300}, {380, 200}},
};
constexpr GenPoint kLake = {300, 660};
constexpr GenPoint kVillage = {640, 400};

struct Rgb {
    float r, g, b;
};
Rgb mix(Rgb a, Rgb b, float t) { return {gen_Lerp(a.r, b.r, t), gen_Lerp(a.g, b.g, t), gen_Lerp(a.b, b.b, t)}; }

// Fields: a jittered grid of parcel centres, each texel in the parcel of the
// nearest centre, measured in coordinates bent by noise so edges meander.
constexpr int kParcel = 92;

struct Parcel {
    int id;
    float edge;  // distance to the nearest other parcel's border, roughly
};

// Nearest-centre parcels, like a Voronoi diagram. The point is first displaced by 30·(fbm − 0.5)
// on each axis. The nine cells around it each hold one centre, jittered within the middle 60% of
// its 92 m cell, and the search keeps both the nearest and the second-nearest distance.
Parcel parcelAt(float x, float y, uint32_t seed) {
    float wx = x + 30.0f * (gen_Fbm(x, y, kSide, 4, 2, 0.5f, seed) - 0.5f);
    float wy = y + 30.0f * (gen_Fbm(x, y, kSide, 4, 2, 0.5f, seed + 1) - 0.5f);
    int cx = static_cast<int>(std::floor(wx / kParcel)), cy = static_cast<int>(std::floor(wy / kParcel));
    float best = 1e9f, second = 1e9f;
    int best_id = 0;
    for (int j = cy - 1; j <= cy + 1; ++j) {
        for (int i = cx - 1; i <= cx + 1; ++i) {
            // Adding 1000 keeps cell indices at −1 and beyond positive before the unsigned cast,
            // so the hash sees distinct keys.
            uint32_t ui = static_cast<uint32_t>(i + 1000), uj = static_cast<uint32_t>(j + 1000);
            float px = (static_cast<float>(i) + 0.2f + 0.6f * gen_Unit(ui, uj, seed + 2)) * kParcel;
            float py = (static_cast<float>(j) + 0.2f + 0.6f * gen_Unit(ui, uj, seed + 3)) * kParcel;
            float d = std::hypot(wx - px, wy - py);
            if (d < best) {
                second = best;
                best = d;
                // Masking the top bit keeps the id non-negative, so id % 6 and id % 180 are valid
                // indices.
                best_id = static_cast<int>(gen_Hash(ui, uj, seed + 4) & 0x7FFFFFFF);
            } else if (d < second) {
                second = d;
            }
        }
    }
    // Half the gap between the two distances approximates the distance to the border: nearest 40
    // and second 46 give an edge of 3.
    return {best_id, (second - best) * 0.5f};
}

// Distance from the village centre, measured against a ragged edge.
float villageDistance(float x, float y, uint32_t seed) {
    float dx = x - kVillage.x, dy = y - kVillage.y;
    float u = (std::atan2(dy, dx) + 3.14159265f) * 0.95492966f;  // 0..6 around the village
    // Scaling the distance by 1 + 0.3·noise around the circle turns a fixed threshold into a
    // ragged outline.
    return std::hypot(dx, dy) * (1.0f + 0.3f * gen_GradientNoise(u, 0.5f, 6, seed + 900));
}

}  // namespace

void gen_MakeVale(Terrain& t, uint32_t seed, int water_height, float step) {
    // water_height counts half metres, so 20 gives a water level of 10 m.
    const float water = static_cast<float>(water_height) * 0.5f;
    t.water_level = water;
    PathField brook, main_road, north_road, south_road, tracks;
    // The brook meanders up to 10 m to either side. Each stamp radius covers the largest distance
    // tested later: 12 m for the brook bank, and the levelling radius for each road.
    gen_StampPath(brook, kBrook, 16.0f, 10.0f, seed + 50);
    gen_StampPath(main_road, kMainRoad, 16.0f);
    gen_StampPath(north_road, kNorthRoad, 12.0f);
    gen_StampPath(south_road, kSouthRoad, 12.0f);
    // All tracks share one field, so each texel keeps the nearest track.
    for (const auto& track : kTracks) gen_StampPath(tracks, track, 8.0f);

    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            // The domain warp bends the rolling ground and the hills so that they do not follow
            // the noise grid.
            float wx = fx + 80.0f * (gen_Fbm(fx, fy, kSide, 2, 3, 0.5f, seed + 10) - 0.5f);
            float wy = fy + 80.0f * (gen_Fbm(fx, fy, kSide, 2, 3, 0.5f, seed + 20) - 0.5f);
            float rolling = gen_Fbm(wx, wy, kSide, 3, 5, 0.5f, seed);
            float hills = gen_Ridged(wx, wy, kSide, 3, 4, 0.5f, seed + 100);
            // This weight fades the hills in between y = 420 and y = 80, so they rise toward the
            // north edge.
            float north = gen_Smoothstep(420.0f, 80.0f, fy);
            // The base height sits around 24 m, and rolling noise moves it up or down.
            float h = 24.0f + 22.0f * (rolling - 0.5f) + 26.0f * north * hills;
            float dx = fx - kLake.x, dy = fy - kLake.y;
            // The factor is about 8/(2π), which maps the angle onto 0..8.
            float u = (std::atan2(dy, dx) + 3.14159265f) * 1.2732395f;  // 0..8 around the lake
            float shore = 112.0f + 42.0f * gen_GradientNoise(u, 0.5f, 8, seed + 200) +
                          20.0f * gen_GradientNoise(u * 3.0f, 0.5f, 24, seed + 201);
            // Inside the noisy shore radius, heights blend toward 9 m over a band from shore + 60
            // to shore − 25.
            h = gen_Lerp(h, 9.0f, gen_Smoothstep(shore + 60.0f, shore - 25.0f, std::hypot(dx, dy)));
            float village = gen_Smoothstep(110.0f, 60.0f, villageDistance(fx, fy, seed));
            // The village blends toward a flat 25 m inside its ragged edge; 4 m is the floor for
            // every height.
            h = gen_Lerp(h, 25.0f, village);
            t.height[Terrain::index(x, y)] = std::max(h, 4.0f);
        }
    }

    // Roads and tracks level their beds; the brook cuts in last.
    struct Levelled {
        const std::vector<GenPoint>* path;
        PathField* field;
        float radius, flat;
    };
    // flat is the inner distance at which the bed is fully levelled; from there the blend runs out
    // to radius.
    const Levelled levelled[] = {{&kMainRoad, &main_road, 16.0f, 6.0f},
                                 {&kNorthRoad, &north_road, 12.0f, 5.0f},
                                 {&kSouthRoad, &south_road, 12.0f, 5.0f}};
    for (const Levelled& l : levelled) {
        // The profile averages ±30 m and stays at least 2 m above the water. It is read from the
        // current heights, so the north and south roads meet a junction that the main road has
        // already levelled.
        std::vector<float> profile = gen_PathProfile(t, *l.path, 30, water + 2.0f);
        for (size_t i = 0; i < kSamples; ++i)
            if (l.field->dist[i] < l.radius)
                t.height[i] = gen_Lerp(t.height[i], gen_ProfileAt(profile, l.field->along[i]),
                                       gen_Smoothstep(l.radius, l.flat, l.field->dist[i]));
    }
    for (size_t i = 0; i < kSamples; ++i) {
        // At the centre line the bed lies 1.3 m below water, and from 4.5 m out it lies 0.3 m
        // above: with water at 10 m, that is 8.7 m and 10.3 m.
        float bed = water + 0.3f - 1.6f * (1.0f - gen_Smoothstep(0.0f, 4.5f, brook.dist[i]));
        float bank = gen_Smoothstep(12.0f, 4.0f, brook.dist[i]);
        // fmin means the brook only ever lowers ground. The cut blends in between 12 m and 4 m
        // from the channel.
        t.height[i] = gen_Lerp(t.height[i], std::fmin(t.height[i], bed), bank);
    }

    // Quantizing before colouring makes the wet test and the shading see the heights that the
    // elevation file will hold.
    gen_Quantize(t, step);
    static const Rgb kCrops[] = {{206, 184, 108}, {186, 168, 100}, {116, 86, 58},
                                 {108, 148, 68},  {150, 140, 92},  {214, 200, 72}};
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            size_t i = Terrain::index(x, y);
            float fx = static_cast<float>(x), fy = static_cast<float>(y);
            float h = t.height[i];
            float slope = gen_Slope(t, x, y);
            float woods = gen_Fbm(fx, fy, kSide, 8, 4, 0.55f, seed + 300);
            float grain = gen_Unit(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 400);
            float village = villageDistance(fx, fy, seed);
            float road = std::min({main_road.dist[i], north_road.dist[i], south_road.dist[i]});
            Ground ground = Ground::Grass;
            Rgb c;
            // Wet uses the editor's rule, the half-metre byte compared with water_height, so the
            // painted water matches where the editor puts it.
            bool wet = gen_HeightByte(h) <= water_height;
            if (wet) {
                ground = Ground::Mud;
                // The water colour darkens over the first 4 m of depth.
                c = mix({76, 106, 108}, {26, 52, 72}, gen_Smoothstep(0.0f, 4.0f, water - h));
            } else if (road < 3.0f) {
                ground = Ground::Cement;
                c = {88, 88, 92};
            } else if (tracks.dist[i] < 2.0f) {
                ground = Ground::PackedDirt;
                c = {150, 124, 88};
            } else if (h < water + 0.8f) {
                ground = Ground::Sand;
                c = {184, 172, 130};
            } else if (village < 70.0f) {
                // Plots of the village, 16 m apart with lanes between: paved
                // yards, packed earth and gardens.
                int bx = (x + 4) / 16, by = (y + 4) / 16;
                bool lane = (x + 4) % 16 < 2 || (y + 4) % 16 < 2;
                uint32_t plot = gen_Hash(static_cast<uint32_t>(bx), static_cast<uint32_t>(by), seed + 500) % 3;
                if (lane || plot == 1) {
                    ground = Ground::PackedDirt;
                    c = {146, 126, 96};
                } else if (plot == 0) {
                    ground = Ground::Cement;
                    c = {128, 124, 118};
                } else {
                    c = {96, 136, 66};
                }
            } else if (slope > 0.55f) {
                ground = Ground::Rock;
                c = {122, 116, 104};
            } else if (woods > 0.6f - 0.12f * gen_Smoothstep(400.0f, 150.0f, fy)) {
                ground = Ground::Dirt;
                float crowns = gen_Fbm(fx, fy, kSide, 128, 2, 0.5f, seed + 600);
                c = mix({58, 88, 44}, {36, 62, 32}, gen_Smoothstep(0.4f, 0.6f, crowns));
            } else {
                Parcel parcel = parcelAt(fx, fy, seed + 700);
                // Texels within about 2.2 m of a parcel border become hedgerow.
                if (parcel.edge < 2.2f) {
                    c = {52, 80, 40};  // hedgerow
                } else {
                    int crop = parcel.id % 6;
                    c = kCrops[crop];
                    // Rows of the crop, each field ploughed in its own direction.
                    float angle = static_cast<float>(parcel.id % 180) * 0.0174533f;
                    float along = fx * std::cos(angle) + fy * std::sin(angle);
                    float rows = 0.5f + 0.5f * std::sin(along * 1.7f);
                    // Crop 2 has the deepest furrows. Crops 2 and 4 count as Dirt ground, and the
                    // other crops stay Grass.
                    float depth = crop == 2 ? 0.16f : 0.07f;
                    c = {c.r * (1.0f - depth * rows), c.g * (1.0f - depth * rows), c.b * (1.0f - depth * rows)};
                    if (crop == 2 || crop == 4) ground = Ground::Dirt;
                }
            }
            t.ground[i] = ground;
            // Water is left unshaded. Land takes a hillshade with 4× exaggeration, and a per-texel
            // hash adds a small speckle.
            float light = wet ? 1.0f : gen_Hillshade(t, x, y, 4.0f);
            float speckle = 0.96f + 0.08f * grain;
            t.colour[i] = gen_Rgb(static_cast<int>(c.r * light * speckle), static_cast<int>(c.g * light * speckle),
                                  static_cast<int>(c.b * light * speckle));
        }
    }
}
