// The game's speed in one run: start-up and new game, the renderer's floor on this machine,
// the frame in play for three views of the shipped pack (occlusion on and off), peak memory,
// and the per-frame CPU work of update and culling for the pack and for synthetic worlds of
// growing size (Google Benchmark).
//
// Run under Xvfb from anywhere: the program works in the build's game folder, where the
// level pack, textures and light maps are. Google Benchmark's own flags are accepted;
// "--frames=N" sets how many frames each GL figure is timed over per round.
#include <benchmark/benchmark.h>

#include <GL/freeglut.h>
#include <GL/gl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "Callbacks.h"
#include "FrameTimer.h"
#include "Game.h"
#include "GameState.h"
#include "KeyState.h"
#include "Level.h"
#include "Object.h"
#include "Player.h"
#include "RendererFloor.h"
#include "StartMenu.h"
#include "SyntheticWorld.h"
#include "Window.h"
#include "WorldPass.h"

namespace {

const int ROUNDS = 3;
const double START_VIEW_RATIO_TARGET = 1.5;
const double CPU_TARGET_MS = 1.0;
const int TARGET_OBJECTS = 10000;

struct View {
    const char* name;
    float eye[3];
    float centre[3];
    bool birdsEye;
};

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS").
long statusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, length, key) == 0 && line.size() > length && line[length] == ':')
            return std::atol(line.c_str() + length + 1);
    return -1;
}

void setPlayerView(CPlayer& player, const float eye[3], const float centre[3])
{
    player.eye->x = eye[0], player.eye->y = eye[1], player.eye->z = eye[2];
    player.centre->x = centre[0], player.centre->y = centre[1], player.centre->z = centre[2];
}

// Raises the bird's-eye view as holding M does, until it has settled.
void enterBirdsEye()
{
    setKeyHeld(HELD_KEY_M, true);
    for (int i = 0; i < 120; ++i)
        deliverIdle();
}

void leaveBirdsEye()
{
    setKeyHeld(HELD_KEY_M, false);
    deliverIdle();
}

struct WorldUnderTest {
    CLevel* level;
    CPlayer* player;
    std::vector<CObject*> objects;  // swapped into level while a benchmark runs
};

// Swaps a synthetic world's objects into the level for the time of one benchmark.
class Installed {
public:
    explicit Installed(WorldUnderTest& w) : w(w) { std::swap(w.level->objects, w.objects); }
    ~Installed() { std::swap(w.level->objects, w.objects); }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    WorldUnderTest& w;
};

void registerWorld(const std::string& name, WorldUnderTest* w, bool swapIn)
{
    auto withWorld = [w, swapIn](benchmark::State& state, const std::function<void()>& step) {
        std::unique_ptr<Installed> installed(swapIn ? new Installed(*w) : nullptr);
        placeCamera(*w->player);
        for (auto _ : state)
            step();
        state.counters["objects"] = static_cast<double>(w->level->objects.size());
    };
    auto set = [](benchmark::internal::Benchmark* b) {
        b->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
    };
    set(benchmark::RegisterBenchmark(("update/" + name).c_str(), [=](benchmark::State& s) {
        withWorld(s, [w] { updatePass(*w->level, *w->player); });
    }));
    set(benchmark::RegisterBenchmark(("culling+occlusion/" + name).c_str(), [=](benchmark::State& s) {
        w->player->occlusionOn = true;
        withWorld(s, [w] { benchmark::DoNotOptimize(cullingPass(*w->level, *w->player)); });
    }));
    set(benchmark::RegisterBenchmark(("culling,frustum-only/" + name).c_str(), [=](benchmark::State& s) {
        w->player->occlusionOn = false;
        withWorld(s, [w] { benchmark::DoNotOptimize(cullingPass(*w->level, *w->player)); });
        w->player->occlusionOn = true;
    }));
    set(benchmark::RegisterBenchmark(("update+culling/" + name).c_str(), [=](benchmark::State& s) {
        w->player->occlusionOn = true;
        withWorld(s, [w] {
            updatePass(*w->level, *w->player);
            benchmark::DoNotOptimize(cullingPass(*w->level, *w->player));
        });
    }));
}

// Median wall and processor milliseconds of one update and culling pass, for the summary.
struct PassTime {
    double wall;
    double cpu;
};

PassTime medianFramePass(WorldUnderTest& w, bool swapIn)
{
    std::unique_ptr<Installed> installed(swapIn ? new Installed(w) : nullptr);
    w.player->occlusionOn = true;
    placeCamera(*w.player);
    std::vector<double> wall, cpu;
    for (int i = 0; i < 300; ++i) {
        const double start = nowMilliseconds();
        const double cpuStart = processCpuMilliseconds();
        updatePass(*w.level, *w.player);
        benchmark::DoNotOptimize(cullingPass(*w.level, *w.player));
        cpu.push_back(processCpuMilliseconds() - cpuStart);
        wall.push_back(nowMilliseconds() - start);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return PassTime{wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

}  // namespace

int main(int argc, char** argv)
{
    int framesPerRound = 40;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--frames=", 9) == 0)
            framesPerRound = std::max(1, std::atoi(argv[i] + 9));
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());

    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(COLDCRATES_GAME_DIR) != 0) {
        std::fprintf(stderr, "bench_game: cannot enter the game folder %s\n", COLDCRATES_GAME_DIR);
        return 1;
    }

    // Start-up as the game's main does it, up to the first drawn frame (the start menu).
    const double startupBegin = nowMilliseconds();
    int gameArgc = 1;
    char gameName[] = "coldcrates";
    char* gameArgv[] = {gameName, nullptr};
    theGame = new CGame(gameArgc, gameArgv);
    registerGameCallbacks();
    const int width = glutGet(GLUT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_WINDOW_HEIGHT);
    theGame->reshape(width, height);
    glutMainLoopEvent();
    deliverDisplay();
    glFinish();
    const double startupMs = nowMilliseconds() - startupBegin;

    std::printf("Cold Crates benchmark: window %d x %d, renderer %s\n", width, height,
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // The start menu takes keys once its entries have come in; Enter on the first starts a game.
    for (int i = 0; i < 5000 && !theGame->level->startMenu->menuActive; ++i) {
        deliverDisplay();
        deliverIdle();
    }
    if (!theGame->level->startMenu->menuActive) {
        std::fprintf(stderr, "bench_game: the start menu never became active\n");
        return 1;
    }
    const double newGameBegin = nowMilliseconds();
    deliverKeyboard('\r', true);
    deliverKeyboard('\r', false);
    const double firstNewGameMs = nowMilliseconds() - newGameBegin;
    if (theGame->state != STATE_PLAYING || theGame->level->objects.empty()) {
        std::fprintf(stderr, "bench_game: Enter in the start menu did not start a game with levels\n");
        return 1;
    }
    // Later new games find the textures already loaded.
    std::vector<double> newGames;
    for (int i = 0; i < 5; ++i) {
        const double begin = nowMilliseconds();
        theGame->level->newGame();
        newGames.push_back(nowMilliseconds() - begin);
    }
    std::sort(newGames.begin(), newGames.end());

    CLevel& pack = *theGame->level;
    CPlayer& player = *theGame->player;
    const float* s = pack.playerStart;
    const View views[] = {
        {"start", {s[0], s[1], s[2]}, {s[3], s[4], s[5]}, false},
        // Level 8, the largest room: from its south-east corner across to the north-west.
        {"across room", {18.5f, 1.1f, 87.5f}, {10.5f, 0.6f, 77.5f}, false},
        {"bird's-eye", {s[0], s[1], s[2]}, {s[3], s[4], s[5]}, true},
    };

    RendererFloor floor(width, height);
    FrameTimer timer;
    auto gameFrame = [] { deliverDisplay(); };
    for (int round = 0; round < ROUNDS; ++round) {
        timer.run("empty", framesPerRound, [&] { floor.emptyFrame(); });
        timer.run("filled twice", framesPerRound, [&] { floor.twiceFilledFrame(); });
        for (const View& v : views) {
            for (int occlusion = 1; occlusion >= 0; --occlusion) {
                setPlayerView(player, v.eye, v.centre);
                if (v.birdsEye)
                    enterBirdsEye();
                player.occlusionOn = occlusion != 0;
                timer.run(std::string(v.name) + (occlusion ? " / occlusion on" : " / occlusion off"),
                          framesPerRound, gameFrame);
                if (v.birdsEye)
                    leaveBirdsEye();
            }
        }
    }
    player.occlusionOn = true;

    // Heap allocations of a frame in play, for each view (display only, as in the timings).
    const int countedFrames = 50;
    std::vector<double> allocationsPerFrame;
    for (const View& v : views) {
        setPlayerView(player, v.eye, v.centre);
        if (v.birdsEye)
            enterBirdsEye();
        deliverDisplay();
        const size_t before = allocationCount();
        for (int i = 0; i < countedFrames; ++i)
            deliverDisplay();
        allocationsPerFrame.push_back(static_cast<double>(allocationCount() - before) / countedFrames);
        if (v.birdsEye)
            leaveBirdsEye();
    }
    // How many of the pack's objects each view sends to GL: after a frame the player still
    // holds that frame's frustum and occluders, which every draw asked.
    std::vector<std::string> drawnCounts;
    for (const View& v : views) {
        for (int occlusion = 1; occlusion >= 0; --occlusion) {
            setPlayerView(player, v.eye, v.centre);
            if (v.birdsEye)
                enterBirdsEye();
            player.occlusionOn = occlusion != 0;
            deliverDisplay();
            int drawn = 0;
            float sphere[4];
            for (const CObject* o : pack.objects)
                if (drawSphere(o, sphere) && player.isVisible(sphere[0], sphere[1], sphere[2], sphere[3]))
                    ++drawn;
            drawnCounts.push_back(std::string(v.name) + (occlusion ? " on " : " off ") + std::to_string(drawn));
            if (v.birdsEye)
                leaveBirdsEye();
        }
    }
    player.occlusionOn = true;

    const long peakKb = statusKilobytes("VmHWM");
    const long residentKb = statusKilobytes("VmRSS");

    const double filled = timer.median("filled twice");
    const double filledCpu = timer.median("filled twice", FrameTimer::PROCESS);
    std::printf("\nGL frames (%d rounds x %d frames each, swap and glFinish included)\n", ROUNDS,
                framesPerRound);
    std::printf("(wall: elapsed time; process: processor time of all threads, Mesa's included;\n"
                " game thread: processor time of the thread that runs the game and sends GL commands)\n");
    std::printf("%-30s %9s %7s %7s %9s %10s %9s %12s\n", "frame", "wall ms", "p10", "p90", "x filled",
                "process ms", "x filled", "game thread");
    auto row = [&](const std::string& name) {
        const double m = timer.median(name);
        const double c = timer.median(name, FrameTimer::PROCESS);
        std::printf("%-30s %9.2f %7.2f %7.2f %9.2f %10.2f %9.2f %12.2f\n", name.c_str(), m,
                    timer.percentile(name, 0.1), timer.percentile(name, 0.9), filled > 0 ? m / filled : 0.0, c,
                    filledCpu > 0 ? c / filledCpu : 0.0, timer.median(name, FrameTimer::THREAD));
    };
    row("empty");
    row("filled twice");
    for (const View& v : views) {
        row(std::string(v.name) + " / occlusion on");
        row(std::string(v.name) + " / occlusion off");
    }
    std::printf("\nStart-up to first drawn frame: %.1f ms\n", startupMs);
    std::printf("New game from the start menu (first, loads the level textures): %.1f ms\n", firstNewGameMs);
    std::printf("New game again (median of %zu, textures already loaded): %.1f ms\n", newGames.size(),
                newGames[newGames.size() / 2]);
    std::printf("Objects in the shipped pack: %zu\n", pack.objects.size());
    std::printf("Objects drawn per frame (occlusion on/off):");
    for (size_t i = 0; i < drawnCounts.size(); ++i)
        std::printf(" %s%s", drawnCounts[i].c_str(), i + 1 < drawnCounts.size() ? "," : "\n");
    std::printf("Heap allocations per frame in play (occlusion on):");
    for (size_t i = 0; i < allocationsPerFrame.size(); ++i)
        std::printf(" %s %.1f%s", views[i].name, allocationsPerFrame[i], i + 1 < allocationsPerFrame.size() ? "," : "\n");
    std::printf("Peak memory of the game in play: %ld kB (resident now %ld kB)\n\n", peakKb, residentKb);
    std::fflush(stdout);

    // CPU work per frame: the pack at its start view, and the synthetic worlds.
    setPlayerView(player, views[0].eye, views[0].centre);
    WorldUnderTest packWorld{&pack, &player, {}};
    registerWorld("pack", &packWorld, false);

    CLevel synthetic;
    std::vector<std::unique_ptr<WorldUnderTest>> worlds;
    const int sizes[] = {1000, 10000, 100000};
    for (int n : sizes) {
        SyntheticWorld built = buildSyntheticWorld(n);
        CPlayer* viewer = new CPlayer(built.eye[0], built.eye[1], built.eye[2], built.centre[0],
                                      built.centre[1], built.centre[2], 0.0f, 1.0f, 0.0f);
        worlds.emplace_back(new WorldUnderTest{&synthetic, viewer, built.objects});
        registerWorld(std::to_string(n), worlds.back().get(), true);
    }
    benchmark::RunSpecifiedBenchmarks();

    const double startRatio = filled > 0 ? timer.median("start / occlusion on") / filled : 0.0;
    const double startRatioCpu =
        filledCpu > 0 ? timer.median("start / occlusion on", FrameTimer::PROCESS) / filledCpu : 0.0;
    PassTime pass10k{0.0, 0.0};
    for (auto& w : worlds)
        if (static_cast<int>(w->objects.size()) == TARGET_OBJECTS)
            pass10k = medianFramePass(*w, true);
    std::printf("\nTargets\n");
    const bool ratioMet = startRatio <= START_VIEW_RATIO_TARGET && startRatioCpu <= START_VIEW_RATIO_TARGET;
    std::printf("  start view frame / twice-filled frame: %.2f wall, %.2f processor (target <= %.1f): %s\n",
                startRatio, startRatioCpu, START_VIEW_RATIO_TARGET, ratioMet ? "met" : "NOT met");
    std::printf("  update + culling, %d objects: %.3f ms processor, %.3f ms wall per frame (target < %.1f ms): %s\n",
                TARGET_OBJECTS, pass10k.cpu, pass10k.wall, CPU_TARGET_MS,
                pass10k.cpu < CPU_TARGET_MS ? "met" : "NOT met");

    for (auto& w : worlds) {
        for (CObject* o : w->objects)
            delete o;
        delete w->player;
    }
    deleteGameAtExit();
    return 0;
}
