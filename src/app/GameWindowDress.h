// The game window as the desktop sees it: the window class that ties it to its desktop entry
// ("coldcrates", as StartupWMClass says) and the game's icon from textures/icon.tga.
#pragma once

void dressGameWindow();
