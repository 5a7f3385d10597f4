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
