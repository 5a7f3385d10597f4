// CLevel::loadLevels and the section readers: every level file from maps\level01.s3d
// upwards becomes objects in one world. The files are read by CLevelFileReader; here its
// headers and records become textures, objects and the shared models.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Door.h"
#include "DoriZor.h"
#include "Files.h"
#include "Fridge.h"
#include "Level.h"
#include "LevelFileReader.h"
#include "Light.h"
#include "LightBulb.h"
#include "StaticObj.h"
#include "TextureManager.h"
#include "Wall.h"

namespace {

void toCorners(const float* values, float corners[3][4]) {
    for (int k = 0; k < 4; ++k)
        for (int axis = 0; axis < 3; ++axis) corners[axis][k] = values[3 * k + axis];
}

}  // namespace

// The light map of the quad that will take the next index in objects, if its image exists.
// Only the name is taken now: the picture is read when a draw first shows the quad, so that a
// new game does not wait for the light maps of every level in the pack.
static int lightmapFor(CLevel& level) {
    char path[64];
    snprintf(path, sizeof path, "lightmaps\\%d.tga", static_cast<int>(level.objects.size()));
    // Known from an earlier game: keep its index (and its picture, if a draw read it).
    const auto known = level.textureIndex.find(path);
    if (known != level.textureIndex.end()) return static_cast<int>(known->second);
    if (!isRegularGameFile(path)) return -1;
    // A light map covers its quad once: its border texels must not blend with the opposite
    // border, or the joins between tiles show lines.
    return static_cast<int>(level.reserveTexture(path, true));
}

// A quad without area has no plane: it is reported and not kept.
static bool keepQuad(const CLevelFileReader& file, CFloorTile* quad, const char* keyword) {
    if (quad->normal[0] != 0.0f || quad->normal[1] != 0.0f || quad->normal[2] != 0.0f) return true;
    file.report("\"%s\" record has no area, dropped", keyword);
    delete quad;
    return false;
}

// Each section reader takes the records of the section whose header was read last; the
// reader keeps to the header's count (one record for "player").

void CLevel::readFloorSection(CLevelFileReader& file, int texture, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        float corners[3][4];
        toCorners(record.values, corners);
        const int lightmap = lightmapFor(*this);
        CFloorTile* tile = new CFloorTile(corners, texture, levelNumber, lightmap);
        if (keepQuad(file, tile, "floor")) objects.push_back(tile);
    }
}

void CLevel::readWallSection(CLevelFileReader& file, int texture, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        float corners[3][4];
        toCorners(record.values, corners);
        const int lightmap = lightmapFor(*this);
        CWall* wall = new CWall(corners, texture, levelNumber, lightmap);
        if (keepQuad(file, wall, "wall")) objects.push_back(wall);
    }
}

void CLevel::readPlayerSection(CLevelFileReader& file) {
    // The reader has held the record to the world and dropped one that gives no view.
    CLevelRecord record;
    while (file.nextRecord(record))
        for (int i = 0; i < 9; ++i) playerStart[i] = record.values[i];
}

void CLevel::readBoxSection(CLevelFileReader& file, int texture, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        const float* v = record.values;
        objects.push_back(new CDoriZor(v[0], v[1], v[2], texture, levelNumber));
    }
}

void CLevel::readFridgeSection(CLevelFileReader& file, int texture, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        const float* v = record.values;
        objects.push_back(new CFridge(v[0], v[1], v[2], texture, v[3], levelNumber));
    }
}

void CLevel::readDoorSection(CLevelFileReader& file, int texture, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        const float* v = record.values;
        objects.push_back(new CDoor(v[0], v[1], v[2], v[3], v[4], texture, levelNumber));
    }
}

void CLevel::readStaticSection(CLevelFileReader& file, int texture, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        const float* v = record.values;
        objects.push_back(new CStaticObj(v[0], v[1], v[2], texture, levelNumber));
    }
}

void CLevel::readLightSection(CLevelFileReader& file, int, int, int levelNumber) {
    CLevelRecord record;
    while (file.nextRecord(record)) {
        const float* v = record.values;
        lights.push_back(new CLight(v[0], v[1], v[2], v[3]));
        objects.push_back(new CLightBulb(v[0], v[1], v[2], levelNumber));
    }
}

bool CLevel::loadLevels(std::string* problem) {
    bool crateModelBuilt = false, fridgeModelBuilt = false, doorModelBuilt = false,
         bulbModelBuilt = false;
    for (int& builds : sharedModelBuilds) builds = 0;
    // Marks the start as unread, so that level files without a player record can be told.
    for (float& value : playerStart) value = NAN;

    CLevelFileReader file;
    CLevelSectionHeader header;
    while (file.nextHeader(header)) {
        // The texture is resolved before the keyword is looked at, whatever the keyword.
        int texture = -1;
        if (header.texture != "0" && !staysInsideFolder(header.texture)) {
            // Pictures come from the textures folder only, never from beside or above it.
            file.report("texture \"%s\" leaves the textures folder, not loaded", header.texture.c_str());
        } else if (header.texture != "0") {
            const std::string path = "textures\\" + header.texture;
            texture = static_cast<int>(loadTexture(path.c_str()));
        }
        const int count = header.count;
        const int n = header.levelNumber;

        switch (header.section) {
        case SECTION_FLOOR:
            readFloorSection(file, texture, count, n);
            break;
        case SECTION_WALL:
            readWallSection(file, texture, count, n);
            break;
        case SECTION_PLAYER:
            readPlayerSection(file);
            break;
        case SECTION_BOX:
            readBoxSection(file, texture, count, n);
            if (!crateModelBuilt) {
                const int becks = static_cast<int>(loadTexture("textures/becks.bmp"));
                const int cap = static_cast<int>(loadTexture("textures/stobble.bmp"));
                const int label = static_cast<int>(loadTexture("textures/label.bmp"));
                CDoriZor* prototype = new CDoriZor();
                prototype->buildDisplayList(becks, cap, label, textureManager);
                delete prototype;
                crateModelBuilt = true;
                ++sharedModelBuilds[KIND_BOX];
            }
            break;
        case SECTION_FRIDGE:
            readFridgeSection(file, texture, count, n);
            if (!fridgeModelBuilt) {
                const int inner = static_cast<int>(loadTexture("textures/inner_frigo.bmp"));
                const int outer = static_cast<int>(loadTexture("textures/outer_frigo.bmp"));
                CFridge* prototype = new CFridge();
                prototype->buildModel(texture, textureManager, inner, outer);
                delete prototype;
                fridgeModelBuilt = true;
                ++sharedModelBuilds[KIND_FRIDGE];
            }
            break;
        case SECTION_DOOR:
            readDoorSection(file, texture, count, n);
            if (!doorModelBuilt) {
                CDoor* prototype = new CDoor();
                prototype->buildModel(texture, textureManager);
                delete prototype;
                doorModelBuilt = true;
                ++sharedModelBuilds[KIND_DOOR];
            }
            break;
        case SECTION_STATIC:
            readStaticSection(file, texture, count, n);
            break;
        case SECTION_LIGHT:
            readLightSection(file, texture, count, n);
            if (!bulbModelBuilt) {
                CLightBulb* prototype = new CLightBulb();
                prototype->buildModel();
                delete prototype;
                bulbModelBuilt = true;
                ++sharedModelBuilds[KIND_BULB];
            }
            break;
        default:
            // The world cannot be read past this point: the old message stays on stdout (the
            // reader has named file and line on stderr), and the caller decides whether the
            // game can go on.
            printf("UUPS->%s\n", header.keyword.c_str());
            fflush(stdout);
            break;
        }
    }
    // Every file opened counts, with or without sections; none leaves the count as it was.
    if (file.levelCount() > 0) levelCount = file.levelCount();

    if (std::isnan(playerStart[0])) {
        // Without a start the player would be built from nothing: stand at the origin,
        // at eye height, looking along -z.
        fprintf(stderr, "level files: no \"player\" record, the player starts at the origin\n");
        const float origin[9] = {0.0f, 1.1f, 0.0f, 0.0f, 1.1f, -1.0f, 0.0f, 1.0f, 0.0f};
        for (int i = 0; i < 9; ++i) playerStart[i] = origin[i];
    }
    if (problem) *problem = file.fault();
    return file.fault().empty();
}
