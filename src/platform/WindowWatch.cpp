// The game window as X11 sees it: focus and map state through a connection of our own, the
// window class and icon, the swap interval and the display's refresh rate.
#include "WindowWatch.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <poll.h>

#include <cstring>
#include <ctime>

namespace {
// A second X connection to the same display, opened on first need and kept; its event selection on
// the game window does not touch GLUT's.
Display* watchDisplay = nullptr;
Window watchedWindow = 0;
// The watched window's state as last learned: read in follow, then kept current from events in
// takeEvent.
bool mapped = true;
bool minimised = false;
bool hasFocus = false;
Atom stateAtom = None;
Atom hiddenAtom = None;

// The display and drawable of the current GL context, that is the GLUT window now current; null
// and 0 when no context is current.
Display* glutDisplay() { return glXGetCurrentDisplay(); }
Window glutWindow() { return static_cast<Window>(glXGetCurrentDrawable()); }

bool openWatch()
{
    // Once open, the connection is reused, and the two atoms are interned only here.
    if (watchDisplay)
        return true;
    Display* shown = glutDisplay();
    if (!shown)
        return false;
    watchDisplay = XOpenDisplay(DisplayString(shown));
    if (!watchDisplay)
        return false;
    stateAtom = XInternAtom(watchDisplay, "_NET_WM_STATE", False);
    hiddenAtom = XInternAtom(watchDisplay, "_NET_WM_STATE_HIDDEN", False);
    return true;
}

bool stateSaysHidden(Window window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool hidden = false;
    // Reads at most 64 atoms of _NET_WM_STATE; a missing property, another type or format, or no
    // data all count as not hidden.
    if (XGetWindowProperty(watchDisplay, window, stateAtom, 0, 64, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            // Format 32 data arrives as longs, the size of Atom in Xlib, so the buffer is read as
            // atoms directly.
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long i = 0; i < count; ++i)
                hidden = hidden || atoms[i] == hiddenAtom;
        }
        XFree(data);
    }
    return hidden;
}

// Starts watching a (new) game window: its state now, then its events.
void follow(Window window)
{
    watchedWindow = window;
    XSelectInput(watchDisplay, window, FocusChangeMask | StructureNotifyMask | PropertyChangeMask);
    XWindowAttributes attributes;
    // Events report only later changes, so the current state is read once here; a failed
    // attributes call counts as unmapped.
    mapped = XGetWindowAttributes(watchDisplay, window, &attributes) && attributes.map_state != IsUnmapped;
    minimised = stateSaysHidden(window);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(watchDisplay, &focus, &revert);
    hasFocus = focus == window;
    // Waits until the server has handled the selection and the queries above.
    XSync(watchDisplay, False);
}

void takeEvent(const XEvent& event)
{
    if (event.xany.window != watchedWindow)
        return;
    switch (event.type) {
    case FocusIn:
        // Focus events with detail NotifyPointer concern the window under the pointer, not the
        // focus window, so hasFocus stays as it is.
        if (event.xfocus.detail != NotifyPointer)
            hasFocus = true;
        break;
    case FocusOut:
        // A grab starting (the window manager's switcher) or the focus moving inside the
        // window is not a loss; the focus going elsewhere, also during a grab, is.
        if ((event.xfocus.mode == NotifyNormal || event.xfocus.mode == NotifyWhileGrabbed) &&
            event.xfocus.detail != NotifyInferior && event.xfocus.detail != NotifyPointer)
            hasFocus = false;
        break;
    case UnmapNotify:
        mapped = false;
        break;
    case MapNotify:
        mapped = true;
        break;
    case PropertyNotify:
        // Only a change of _NET_WM_STATE can set or clear minimising; the property is read again
        // in full.
        if (event.xproperty.atom == stateAtom)
            minimised = stateSaysHidden(watchedWindow);
        break;
    default:
        break;
    }
}
}

bool watchWindowView(WindowView& view)
{
    const Window window = glutWindow();
    // With no current window or no connection, nothing is known and view stays as it was.
    if (!window || !openWatch())
        return false;
    // A different current window is followed afresh, its state read from the server.
    if (window != watchedWindow)
        follow(window);
    // Only events already queued are taken, so this call does not block.
    while (XPending(watchDisplay)) {
        XEvent event;
        XNextEvent(watchDisplay, &event);
        takeEvent(event);
    }
    WindowView now;
    now.inView = mapped && !minimised;
    now.focused = hasFocus;
    // A window that becomes minimised gives inView false: the call returns true once, then false
    // until the view or focus changes again.
    if (now.inView == view.inView && now.focused == view.focused)
        return false;
    view = now;
    return true;
}

void waitForWindowNews(double seconds)
{
    // Truncated to whole milliseconds: 0.0166 seconds waits 16 ms.
    const int milliseconds = static_cast<int>(seconds * 1000.0);
    // With the connection open, the wait ends when X data arrives; when events are already queued
    // there is no wait at all.
    if (watchDisplay && !XPending(watchDisplay)) {
        pollfd connection = {ConnectionNumber(watchDisplay), POLLIN, 0};
        poll(&connection, 1, milliseconds);
        return;
    }
    if (!watchDisplay) {
        // Without a connection it only sleeps: 1.5 seconds becomes 1500 ms, that is 1 s and
        // 500,000,000 ns.
        timespec pause = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
        nanosleep(&pause, nullptr);
    }
}

void setWindowIdentity(const std::string& className, int iconWidth, int iconHeight,
                       const std::vector<uint32_t>& iconPixels)
{
    Display* display = glutDisplay();
    const Window window = glutWindow();
    if (!display || !window)
        return;
    XClassHint* hint = XAllocClassHint();
    if (hint) {
        // XClassHint holds non-const char pointers, so the name is copied into a writable
        // null-terminated buffer that lives until XSetClassHint has run; name and class share it.
        std::vector<char> name(className.begin(), className.end());
        name.push_back('\0');
        hint->res_name = name.data();
        hint->res_class = name.data();
        XSetClassHint(display, window, hint);
        XFree(hint);
    }
    const size_t pixelCount = static_cast<size_t>(iconWidth) * static_cast<size_t>(iconHeight);
    // The icon is set only when the pixel count equals width times height; otherwise only the
    // class is set.
    if (iconWidth > 0 && iconHeight > 0 && iconPixels.size() == pixelCount) {
        // Format 32 properties travel as longs, whatever their size.
        std::vector<unsigned long> data;
        // Width and height come first, then the pixels: a 16 by 16 icon makes 258 longs.
        data.reserve(pixelCount + 2);
        data.push_back(static_cast<unsigned long>(iconWidth));
        data.push_back(static_cast<unsigned long>(iconHeight));
        for (uint32_t pixel : iconPixels)
            data.push_back(pixel);
        Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
        XChangeProperty(display, window, icon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    }
    XFlush(display);
}

std::string currentWindowClass()
{
    Display* display = glutDisplay();
    const Window window = glutWindow();
    std::string result;
    XClassHint hint = {nullptr, nullptr};
    // XGetClassHint allocates both strings, and both are freed here once the class part is copied.
    if (display && window && XGetClassHint(display, window, &hint)) {
        if (hint.res_class)
            result = hint.res_class;
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return result;
}

int currentWindowIconWidth()
{
    Display* display = glutDisplay();
    const Window window = glutWindow();
    if (!display || !window)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int width = 0;
    Atom icon = XInternAtom(display, "_NET_WM_ICON", False);
    // Only the first two longs are fetched, the width and height of the first icon; the width
    // counts only when both arrived.
    if (XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        if (format == 32 && count == 2)
            width = static_cast<int>(reinterpret_cast<const unsigned long*>(data)[0]);
        XFree(data);
    }
    return width;
}

bool requestSwapInterval()
{
    Display* display = glutDisplay();
    if (!display)
        return false;
    const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    // A name matches only as a whole entry of the space-separated list: GLX_EXT_swap_control_tear
    // does not count as GLX_EXT_swap_control.
    auto offers = [extensions](const char* name) {
        if (!extensions)
            return false;
        const size_t length = std::strlen(name);
        for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
            if ((at == extensions || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
                return true;
        return false;
    };
    const GLXDrawable drawable = glXGetCurrentDrawable();
    // The EXT form takes a drawable, so a current one is needed; its function returns nothing, so
    // the request counts as taken once it is called.
    if (offers("GLX_EXT_swap_control") && drawable) {
        auto swapInterval = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalEXT")));
        if (swapInterval) {
            swapInterval(display, drawable, 1);
            return true;
        }
    }
    if (offers("GLX_MESA_swap_control")) {
        auto swapInterval = reinterpret_cast<int (*)(unsigned int)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalMESA")));
        if (swapInterval)
            return swapInterval(1) == 0;
    }
    if (offers("GLX_SGI_swap_control")) {
        auto swapInterval = reinterpret_cast<int (*)(int)>(
            glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXSwapIntervalSGI")));
        if (swapInterval)
            return swapInterval(1) == 0;
    }
    return false;
}

double displayRefreshRate()
{
    Display* display = glutDisplay();
    if (!display)
        return 0.0;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(display, &eventBase, &errorBase))
        return 0.0;
    XRRScreenConfiguration* configuration = XRRGetScreenInfo(display, DefaultRootWindow(display));
    if (!configuration)
        return 0.0;
    // XRandR's rate for the current screen configuration in whole hertz; 0 when the extension or
    // screen info is missing.
    const short rate = XRRConfigCurrentRate(configuration);
    XRRFreeScreenConfigInfo(configuration);
    return rate;
}
