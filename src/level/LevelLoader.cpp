// CLevel::loadLevels and the section readers: every level file from maps\level01.s3d
// upwards becomes objects in one world.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Door.h"
#include "DoriZor.h"
#include "Files.h"
#include "Fridge.h"
#include "Level.h"
#include "Light.h"
#include "LightBulb.h"
#include "StaticObj.h"
#include "TextLineReader.h"
#include "Wall.h"

namespace {

const int MAX_NUMBERS = 12;

// Reads up to `wanted` leading numbers of a record; the fields are separated by runs of
// spaces and each must begin with a number (text after it is ignored). Returns how many
// were read.
int parseNumbers(const char* line, float* values, int wanted) {
    int found = 0;
    const char* p = line;
    while (found < wanted) {
        while (*p == ' ') ++p;
        if (*p == '\0' || *p == '\n') break;
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end == p || !std::isfinite(value)) break;
        values[found++] = value;
        while (*p != ' ' && *p != '\0') ++p;
    }
    return found;
}

// A line with a ':' and no leading number is a section header, not a record.
bool looksLikeHeader(const char* line) {
    float ignored;
    return std::strchr(line, ':') != nullptr && parseNumbers(line, &ignored, 1) == 0;
}

std::string trimmed(const char* line) {
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// Reads `count` records of a section, handing each well-formed one to `create`. A record
// with too few numbers is reported and dropped (it still counts); a header where a record
// was expected, or the end of the file, ends the section early with a message.
template <typename Create>
void readRecords(CTextLineReader& file, const char* keyword, int count, int needed, Create create) {
    for (int read = 0; read < count; ++read) {
        if (!file.nextDataLine()) {
            file.report("the file ends after %d of %d \"%s\" records", read, count, keyword);
            return;
        }
        float values[MAX_NUMBERS];
        const int found = parseNumbers(file.line(), values, needed);
        if (found < needed) {
            if (looksLikeHeader(file.line())) {
                file.report("\"%s\" section ends after %d of %d records at \"%s\"", keyword, read,
                            count, trimmed(file.line()).c_str());
                file.unread();
                return;
            }
            file.report("\"%s\" record has %d of %d numbers, dropped", keyword, found, needed);
            continue;
        }
        create(values);
    }
}

void toCorners(const float* values, float corners[3][4]) {
    for (int k = 0; k < 4; ++k)
        for (int axis = 0; axis < 3; ++axis) corners[axis][k] = values[3 * k + axis];
}

}  // namespace

bool CLevel::isSkippedLine(const char* line) {
    if (line == nullptr) return true;
    if (line[0] == '\n') return true;
    if (line[0] == '\0' || line[0] == ' ') return true;
    return std::strlen(line) >= 3 && line[0] == '/' && line[1] == '/';
}

// The light map of the quad that will take the next index in objects, if its image exists.
static int lightmapFor(CLevel& level) {
    char path[64];
    snprintf(path, sizeof path, "lightmaps\\%d.tga", static_cast<int>(level.objects.size()));
    FILE* image = openGameFile(path, "r");
    if (!image) return -1;
    fclose(image);
    return static_cast<int>(level.loadTexture(path));
}

// A quad without area has no plane: it is reported and not kept.
static bool keepQuad(CTextLineReader& file, CFloorTile* quad, const char* keyword) {
    if (quad->normal[0] != 0.0f || quad->normal[1] != 0.0f || quad->normal[2] != 0.0f) return true;
    file.report("\"%s\" record has no area, dropped", keyword);
    delete quad;
    return false;
}

void CLevel::readFloorSection(CTextLineReader& file, int texture, int count, int levelNumber) {
    readRecords(file, "floor", count, 12, [&](const float* v) {
        float corners[3][4];
        toCorners(v, corners);
        const int lightmap = lightmapFor(*this);
        CFloorTile* tile = new CFloorTile(corners, texture, levelNumber, lightmap);
        if (keepQuad(file, tile, "floor")) objects.push_back(tile);
    });
}

void CLevel::readWallSection(CTextLineReader& file, int texture, int count, int levelNumber) {
    readRecords(file, "wall", count, 12, [&](const float* v) {
        float corners[3][4];
        toCorners(v, corners);
        const int lightmap = lightmapFor(*this);
        CWall* wall = new CWall(corners, texture, levelNumber, lightmap);
        if (keepQuad(file, wall, "wall")) objects.push_back(wall);
    });
}

void CLevel::readPlayerSection(CTextLineReader& file) {
    // Exactly one record, whatever the header's count.
    readRecords(file, "player", 1, 9, [&](const float* v) {
        for (int i = 0; i < 9; ++i) playerStart[i] = v[i];
    });
}

void CLevel::readBoxSection(CTextLineReader& file, int texture, int count, int levelNumber) {
    readRecords(file, "box", count, 3, [&](const float* v) {
        objects.push_back(new CDoriZor(v[0], v[1], v[2], texture, levelNumber));
    });
}

void CLevel::readFridgeSection(CTextLineReader& file, int texture, int count, int levelNumber) {
    readRecords(file, "fridge", count, 4, [&](const float* v) {
        objects.push_back(new CFridge(v[0], v[1], v[2], texture, v[3], levelNumber));
    });
}

void CLevel::readDoorSection(CTextLineReader& file, int texture, int count, int levelNumber) {
    readRecords(file, "door", count, 5, [&](const float* v) {
        objects.push_back(new CDoor(v[0], v[1], v[2], v[3], v[4], texture, levelNumber));
    });
}

void CLevel::readStaticSection(CTextLineReader& file, int texture, int count, int levelNumber) {
    readRecords(file, "static_objects", count, 3, [&](const float* v) {
        objects.push_back(new CStaticObj(v[0], v[1], v[2], texture, levelNumber));
    });
}

void CLevel::readLightSection(CTextLineReader& file, int, int count, int levelNumber) {
    readRecords(file, "light", count, 4, [&](const float* v) {
        lights.push_back(new CLight(v[0], v[1], v[2], v[3]));
        objects.push_back(new CLightBulb(v[0], v[1], v[2], levelNumber));
    });
}

namespace {

// Splits a header at ':' (runs of ':' count as one, leading ones are skipped) into at
// most three fields. Returns the number of fields found.
int splitHeader(char* line, char* fields[3]) {
    int found = 0;
    char* rest = nullptr;
    for (char* field = strtok_r(line, ":", &rest); field && found < 3; field = strtok_r(nullptr, ":", &rest))
        fields[found++] = field;
    return found;
}

// The count field: a decimal integer after optional blanks.
bool readCount(const char* field, int* count) {
    while (*field == ' ' || *field == '\t') ++field;
    if (!(*field >= '0' && *field <= '9') && !((*field == '-' || *field == '+') && field[1] >= '0' && field[1] <= '9'))
        return false;
    *count = std::atoi(field);
    return true;
}

}  // namespace

void CLevel::loadLevels() {
    bool crateModelBuilt = false, fridgeModelBuilt = false, doorModelBuilt = false,
         bulbModelBuilt = false;
    // Marks the start as unread, so that level files without a player record can be told.
    for (float& value : playerStart) value = NAN;

    for (int n = 1; n <= 99; ++n) {
        char name[] = "maps\\level00.s3d";
        name[10] = static_cast<char>('0' + n / 10);
        name[11] = static_cast<char>('0' + n % 10);
        FILE* handle = openGameFile(name, "r");
        if (!handle) break;
        levelCount = n;
        CTextLineReader file(handle, name);

        while (file.nextDataLine()) {
            char header[100];
            std::strncpy(header, file.line(), sizeof header - 1);
            header[sizeof header - 1] = '\0';
            char* fields[3];
            int count = 0;
            if (splitHeader(header, fields) < 3) {
                file.report("header \"%s\" needs keyword:texture:count, section skipped",
                            trimmed(file.line()).c_str());
                continue;
            }
            if (!readCount(fields[2], &count)) {
                file.report("header \"%s\" has no record count, section skipped",
                            trimmed(file.line()).c_str());
                continue;
            }
            int texture = -1;
            if (std::strcmp(fields[1], "0") != 0) {
                const std::string path = std::string("textures\\") + fields[1];
                texture = static_cast<int>(loadTexture(path.c_str()));
            }

            const char* keyword = fields[0];
            if (std::strcmp(keyword, keywords[0]) == 0) {
                readFloorSection(file, texture, count, n);
            } else if (std::strcmp(keyword, keywords[1]) == 0) {
                readWallSection(file, texture, count, n);
            } else if (std::strcmp(keyword, keywords[2]) == 0) {
                readPlayerSection(file);
            } else if (std::strcmp(keyword, keywords[3]) == 0) {
                readBoxSection(file, texture, count, n);
                if (!crateModelBuilt) {
                    const int becks = static_cast<int>(loadTexture("textures/becks.bmp"));
                    const int cap = static_cast<int>(loadTexture("textures/stobble.bmp"));
                    const int label = static_cast<int>(loadTexture("textures/label.bmp"));
                    CDoriZor* prototype = new CDoriZor();
                    prototype->buildDisplayList(becks, cap, label, textureManager);
                    delete prototype;
                    crateModelBuilt = true;
                }
            } else if (std::strcmp(keyword, keywords[4]) == 0) {
                readFridgeSection(file, texture, count, n);
                if (!fridgeModelBuilt) {
                    const int inner = static_cast<int>(loadTexture("textures/inner_frigo.bmp"));
                    const int outer = static_cast<int>(loadTexture("textures/outer_frigo.bmp"));
                    CFridge* prototype = new CFridge();
                    prototype->buildModel(texture, textureManager, inner, outer);
                    delete prototype;
                    fridgeModelBuilt = true;
                }
            } else if (std::strcmp(keyword, keywords[5]) == 0) {
                readDoorSection(file, texture, count, n);
                if (!doorModelBuilt) {
                    CDoor* prototype = new CDoor();
                    prototype->buildModel(texture, textureManager);
                    delete prototype;
                    doorModelBuilt = true;
                }
            } else if (std::strcmp(keyword, keywords[6]) == 0) {
                readStaticSection(file, texture, count, n);
            } else if (std::strcmp(keyword, keywords[7]) == 0) {
                readLightSection(file, texture, count, n);
                if (!bulbModelBuilt) {
                    CLightBulb* prototype = new CLightBulb();
                    prototype->buildModel();
                    delete prototype;
                    bulbModelBuilt = true;
                }
            } else {
                printf("UUPS->%s\n", keyword);
                exit(0);
            }
        }
        fclose(handle);
    }

    if (std::isnan(playerStart[0])) {
        // Without a start the player would be built from nothing: stand at the origin,
        // at eye height, looking along -z.
        fprintf(stderr, "level files: no \"player\" record, the player starts at the origin\n");
        const float origin[9] = {0.0f, 1.1f, 0.0f, 0.0f, 1.1f, -1.0f, 0.0f, 1.0f, 0.0f};
        for (int i = 0; i < 9; ++i) playerStart[i] = origin[i];
    }
}
