// Value noise that wraps around with a given period, so textures built from it tile without seams.
#pragma once

#include <cstdint>

// Smooth noise in [0, 1] on a lattice that repeats every `period` cells in x and y.
float periodicNoise(float x, float y, int period, uint32_t seed);
// Sum of octaves of periodicNoise (each octave doubles the period), normalised to [0, 1].
float periodicFbm(float x, float y, int period, int octaves, uint32_t seed);
// Hash of integer coordinates to [0, 1).
float hashUnit(int x, int y, uint32_t seed);
