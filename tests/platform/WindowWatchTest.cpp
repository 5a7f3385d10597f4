// The game window as the X server sees it: mapped or not, minimised or not (_NET_WM_STATE),
// focused or not, told through watchWindowView as a window manager and the player change it.
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <thread>

#include "GLTestContext.h"
#include "Window.h"
#include "WindowWatch.h"

namespace {
// Runs the window system's events and the watch until the view satisfies the condition
// (at most two seconds).
bool viewBecomes(WindowView& view, const std::function<bool(const WindowView&)>& wanted)
{
    // glutMainLoopEvent runs first on each pass, so that the X events caused by the other
    // connection reach freeglut before watchWindowView reads them. The condition is checked after
    // each watch, so a view that already holds returns without sleeping.
    for (int i = 0; i < 200; ++i) {
        glutMainLoopEvent();
        watchWindowView(view);
        if (wanted(view))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
}

TEST(WindowWatch, FollowsMapStateMinimisingAndFocus)
{
    GLContextTest::makeCurrent();  // the window system is up
    glutInitWindowSize(200, 150);
    const int window = glutCreateWindow("watch test");
    glutDisplayFunc([] {});
    // A second connection acts as a separate client. Its requests reach the game's connection only
    // as events from outside, the way a window manager's or the player's would.
    Display* other = XOpenDisplay(nullptr);  // the window manager, or another program
    ASSERT_NE(other, nullptr);
    // freeglut makes the window it has just created current, so the current drawable is its X
    // window. A zero here would mean that no drawable is current.
    const Window handle = static_cast<Window>(glXGetCurrentDrawable());
    ASSERT_NE(handle, 0u);

    WindowView view;
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return v.inView; })) << "never in view";

    // XFlush sends the focus request without waiting for the server. viewBecomes then keeps
    // polling until the focus change has come through.
    XSetInputFocus(other, handle, RevertToParent, CurrentTime);
    XFlush(other);
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return v.focused; })) << "focus not seen";
    // The focus goes to another window.
    Window elsewhere = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 10, 10, 0, 0, 0);
    // The window must be mapped and the server must have handled the map (XSync) before it can
    // take focus. X refuses focus for a window that is not viewable.
    XMapWindow(other, elsewhere);
    XSync(other, False);
    XSetInputFocus(other, elsewhere, RevertToParent, CurrentTime);
    XFlush(other);
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return !v.focused; })) << "focus loss not seen";

    // Minimised by a window manager that keeps the window mapped but marks it hidden.
    Atom state = XInternAtom(other, "_NET_WM_STATE", False);
    Atom hidden = XInternAtom(other, "_NET_WM_STATE_HIDDEN", False);
    // This replaces the whole property with one 32-bit atom, as a window manager writes it. The
    // window stays mapped, so inView can only turn false if the watch reads _NET_WM_STATE and not
    // just the map state.
    XChangeProperty(other, handle, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&hidden), 1);
    XFlush(other);
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return !v.inView; })) << "_NET_WM_STATE_HIDDEN not seen";
    // Removing the property clears the hidden mark without any map change, so the view must come
    // back into view from the property alone.
    XDeleteProperty(other, handle, state);
    XFlush(other);
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return v.inView; }));

    // Unmapped (iconified the ICCCM way) and mapped again.
    XUnmapWindow(other, handle);
    XFlush(other);
    // Unlike the hidden case, there is no property here: only the unmap itself can take the window
    // out of view.
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return !v.inView; })) << "unmapping not seen";
    XMapWindow(other, handle);
    XFlush(other);
    EXPECT_TRUE(viewBecomes(view, [](const WindowView& v) { return v.inView; })) << "mapping not seen";

    // The decoy window goes away before its connection is closed. The context is then made current
    // again, so that later tests do not start with the destroyed window's drawable.
    XDestroyWindow(other, elsewhere);
    XCloseDisplay(other);
    glutDestroyWindow(window);
    GLContextTest::makeCurrent();
}

namespace {
// The callbacks are lambdas without captures, so they report to the test through these file-scope
// counters. The counters are never reset, so each check compares against values read before the
// step.
int idleCalls = 0;
int displayCalls = 0;
int viewChanges = 0;
// It starts true, so the wait after unmapping keeps running until an EVENT_VIEW actually reports
// out of view.
bool lastInView = true;
}

TEST(WindowWatch, OutOfViewTheLoopTellsTheGameAndLeavesItsIdleAlone)
{
    GLContextTest::makeCurrent();
    glutInitWindowSize(200, 150);
    const int window = glutCreateWindow("rest test");
    WindowCallbacks callbacks = {};
    callbacks.display = [] { ++displayCalls; };
    callbacks.event = [](const SGameEvent& event) {
        if (event.kind == EVENT_TIME_STEP)
            ++idleCalls;
        if (event.kind == EVENT_VIEW) {
            ++viewChanges;
            // For EVENT_VIEW, a non-zero key means the window is in view.
            lastInView = event.key != 0;
        }
    };
    registerWindowCallbacks(callbacks);
    Display* other = XOpenDisplay(nullptr);
    ASSERT_NE(other, nullptr);
    const Window handle = static_cast<Window>(glXGetCurrentDrawable());

    // The loop runs at most 100 passes and stops as soon as three time steps have arrived.
    for (int i = 0; i < 100 && idleCalls < 3; ++i)
        runMainLoopOnce();
    EXPECT_GE(idleCalls, 3) << "in view, the game's idle runs";

    XUnmapWindow(other, handle);
    XFlush(other);
    for (int i = 0; i < 100 && lastInView; ++i)
        runMainLoopOnce();
    ASSERT_FALSE(lastInView) << "the game was not told";
    // The counts are taken once the game knows it is out of view. Three more passes must then add
    // neither idle steps nor frames.
    const int idleBefore = idleCalls;
    const int displayBefore = displayCalls;
    for (int i = 0; i < 3; ++i)
        runMainLoopOnce();
    EXPECT_EQ(idleCalls, idleBefore) << "out of view the game's idle ran";
    EXPECT_EQ(displayCalls, displayBefore) << "out of view a frame was drawn";

    XMapWindow(other, handle);
    XFlush(other);
    for (int i = 0; i < 100 && !lastInView; ++i)
        runMainLoopOnce();
    EXPECT_TRUE(lastInView);
    // The wait for the idle to resume is a separate loop: the view event can arrive before the
    // next time step does.
    for (int i = 0; i < 100 && idleCalls == idleBefore; ++i)
        runMainLoopOnce();
    EXPECT_GT(idleCalls, idleBefore) << "back in view, the idle did not resume";

    // Empty callbacks are registered so that later tests running the loop no longer touch these
    // counters.
    registerWindowCallbacks(WindowCallbacks{});
    XCloseDisplay(other);
    glutDestroyWindow(window);
    GLContextTest::makeCurrent();
}
