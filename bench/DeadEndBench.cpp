// How much of the truth the quick dead-end rules see: every position every pack level can
// reach (up to a cap per level) is settled from the whole graph of positions, and the rules
// are asked about each. Prints per level the positions, the lost ones and the share of those
// the rules prove at once (the search on the worker proves the rest), and counts any solvable
// position the rules would call lost (there must be none).
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DeadEnd.h"
#include "Diagnostics.h"
#include "LevelSource.h"
#include "PositionGraph.h"

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : std::string(COLDCRATES_SOURCE_DIR) + "/content/levels";
    std::vector<std::string> files;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".lvl") == 0) files.push_back(name);
        }
        closedir(d);
    }
    std::sort(files.begin(), files.end());
    long positions = 0, lost = 0, caught = 0, wrong = 0;
    std::printf("| level | positions | lost | the rules prove | share |\n|---|---:|---:|---:|---:|\n");
    for (const std::string& file : files) {
        CLevelSource src;
        CDiagnostics diag;
        if (!src.load(dir + "/" + file, diag)) continue;
        const CPushPuzzle p = CPushPuzzle::fromSource(src);
        const CPositionGraph graph(p, 400000);
        if (!graph.complete) {
            std::printf("| %s | more than 400,000: skipped | | | |\n", file.substr(0, 2).c_str());
            continue;
        }
        long levelLost = 0, levelCaught = 0;
        for (const CPositionGraph::SPosition& at : graph.positions) {
            const bool rules = isDeadEnd(p, at.state);
            if (at.solvable) {
                wrong += rules ? 1 : 0;
            } else {
                ++levelLost;
                levelCaught += rules ? 1 : 0;
            }
        }
        std::printf("| %s | %zu | %ld | %ld | %.1f%% |\n", file.substr(0, 2).c_str(), graph.positions.size(), levelLost,
                    levelCaught, levelLost ? 100.0 * levelCaught / levelLost : 100.0);
        std::fflush(stdout);
        positions += static_cast<long>(graph.positions.size()), lost += levelLost, caught += levelCaught;
    }
    std::printf("\nall: %ld positions, %ld lost, the rules prove %ld (%.1f%%); solvable positions called lost: %ld\n",
                positions, lost, caught, lost ? 100.0 * caught / lost : 100.0, wrong);
    return wrong == 0 ? 0 : 1;
}
