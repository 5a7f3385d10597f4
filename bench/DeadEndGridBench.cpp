// The dead-end check's grid for a level of ten thousand large floor quads (500 x 500 units
// each, all over one another): built once, in time proportional to the quads and the cells,
// and not again for a push. The old builder walked every quad's area, eight processor
// seconds before the first frame and again after every push.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>

#include "DoriZor.h"
#include "FloorTile.h"
#include "Fridge.h"
#include "Level.h"
#include "DeadEndWatch.h"
#include "LevelPuzzle.h"

namespace {
const int QUADS = 10000;
const int SIDE = 500;
// The grid of such a level must be ready well within a frame's budget of start-up.
const double BUILD_TARGET_MS = 100.0;

CLevel* level = nullptr;
CObject* crate = nullptr;

void buildWorld()
{
    level = new CLevel();
    const float corners[3][4] = {{0, 0, SIDE, SIDE}, {0, 0, 0, 0}, {0, SIDE, SIDE, 0}};
    for (int i = 0; i < QUADS; ++i)
        level->objects.push_back(new CFloorTile(corners, -1, 1, -1));
    crate = new CDoriZor(2, 0, 2, -1, 1);
    level->objects.push_back(crate);
    level->objects.push_back(new CFridge(6.5f, 0, 6.5f, -1, 0, 1));
    level->currentLevel = 1;
}

void BM_BuildLevelGrid(benchmark::State& state)
{
    for (auto _ : state) {
        CPushPuzzle puzzle;
        SPuzzleState puzzleState;
        benchmark::DoNotOptimize(buildLevelPuzzle(*level, 1, puzzle, puzzleState));
    }
}
BENCHMARK(BM_BuildLevelGrid)->Unit(benchmark::kMillisecond);

// A push and the check after it: the grid stays, only the crates are read again.
void BM_DeadEndCheckAfterAPush(benchmark::State& state)
{
    CDeadEndWatch watch;
    watch.check(*level);
    float step = 1.0f;
    for (auto _ : state) {
        crate->pos[0] += step;
        crate->pts[0][0] += step;
        step = -step;
        benchmark::DoNotOptimize(watch.check(*level));
    }
    state.counters["grid builds"] = watch.gridBuilds;
}
BENCHMARK(BM_DeadEndCheckAfterAPush)->Unit(benchmark::kMillisecond);

// Reports the median build time against the target.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    double buildMs = -1;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.benchmark_name().find("BM_BuildLevelGrid") == 0 && run.iterations > 0)
                buildMs = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};
}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DEPTH | GLUT_DOUBLE);
    glutCreateWindow("dead-end grid");
    glutHideWindow();
    buildWorld();
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTarget: the grid of %d quads of %d x %d built in at most %.0f ms of processor time: %.1f ms, %s\n",
                QUADS, SIDE, SIDE, BUILD_TARGET_MS, reporter.buildMs,
                reporter.buildMs >= 0 && reporter.buildMs <= BUILD_TARGET_MS ? "met" : "NOT met");
    return 0;
}
