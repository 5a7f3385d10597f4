// Light-map baking run: finds the quads without a light-map file, shares them among the
// threads and writes each grid as an 8-bit grey Targa file.
#include "LightMapper.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "Files.h"
#include "Object.h"
#include "ObjectKind.h"
#include "SafeWrite.h"
#include "ShadowRecord.h"

namespace {

// With 32 x 32 one-byte lumels this gives the 1042-byte file.
const int TARGA_HEADER_SIZE = 18;

// Any failure to open counts as absent, so that quad is baked again.
bool fileExists(const char* gamePath)
{
    FILE* file = openGameFile(gamePath, "r");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

// Reports progress on stderr, at most once a second and only after the first second.
class ProgressLine {
public:
    ProgressLine(bool on, size_t total)
        : on(on), total(total), start(std::chrono::steady_clock::now()), lastReport(start) {}

    void quadDone(size_t done)
    {
        if (!on)
            return;
        std::lock_guard<std::mutex> lock(mutex);
        auto now = std::chrono::steady_clock::now();
        // Nothing is printed during the first second, then at most one line a second: quads done
        // at 0.5 s, 1.2 s, 1.7 s and 2.3 s report at 1.2 s and 2.3 s.
        if (now - start < std::chrono::seconds(1) || now - lastReport < std::chrono::seconds(1))
            return;
        lastReport = now;
        reported = true;
        std::fprintf(stderr, "light maps: %zu of %zu computed\n", done, total);
    }

    void finished(int written)
    {
        // The summary appears only when a progress line was printed or the run lasted a second, so
        // short bakes stay silent.
        if (on && (reported || std::chrono::steady_clock::now() - start >= std::chrono::seconds(1)))
            std::fprintf(stderr, "light maps: %zu computed, %d written\n", total, written);
    }

private:
    bool on;
    size_t total;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastReport;
    bool reported = false;
    // Serialises quadDone across worker threads, guarding lastReport, reported and the output
    // lines.
    std::mutex mutex;
};

}  // namespace

CLightMapper::CLightMapper()
    : width(LIGHTMAP_SIZE), height(LIGHTMAP_SIZE), grid(), threadCount(2), progressReport(false), written(0)
{
}

void CLightMapper::setThreadCount(int count)
{
    // Zero or negative counts become 1.
    threadCount = count < 1 ? 1 : count;
}

void CLightMapper::setProgressReport(bool on)
{
    progressReport = on;
}

int CLightMapper::writtenCount() const
{
    return written;
}

void CLightMapper::fileName(int index, char* buffer, int bufferSize)
{
    std::snprintf(buffer, static_cast<size_t>(bufferSize), "lightmaps\\%d.tga", index);
}

void CLightMapper::generate(const std::vector<CObject*>& objects, const std::vector<CLight*>& lights)
{
    // Existing light maps are kept as they are; other kinds of object get none but still
    // count in the numbering.
    std::vector<int> work;
    // Index i is both the numbering and the file name, so null entries and other kinds still take
    // up a number.
    for (size_t i = 0; i < objects.size(); ++i) {
        char name[64];
        fileName(static_cast<int>(i), name, sizeof name);
        if (fileExists(name))
            continue;
        const CObject* object = objects[i];
        if (object && (object->kind == KIND_WALL || object->kind == KIND_FLOOR))
            work.push_back(static_cast<int>(i));
    }

    // next hands out work items by fetch-and-increment, so each quad goes to exactly one thread;
    // done feeds the progress line and writtenNow counts successful writes.
    std::atomic<size_t> next(0);
    std::atomic<size_t> done(0);
    std::atomic<int> writtenNow(0);
    ProgressLine progress(progressReport, work.size());
    auto worker = [&]() {
        // Each thread keeps its own grid and scratch list; lightQuad and writeGrid are static, so
        // threads share only the atomics, the progress line and the read-only inputs.
        float quadGrid[LIGHTMAP_SIZE][LIGHTMAP_SIZE];
        std::vector<const ShadowRecord*> scratch;
        // A thread stops once its fetched item is past the end; the surplus increments do no harm.
        for (size_t item = next++; item < work.size(); item = next++) {
            int index = work[item];
            lightQuad(objects[index], index, lights, quadGrid, scratch);
            if (writeGrid(index, quadGrid))
                ++writtenNow;
            progress.quadDone(++done);
        }
    };

    // The calling thread works too, so at most threadCount - 1 extra threads and never more than
    // work.size() - 1: 8 threads and 3 quads give 2 extra.
    size_t extraThreads = 0;
    if (threadCount > 1 && work.size() > 1)
        extraThreads = std::min(static_cast<size_t>(threadCount - 1), work.size() - 1);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < extraThreads; ++t) {
        try {
            threads.emplace_back(worker);
        } catch (const std::system_error&) {
            // If no thread can be started at all, the calling thread alone does all the work.
            break;  // no further thread to be had: the threads already running share the work
        }
    }
    worker();
    for (std::thread& thread : threads)
        thread.join();

    // Read only after every thread has joined.
    written = writtenNow;
    progress.finished(written);
}

bool CLightMapper::writeTarga(int index)
{
    return writeGrid(index, grid);
}

bool CLightMapper::writeGrid(int index, const float values[LIGHTMAP_SIZE][LIGHTMAP_SIZE])
{
    // Header fields not set stay 0: no image id, no colour map, origin 0 and descriptor 0, which
    // stores rows bottom first.
    unsigned char bytes[TARGA_HEADER_SIZE + LIGHTMAP_SIZE * LIGHTMAP_SIZE] = {};
    bytes[2] = 3;  // uncompressed grey
    // Width and height are little-endian 16-bit fields; 32 fits in the low bytes 12 and 14, and
    // bytes 13 and 15 stay 0.
    bytes[12] = LIGHTMAP_SIZE;
    bytes[14] = LIGHTMAP_SIZE;
    bytes[16] = 8;
    for (int v = 0; v < LIGHTMAP_SIZE; ++v)
        for (int u = 0; u < LIGHTMAP_SIZE; ++u)
            bytes[TARGA_HEADER_SIZE + u + LIGHTMAP_SIZE * v] = static_cast<unsigned char>(static_cast<int>(values[u][v]));

    char name[64];
    fileName(index, name, sizeof name);
    return writeFileAtomically(name, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}
