#pragma once
#include <cstdint>

// Deterministic noise for the procedural terrains. Everything is computed from
// integer hashes, so a seed gives the same picture on every machine.

// A 32-bit integer hash of three values.
uint32_t gen_Hash(uint32_t a, uint32_t b, uint32_t c);
// The hash as a number in [0, 1).
float gen_Unit(uint32_t a, uint32_t b, uint32_t c);

// Value noise in [0, 1) that repeats every `period` lattice cells, sampled at
// (x, y) in lattice units, with quintic smoothing between lattice points.
float gen_ValueNoise(float x, float y, int period, uint32_t seed);

// Gradient noise in about [-1, 1] that repeats every `period` cells.
float gen_GradientNoise(float x, float y, int period, uint32_t seed);

// Sum of octaves of gradient noise over a square of `side` texels that repeats
// exactly at the side: the first octave has `period` cells across the side,
// each further one twice as many at `gain` times the weight. Result in [0, 1),
// centred on 0.5.
float gen_Fbm(float x, float y, float side, int period, int octaves, float gain, uint32_t seed);
// Ridged variant: sharp crests where the noise crosses its middle value.
float gen_Ridged(float x, float y, float side, int period, int octaves, float gain, uint32_t seed);

float gen_Smoothstep(float edge0, float edge1, float x);
float gen_Clamp(float x, float lo, float hi);
float gen_Lerp(float a, float b, float t);
