// The window system's bitmap fonts for the screens' text (GLUT's underneath): a font is an
// opaque handle; characters are drawn at the current raster position and move it on.
#pragma once

void* bitmapFont8By13();
void* bitmapFont9By15();
void* bitmapFontHelvetica10();
void* bitmapFontHelvetica18();

void drawBitmapCharacter(void* font, unsigned char character);
// The width in pixels of the text in the font.
int bitmapTextWidth(void* font, const char* text);
