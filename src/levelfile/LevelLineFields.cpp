// Header and record fields of level-file lines.
#include "LevelLineFields.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// More records than a file of the size bound could hold.
const long LARGEST_COUNT = 1000000;

// The field starting at `start`: up to the next space or the end of the line's text; a
// line break that ends the line does not belong to it.
std::string fieldAt(const char* start)
{
    const char* end = start;
    while (*end != ' ' && *end != '\0')
        ++end;
    std::string field(start, end);
    while (!field.empty() && field.back() == '\n')
        field.pop_back();
    return field;
}

}  // namespace

SHeaderFields splitHeaderLine(const char* line)
{
    SHeaderFields fields;
    std::string* slots[3] = {&fields.keyword, &fields.texture, &fields.countText};
    const char* at = line;
    while (*at == ':')
        ++at;
    while (fields.fieldCount < 3 && *at != '\0') {
        const char* end = at;
        while (*end != ':' && *end != '\0')
            ++end;
        *slots[fields.fieldCount++] = std::string(at, end);
        if (*end == '\0')
            break;
        at = end;
        while (*at == ':')
            ++at;
        if (fields.fieldCount == 2 && *at == '\0')
            ++fields.fieldCount;  // "keyword:texture:" ends the line: an empty count
    }
    return fields;
}

bool readRecordCount(const std::string& field, int* count)
{
    const char* at = field.c_str();
    while (*at == ' ' || *at == '\t')
        ++at;
    const bool number = (*at >= '0' && *at <= '9') || ((*at == '-' || *at == '+') && at[1] >= '0' && at[1] <= '9');
    long value = number ? std::strtol(at, nullptr, 10) : 0;
    if (value > LARGEST_COUNT)
        value = LARGEST_COUNT;
    if (value < -LARGEST_COUNT)
        value = -LARGEST_COUNT;
    *count = static_cast<int>(value);
    return number;
}

SRecordNumbers readRecordNumbers(const char* line, float* values, int wanted)
{
    SRecordNumbers result;
    result.hasTab = std::strchr(line, '\t') != nullptr;
    result.hasCarriageReturn = std::strchr(line, '\r') != nullptr;
    const char* p = line;
    while (result.found < wanted) {
        while (*p == ' ')
            ++p;
        if (*p == '\0' || *p == '\n')
            break;
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        if (end == p || !std::isfinite(value)) {
            result.stoppedAt = fieldAt(p);
            break;
        }
        values[result.found++] = value;
        const std::string field = fieldAt(p);
        if (result.partlyRead.empty() && static_cast<size_t>(end - p) < field.size())
            result.partlyRead = field;
        while (*p != ' ' && *p != '\0')
            ++p;
    }
    return result;
}

bool looksLikeHeader(const char* line)
{
    float ignored;
    return std::strchr(line, ':') != nullptr && readRecordNumbers(line, &ignored, 1).found == 0;
}

std::string withoutLineBreak(const char* line)
{
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}
