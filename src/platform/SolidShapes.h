// Solid spheres and cones with normals, around the origin of the current matrix (GLUT's
// models underneath), for small models such as the light bulb.
#pragma once

void drawSolidSphere(double radius, int slices, int stacks);
// Base at z = 0, apex at z = height.
void drawSolidCone(double baseRadius, double height, int slices, int stacks);
