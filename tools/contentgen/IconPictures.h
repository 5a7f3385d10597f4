// Desktop icons: <folder>/<N>x<N>/apps/coldcrates.png for each size of the hicolor theme.
#pragma once

#include <string>

bool makeIcons(const std::string& folder);
// The same picture as the window's icon: a 64x64 Targa with its alpha (not premultiplied).
bool makeWindowIcon(const std::string& path);
