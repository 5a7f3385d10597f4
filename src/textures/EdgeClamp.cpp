// Edge clamping of textures such as light maps, which cover a quad exactly once.
#include "EdgeClamp.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstring>

#ifndef GL_CLAMP_TO_EDGE
// Headers that stop at OpenGL 1.1 lack this name; defining it lets the file compile, and the value
// is only passed to GL when edgeClampOffered reports that the context accepts it.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

namespace {

// strstr also finds names inside longer names, so a hit counts only when bounded by spaces or the
// ends of the list; searching "GL_EXT_texture" in "GL_EXT_texture_edge_clamp" is rejected because
// the next character is '_', and the search resumes one character on.
bool hasExtension(const char* list, const char* name) {
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

}  // namespace

bool edgeClampOffered() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    // "1.2.0 vendor text" parses as 1 and 2 and passes, "2.1" passes on the major number; a null
    // or unparsable version falls through to the extension list.
    if (version && std::sscanf(version, "%d.%d", &major, &minor) == 2 && (major > 1 || (major == 1 && minor >= 2)))
        return true;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions &&
           (hasExtension(extensions, "GL_EXT_texture_edge_clamp") || hasExtension(extensions, "GL_SGIS_texture_edge_clamp"));
}

void clampTextureToEdge(unsigned int glName) {
    // Asked anew on every call, so a GL context must be current; the texture is left bound to
    // GL_TEXTURE_2D afterwards.
    const GLint wrap = edgeClampOffered() ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
