// FrameDriver: runs the game one frame at a time with a controlled clock and injected input.
//
//   GLContextTest gives the GL context; then
//       FrameDriver driver;              // makes theGame (start menu) unless one exists
//       driver.key('\r');                // a game key, down and up, through the input door
//       driver.key(GAME_KEY_F8);         // named keys the same way
//       driver.hold(HELD_KEY_W, true);   // held walking key, read by the player in the time step
//       driver.frames(10);               // ten frames of frameSeconds each: display, then a time step
//
// Everything reaches the game as game events through the window layer's door and
// CGame::handleEvent; the GLUT codes stay inside src/platform.
//
// The game walks freely while a driver runs (what most tests drive with held keys), unless the
// test asks for step movement with useSteps().
//
// The keyboard the game polls is the driver's: a key is down while held here, unless
// releaseElsewhere let it go behind the game's back.
//
// The clock override is installed for the driver's lifetime; the counter starts at an
// arbitrary non-zero value and only moves when the driver advances it. The game's own clock
// begins again at the calendar time when the driver is made. The destructor
// releases every held key, deletes theGame (whichever game it is by then), and puts the
// system clock back. The working directory is the test's choice (textures, sounds, maps
// and saves are read relative to it).
#pragma once

#include <cstdint>

#include "GameEvent.h"
#include "KeyState.h"

class FrameDriver {
public:
    explicit FrameDriver(double frameSeconds = 0.02);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // One frame: the clock moves by the frame length, then display, then the idle step (keys
    // released elsewhere let go, then a time step of the seconds since the last one).
    void frame();
    void frames(int count);
    // Moves the clock without drawing.
    void advanceSeconds(double seconds);
    void setFrameSeconds(double seconds);

    void key(int gameKey);         // a GameKey (a character or a named key) pressed and let go
    // A key held down (down=true) or let go, e.g. to see it repeat.
    void keyDown(int gameKey, bool down);
    void hold(HeldKey key, bool held);
    // The key goes up while another window has the focus: the keyboard shows it up, but the
    // game gets no key-up.
    void releaseElsewhere(HeldKey key);
    // Idle calls without drawing, as while the window is hidden (the clock runs meanwhile).
    void idleHidden(int count, double secondsEach);
    void motion(int x, int y);     // the pointer moved to window pixel (x, y)
    void click(int x, int y, int button = POINTER_LEFT);  // a button pressed and let go there
    void wheel(int notches, int x = 0, int y = 0);  // +1: a notch away from the player
    void event(const SGameEvent& event);  // any event, through the door as it is

    int64_t now() const { return counter; }
    // Step movement (true) or free walking (false) from the next frame on.
    void useSteps(bool steps = true);

private:
    int64_t counter;
    int64_t ticksPerFrame;
    bool releasedElsewhere[HELD_KEY_COUNT];
    bool stepsBefore;  // the movement setting before the driver, put back by the destructor
};
