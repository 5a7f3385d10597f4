// Game controllers (SDL's game controller API): their buttons and sticks become the game's
// own key presses, game events through the same door as the keyboard's, so they act wherever a key
// does. Stick or d-pad: the arrow keys (in play up and down walk, left and right step aside
// as A and D do). A: Enter (in play: W, walk forward and push). B and Start: Escape. In play
// also X: U (undo), Y: R (restart), shoulder buttons: Q and E (quarter turns). Controllers
// plugged in or pulled out while the game runs are taken or let go; without one nothing
// changes.
#pragma once

// Opens SDL's game controller support once (true when it is there).
bool initGameControllers();
// Takes the controllers' news and sends the key presses and releases they mean.
void pollGameControllers();
// Play or the menus: which keys the controls mean. A control held while this changes lets go
// of the key it pressed.
void setGameControllersInPlay(bool inPlay);
// The number of controllers open now.
int openGameControllerCount();
