// Random rooms, proved and scored by the solver, improved by small changes.
#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "LevelChecker.h"
#include "PushPuzzle.h"

namespace {

const char FRIDGES[4] = {'^', '>', 'v', '<'};

bool isFloor(char c)
{
    return c == '.' || c == '*';
}

// Every open cell of the room reachable from the entrance, ignoring crates and fridges.
bool connected(const std::vector<std::string>& rows)
{
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    std::vector<std::pair<int, int>> todo;
    std::vector<std::vector<char>> seen(h, std::vector<char>(w, 0));
    int open = 0;
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            if (rows[r][c] != '#') {
                ++open;
                if (todo.empty()) {
                    todo.push_back({r, c});
                    seen[r][c] = 1;
                }
            }
        }
    }
    int reached = static_cast<int>(todo.size());
    while (!todo.empty()) {
        const auto [r, c] = todo.back();
        todo.pop_back();
        const int dr[4] = {-1, 0, 1, 0};
        const int dc[4] = {0, 1, 0, -1};
        for (int d = 0; d < 4; ++d) {
            const int nr = r + dr[d];
            const int nc = c + dc[d];
            if (nr >= 0 && nr < h && nc >= 0 && nc < w && !seen[nr][nc] && rows[nr][nc] != '#') {
                seen[nr][nc] = 1;
                ++reached;
                todo.push_back({nr, nc});
            }
        }
    }
    return reached == open;
}

}  // namespace

int CLevelGenerator::climbScore(const SLevelStats& s)
{
    // Difficulty already counts the search, the plan and the turns; each push the crates cost
    // each other weighs like a turn, and the position space (tenfold per 5) keeps rooms from
    // growing easy and wide.
    const double space = 5.0 * std::log10(static_cast<double>(std::max<long long>(s.positionSpace, 1)));
    // A crate that only goes straight in is filler: the climb moves away from it.
    return s.difficulty + 5 * s.interaction + static_cast<int>(std::lround(space)) -
           20 * (s.crates - s.turningCrates);
}

CLevelGenerator::CLevelGenerator(const SGenerateOptions& options)
    : options(options), state(options.seed * 6364136223846793005ull + 1442695040888963407ull)
{
}

// A small fixed generator (PCG) so that a seed gives the same rooms with every library.
uint32_t CLevelGenerator::next()
{
    const uint64_t old = state;
    state = old * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int CLevelGenerator::below(int n)
{
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n));
}

std::vector<std::string> CLevelGenerator::randomRoom()
{
    const int w = options.width;
    const int h = options.height;
    std::vector<std::string> rows(h, std::string(w, '#'));
    for (int r = 1; r < h - 1; ++r) {
        for (int c = 1; c < w - 1; ++c) {
            rows[r][c] = '.';
        }
    }
    // Scattered inner walls, about one cell in seven, keeping the room in one piece.
    const int inner = (w - 2) * (h - 2);
    for (int i = 0; i < inner / 7; ++i) {
        const int r = 1 + below(h - 2);
        const int c = 1 + below(w - 2);
        rows[r][c] = '#';
        if (!connected(rows)) {
            rows[r][c] = '.';
        }
    }
    const int entry = 1 + below(w - 2);
    const int door = 1 + below(w - 2);
    rows[1][entry] = '.';
    rows[h - 2][door] = '.';
    rows[0][entry] = 'E';
    rows[h - 1][door] = 'D';
    if (!connected(rows)) {
        return {};
    }
    auto freeCell = [&](int& r, int& c) {
        for (int attempt = 0; attempt < 200; ++attempt) {
            r = 1 + below(h - 2);
            c = 1 + below(w - 2);
            if (rows[r][c] == '.' && !(c == entry && r <= 2) && !(c == door && r == h - 2)) {
                return true;
            }
        }
        return false;
    };
    for (int i = 0; i < options.crates; ++i) {
        int r, c;
        if (!freeCell(r, c)) {
            return {};
        }
        rows[r][c] = '$';
    }
    for (int i = 0; i < options.crates; ++i) {
        int r, c;
        if (!freeCell(r, c)) {
            return {};
        }
        // Open towards a cell of floor, never towards a wall or another fridge.
        const int first = below(4);
        for (int k = 0; k < 4; ++k) {
            const int d = (first + k) % 4;
            const char front = rows[r + (d == 0 ? -1 : d == 2 ? 1 : 0)][c + (d == 1 ? 1 : d == 3 ? -1 : 0)];
            if (isFloor(front) || front == '$') {
                rows[r][c] = FRIDGES[d];
                break;
            }
        }
        if (rows[r][c] == '.') {
            return {};
        }
    }
    for (int i = 0; i < 2 + inner / 30; ++i) {
        int r, c;
        if (freeCell(r, c)) {
            rows[r][c] = '*';
        }
    }
    return rows;
}

std::vector<std::string> CLevelGenerator::changed(const std::vector<std::string>& rows)
{
    std::vector<std::string> out = rows;
    const int h = static_cast<int>(rows.size());
    const int w = static_cast<int>(rows[0].size());
    const int r = 1 + below(h - 2);
    const int c = 1 + below(w - 2);
    char& cell = out[r][c];
    switch (below(4)) {
    case 0:   // raise or clear an inner wall
        if (isFloor(cell)) {
            cell = '#';
        } else if (cell == '#') {
            cell = '.';
        }
        break;
    case 1:   // turn a fridge
        if (cell == '^' || cell == '>' || cell == 'v' || cell == '<') {
            cell = FRIDGES[below(4)];
        }
        break;
    default: {   // move a crate or a fridge one cell
        if (cell != '$' && cell != '^' && cell != '>' && cell != 'v' && cell != '<') {
            break;
        }
        const int d = below(4);
        const int nr = r + (d == 0 ? -1 : d == 2 ? 1 : 0);
        const int nc = c + (d == 1 ? 1 : d == 3 ? -1 : 0);
        if (nr > 0 && nr < h - 1 && nc > 0 && nc < w - 1 && isFloor(out[nr][nc])) {
            std::swap(out[nr][nc], cell);
        }
        break;
    }
    }
    return connected(out) ? out : rows;
}

bool CLevelGenerator::score(const std::vector<std::string>& rows, SCandidate& out)
{
    if (rows.empty()) {
        return false;
    }
    std::string text = "title: Candidate\nmap:\n";
    for (const std::string& row : rows) {
        text += row + "\n";
    }
    CLevelSource src;
    CDiagnostics diag;
    if (!src.parse(text, "candidate.lvl", diag)) {
        return false;
    }
    CLevelChecker::checkSource(src, {false, false}, diag);
    if (diag.hasErrors()) {
        return false;
    }
    // Rooms where some crate goes straight in may still lead to good ones, so the climb
    // takes them (at a cost, see climbScore); only rooms where every crate turns are printed.
    SLevelStats stats = measureLevel(src, options.limits);
    if (!stats.solved() || stats.turningCrates == 0 || stats.positionSpace < 0) {
        return false;
    }
    out.source = src;
    out.stats = stats;
    return true;
}

std::vector<SCandidate> CLevelGenerator::generate()
{
    std::vector<SCandidate> found;
    std::set<std::vector<std::string>> known;
    auto keep = [&](const SCandidate& c) {
        if (known.insert(c.source.rows).second) {
            found.push_back(c);
        }
    };
    if (!options.start.empty()) {
        // Rework of an existing room: the climb starts from it alone.
        SCandidate c;
        if (score(options.start, c)) {
            keep(c);
        }
    }
    for (int i = 0; i < options.tries && options.start.empty(); ++i) {
        SCandidate c;
        if (score(randomRoom(), c)) {
            keep(c);
        }
    }
    auto harder = [](const SCandidate& a, const SCandidate& b) {
        const int ra = climbScore(a.stats);
        const int rb = climbScore(b.stats);
        return ra != rb ? ra > rb : a.source.rows < b.source.rows;
    };
    // Climb: change one of the best few a little, keep the change when the solver still
    // proves the room and finds it at least as good: as hard, with as much interaction.
    for (int i = 0; i < options.tries && !found.empty(); ++i) {
        std::sort(found.begin(), found.end(), harder);
        const SCandidate base = found[below(std::min<int>(static_cast<int>(found.size()), options.keep))];
        std::vector<std::string> rows = changed(base.source.rows);
        if (below(2) == 0) {
            rows = changed(rows);
        }
        SCandidate c;
        if (!known.count(rows) && score(rows, c) && climbScore(c.stats) >= climbScore(base.stats)) {
            keep(c);
        }
    }
    found.erase(std::remove_if(found.begin(), found.end(),
                               [](const SCandidate& c) { return c.stats.turningCrates < c.stats.crates; }),
                found.end());
    std::sort(found.begin(), found.end(), harder);
    if (static_cast<int>(found.size()) > options.keep) {
        found.resize(options.keep);
    }
    return found;
}

std::string CLevelGenerator::levelText(const CLevelSource& src)
{
    std::ostringstream out;
    out << "title: " << src.title << "\n"
        << "floor: " << src.floorTexture << "\n"
        << "wall: " << src.wallTexture << "\n"
        << "door: " << src.doorTexture << "\n"
        << "light: 2.5\n"
        << "map:\n";
    for (const std::string& row : src.rows) {
        out << row << "\n";
    }
    return out.str();
}
