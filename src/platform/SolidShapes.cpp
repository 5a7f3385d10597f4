// GLUT's solid sphere and cone.
#include "SolidShapes.h"

#include <GL/freeglut.h>

// Forwards straight to GLUT, which needs a current GL context and draws in the current matrix's
// frame.
void drawSolidSphere(double radius, int slices, int stacks)
{
    glutSolidSphere(radius, slices, stacks);
}

void drawSolidCone(double baseRadius, double height, int slices, int stacks)
{
    glutSolidCone(baseRadius, height, slices, stacks);
}
