// Looks up an OpenGL extension entry point by name (null when the driver has none).
#pragma once

void* getGLProcAddress(const char* name);
