// CPlayer's map key: M held shows the map of the room in place of the player's view.
// The map has a camera of its own (MapView in the world), so the player's eye and look-at
// point stay exactly where they were, and letting go of M gives back the view before.
#include "KeyState.h"
#include "Player.h"

bool CPlayer::followMapKey() {
    if (isKeyHeld(HELD_KEY_M)) {
        if (!overview) {
            savedEyeY = eye->y;
            savedCentre[0] = centre->x;
            savedCentre[1] = centre->y;
            savedCentre[2] = centre->z;
            overview = true;
        }
        return true;
    }
    if (overview) {
        // Closing the map takes this call, as opening it does: a walking key held with M does
        // not move the player in the frame the view comes back.
        overview = false;
        return true;
    }
    return false;
}
