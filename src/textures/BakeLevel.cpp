// Headless reading of the level files for the light-map bake: the same lines, headers and
// records as the game's loader, without textures or models.
#include "BakeLevel.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Files.h"
#include "Light.h"
#include "ObjectKind.h"
#include "TextLineReader.h"
#include "Wall.h"

namespace {

const int MAX_NUMBERS = 12;

// Up to `wanted` leading numbers of a record, fields separated by runs of spaces.
int parseNumbers(const char* line, float* values, int wanted)
{
    int found = 0;
    const char* p = line;
    while (found < wanted) {
        while (*p == ' ')
            ++p;
        if (*p == '\0' || *p == '\n')
            break;
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end == p || !std::isfinite(value))
            break;
        values[found++] = value;
        while (*p != ' ' && *p != '\0')
            ++p;
    }
    return found;
}

bool looksLikeHeader(const char* line)
{
    float ignored;
    return std::strchr(line, ':') != nullptr && parseNumbers(line, &ignored, 1) == 0;
}

int splitHeader(char* line, char* fields[3])
{
    int found = 0;
    char* rest = nullptr;
    for (char* field = strtok_r(line, ":", &rest); field && found < 3; field = strtok_r(nullptr, ":", &rest))
        fields[found++] = field;
    return found;
}

bool readCount(const char* field, int* count)
{
    while (*field == ' ' || *field == '\t')
        ++field;
    if (!(*field >= '0' && *field <= '9') &&
        !((*field == '-' || *field == '+') && field[1] >= '0' && field[1] <= '9'))
        return false;
    *count = std::atoi(field);
    return true;
}

// Reads `count` records; each well-formed one goes to create. A short record is dropped,
// a header where a record was expected ends the section and is read again as a header.
template <typename Create>
void readRecords(CTextLineReader& file, int count, int needed, Create create)
{
    for (int read = 0; read < count; ++read) {
        if (!file.nextDataLine())
            return;
        float values[MAX_NUMBERS];
        if (parseNumbers(file.line(), values, needed) < needed) {
            if (looksLikeHeader(file.line())) {
                file.unread();
                return;
            }
            continue;
        }
        create(values);
    }
}

CObject* placeholder(int kind, const float* position)
{
    CObject* object = new CObject();
    object->kind = kind;
    for (int axis = 0; axis < 3; ++axis)
        object->pts[axis][0] = position[axis];
    return object;
}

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
    static const char* const KEYWORDS[] = {"floor", "wall", "player", "box", "fridge", "door", "static_objects",
                                           "light"};
    for (int n = 1; n <= 99; ++n) {
        char name[] = "maps\\level00.s3d";
        name[10] = static_cast<char>('0' + n / 10);
        name[11] = static_cast<char>('0' + n % 10);
        FILE* handle = openGameFile(name, "r");
        if (!handle)
            break;
        levelCount = n;
        CTextLineReader file(handle, name);
        while (file.nextDataLine()) {
            char header[100];
            std::strncpy(header, file.line(), sizeof header - 1);
            header[sizeof header - 1] = '\0';
            char* fields[3];
            int count = 0;
            if (splitHeader(header, fields) < 3 || !readCount(fields[2], &count))
                continue;
            int keyword = 0;
            while (keyword < 8 && std::strcmp(fields[0], KEYWORDS[keyword]) != 0)
                ++keyword;
            switch (keyword) {
            case 0:
            case 1:
                readRecords(file, count, 12, [&](const float* v) {
                    float corners[3][4];
                    toCorners(v, corners);
                    CFloorTile* quad = keyword == 0 ? new CFloorTile(corners, -1, n, -1) : new CWall(corners, -1, n, -1);
                    if (hasPlane(quad))
                        objects.push_back(quad);
                    else
                        delete quad;
                });
                break;
            case 2:
                readRecords(file, 1, 9, [](const float*) {});
                break;
            case 3:
            case 6:
                readRecords(file, count, 3, [&](const float* v) {
                    objects.push_back(placeholder(keyword == 3 ? KIND_BOX : KIND_STATIC, v));
                });
                break;
            case 4:
                readRecords(file, count, 4, [&](const float* v) { objects.push_back(placeholder(KIND_FRIDGE, v)); });
                break;
            case 5:
                readRecords(file, count, 5, [&](const float* v) { objects.push_back(placeholder(KIND_DOOR, v)); });
                break;
            case 7:
                readRecords(file, count, 4, [&](const float* v) {
                    lights.push_back(new CLight(v[0], v[1], v[2], v[3]));
                    objects.push_back(placeholder(KIND_BULB, v));
                });
                break;
            default:
                std::fclose(handle);
                error = std::string(name) + ": unknown section keyword \"" + fields[0] + "\"";
                return false;
            }
        }
        std::fclose(handle);
    }
    return true;
}
