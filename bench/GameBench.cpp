// The game's speed in one run: start-up and new game, the renderer's floor on this machine,
// the frame in play for three views of the shipped pack (occlusion on and off), peak memory,
// and the per-frame CPU work of update and culling for the pack and for synthetic worlds of
// growing size (Google Benchmark).
//
// Run under Xvfb from anywhere: the program works in the build's game folder, where the
// level pack, textures and light maps are. Google Benchmark's own flags are accepted;
// "--frames=N" sets how many frames each GL figure is timed over per round; "--shots=DIR"
// writes each view's picture to DIR instead of timing.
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
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "DeadEndWatch.h"
#include "DrawOrder.h"
#include "Callbacks.h"
#include "FrameTimer.h"
#include "Game.h"
#include "GameState.h"
#include "KeyState.h"
#include "PackViews.h"
#include "Level.h"
#include "Multitexture.h"
#include "Object.h"
#include "Player.h"
#include "RendererFloor.h"
#include "StartMenu.h"
#include "SyntheticWorld.h"
#include "Window.h"
#include "WorldPass.h"

namespace {

const int ROUNDS = 3;
const double VIEW_RATIO_TARGET = 0.75;       // processor time of a view / the twice-filled frame
// The window covered once as a light-mapped wall covers it: the least a view filled by walls
// and floor can cost, before its crates, fridges and HUD.
const char* const LIGHT_MAPPED_LAYER = "one light-mapped layer";
const double CPU_TARGET_MS = 0.2;            // update and culling for 10,000 objects
const double STARTUP_TARGET_MS = 100.0;
const double NEW_GAME_TARGET_MS = 50.0;
const int TARGET_OBJECTS = 10000;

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
    // Untimed passes first, so that the figure does not depend on whether Google Benchmark's
    // runs came before and warmed the caches for these worlds.
    for (int i = 0; i < 2000; ++i) {
        updatePass(*w.level, *w.player);
        benchmark::DoNotOptimize(cullingPass(*w.level, *w.player));
    }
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

// Puts the game into a view: a game begun at the view's level (the levels before it solved,
// their doors open), the player's eye where the view says, the map raised when it asks for it.
// The solver's search for the new level runs on its own thread; it is waited for, so that its
// processor time falls on no frame.
void enterView(CLevel& pack, CPlayer& player, const PackView& v, bool occlusion)
{
    if (pack.currentLevel != v.level || pack.startedFromList == false) {
        pack.newGameAtLevel(v.level);
        for (int i = 0; i < 3; ++i)
            deliverDisplay();
    }
    setPlayerView(player, v.eye, v.centre);
    player.occlusionOn = occlusion;
    if (v.birdsEye)
        enterBirdsEye();
    deliverDisplay();
    pack.deadEndWatch->waitForSearch(30.0);
}

void leaveView(const PackView& v)
{
    if (v.birdsEye)
        leaveBirdsEye();
}

std::string seriesName(const PackView& v, bool occlusion)
{
    return v.name + (occlusion ? " / occlusion on" : " / occlusion off");
}

// Allocations of a few frames in one view; while any are seen, where they come from.
struct ViewAllocations {
    double perFrame;
    std::vector<AllocationSite> sites;
};

ViewAllocations countAllocations(CLevel& pack, CPlayer& player, const PackView& v, bool occlusion)
{
    // Three windows of frames: an allocation made in every frame shows in each, one made by an
    // event (a door that starts to swing plays its sound) in one only. The quietest counts.
    const int countedFrames = 10;
    enterView(pack, player, v, occlusion);
    deliverDisplay();
    ViewAllocations quietest{-1.0, {}};
    for (int window = 0; window < 3; ++window) {
        const size_t before = allocationCount();
        startAllocationTrace();
        for (int i = 0; i < countedFrames; ++i)
            deliverDisplay();
        ViewAllocations counted{static_cast<double>(allocationCount() - before) / countedFrames, stopAllocationTrace()};
        if (quietest.perFrame < 0.0 || counted.perFrame < quietest.perFrame)
            quietest = counted;
    }
    leaveView(v);
    return quietest;
}

// Writes what a view shows (occlusion on) as a binary PPM named after the view, for looking at
// and for comparing pictures before and after a change to drawing.
void writeViewPicture(CLevel& pack, CPlayer& player, const PackView& v, int width, int height,
                      const std::string& folder)
{
    enterView(pack, player, v, true);
    deliverDisplay();
    glFinish();
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Mesa's software renderer keeps the back buffer's picture after the swap (the swap copies).
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    std::string name = v.name;
    for (char& c : name)
        if (c == ' ' || c == ',' || c == '\'' || c == '/')
            c = '-';
    const std::string path = folder + "/" + name + ".ppm";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "bench_game: cannot write %s\n", path.c_str());
        leaveView(v);
        return;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", width, height);
    for (int row = height - 1; row >= 0; --row)
        std::fwrite(pixels.data() + static_cast<size_t>(row) * width * 3, 1, static_cast<size_t>(width) * 3, f);
    std::fclose(f);
    leaveView(v);
}

// Objects sent to GL in a view: after a frame the player still holds that frame's frustum and
// occluders, which every draw asked.
int objectsDrawn(CLevel& pack, CPlayer& player, const PackView& v, bool occlusion)
{
    enterView(pack, player, v, occlusion);
    int drawn = 0;
    float sphere[4];
    for (const CObject* o : pack.objects)
        if (objectDrawSphere(*o, sphere) && player.isVisible(sphere[0], sphere[1], sphere[2], sphere[3]))
            ++drawn;
    leaveView(v);
    return drawn;
}

// A new game takes the levels and the names of their light maps; the first frame of play
// reads the light maps it shows, so it is printed beside the frame after it.
void printNewGameFigures(double firstNewGameMs, double firstPlayFrameMs, double secondPlayFrameMs,
                         double firstMapFrameMs, const std::vector<double>& sortedNewGames)
{
    std::printf("New game from the start menu (first, loads the level textures): %.1f ms\n", firstNewGameMs);
    std::printf("First frame of play after it (reads the light maps in view): %.1f ms; the frame after: %.1f ms\n",
                firstPlayFrameMs, secondPlayFrameMs);
    std::printf("First frame of the map's view from above (reads the light maps no frame showed yet): %.1f ms\n",
                firstMapFrameMs);
    std::printf("New game again (median of %zu, textures already loaded): %.1f ms\n", sortedNewGames.size(),
                sortedNewGames[sortedNewGames.size() / 2]);
}

}  // namespace

int main(int argc, char** argv)
{
    int framesPerRound = 10;
    int windowWidth = 0, windowHeight = 0;
    bool startOnly = false;
    std::string viewFilter;  // only the views whose name holds this text (all when empty)
    std::string shotFolder;  // when set: write every view's picture there and time nothing
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--start-only") == 0)
            startOnly = true;
        else if (std::strncmp(argv[i], "--views=", 8) == 0)
            viewFilter = argv[i] + 8;
        else if (std::strncmp(argv[i], "--shots=", 8) == 0)
            shotFolder = argv[i] + 8;
        else if (std::strncmp(argv[i], "--frames=", 9) == 0)
            framesPerRound = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--window=", 9) == 0 &&
                 std::sscanf(argv[i] + 9, "%dx%d", &windowWidth, &windowHeight) == 2)
            continue;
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
    // A window of the asked size; without one, the game's full screen (the X screen's size).
    if (windowWidth > 0 && windowHeight > 0)
        chooseWindowMode(true, windowWidth, windowHeight);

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
    // The first frame of play reads the light maps of the quads it shows.
    const double firstFrameBegin = nowMilliseconds();
    deliverDisplay();
    glFinish();
    const double firstPlayFrameMs = nowMilliseconds() - firstFrameBegin;
    const double secondFrameBegin = nowMilliseconds();
    deliverDisplay();
    glFinish();
    const double secondPlayFrameMs = nowMilliseconds() - secondFrameBegin;
    // The map's view from above shows more of the pack than any view in play: its first frame
    // reads the light maps that no frame before it showed.
    enterBirdsEye();
    const double mapFrameBegin = nowMilliseconds();
    deliverDisplay();
    glFinish();
    const double firstMapFrameMs = nowMilliseconds() - mapFrameBegin;
    leaveBirdsEye();
    // Later new games find the textures already loaded.
    std::vector<double> newGames;
    for (int i = 0; i < 5; ++i) {
        const double begin = nowMilliseconds();
        theGame->level->newGame();
        newGames.push_back(nowMilliseconds() - begin);
    }
    std::sort(newGames.begin(), newGames.end());
    if (startOnly) {
        std::printf("Start-up to first drawn frame: %.1f ms\n", startupMs);
        printNewGameFigures(firstNewGameMs, firstPlayFrameMs, secondPlayFrameMs, firstMapFrameMs, newGames);
        deleteGameAtExit();
        return 0;
    }

    CLevel& pack = *theGame->level;
    CPlayer& player = *theGame->player;
    std::vector<PackView> views;
    for (const PackView& v : packViews(pack))
        if (v.name.find(viewFilter) != std::string::npos)
            views.push_back(v);
    if (views.empty()) {
        std::fprintf(stderr, "bench_game: no view's name holds \"%s\"\n", viewFilter.c_str());
        return 1;
    }

    if (!shotFolder.empty()) {
        for (const PackView& v : views)
            writeViewPicture(pack, player, v, width, height, shotFolder);
        std::printf("Pictures of %zu views written to %s\n", views.size(), shotFolder.c_str());
        deleteGameAtExit();
        return 0;
    }

    // The frames: the renderer's floor, then every view with occlusion on and off, round after
    // round (so that a burst of load elsewhere does not fall on one view only). Within a view the
    // twice-filled frame, the view with occlusion on and the view with it off take turns frame
    // by frame, and each view frame is set against the filled frame just before it: the shared
    // machine's speed drifts by 10 to 30 % over seconds, which a comparison with filled frames
    // timed at another moment would take for a difference between views.
    RendererFloor floor(width, height);
    FrameTimer timer;
    std::map<std::string, std::vector<double>> processRatios, wallRatios;
    auto gameFrame = [] { deliverDisplay(); };
    for (int round = 0; round < ROUNDS; ++round) {
        timer.run("empty", framesPerRound * 2, [&] { floor.emptyFrame(); });
        timer.run("filled twice", framesPerRound * 2, [&] { floor.twiceFilledFrame(); });
        if (multitextureSupported)
            timer.run(LIGHT_MAPPED_LAYER, framesPerRound * 2, [&] { floor.lightMappedLayerFrame(); });
        for (const PackView& v : views) {
            enterView(pack, player, v, true);
            for (int i = 0; i < 2; ++i) {
                floor.twiceFilledFrame();
                gameFrame();
            }
            for (int i = 0; i < framesPerRound; ++i) {
                const FrameTimer::Sample filled = timer.sample("filled twice", [&] { floor.twiceFilledFrame(); });
                for (int occlusion = 1; occlusion >= 0; --occlusion) {
                    player.occlusionOn = occlusion != 0;
                    const std::string name = seriesName(v, occlusion != 0);
                    const FrameTimer::Sample s = timer.sample(name, gameFrame);
                    processRatios[name].push_back(s.process / filled.process);
                    wallRatios[name].push_back(s.wall / filled.wall);
                }
            }
            player.occlusionOn = true;
            leaveView(v);
        }
    }

    // Heap allocations of a frame in play, in every view (display only, as in the timings).
    double mostAllocations = 0.0;
    std::string mostAllocationsView;
    std::vector<AllocationSite> allocationSites;
    for (const PackView& v : views)
        for (int occlusion = 1; occlusion >= 0; --occlusion) {
            ViewAllocations a = countAllocations(pack, player, v, occlusion != 0);
            if (a.perFrame > mostAllocations) {
                mostAllocations = a.perFrame;
                mostAllocationsView = seriesName(v, occlusion != 0);
                allocationSites = a.sites;
            }
        }
    std::vector<int> drawnOn, drawnOff;
    for (const PackView& v : views) {
        drawnOn.push_back(objectsDrawn(pack, player, v, true));
        drawnOff.push_back(objectsDrawn(pack, player, v, false));
    }
    player.occlusionOn = true;

    const long peakKb = statusKilobytes("VmHWM");
    const long residentKb = statusKilobytes("VmRSS");

    std::printf("\nGL frames (%d rounds x %d frames each, swap and glFinish included)\n", ROUNDS,
                framesPerRound);
    std::printf("(wall: elapsed time; process: processor time of all threads, Mesa's included;\n"
                " game thread: processor time of the thread that runs the game and sends GL commands;\n"
                " drawn: objects that passed culling)\n");
    std::printf("%-42s %8s %7s %7s %8s %10s %8s %8s %6s\n", "frame", "wall ms", "p10", "p90", "x filled",
                "process ms", "x filled", "thread", "drawn");
    // A view's ratio is the median of its frames each set against the filled frame just before.
    auto medianOf = [](std::vector<double> values) {
        if (values.empty())
            return 0.0;
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    // The frames timed apart from views (the empty and the filled frame) against the filled median.
    auto ratio = [&](const std::string& name, FrameTimer::Clock clock) {
        const auto& paired = clock == FrameTimer::PROCESS ? processRatios : wallRatios;
        const auto it = paired.find(name);
        if (it != paired.end())
            return medianOf(it->second);
        const double reference = timer.median("filled twice", clock);
        return reference > 0 ? timer.median(name, clock) / reference : 0.0;
    };
    auto processRatio = [&](const std::string& name) { return ratio(name, FrameTimer::PROCESS); };
    auto wallRatio = [&](const std::string& name) { return ratio(name, FrameTimer::WALL); };
    auto row = [&](const std::string& name, int drawn) {
        const double m = timer.median(name);
        const double c = timer.median(name, FrameTimer::PROCESS);
        std::printf("%-42s %8.2f %7.2f %7.2f %8.2f %10.2f %8.2f %8.2f", name.c_str(), m, timer.percentile(name, 0.1),
                    timer.percentile(name, 0.9), wallRatio(name), c, processRatio(name),
                    timer.median(name, FrameTimer::THREAD));
        if (drawn >= 0)
            std::printf(" %6d", drawn);
        std::printf("\n");
    };
    row("empty", -1);
    row("filled twice", -1);
    if (multitextureSupported)
        row(LIGHT_MAPPED_LAYER, -1);
    std::string worst, worstWall, worstOff;
    double worstRatio = 0.0, worstWallRatio = 0.0, worstOffRatio = 0.0;
    for (size_t i = 0; i < views.size(); ++i)
        for (int occlusion = 1; occlusion >= 0; --occlusion) {
            const std::string name = seriesName(views[i], occlusion != 0);
            row(name, occlusion ? drawnOn[i] : drawnOff[i]);
            const double ratio = processRatio(name);
            const double wall = wallRatio(name);
            // The game draws with occlusion on; the views without it are there to show what
            // the occluder pass saves.
            if (occlusion && ratio > worstRatio)
                worstRatio = ratio, worst = name;
            if (!occlusion && ratio > worstOffRatio)
                worstOffRatio = ratio, worstOff = name;
            if (occlusion && wall > worstWallRatio)
                worstWallRatio = wall, worstWall = name;
        }
    std::printf("\nStart-up to first drawn frame: %.1f ms\n", startupMs);
    printNewGameFigures(firstNewGameMs, firstPlayFrameMs, secondPlayFrameMs, firstMapFrameMs, newGames);
    std::printf("Levels in the pack: %d; objects: %zu; largest room: level %d\n", pack.levelCount,
                pack.objects.size(), largestRoom(pack));
    std::printf("Heap allocations per frame in play, most of any view: %.1f%s%s\n", mostAllocations,
                mostAllocationsView.empty() ? "" : " in ", mostAllocationsView.c_str());
    for (const AllocationSite& site : allocationSites) {
        std::printf("  %zu allocations from:", site.count);
        for (const std::string& f : site.frames)
            std::printf(" %s <-", f.c_str());
        std::printf(" ...\n");
    }
    std::printf("Peak memory of the game in play: %ld kB (resident now %ld kB)\n\n", peakKb, residentKb);
    std::fflush(stdout);

    // CPU work per frame: the pack at its first start view, and the synthetic worlds.
    enterView(pack, player, views[0], true);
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

    PassTime pass10k{0.0, 0.0};
    for (auto& w : worlds)
        if (static_cast<int>(w->objects.size()) == TARGET_OBJECTS)
            pass10k = medianFramePass(*w, true);
    auto verdict = [](bool met) { return met ? "met" : "NOT met"; };
    std::printf("\nTargets (window %d x %d)\n", width, height);
    std::printf("  worst view of the pack as the game draws it / twice-filled frame, processor time: %.2f, %s "
                "(target <= %.2f): %s\n",
                worstRatio, worst.c_str(), VIEW_RATIO_TARGET, verdict(worstRatio <= VIEW_RATIO_TARGET));
    std::printf("  (wall time, for the record: worst %.2f, %s; with occlusion off the worst is %.2f, %s)\n",
                worstWallRatio, worstWall.c_str(), worstOffRatio, worstOff.c_str());
    if (multitextureSupported)
        std::printf("  (the window covered once as by a light-mapped wall, clear and swap included, nothing "
                    "else drawn: %.2f)\n",
                    processRatio(LIGHT_MAPPED_LAYER));
    std::printf("  heap allocations per frame in play: %.1f (target 0): %s\n", mostAllocations,
                verdict(mostAllocations == 0.0));
    std::printf("  update + culling, %d objects: %.3f ms processor, %.3f ms wall per frame (target < %.1f ms): %s\n",
                TARGET_OBJECTS, pass10k.cpu, pass10k.wall, CPU_TARGET_MS, verdict(pass10k.cpu < CPU_TARGET_MS));
    std::printf("  start-up to the first frame: %.1f ms (target < %.0f ms): %s\n", startupMs, STARTUP_TARGET_MS,
                verdict(startupMs < STARTUP_TARGET_MS));
    std::printf("  first new game: %.1f ms (target < %.0f ms): %s\n", firstNewGameMs, NEW_GAME_TARGET_MS,
                verdict(firstNewGameMs < NEW_GAME_TARGET_MS));

    for (auto& w : worlds) {
        for (CObject* o : w->objects)
            delete o;
        delete w->player;
    }
    deleteGameAtExit();
    return 0;
}
