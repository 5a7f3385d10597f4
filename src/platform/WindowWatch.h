// What the window system tells about the game's window beyond GLUT: whether it is in view
// (not minimised, hidden or unmapped) and whether it has the keyboard focus; and what the
// game tells it: the window class, the icon, the swap interval. X11 underneath, through a
// connection of its own, so that GLUT's own event selection stays as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WindowView {
    bool inView = true;   // mapped and not minimised
    bool focused = false; // has the keyboard focus (false until the window system says so)
};

// Follows the current GLUT window (again after it changed). Returns true when the view
// changed since the last call; view then holds the new one. Cheap: reads only pending events.
bool watchWindowView(WindowView& view);
// Waits up to the given seconds for news about the window (used while it is hidden).
void waitForWindowNews(double seconds);

// Sets WM_CLASS (name and class) and the window icon (_NET_WM_ICON; rows top first, each
// pixel 0xAARRGGBB) of the current GLUT window. An empty icon is left out.
void setWindowIdentity(const std::string& className, int iconWidth, int iconHeight,
                       const std::vector<uint32_t>& iconPixels);
// The current window's WM_CLASS class part and the size of the first icon in _NET_WM_ICON
// (0 when none), as the window system holds them.
std::string currentWindowClass();
int currentWindowIconWidth();

// Asks the driver to swap once per display refresh; true when it took the request.
bool requestSwapInterval();
// The display's refresh rate in frames per second, 0 when the display does not tell.
double displayRefreshRate();
