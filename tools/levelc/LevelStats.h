// Measures of a level taken from its shortest solution, and the pack table built from them.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "LevelSource.h"
#include "PushSolver.h"

struct SLevelStats {
    std::string file;
    std::string title;
    SSolveResult::Status status = SSolveResult::GAVE_UP;
    std::string reason;        // why there is no solution, when there is none
    int crates = 0;
    int pushes = 0;            // fewest pushes that store every crate
    int walks = 0;             // times the player walks somewhere else between two pushes
    int walkLength = 0;        // cells walked on that solution, pushes not counted
    size_t positions = 0;      // positions the solver explored to prove the minimum
    int floorCells = 0;        // cells a crate or the player can stand on
    int turningCrates = 0;     // crates the solution pushes in more than one direction
    int interaction = 0;       // pushes the crates cost each other (see interactionOf)
    int fillerCrates = 0;      // crates that neither turn nor make way for another (see fillerCrates)
    long long positionSpace = 0;   // positions a player can reach; -1 when too many to count
    int lostPercent = 0;       // share of those from which the level cannot be solved
    int difficulty = 0;        // see difficultyOf

    bool solved() const { return status == SSolveResult::SOLVED; }
};

// The difficulty of a level: ten times the decimal logarithm of the positions the solver
// explores to prove the minimum (how much there is to think through), plus half the pushes
// (how long the plan is), plus five for every crate that has to change direction on the way.
// Walking is left out on purpose: a long walk makes a level slower, not harder.
int difficultyOf(size_t positions, int pushes, int turningCrates);

// Solves one level and measures the solution. The source must have passed the checker.
SLevelStats measureLevel(const CLevelSource& src, const SSolveLimits& limits = SSolveLimits());
// The measures of a solution already found; the limits bound the further solves that the
// interaction and the position space take.
SLevelStats measureSolution(const CLevelSource& src, const SSolveResult& solution,
                            const SSolveLimits& limits = SSolveLimits());

// The pack table: a head of two lines, then one markdown row per level, numbered from 1.
std::string packTable(const std::vector<SLevelStats>& levels);
std::string packTableRow(int number, const SLevelStats& stats);
extern const char* const PACK_TABLE_HEAD;

// The pack table sits in a text (the level guide) between these two lines.
extern const char* const PACK_TABLE_BEGIN;
extern const char* const PACK_TABLE_END;
// The text with the part between the marker lines replaced by the table; false (text
// untouched) when the markers are missing or out of order.
bool replacePackTable(std::string& text, const std::string& table);
// The part between the marker lines, or empty when the markers are missing.
std::string packTableIn(const std::string& text);
