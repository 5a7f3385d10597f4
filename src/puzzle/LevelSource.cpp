// Reading the level authors' text format: header keys, then the grid.
#include "LevelSource.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

int directionDx(Direction d)
{
    // East is +1 on x and west is -1; north and south leave x unchanged.
    return d == DIR_EAST ? 1 : (d == DIR_WEST ? -1 : 0);
}

int directionDz(Direction d)
{
    // South is +1 on z (down the grid) and north is -1.
    return d == DIR_SOUTH ? 1 : (d == DIR_NORTH ? -1 : 0);
}

Direction opposite(Direction d)
{
    // This relies on the order north, east, south, west being 0 to 3. Adding 2 mod 4 turns east
    // (1) into west (3), and west (3) into 5 % 4 = 1, east.
    return static_cast<Direction>((d + 2) % 4);
}

const char* directionName(Direction d)
{
    static const char* names[4] = {"north", "east", "south", "west"};
    // The name is indexed by the enum value, so d must be 0 to 3.
    return names[d];
}

CellKind cellKindOf(char c)
{
    switch (c) {
    case ' ': return CELL_VOID;
    case '#': return CELL_WALL;
    case '.': return CELL_FLOOR;
    case '@': return CELL_START;
    case 'E': return CELL_ENTRY;
    case 'D': return CELL_DOOR;
    case '$': return CELL_CRATE;
    case '^': case '>': case 'v': case '<': return CELL_FRIDGE;
    case '*': return CELL_LIGHT;
    case '&': return CELL_DECOR;
    default: return CELL_INVALID;
    }
}

Direction fridgeOpenSide(char c)
{
    switch (c) {
    case '^': return DIR_NORTH;
    case '>': return DIR_EAST;
    case '<': return DIR_WEST;
    // 'v' and every other character give south, so this should only be called with fridge
    // characters.
    default: return DIR_SOUTH;
    }
}

bool isWalkableKind(CellKind k)
{
    // Start, entry, door, crate, fridge, light and decor cells are all walkable kinds.
    return k != CELL_VOID && k != CELL_WALL && k != CELL_INVALID;
}

char CLevelSource::at(int col, int row) const
{
    // Cells outside the grid read as void, so callers can look past the edge without checking
    // bounds.
    if (row < 0 || row >= height() || col < 0 || col >= width()) {
        return ' ';
    }
    return rows[row][col];
}

int CLevelSource::lineOfRow(int row) const
{
    // A row outside the grid is reported at the "map:" line.
    if (row >= 0 && row < static_cast<int>(rowLines.size())) {
        return rowLines[row];
    }
    return mapLine;
}

namespace {

std::string trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    // Characters are cast to unsigned char because isspace on a negative char is undefined.
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) {
        ++b;
    }
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) {
        --e;
    }
    return s.substr(b, e - b);
}

std::string rtrim(const std::string& s)
{
    size_t e = s.size();
    // Only the right end is trimmed, and only of space, CR and tab. Leading spaces are void cells
    // and keep the grid's columns in place.
    while (e > 0 && (s[e - 1] == ' ' || s[e - 1] == '\r' || s[e - 1] == '\t')) {
        --e;
    }
    return s.substr(0, e);
}

// A texture is a plain file name inside the textures folder: no folders, no ':' (the level
// file's field separator), no spaces, and an image type the game reads.
bool validTextureName(const std::string& name)
{
    // The shortest accepted name is one character plus a four-character extension, such as "a.bmp"
    // (5 characters).
    if (name.size() < 5 || name.size() > 40) {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')) {
            return false;
        }
    }
    if (name.find("..") != std::string::npos) {
        return false;
    }
    // The last four characters are lowercased before the comparison, so "WALL.BMP" is accepted.
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".bmp" || ext == ".tga";
}

bool parseNumber(const std::string& text, float lo, float hi, float& out)
{
    if (text.empty()) {
        return false;
    }
    // errno is cleared first because strtod only sets it on a range error.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Rejected: overflow, no digits at all, trailing text such as "2.5m", inf or nan, and values
    // outside the bounds. The bounds are inclusive, so "100" is a valid light strength.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) {
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

}  // namespace

bool CLevelSource::parse(const std::string& text, const std::string& fileName, CDiagnostics& diag)
{
    // Only the file, grid and map line are reset. Title, textures, numbers and facing keep any
    // earlier value unless the header sets them again.
    file = fileName;
    rows.clear();
    rowLines.clear();
    mapLine = 0;
    // Success means no new errors since this call, so diag may already hold messages about other
    // files.
    const int errorsBefore = diag.errorCount();

    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool inMap = false;
    std::vector<std::string> gridLines;
    std::vector<int> gridLineNos;
    // seenKey follows keys by index, and the switch cases 0 to 6 use the same order.
    bool seenKey[7] = {false, false, false, false, false, false, false};
    static const char* keys[7] = {"title", "floor", "wall", "door", "light", "height", "facing"};

    while (std::getline(in, raw)) {
        ++lineNo;
        // After "map:" every line is grid, including blank lines and lines starting with ';'.
        if (inMap) {
            gridLines.push_back(rtrim(raw));
            gridLineNos.push_back(lineNo);
            continue;
        }
        std::string line = trim(raw);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        size_t colon = line.find(':');
        if (colon == std::string::npos) {
            diag.error(fileName, lineNo, "expected 'key: value' in the header, got \"" + line + "\"");
            continue;
        }
        // The split is at the first colon, so a value may itself contain colons.
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        if (key == "map") {
            if (!value.empty()) {
                diag.error(fileName, lineNo, "the grid starts on the line after \"map:\"");
            }
            inMap = true;
            mapLine = lineNo;
            continue;
        }
        int keyIndex = -1;
        // Key names must match exactly, case included.
        for (int k = 0; k < 7; ++k) {
            if (key == keys[k]) {
                keyIndex = k;
            }
        }
        if (keyIndex < 0) {
            diag.error(fileName, lineNo, "unknown header key \"" + key +
                       "\" (known: title, floor, wall, door, light, height, facing, map)");
            continue;
        }
        // A repeated key is reported and its second value is ignored; the first value stays.
        if (seenKey[keyIndex]) {
            diag.error(fileName, lineNo, "header key \"" + key + "\" given twice");
            continue;
        }
        seenKey[keyIndex] = true;
        switch (keyIndex) {
        case 0:
            // The title length is counted in bytes.
            if (value.empty() || value.size() > 60) {
                diag.error(fileName, lineNo, "title must be 1 to 60 characters");
            } else {
                title = value;
            }
            break;
        case 1: case 2: case 3:
            if (!validTextureName(value)) {
                diag.error(fileName, lineNo, "texture \"" + value +
                           "\" is not a plain .bmp or .tga file name (letters, digits, '_', '-', '.')");
            } else if (keyIndex == 1) {
                floorTexture = value;
            } else if (keyIndex == 2) {
                wallTexture = value;
            } else {
                doorTexture = value;
            }
            break;
        case 4:
            // parseNumber writes its output only on success, so a bad value leaves the default 2.0
            // in place.
            if (!parseNumber(value, 0.0f, 100.0f, lightStrength)) {
                diag.error(fileName, lineNo, "light strength must be a number from 0 to 100, got \"" + value + "\"");
            }
            break;
        case 5:
            if (!parseNumber(value, 2.0f, 10.0f, wallHeight)) {
                diag.error(fileName, lineNo, "height must be a number from 2 (the door's height) to 10, got \"" +
                           value + "\"");
            }
            break;
        case 6: {
            bool found = false;
            for (int d = 0; d < 4; ++d) {
                if (value == directionName(static_cast<Direction>(d))) {
                    facing = static_cast<Direction>(d);
                    found = true;
                }
            }
            if (!found) {
                diag.error(fileName, lineNo, "facing must be north, east, south or west, got \"" + value + "\"");
            }
            break;
        }
        }
    }

    if (!inMap) {
        diag.error(fileName, lineNo > 0 ? lineNo : 1, "no \"map:\" line: the level has no grid");
        return false;
    }
    // Blank lines before and after the grid do not belong to it.
    size_t first = 0;
    // Blank lines inside the grid are kept and become rows of void cells.
    while (first < gridLines.size() && gridLines[first].empty()) {
        ++first;
    }
    size_t last = gridLines.size();
    while (last > first && gridLines[last - 1].empty()) {
        --last;
    }
    if (first == last) {
        diag.error(fileName, mapLine, "the grid after \"map:\" is empty");
        return false;
    }
    size_t widest = 0;
    for (size_t i = first; i < last; ++i) {
        widest = std::max(widest, gridLines[i].size());
    }
    // Size is checked before any character. For example, a single 65-character row rejects the
    // whole grid.
    if (last - first > static_cast<size_t>(MAX_SIDE) || widest > static_cast<size_t>(MAX_SIDE)) {
        diag.error(fileName, mapLine, "the grid is larger than " + std::to_string(MAX_SIDE) + " by " +
                   std::to_string(MAX_SIDE) + " cells");
        return false;
    }
    for (size_t i = first; i < last; ++i) {
        std::string row = gridLines[i];
        for (size_t c = 0; c < row.size(); ++c) {
            // Columns are reported 1-based. The bad character becomes a wall so the grid keeps its
            // shape, but parse still returns false.
            if (cellKindOf(row[c]) == CELL_INVALID) {
                // A non-printable byte is shown as \x followed by its value in decimal, since
                // std::to_string prints decimal.
                std::string shown = std::isprint(static_cast<unsigned char>(row[c]))
                                        ? std::string(1, row[c])
                                        : "\\x" + std::to_string(static_cast<unsigned char>(row[c]));
                diag.error(fileName, gridLineNos[i], "unknown grid character '" + shown + "' in column " +
                           std::to_string(c + 1));
                row[c] = '#';
            }
        }
        // Every row is padded to the widest one, so width(), read from rows[0], holds for all
        // rows.
        row.resize(widest, ' ');
        rows.push_back(row);
        rowLines.push_back(gridLineNos[i]);
    }
    return diag.errorCount() == errorsBefore;
}

bool CLevelSource::load(const std::string& path, CDiagnostics& diag)
{
    // The file is opened in binary mode, so any CR characters stay in the text and are removed by
    // trim and rtrim.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.error(path, 0, "cannot open the level source");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    // The whole file is read before its size is checked; the limit is 65536 bytes.
    if (content.size() > 64 * 1024) {
        diag.error(path, 0, "level source is larger than 64 KiB");
        return false;
    }
    return parse(content, path, diag);
}
