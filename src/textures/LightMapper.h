// Light-map baking: for every floor tile and wall without a light-map file, a 32 x 32 grid
// of lumels lit by the level's lights (Lambert over distance, hard shadows from the
// lights' shadow records), clamped to 50..255, smoothed 3 x 3, written as an 8-bit grey
// Targa file "lightmaps\<object index>.tga". Needs no GL.
#pragma once

#include <vector>

class CObject;
class CLight;
struct ShadowRecord;

constexpr int LIGHTMAP_SIZE = 32;

class CLightMapper {
public:
    int width;    // LIGHTMAP_SIZE
    int height;   // LIGHTMAP_SIZE
    float grid[LIGHTMAP_SIZE][LIGHTMAP_SIZE];  // grid[u][v]: u along corner 0 -> 1, v along 0 -> 3

    CLightMapper();

    // Computes and writes the light map of every floor tile and wall whose file does not
    // exist yet. The lights must hold their shadow records (CLight::addShadowRecords).
    // Shadow records that cannot reach a quad are left out of its lumel tests, and the
    // quads are shared among threadCount threads; neither changes a single byte written.
    void generate(const std::vector<CObject*>& objects, const std::vector<CLight*>& lights);

    // Writes grid to "lightmaps\<index>.tga"; false when the file cannot be written.
    bool writeTarga(int index);

    // Threads used by generate (at least 1; 2 by default).
    void setThreadCount(int count);
    // When on, generate prints a progress line on stderr about once a second while a bake
    // runs longer than a second.
    void setProgressReport(bool on);
    // Light maps written by the last generate.
    int writtenCount() const;

    // The file name of a light map, with the game's backslash separator.
    static void fileName(int index, char* buffer, int bufferSize);
    // Lights one quad: fills grid with the smoothed lumel values.
    static void lightQuad(const CObject* quad, int index, const std::vector<CLight*>& lights,
                          float grid[LIGHTMAP_SIZE][LIGHTMAP_SIZE],
                          std::vector<const ShadowRecord*>& scratch);
    // Writes a grid as a 1042-byte grey Targa, through a temporary file so that a failed
    // write never leaves a partial light map behind.
    static bool writeGrid(int index, const float grid[LIGHTMAP_SIZE][LIGHTMAP_SIZE]);

private:
    int threadCount;
    bool progressReport;
    int written;
};
