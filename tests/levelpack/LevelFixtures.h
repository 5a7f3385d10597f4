// Small level sources written by the tests themselves.
#pragma once

#include <string>
#include <vector>

#include "Diagnostics.h"
#include "LevelSource.h"
#include "PushPuzzle.h"

// A level source from grid rows (header defaults), parsed; fails the test on parse errors.
CLevelSource sourceFromGrid(const std::string& grid, const std::string& header = "title: Test\n");
// The push puzzle of a grid.
CPushPuzzle puzzleFromGrid(const std::string& grid);
// The shipped pack's level sources (content/levels/*.lvl), sorted by name.
std::vector<std::string> shippedPackFiles();
// Reads a whole text file.
std::string readTextFile(const std::string& path);
// Replays a solution's moves ("nesw" walks, "NESW" pushes) on the puzzle with the push
// rules, checking every step; true when every crate ends in a fridge.
bool replays(const CPushPuzzle& p, const std::string& moves);

// The levels [first, end) of one of `groups` slices of a pack of `levels`, in order. Slow pack
// tests run one slice each, so that ctest spreads them over the machine's cores.
struct SPackSlice {
    size_t first;
    size_t end;
};
SPackSlice packSlice(int group, int groups, size_t levels);
