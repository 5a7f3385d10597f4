// The six GL_ARB_multitexture entry points, fetched by checkExtensions when the driver offers
// the extension. They live in the namespace arb because <GL/gl.h> already declares functions
// of the same names: call them as arb::glActiveTextureARB(...), arb::glMultiTexCoord2fARB(...),
// and only while multitextureSupported is true.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

namespace arb {
extern PFNGLMULTITEXCOORD1FARBPROC glMultiTexCoord1fARB;
extern PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB;
extern PFNGLMULTITEXCOORD3FARBPROC glMultiTexCoord3fARB;
extern PFNGLMULTITEXCOORD4FARBPROC glMultiTexCoord4fARB;
extern PFNGLACTIVETEXTUREARBPROC glActiveTextureARB;
extern PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB;
}

extern bool multitextureSupported;
extern bool multitextureEnabled;
extern bool lightmapsEnabled;
