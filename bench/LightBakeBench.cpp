// Light-map bake speed: the plain reference against the game's baker, on the shipped level
// pack and on a synthetic large level, with the ratio and a byte-for-byte check printed.
//
// The reference needs minutes for the whole large level, so both bakers are timed on the
// same sample of its quads (every SAMPLE_STEP-th one; the files of the others are put in
// place first, so the game's baker skips them as it skips any existing map). The game's
// baker is also timed on the whole large level.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "BakeLevel.h"
#include "Light.h"
#include "LightMapper.h"
#include "Object.h"
#include "ReferenceBaker.h"
#include "Wall.h"

namespace fs = std::filesystem;

namespace {

// The large level's sample takes the quads counted 0, 32, 64 and so on among its quads, so the
// reference bakes about one quad in 32.
const int SAMPLE_STEP = 32;

using Bytes = std::vector<unsigned char>;

// Owns every object and light it holds and deletes them when it goes; the shipped pack's objects
// are swapped in, so they are freed here too.
struct World {
    std::vector<CObject*> objects;
    std::vector<CLight*> lights;
    ~World()
    {
        for (CObject* o : objects)
            delete o;
        for (CLight* l : lights)
            delete l;
    }
    void quad(bool wall, float c[4][3])
    {
        // The corners arrive as [corner][axis] and are turned into [axis][corner] for the quad
        // constructors.
        float pts[3][4];
        for (int k = 0; k < 4; ++k)
            for (int a = 0; a < 3; ++a)
                pts[a][k] = c[k][a];
        objects.push_back(wall ? new CWall(pts, -1, 1, -1) : new CFloorTile(pts, -1, 1, -1));
    }
};

// A 40 x 40 floor of unit tiles split into 8 x 8 rooms by 2-high walls, each wall unit
// seen from both sides, with a doorway in every wall between two rooms, and 12 lights.
void buildLargeLevel(World& world)
{
    const int size = 40, room = 8;
    for (int x = 0; x < size; ++x)
        for (int z = 0; z < size; ++z) {
            float c[4][3] = {{float(x), 0, float(z)}, {float(x), 0, z + 1.0f}, {x + 1.0f, 0, z + 1.0f}, {x + 1.0f, 0, float(z)}};
            world.quad(false, c);
        }
    // The wall lines lie at 0, 8, 16, 24, 32 and 40; only the four inner lines get doorways,
    // because the outer ones have no room beyond them.
    for (int line = 0; line <= size; line += room) {
        for (int i = 0; i < size; ++i) {
            bool inner = line > 0 && line < size;
            // With room 8 this skips i = 4, 12, 20, 28 and 36 on each inner line, so five cells in
            // each are left open.
            if (inner && i % room == room / 2)
                continue;  // doorway
            float a = float(line), b = float(i);
            float alongZ[4][3] = {{a, 0, b}, {a, 0, b + 1}, {a, 2, b + 1}, {a, 2, b}};
            // Each back face has the same corners in reverse order, so the same wall unit is also
            // seen from the other side.
            float alongZBack[4][3] = {{a, 0, b + 1}, {a, 0, b}, {a, 2, b}, {a, 2, b + 1}};
            float alongX[4][3] = {{b, 0, a}, {b + 1, 0, a}, {b + 1, 2, a}, {b, 2, a}};
            float alongXBack[4][3] = {{b + 1, 0, a}, {b, 0, a}, {b, 2, a}, {b + 1, 2, a}};
            world.quad(true, alongZ);
            world.quad(true, alongZBack);
            world.quad(true, alongX);
            world.quad(true, alongXBack);
        }
    }
    for (int i = 0; i < 12; ++i) {
        // For example, i = 3 gives rx 3, rz 1 and an x offset of 0, so the light stands at (26.5,
        // 1.8, 11.5).
        int rx = i % 5, rz = (i * 2) % 5;
        world.lights.push_back(new CLight(rx * room + 2.5f + i % 3, 1.8f, rz * room + 3.5f, 2.5f));
    }
}

struct Scenario {
    std::string name;
    World world;
    // These are indices into world.objects, and map file names use the same numbers.
    std::vector<int> quads;  // the quads both bakers compute
    std::string folder;      // working folder with "lightmaps"
    // This stays 0 until the reference has run; BM_Fast relies on that to decide whether to
    // compare bytes and print a ratio.
    double referenceSeconds = 0;
    double fastSeconds = 0;
    double fastOneThreadSeconds = 0;
    double referenceCpu = 0;  // processor time of all threads, less disturbed by a busy machine
    double fastCpu = 0;
    bool identical = true;
};

// A missing file gives an empty vector, so it cannot equal a map that has content.
Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string mapPath(const Scenario& s, int index)
{
    return s.folder + "/lightmaps/" + std::to_string(index) + ".tga";
}

bool isQuad(const CObject* o)
{
    return o->kind == 1 || o->kind == 2;
}

// The old records are cleared first so that running this more than once rebuilds them instead of
// adding to them.
void prepareRecords(Scenario& s)
{
    for (CLight* light : s.world.lights) {
        light->shadowRecords.clear();
        light->addShadowRecords(s.world.objects);
    }
}

// Leaves exactly the chosen quads without a file.
void resetFiles(const Scenario& s)
{
    fs::remove_all(s.folder + "/lightmaps");
    fs::create_directories(s.folder + "/lightmaps");
    // Placeholder files are written for every quad that is not chosen, so the game's baker, which
    // skips existing maps, computes only the chosen ones.
    std::vector<bool> chosen(s.world.objects.size(), false);
    for (int i : s.quads)
        chosen[i] = true;
    for (size_t i = 0; i < s.world.objects.size(); ++i)
        if (isQuad(s.world.objects[i]) && !chosen[i])
            std::ofstream(mapPath(s, static_cast<int>(i))) << "done";
}

double seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double processorSeconds()
{
    // std::clock counts processor time for the whole process, so the time spent by every thread of
    // the baker is summed.
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void runReference(Scenario& s)
{
    resetFiles(s);
    // The records are built before the clock starts here, while runFast includes them in its time.
    prepareRecords(s);
    double cpu = processorSeconds();
    auto start = std::chrono::steady_clock::now();
    for (int i : s.quads) {
        Bytes bytes = referenceLightMap(s.world.objects, s.world.lights, i);
        // The reference output is written to the same paths the fast baker uses, so runFast can
        // read it back as the expected bytes.
        std::ofstream(mapPath(s, i), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    s.referenceSeconds = seconds(start);
    s.referenceCpu = processorSeconds() - cpu;
}

double runFast(Scenario& s, int threads, bool check, double* cpuUsed = nullptr)
{
    std::map<int, Bytes> reference;
    // The reference maps must be read before resetFiles deletes the folder.
    if (check)
        for (int i : s.quads)
            reference[i] = readFile(mapPath(s, i));
    resetFiles(s);
    double cpu = processorSeconds();
    auto start = std::chrono::steady_clock::now();
    prepareRecords(s);
    // The current folder is changed because the mapper is given no folder, and the files are then
    // checked under s.folder/lightmaps.
    fs::current_path(s.folder);
    CLightMapper mapper;
    mapper.setThreadCount(threads);
    mapper.generate(s.world.objects, s.world.lights);
    double elapsed = seconds(start);
    if (cpuUsed)
        *cpuUsed = processorSeconds() - cpu;
    if (check)
        for (int i : s.quads)
            s.identical = s.identical && readFile(mapPath(s, i)) == reference[i];
    return elapsed;
}

std::vector<Scenario*> scenarios;
double wholeSeconds = 0;
double wholeCpu = 0;

void BM_Reference(benchmark::State& state, Scenario* s)
{
    for (auto _ : state)
        runReference(*s);
    state.counters["quads"] = static_cast<double>(s->quads.size());
}

void BM_Fast(benchmark::State& state, Scenario* s, int threads)
{
    for (auto _ : state) {
        double cpu = 0;
        // The bytes are compared only if the reference has already run, which depends on it being
        // registered before this benchmark.
        double elapsed = runFast(*s, threads, s->referenceSeconds > 0, &cpu);
        // Processor time is kept only from the two-thread runs; with three iterations, each time
        // is overwritten, so the last one is the one printed.
        if (threads == 2)
            s->fastCpu = cpu;
        (threads == 1 ? s->fastOneThreadSeconds : s->fastSeconds) = elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["quads"] = static_cast<double>(s->quads.size());
    if (s->referenceSeconds > 0)
        state.counters["times_faster"] = s->referenceSeconds / (threads == 1 ? s->fastOneThreadSeconds : s->fastSeconds);
}

void BM_FastWhole(benchmark::State& state, Scenario* s)
{
    // The sample is set aside so the whole level is baked with no placeholders, then restored at
    // the end so the summary still reports the sample.
    std::vector<int> sample = s->quads;
    s->quads.clear();
    for (size_t i = 0; i < s->world.objects.size(); ++i)
        if (isQuad(s->world.objects[i]))
            s->quads.push_back(static_cast<int>(i));
    for (auto _ : state) {
        // Nothing is checked here, because the reference never baked the whole level.
        wholeSeconds = runFast(*s, 2, false, &wholeCpu);
        state.SetIterationTime(wholeSeconds);
    }
    state.counters["quads"] = static_cast<double>(s->quads.size());
    s->quads = sample;
}

}  // namespace

int main(int argc, char** argv)
{
    // mkdtemp replaces the XXXXXX in this buffer, which then holds the folder's name.
    char pattern[] = "/tmp/coldcrates-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "bench_lightbake: cannot create a temporary folder\n");
        return 1;
    }
    const std::string root = pattern;
    const fs::path start = fs::current_path();

    Scenario shipped;
    shipped.name = "shipped level pack";
    shipped.folder = root + "/shipped";
    fs::create_directories(shipped.folder + "/maps");
    // The levels are copied in order, level01, level02 and so on, and copying stops at the first
    // number that does not exist.
    for (int n = 1; n <= 99; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/maps/level%02d.s3d", n);
        if (!fs::exists(std::string(COLDCRATES_GAME_DIR) + name))
            break;
        fs::copy_file(std::string(COLDCRATES_GAME_DIR) + name, shipped.folder + name);
    }
    CBakeLevel pack;
    std::string error;
    // pack.read looks relative to the current folder, so the folder is changed for the read and
    // then restored.
    fs::current_path(shipped.folder);
    bool packRead = pack.read(error) && pack.levelCount > 0;
    fs::current_path(start);
    if (packRead) {
        // Swapping hands ownership of the pack's objects and lights to the scenario's World.
        shipped.world.objects.swap(pack.objects);
        shipped.world.lights.swap(pack.lights);
        for (size_t i = 0; i < shipped.world.objects.size(); ++i)
            if (isQuad(shipped.world.objects[i]))
                shipped.quads.push_back(static_cast<int>(i));
        scenarios.push_back(&shipped);
    } else {
        std::fprintf(stderr, "bench_lightbake: no level pack in %s/maps, measuring the large level only\n",
                     COLDCRATES_GAME_DIR);
    }

    Scenario large;
    large.name = "large level sample";
    large.folder = root + "/large";
    buildLargeLevel(large.world);
    int quadNumber = 0;
    // quadNumber counts only the quads, so the step of 32 applies to quads rather than to all
    // objects.
    for (size_t i = 0; i < large.world.objects.size(); ++i)
        if (isQuad(large.world.objects[i]) && quadNumber++ % SAMPLE_STEP == 0)
            large.quads.push_back(static_cast<int>(i));
    scenarios.push_back(&large);

    for (Scenario* s : scenarios) {
        // The reference is registered before the fast runs of the same scenario so that, in the
        // default order, the byte check and the ratio have data.
        benchmark::RegisterBenchmark((s->name + "/reference").c_str(), BM_Reference, s)
            ->Iterations(1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((s->name + "/fast, 1 thread").c_str(), BM_Fast, s, 1)
            ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((s->name + "/fast, 2 threads").c_str(), BM_Fast, s, 2)
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("large level, all quads/fast, 2 threads", BM_FastWhole, &large)
        ->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::current_path(start);

    std::printf("\nlight-map bake (%zu floor tiles and walls, %zu lights in the large level):\n",
                static_cast<size_t>(std::count_if(large.world.objects.begin(), large.world.objects.end(), isQuad)),
                large.world.lights.size());
    for (Scenario* s : scenarios) {
        // Scenarios that are missing either timing, for example because a filter skipped one of
        // their benchmarks, are left out of the summary.
        if (s->referenceSeconds <= 0 || s->fastSeconds <= 0)
            continue;
        std::printf("  %-20s %4zu quads: reference %8.3f s, fast %7.3f s (1 thread %7.3f s): %6.1f times faster; "
                    "processor time %8.3f s against %7.3f s: %6.1f times less; output %s\n",
                    s->name.c_str(), s->quads.size(), s->referenceSeconds, s->fastSeconds, s->fastOneThreadSeconds,
                    s->referenceSeconds / s->fastSeconds, s->referenceCpu, s->fastCpu, s->referenceCpu / s->fastCpu,
                    s->identical ? "identical" : "DIFFERENT");
    }
    if (wholeSeconds > 0)
        std::printf("  whole large level: fast %.3f s, processor time %.3f s\n", wholeSeconds, wholeCpu);
    std::error_code ignored;
    fs::remove_all(root, ignored);
    // The exit status is 1 whenever any sampled map differed from the reference.
    for (Scenario* s : scenarios)
        if (!s->identical)
            return 1;
    return 0;
}
