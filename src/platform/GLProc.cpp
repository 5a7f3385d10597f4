// Extension entry points through GLUT's proc-address call.
#include "GLProc.h"

#include <GL/freeglut.h>

void* getGLProcAddress(const char* name)
{
    if (!name)
        return nullptr;
    return reinterpret_cast<void*>(glutGetProcAddress(name));
}
