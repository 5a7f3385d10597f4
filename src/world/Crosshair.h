// The small cross at the centre of the view in step movement: a click walks to the floor cell
// under it.
#pragma once

// Draws the cross over whatever is drawn, in window pixels; leaves the GL state as it was.
void drawCrosshair();
