#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gen_pictures.h"

// The procedural terrains of the pack: 1024 x 1024 texels of one metre, rows
// from north (top) to south, heights in metres.

inline constexpr int kSide = 1024;
inline constexpr size_t kSamples = static_cast<size_t>(kSide) * kSide;

// Ground classes, in the order of the character groups of the ground
// character set: group g holds characters 32 g .. 32 g + 31.
enum class Ground : uint8_t { Grass, Dirt, Sand, Snow, Cement, PackedDirt, Rock, Mud };
inline constexpr int kGroundGroups = 8;
inline constexpr int kCharsPerGroup = 32;

struct Terrain {
    std::vector<float> height = std::vector<float>(kSamples, 0.0f);
    std::vector<Ground> ground = std::vector<Ground>(kSamples, Ground::Grass);
    std::vector<uint32_t> colour = std::vector<uint32_t>(kSamples, 0);
    float water_level = 0.0f;  // metres: the surface of lakes and rivers

    static size_t index(int x, int y) { return static_cast<size_t>(y) * kSide + x; }
    float h(int x, int y) const { return height[index(x & (kSide - 1), y & (kSide - 1))]; }
};

struct GenPoint {
    float x;
    float y;
};

// Distance from every texel to a path (a smooth curve through control points),
// and how far along the path its nearest point lies. Texels farther than the
// stamping radius keep kFar.
struct PathField {
    static constexpr float kFar = 1e9f;
    std::vector<float> dist = std::vector<float>(kSamples, kFar);
    std::vector<float> along = std::vector<float>(kSamples, 0.0f);
    float length = 0.0f;
};
// wiggle > 0 lets the path meander up to that many metres to either side.
void gen_StampPath(PathField& field, const std::vector<GenPoint>& control, float radius, float wiggle = 0.0f,
                   uint32_t seed = 0);
// Heights along a path, sampled every metre of its length and averaged over a
// window, so a road climbs gently; never below `floor`.
std::vector<float> gen_PathProfile(const Terrain& terrain, const std::vector<GenPoint>& control, int window,
                                   float floor);
float gen_ProfileAt(const std::vector<float>& profile, float along);

// Brightness factor of the relief lit from the north-west: 1 on flat ground.
float gen_Hillshade(const Terrain& terrain, int x, int y, float exaggeration);
// Slope in metres per metre.
float gen_Slope(const Terrain& terrain, int x, int y);

// The height byte by which the editor tells water from land: heights are
// stored in half metres (the high byte of an R16 sample, the grey level of an
// 8-bit elevation), and ground whose byte is at most the definition's water
// height lies under water.
int gen_HeightByte(float metres);
// Rounds every height down to a step of the elevation file, so that the
// colours are painted from the heights the editor will read.
void gen_Quantize(Terrain& terrain, float step);

// The shapes and colours of the two terrains. water_height is the terrain
// definition's value; the lakes and rivers are cut below it. step is the
// height step of the elevation file in metres.
void gen_MakeGlen(Terrain& terrain, uint32_t seed, int water_height, float step);
void gen_MakeVale(Terrain& terrain, uint32_t seed, int water_height, float step);

// The character map: each texel gets a character of its ground's group; where
// the ground changes, a character that fades toward the other ground.
std::vector<uint8_t> gen_CharacterMap(const Terrain& terrain, uint32_t seed);
// The 256 ground characters of 64 x 64 pixels with alpha, as a 1024 x 1024
// picture of 16 x 16 tiles: character t at tile column t % 16, row t / 16.
GenImage gen_GroundCharacters(uint32_t seed);
