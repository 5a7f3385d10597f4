// Reading compiled level files through the game's own level-file reader, and checking them.
#include "CompiledLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>

#include "LevelFileParser.h"
#include "PushSolver.h"

namespace {

// True when v is within 1e-4 of an integer, so a coordinate written as 2.00001 still counts as a
// grid position; addToWorld and toPuzzle use it to insist on whole units.
bool isWhole(float v)
{
    return std::fabs(v - std::round(v)) < 1e-4f;
}

// Equality with the same 1e-4 tolerance, used for every corner comparison in the geometry checks.
bool near(float a, float b)
{
    return std::fabs(a - b) < 1e-4f;
}

}  // namespace

// The null default covers every section not listed; parseFile keeps the player section apart and
// stops at SECTION_UNKNOWN before it calls this.
std::vector<SLevelRecord>* CCompiledLevel::recordsOf(LevelSection section)
{
    switch (section) {
    case SECTION_FLOOR: return &floors;
    case SECTION_WALL: return &walls;
    case SECTION_BOX: return &boxes;
    case SECTION_FRIDGE: return &fridges;
    case SECTION_DOOR: return &doors;
    case SECTION_STATIC: return &statics;
    case SECTION_LIGHT: return &lights;
    default: return nullptr;
    }
}

bool CCompiledLevel::parse(const std::string& text, const std::string& name, CDiagnostics& diag)
{
    // Empty text is accepted as a level with no records: only the name is kept and nothing is
    // reported.
    if (text.empty()) {
        file = name;
        return true;
    }
    // fmemopen wraps the string as a read-only stream, so in-memory text takes the same parseFile
    // path as a file on disk; the stream is closed before returning, while text is still alive.
    FILE* memory = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!memory) {
        diag.error(name, 0, "cannot read the level text");
        return false;
    }
    const bool ok = parseFile(memory, name, diag);
    std::fclose(memory);
    return ok;
}

bool CCompiledLevel::read(const std::string& path, CDiagnostics& diag)
{
    std::string problem;
    FILE* in = openLevelFile(path, &problem);
    if (!in) {
        diag.error(path, 0, problem);
        return false;
    }
    const bool ok = parseFile(in, path, diag);
    std::fclose(in);
    return ok;
}

// The game's own reader reads the file; every line it would misread, drop or stop at is an
// error here, so that a file levelc passes is read by the game as it is written.
bool CCompiledLevel::parseFile(FILE* in, const std::string& name, CDiagnostics& diag)
{
    file = name;
    // Counting from here lets the result mean "no new errors for this file" even when diag already
    // holds errors from other files.
    const int errorsBefore = diag.errorCount();
    // The reader's own complaints go straight into diag with their file and line, which is what
    // turns every line the game would misread into an error of this check.
    CLevelFileParser reader(in, name, 0, [&diag](const std::string& where, int line, const std::string& message) {
        diag.error(where, line, message);
    });
    // Lines the reader skips are still offered here so the start comment can be picked up; a later
    // start line overwrites an earlier one.
    reader.setSkippedLineObserver([this](const char* line, int) {
        // The compiler notes the player's start of each level in a comment.
        float x = 0, z = 0;
        if (std::strncmp(line, "// start ", 9) == 0 && std::sscanf(line + 9, "%f %f", &x, &z) == 2) {
            hasStart = true;
            startX = x;
            startZ = z;
        }
    });
    CLevelSectionHeader header;
    CLevelRecord record;
    // nextHeader moves through sections and nextRecord through the records of the current one; an
    // unknown section ends the reading, so nothing after it is kept.
    while (reader.nextHeader(header)) {
        if (header.section == SECTION_UNKNOWN) {
            break;
        }
        const std::string& texture = header.texture;
        // "0" is accepted as no texture; any other name with a space or a slash of either kind is
        // reported, but reading goes on.
        if (texture != "0" && texture.find_first_of(" /\\") != std::string::npos) {
            diag.error(name, header.line, "texture \"" + texture + "\" must be a plain file name or 0");
        }
        while (reader.nextRecord(record)) {
            // The line number is kept with the values so later checks can point at the record; the
            // values are copied out because the one record object is reused for every record.
            SLevelRecord kept{record.line, std::vector<float>(record.values, record.values + record.valueCount)};
            if (header.section == SECTION_PLAYER) {
                hasPlayer = true;
                // Only the latest player record is kept; its x and z are player[0] and player[2],
                // which toPuzzle reads.
                std::copy(kept.v.begin(), kept.v.end(), player);
            } else {
                recordsOf(header.section)->push_back(kept);
            }
        }
    }
    // Errors from the texture check and from the reader both count.
    return diag.errorCount() == errorsBefore;
}

void CCompiledLevel::checkGeometry(CDiagnostics& diag) const
{
    for (const SLevelRecord& r : floors) {
        const float* v = r.v.data();
        // corners k at v[3k..3k+2]
        const bool flat = near(v[1], v[4]) && near(v[1], v[7]) && near(v[1], v[10]);
        // Worked case: corners (0,0), (0,1), (1,1), (1,0) in x,z at one height pass, since corner
        // 1 differs from corner 0 only in z, corner 3 only in x, and corner 2 shares x with corner
        // 3 and z with corner 1.
        const bool zFirst = near(v[0], v[3]) && !near(v[2], v[5]) && near(v[9], v[6]) && near(v[11], v[2]) &&
                            near(v[8], v[5]) && !near(v[9], v[0]);
        // Normal (c1 - c0) x (c2 - c0), y component: must point up.
        const float ax = v[3] - v[0], az = v[5] - v[2], bx = v[6] - v[0], bz = v[8] - v[2];
        // For the worked case ax 0, az 1, bx 1, bz 1 give ny = 1*1 - 0*1 = 1, pointing up;
        // collinear corners give 0 and fail as well.
        const float ny = az * bx - ax * bz;
        if (!flat || !zFirst || ny <= 0) {
            diag.error(file, r.line, "floor quad is not laid out as the game needs: level, corner 1 following "
                       "corner 0 along z, corner 3 along x, counter-clockwise seen from above");
        }
    }
    for (const SLevelRecord& r : walls) {
        const float* v = r.v.data();
        // Height is taken from corner 3 above corner 0; corner 2 must rise by the same amount
        // above corner 1, so the quad is a vertical rectangle.
        const float h = v[10] - v[1];
        const bool upright = near(v[1], v[4]) && h > 0 && near(v[7] - v[4], h) && near(v[0], v[9]) &&
                             near(v[2], v[11]) && near(v[3], v[6]) && near(v[5], v[8]);
        // Exactly one of x or z changes between the two bottom corners, so a diagonal wall or one
        // of zero length fails.
        const bool axis = (near(v[0], v[3]) && !near(v[2], v[5])) || (near(v[2], v[5]) && !near(v[0], v[3]));
        if (!upright || !axis) {
            diag.error(file, r.line, "wall quad must stand upright along the x or z axis: corner 1 at the "
                       "other end from corner 0, corners 2 and 3 above corners 1 and 0");
        }
    }
    // Angles are compared as written, so 360 or -90 are reported even though they name a right
    // angle.
    auto rightAngle = [](float a) { return near(a, 0) || near(a, 90) || near(a, 180) || near(a, 270); };
    for (const SLevelRecord& r : fridges) {
        if (!rightAngle(r.v[3])) {
            diag.error(file, r.line, "fridge angle must be 0, 90, 180 or 270");
        }
    }
    for (const SLevelRecord& r : doors) {
        if (!rightAngle(r.v[3])) {
            diag.error(file, r.line, "door orientation must be 0, 90, 180 or 270");
        }
    }
    // A crate is taken by a fridge only when the fridge's centre is from 0.5 below to 1.5 above
    // the crate's centre (0.6 above the crate's corner).
    for (const SLevelRecord& f : fridges) {
        // Every fridge is compared with every crate whatever their x and z, and the break makes
        // each fridge report at most its first crate out of reach.
        for (const SLevelRecord& b : boxes) {
            // Worked case: a crate whose corner is at y 0 has its centre at 0.6, so a fridge
            // centre from y 0.1 to 2.1 passes.
            const float crateCentre = b.v[1] + 0.6f;
            if (f.v[1] < crateCentre - 0.5f || f.v[1] > crateCentre + 1.5f) {
                diag.error(file, f.line, "fridge height " + std::to_string(f.v[1]) +
                           " cannot take the crate of line " + std::to_string(b.line));
                break;
            }
        }
    }
}

bool CCompiledLevel::addToWorld(SWorld& world, CDiagnostics& diag) const
{
    bool ok = true;
    for (const SLevelRecord& r : floors) {
        const float* v = r.v.data();
        bool whole = true;
        // All twelve coordinates, heights included, must be whole before any cell is added.
        for (int k = 0; k < 12; ++k) {
            whole = whole && isWhole(v[k]);
        }
        // A quad off the grid adds nothing, and the false result keeps checkFiles from judging
        // closedness on an incomplete world.
        if (!whole) {
            diag.error(file, r.line, "floor quad does not lie on whole units");
            ok = false;
            continue;
        }
        // Corners 0 and 2 are opposite, so their smaller and larger x and z bound the cells;
        // corners (0,0) and (2,3) cover x 0..1 and z 0..2, six cells keyed by their low corner.
        const int x0 = static_cast<int>(std::lround(std::min(v[0], v[6])));
        const int x1 = static_cast<int>(std::lround(std::max(v[0], v[6])));
        const int z0 = static_cast<int>(std::lround(std::min(v[2], v[8])));
        const int z1 = static_cast<int>(std::lround(std::max(v[2], v[8])));
        for (int x = x0; x < x1; ++x) {
            for (int z = z0; z < z1; ++z) {
                world.floorCells.insert({x, z});
            }
        }
    }
    for (const SLevelRecord& r : walls) {
        const float* v = r.v.data();
        // Only the bottom corners' x and z are checked, since they alone decide which edges the
        // wall closes.
        if (!isWhole(v[0]) || !isWhole(v[2]) || !isWhole(v[3]) || !isWhole(v[5])) {
            diag.error(file, r.line, "wall quad does not lie on whole units");
            ok = false;
            continue;
        }
        const int x0 = static_cast<int>(std::lround(v[0])), z0 = static_cast<int>(std::lround(v[2]));
        const int x1 = static_cast<int>(std::lround(v[3])), z1 = static_cast<int>(std::lround(v[5]));
        // A wall along x = const closes one unit edge per z step: from z 0 to 3 at x 2 it adds
        // ((2,0),0), ((2,1),0) and ((2,2),0). A wall changing both x and z adds nothing here;
        // checkGeometry reports it.
        if (x0 == x1) {
            for (int z = std::min(z0, z1); z < std::max(z0, z1); ++z) {
                world.wallEdges.insert({{x0, z}, 0});
            }
        } else if (z0 == z1) {
            for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x) {
                world.wallEdges.insert({{x, z0}, 1});
            }
        }
    }
    return ok;
}

void CCompiledLevel::checkClosed(const SWorld& world, CDiagnostics& diag) const
{
    for (const SLevelRecord& r : floors) {
        const float* v = r.v.data();
        const int x0 = static_cast<int>(std::lround(std::min(v[0], v[6])));
        const int x1 = static_cast<int>(std::lround(std::max(v[0], v[6])));
        const int z0 = static_cast<int>(std::lround(std::min(v[2], v[8])));
        const int z1 = static_cast<int>(std::lround(std::max(v[2], v[8])));
        for (int x = x0; x < x1; ++x) {
            for (int z = z0; z < z1; ++z) {
                // Edge keys: the west side of (x, z) is ((x, z), 0), the north side ((x, z), 1).
                const struct {
                    int nx, nz;
                    std::pair<std::pair<int, int>, int> edge;
                    const char* side;
                } sides[4] = {{x - 1, z, {{x, z}, 0}, "west"},
                              {x + 1, z, {{x + 1, z}, 0}, "east"},
                              {x, z - 1, {{x, z}, 1}, "north"},
                              {x, z + 1, {{x, z + 1}, 1}, "south"}};
                for (const auto& s : sides) {
                    // A side counts as closed by floor or by a wall from any file in the world, so
                    // a corridor written in another file can continue the room.
                    if (!world.floorCells.count({s.nx, s.nz}) && !world.wallEdges.count(s.edge)) {
                        diag.error(file, r.line, "the floor cell at x " + std::to_string(x) + ", z " +
                                   std::to_string(z) + " has no wall on its " + s.side +
                                   " side: the player can walk off the floor");
                    }
                }
            }
        }
    }
}

bool CCompiledLevel::toPuzzle(const SWorld& world, CPushPuzzle& out, CDiagnostics& diag) const
{
    // This file's own cells.
    SWorld own;
    // Cells are rebuilt into a throwaway world with silent diagnostics, so whole-unit errors
    // checkFiles already reported are not repeated and only this file's floor sets the grid.
    CDiagnostics quiet;
    addToWorld(own, quiet);
    if (own.floorCells.empty()) {
        diag.error(file, 0, "the level has no floor");
        return false;
    }
    // The grid is the bounding box of this file's floor, starting from any one cell and widening.
    int minX = own.floorCells.begin()->first, maxX = minX, minZ = own.floorCells.begin()->second, maxZ = minZ;
    for (const auto& c : own.floorCells) {
        minX = std::min(minX, c.first);
        maxX = std::max(maxX, c.first);
        minZ = std::min(minZ, c.second);
        maxZ = std::max(maxZ, c.second);
    }
    // The box is measured in cells from the floor alone, and one wider or deeper than four times
    // MAX_SIDE is refused before the grid is built.
    if (maxX - minX + 1 > 4 * CLevelSource::MAX_SIDE || maxZ - minZ + 1 > 4 * CLevelSource::MAX_SIDE) {
        diag.error(file, 0, "the level's floor is too large to solve");
        return false;
    }
    out.resize(maxX - minX + 1, maxZ - minZ + 1);
    // Maps a world position to a grid cell by flooring, so a crate corner at (3,5) and a fridge
    // centre at (3.5,5.5) land in the same cell; -1 when outside the box.
    auto cellAt = [&](float x, float z) -> int {
        const int cx = static_cast<int>(std::floor(x)) - minX;
        const int cz = static_cast<int>(std::floor(z)) - minZ;
        if (cx < 0 || cz < 0 || cx >= out.width || cz >= out.height) {
            return -1;
        }
        return out.cell(cx, cz);
    };
    for (const auto& c : own.floorCells) {
        out.floor[out.cell(c.first - minX, c.second - minZ)] = 1;
    }
    // Walls come from the whole world, so a wall written in another file still blocks here; each
    // unit edge closes both cells it separates, as far as they lie inside the grid.
    for (const auto& e : world.wallEdges) {
        const int x = e.first.first - minX;
        const int z = e.first.second - minZ;
        if (e.second == 0) {   // line x = const between (x - 1, z) and (x, z)
            if (z >= 0 && z < out.height) {
                if (x - 1 >= 0 && x - 1 < out.width) out.addWall(out.cell(x - 1, z), DIR_EAST);
                if (x >= 0 && x < out.width) out.addWall(out.cell(x, z), DIR_WEST);
            }
        } else {               // line z = const between (x, z - 1) and (x, z)
            if (x >= 0 && x < out.width) {
                if (z - 1 >= 0 && z - 1 < out.height) out.addWall(out.cell(x, z - 1), DIR_SOUTH);
                if (z >= 0 && z < out.height) out.addWall(out.cell(x, z), DIR_NORTH);
            }
        }
    }
    bool ok = true;
    for (const SLevelRecord& f : fridges) {
        const int c = cellAt(f.v[0], f.v[2]);
        // The fractional parts must be 0.5: a fridge centred at (4.5, 2.5) lies in cell (4, 2),
        // while one at (4.2, 2.5) is refused even though it floors to the same cell.
        if (c < 0 || !out.floor[c] || !near(f.v[0] - std::floor(f.v[0]), 0.5f) ||
            !near(f.v[2] - std::floor(f.v[2]), 0.5f)) {
            diag.error(file, f.line, "fridge is not centred on a floor cell, so no pushed crate lands in it");
            ok = false;
            continue;
        }
        if (static_cast<int>(out.fridges.size()) >= CPushPuzzle::MAX_FRIDGES) {
            diag.error(file, f.line, "more than 32 fridges");
            ok = false;
            continue;
        }
        // Worked case: 90 opens east and 180 north; 270 falls through to west, and so does -90,
        // whose remainder stays -90.
        const int angle = static_cast<int>(std::lround(f.v[3])) % 360;
        const Direction open = angle == 0 ? DIR_SOUTH : angle == 90 ? DIR_EAST : angle == 180 ? DIR_NORTH : DIR_WEST;
        out.addFridge(c, open);
        const int front = out.neighbour(c, open);
        // The cell in front of the open side must be floor with no wall between, or no crate can
        // be pushed in.
        if (front < 0 || !out.floor[front] || out.wallBetween(c, open)) {
            diag.error(file, f.line, std::string("the fridge faces a wall: no floor in front of its open ") +
                       directionName(open) + " side");
            ok = false;
        }
    }
    for (const SLevelRecord& b : boxes) {
        const int c = cellAt(b.v[0], b.v[2]);
        if (c < 0 || !out.floor[c] || !isWhole(b.v[0]) || !isWhole(b.v[2])) {
            diag.error(file, b.line, "crate does not stand on a floor cell (its corner must be on whole units)");
            ok = false;
            continue;
        }
        // Reads the fridge index that addFridge set above, so fridges have to be added before
        // crates are placed.
        if (out.fridgeAt[c] >= 0) {
            diag.error(file, b.line, "crate stands inside a fridge");
            ok = false;
            continue;
        }
        out.start.crates.push_back(c);
    }
    // Sorting makes the start state independent of the order of the box records.
    std::sort(out.start.crates.begin(), out.start.crates.end());
    float sx = startX, sz = startZ;
    // A player record wins over the start comment; only its x and z are used.
    if (hasPlayer) {
        sx = player[0];
        sz = player[2];
    }
    if (hasPlayer || hasStart) {
        out.start.player = cellAt(sx, sz);
        // The crates are already placed in out.start, so walkable is asked with them standing.
        if (out.start.player < 0 || !out.walkable(out.start, out.start.player)) {
            diag.error(file, 0, "the player starts off the floor or inside an object");
            ok = false;
        }
    } else {
        // Without a start position there is nothing to solve, so the level only gets a warning,
        // but false still makes checkFiles skip the solver.
        diag.warning(file, 0, "not solved: no player record and no \"// start x z\" line tells where the player "
                     "begins");
        ok = false;
    }
    return ok;
}

void CCompiledLevel::checkFiles(const std::vector<std::string>& paths, CDiagnostics& diag, bool solve)
{
    // The world collects the floors and walls of all files, so closedness and walls reach across
    // file borders.
    std::vector<CCompiledLevel> levels;
    SWorld world;
    bool worldOk = true;
    for (const std::string& path : paths) {
        CCompiledLevel level;
        if (!level.read(path, diag)) {
            worldOk = false;
            continue;
        }
        level.checkGeometry(diag);
        // addToWorld comes before the && so it runs for every file even after an earlier failure,
        // reporting all whole-unit errors.
        worldOk = level.addToWorld(world, diag) && worldOk;
        levels.push_back(level);
    }
    // Any unreadable file or off-grid quad leaves the world incomplete, so neither closedness nor
    // solving is judged.
    if (!worldOk) {
        return;
    }
    for (const CCompiledLevel& level : levels) {
        level.checkClosed(world, diag);
    }
    if (!solve) {
        return;
    }
    for (const CCompiledLevel& level : levels) {
        CPushPuzzle puzzle;
        if (!level.toPuzzle(world, puzzle, diag)) {
            continue;
        }
        // Solved with the solver's default limits; unsolvable is an error, giving up only a
        // warning, and a solved level says nothing.
        const SSolveResult r = CPushSolver(puzzle).solve();
        if (r.status == SSolveResult::UNSOLVABLE) {
            diag.error(level.file, 0, "unsolvable: " + r.reason);
        } else if (r.status == SSolveResult::GAVE_UP) {
            diag.warning(level.file, 0, "solvability not proved: " + r.reason);
        }
    }
}
