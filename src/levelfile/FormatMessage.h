// printf-style formatting into a std::string, for the readers' messages.
#pragma once

#include <cstdarg>
#include <string>

std::string formatMessage(const char* format, va_list args);
