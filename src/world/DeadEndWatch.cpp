// The watch over the current level: quick rules on the main thread, the search on a worker.
#include "DeadEndWatch.h"

#include <climits>
#include <cmath>

#include "DeadEnd.h"
#include "DoriZor.h"
#include "Level.h"

namespace {
// The positions bound the memory: about 108 bytes each, so at most about 100 MB. The largest
// space of positions met so far (an earlier layout of Last Round: 441,305 positions, 46 MB,
// 3.4 s of processor time) fits twice, the present pack's largest (Cold Wall, 32,042) 28 times
// (bench_solver). The time is only a guard for a machine under heavy load, which has stretched
// a search of seconds tenfold: the warning then waits, a frame never does.
const double SEARCH_SECONDS = 60.0;
const size_t SEARCH_POSITIONS = 900000;
}  // namespace

SSolveLimits CDeadEndWatch::searchLimits() {
    SSolveLimits limits;
    limits.maxSeconds = SEARCH_SECONDS;
    limits.maxPositions = SEARCH_POSITIONS;
    return limits;
}

void CDeadEndWatch::followPlayer(float x, float z) {
    if (!playerKnown) playerCellX = INT_MIN;   // the next check places the player afresh
    playerKnown = true;
    playerX = x, playerZ = z;
}

int CDeadEndWatch::placePlayer(const CLevel& level) {
    room.state.player = -1;
    if (!playerKnown) return -1;
    int cell = room.cellAt(playerX, playerZ);
    if (cell < 0) {
        // Outside the room, on the way in: reading the world walks them to the entrance.
        SLevelGrid again;
        if (readLevelGrid(level, level.currentLevel, playerX, playerZ, again, gridCache)) cell = again.state.player;
    }
    if (cell < 0 || !room.puzzle.walkable(room.state, cell)) return -1;
    room.state.player = cell;
    const std::vector<uint8_t> reach = room.puzzle.reach(room.state);
    for (size_t c = 0; c < reach.size(); ++c)
        if (reach[c]) return static_cast<int>(c);
    return -1;
}

void CDeadEndWatch::judge() {
    ++judged;
    worker.cancel();
    ticket = 0;
    answered = false;
    found = SSolveResult();
    provenByRules = false;
    if (!haveRoom) return;
    // The rules and the search see the player as their area (its smallest cell): walking
    // about changes nothing they can prove.
    SPuzzleState asJudged = room.state;
    asJudged.player = area;
    provenByRules = isDeadEnd(room.puzzle, asJudged);
    if (!provenByRules && area >= 0) ticket = worker.start(room.puzzle, asJudged, searchLimits());
}

void CDeadEndWatch::collect() {
    if (ticket == 0 || answered) return;
    answered = worker.answer(ticket, found);
}

bool CDeadEndWatch::check(const CLevel& level) {
    // The list of this frame is built in a buffer kept from frame to frame, so that a frame
    // where nothing changed allocates nothing.
    std::vector<float>& now = current;
    now.clear();
    now.push_back(static_cast<float>(level.currentLevel));
    for (const CObject* o : level.objects) {
        if (o->stage != level.currentLevel || (o->kind != KIND_BOX && o->kind != KIND_FRIDGE)) continue;
        // Mid-push the answer stays as it was until the crate has come to rest.
        if (o->kind == KIND_BOX && static_cast<const CDoriZor*>(o)->moving) {
            settled = false;
            return deadEnd;
        }
        now.push_back(o->pos[0]);
        now.push_back(o->pos[2]);
        now.push_back(o->satisfied ? 1.0f : 0.0f);
    }
    settled = true;
    const int cellX = static_cast<int>(std::floor(playerX)), cellZ = static_cast<int>(std::floor(playerZ));
    if (now != seen) {
        seen.swap(now);
        haveRoom = readLevelGrid(level, level.currentLevel, playerX, playerZ, room, gridCache);
        gridBuilds = gridCache.builds;
        area = haveRoom ? placePlayer(level) : -1;
        playerCellX = cellX, playerCellZ = cellZ;
        judge();
    } else if (haveRoom && (cellX != playerCellX || cellZ != playerCellZ)) {
        // The player walked: the same position unless they came into another area.
        playerCellX = cellX, playerCellZ = cellZ;
        const int nowArea = placePlayer(level);
        if (nowArea != area) {
            area = nowArea;
            judge();
        }
    }
    collect();
    deadEnd = provenByRules || (answered && found.status == SSolveResult::UNSOLVABLE);
    return deadEnd;
}

int CDeadEndWatch::pushesLeft() const {
    return answered && found.status == SSolveResult::SOLVED ? static_cast<int>(found.pushes.size()) : -1;
}

SPushHint CDeadEndWatch::hint() const {
    SPushHint h;
    if (!haveRoom || !settled) return h;
    if (deadEnd) {
        h.status = SPushHint::HINT_DEAD;
        return h;
    }
    if (!answered || room.state.player < 0) return h;
    return hintFromSolution(room.puzzle, room.state, found);
}

bool CDeadEndWatch::waitForSearch(double seconds) {
    if (ticket != 0 && !answered) answered = worker.waitFor(ticket, seconds, found);
    deadEnd = provenByRules || (answered && found.status == SSolveResult::UNSOLVABLE);
    return ticket == 0 || answered;
}
