// Desktop icons: <folder>/<N>x<N>/apps/coldcrates.png for each size of the hicolor theme.
#pragma once

#include <string>

bool makeIcons(const std::string& folder);
