// Proposes candidate rooms for level authors: random rooms of a given size and crate count,
// each proved solvable by the solver and scored by its difficulty, then improved by small
// changes that the solver confirms. The same seed gives the same rooms.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "LevelStats.h"
#include "PushSolver.h"

struct SGenerateOptions {
    int width = 9;           // whole grid, outer walls included
    int height = 9;
    int crates = 3;
    uint32_t seed = 1;
    int tries = 300;         // rooms drawn at random, then as many small changes to the best
    int keep = 3;            // candidates printed
    SSolveLimits limits;     // per solve; rooms the solver cannot settle within them are dropped
    // A room to start the climb from instead of random ones (a level to rework); its size
    // wins over width and height.
    std::vector<std::string> start;
};

struct SCandidate {
    CLevelSource source;
    SLevelStats stats;
};

class CLevelGenerator {
public:
    explicit CLevelGenerator(const SGenerateOptions& options);
    // The best distinct candidates, best first (see climbScore). Every one checks as a level
    // between two others (entrance and door), is solvable, and every crate of it has to change
    // direction on the shortest solution.
    std::vector<SCandidate> generate();

    // What the climb makes bigger: the difficulty, the pushes the crates cost each other,
    // and the position space. The candidates are printed best first by it.
    static int climbScore(const SLevelStats& stats);

    // A source as the author's text format.
    static std::string levelText(const CLevelSource& src);

private:
    SGenerateOptions options;
    uint64_t state;

    uint32_t next();
    int below(int n);
    std::vector<std::string> randomRoom();
    std::vector<std::string> changed(const std::vector<std::string>& rows);
    bool score(const std::vector<std::string>& rows, SCandidate& out);
};
