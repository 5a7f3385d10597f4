// formatMessage: vsnprintf into a string of the right length.
#include "FormatMessage.h"

#include <cstdio>
#include <vector>

std::string formatMessage(const char* format, va_list args)
{
    va_list copy;
    // The first vsnprintf uses up its va_list, so the length is measured on a copy and args stays
    // fresh for the second call.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // An encoding error (negative) and an empty result both give an empty string.
    if (length <= 0)
        return std::string();
    std::vector<char> text(length + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), length);
}
