// Headless reading of the level files for the light-map bake: the game's level-file reader
// without textures or models.
#include "BakeLevel.h"

#include "LevelFileReader.h"
#include "Light.h"
#include "ObjectKind.h"
#include "Wall.h"

namespace {

// Makes a bare object of the given kind, with only the first point of pts set from the record's
// first three values; it carries no geometry and exists to hold its place in the object numbering.
CObject* placeholder(int kind, const float* position)
{
    CObject* object = new CObject();
    object->kind = kind;
    for (int axis = 0; axis < 3; ++axis)
        object->pts[axis][0] = position[axis];
    return object;
}

// A record's values hold four corners as x, y, z triples in a row; they are transposed into
// axis-major form, so values[3] (the second corner's x) lands in corners[0][1].
void toCorners(const float* values, float corners[3][4])
{
    for (int k = 0; k < 4; ++k)
        for (int axis = 0; axis < 3; ++axis)
            corners[axis][k] = values[3 * k + axis];
}

bool hasPlane(const CObject* quad)
{
    return quad->normal[0] != 0.0f || quad->normal[1] != 0.0f || quad->normal[2] != 0.0f;
}

}  // namespace

CBakeLevel::CBakeLevel() : levelCount(0) {}

CBakeLevel::~CBakeLevel()
{
    for (CObject* object : objects)
        delete object;
    for (CLight* light : lights)
        delete light;
}

bool CBakeLevel::read(std::string& error)
{
    CLevelFileReader file;
    CLevelSectionHeader header;
    CLevelRecord record;
    // levelCount is taken from the reader after each header, so it holds the files reached so far
    // even when an unknown keyword ends the read early.
    while (file.nextHeader(header)) {
        levelCount = file.levelCount();
        const int n = header.levelNumber;
        switch (header.section) {
        case SECTION_FLOOR:
        case SECTION_WALL:
            while (file.nextRecord(record)) {
                float corners[3][4];
                toCorners(record.values, corners);
                const bool floor = header.section == SECTION_FLOOR;
                CFloorTile* quad = floor ? new CFloorTile(corners, -1, n, -1) : new CWall(corners, -1, n, -1);
                // A quad whose computed normal is all zero has no area; it is reported, deleted,
                // and takes no object index, so later indices stay in step with the game's loader.
                if (hasPlane(quad)) {
                    objects.push_back(quad);
                } else {
                    file.report("\"%s\" record has no area, dropped", header.keyword.c_str());
                    delete quad;
                }
            }
            break;
        case SECTION_PLAYER:
            // The player section adds nothing to objects or lights.
            break;
        case SECTION_BOX:
        case SECTION_STATIC:
            while (file.nextRecord(record))
                objects.push_back(
                    placeholder(header.section == SECTION_BOX ? KIND_BOX : KIND_STATIC, record.values));
            break;
        case SECTION_FRIDGE:
            while (file.nextRecord(record))
                objects.push_back(placeholder(KIND_FRIDGE, record.values));
            break;
        case SECTION_DOOR:
            while (file.nextRecord(record))
                objects.push_back(placeholder(KIND_DOOR, record.values));
            break;
        case SECTION_LIGHT:
            // Each light record gives both a CLight from its first four values and a bulb
            // placeholder, so every light also takes an object index.
            while (file.nextRecord(record)) {
                const float* v = record.values;
                lights.push_back(new CLight(v[0], v[1], v[2], v[3]));
                objects.push_back(placeholder(KIND_BULB, v));
            }
            break;
        default:
            // The game would stop at this keyword, so nothing baked from these files would fit.
            error = file.fileName() + ": unknown section keyword \"" + header.keyword + "\"";
            return false;
        }
    }
    // Read once more after the last header, when the reader has run out of files.
    levelCount = file.levelCount();
    return true;
}
