// GLUT's bitmap fonts behind the game's own names.
#include "BitmapFont.h"

#include <GL/freeglut.h>

// Each returns GLUT's own font handle, which drawBitmapCharacter and bitmapTextWidth take as the
// opaque font.
void* bitmapFont8By13() { return GLUT_BITMAP_8_BY_13; }
void* bitmapFont9By15() { return GLUT_BITMAP_9_BY_15; }
void* bitmapFontHelvetica10() { return GLUT_BITMAP_HELVETICA_10; }
void* bitmapFontHelvetica18() { return GLUT_BITMAP_HELVETICA_18; }

void drawBitmapCharacter(void* font, unsigned char character)
{
    glutBitmapCharacter(font, character);
}

int bitmapTextWidth(void* font, const char* text)
{
    // The cast only changes the pointer's type, since GLUT takes unsigned characters.
    return glutBitmapLength(font, reinterpret_cast<const unsigned char*>(text));
}
