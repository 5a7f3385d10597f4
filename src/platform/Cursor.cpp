// Cursor warp through GLUT; without a current window there is nothing to warp.
#include "Cursor.h"

#include <GL/freeglut.h>

void warpCursor(int x, int y)
{
    if (glutGet(GLUT_INIT_STATE) == 0 || glutGetWindow() == 0)
        return;
    glutWarpPointer(x, y);
}
