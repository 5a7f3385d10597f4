// The search behind the dead-end warning and the hint, from the start of every pack level:
// the time and memory to find the shortest solution, and to go through every position the
// level can reach (what proving a lost position costs at most, since every position met in
// play is reachable from the start). Prints a table and the worst of each column.
#include <sys/resource.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <dirent.h>

#include "Diagnostics.h"
#include "LevelSource.h"
#include "PushSolver.h"

namespace {

std::vector<std::string> packFiles(const std::string& dir) {
    std::vector<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0) files.push_back(name);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    return files;
}

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double megabytes(size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : std::string(COLDCRATES_SOURCE_DIR) + "/content/levels";
    SSolveLimits limits;
    limits.maxSeconds = 600;
    limits.maxPositions = 20000000;
    std::printf("| level | pushes | solve s (cpu) | positions | MB | every position s (cpu) | positions | MB |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    double worstSolve = 0, worstAll = 0, worstAllCpu = 0;
    size_t worstAllPositions = 0, worstAllBytes = 0;
    std::string worstLevel;
    for (const std::string& file : packFiles(dir)) {
        CLevelSource src;
        CDiagnostics diag;
        if (!src.load(dir + "/" + file, diag)) {
            std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
            continue;
        }
        CPushPuzzle p = CPushPuzzle::fromSource(src);
        const double before = processorSeconds();
        const SSolveResult solved = CPushSolver(p).solve(limits);
        const double solveCpu = processorSeconds() - before;
        // A door cell no walk can reach: the search finds no solution and must go through
        // every position before it says so.
        CPushPuzzle closed = p;
        closed.exit = 0;
        closed.floor[0] = 0;
        const double beforeAll = processorSeconds();
        const SSolveResult all = CPushSolver(closed).solve(limits);
        const double allCpu = processorSeconds() - beforeAll;
        std::printf("| %s | %zu | %.3f (%.3f) | %zu | %.1f | %.3f (%.3f) | %zu | %.1f |\n", file.substr(0, 2).c_str(),
                    solved.pushes.size(), solved.seconds, solveCpu, solved.positionsExplored,
                    megabytes(solved.memoryBytes), all.seconds, allCpu, all.positionsExplored, megabytes(all.memoryBytes));
        std::fflush(stdout);
        worstSolve = std::max(worstSolve, solved.seconds);
        if (all.seconds > worstAll) worstAll = all.seconds, worstAllCpu = allCpu, worstLevel = file;
        worstAllPositions = std::max(worstAllPositions, all.positionsExplored);
        worstAllBytes = std::max(worstAllBytes, all.memoryBytes);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nworst shortest solution: %.3f s\n", worstSolve);
    std::printf("worst search through every position: %.3f s, %.3f s processor (%s), most positions %zu, most memory %.1f MB\n",
                worstAll, worstAllCpu, worstLevel.c_str(), worstAllPositions, megabytes(worstAllBytes));
    std::printf("peak resident memory of this program: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
