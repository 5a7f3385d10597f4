// A message box becomes one line on stderr: "caption: text".
#include "ErrorMessage.h"

#include <cstdio>

void showErrorMessage(const char* caption, const char* text)
{
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}
