// Keeps lit drawing in the right colour after a model's display list has run.
#pragma once

#include <GL/gl.h>

// The crate, fridge and door lists change the colour inside glPushAttrib/glPopAttrib. With
// colour tracking on, some drivers (Mesa among them) restore the current colour at the pop but
// leave the tracked material at the model's last colour, and setting the same colour again does
// not refresh it: everything lit afterwards, this frame and later ones, is drawn dark. Switching
// the tracking off and on again applies the current colour to the material once more.
inline void refreshColourMaterial() {
    if (glIsEnabled(GL_COLOR_MATERIAL)) {
        glDisable(GL_COLOR_MATERIAL);
        glEnable(GL_COLOR_MATERIAL);
    }
}
