// Overlay space and the drawing pieces shared by every screen.
#include "Screen.h"

#include <GL/gl.h>

#include "BitmapFont.h"
#include "Sound.h"
#include "TextureManager.h"

const char* const CLICK_SOUND = "sounds/button.wav";

// Marks the object as a screen for code that tells objects apart by kind.
CScreen::CScreen() { kind = KIND_SCREEN; }

void CScreen::draw(CPlayer*, CTextureManager*, float*) {}

OverlayArea overlayArea(int width, int height) {
    OverlayArea area;
    // Both sides come from one test of whether the viewport is at most 4:3: 1280x720 is wider,
    // giving a 960x720 area at left 160; 800x1000 is taller, giving 800x600 at top 200.
    area.width = width * 3 <= height * 4 ? width : height * 4 / 3;
    area.height = width * 3 <= height * 4 ? width * 3 / 4 : height;
    area.left = (width - area.width) / 2;
    area.top = (height - area.height) / 2;
    return area;
}

void CScreen::beginOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // Pushed after the projection is made current, so the pop restores that matrix mode and
    // endOverlay's glPopMatrix acts on the projection; the saved viewport is what returns the
    // whole window.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Overlay colours are meant as given, whatever lighting the scene uses; the attribute
    // pop switches lighting back.
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    // The 800 x 600 layout keeps its shape in a window of any size: the largest 4:3 area,
    // centred (the attribute pop gives the whole window back to the 3D view).
    GLint view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    // Kept so dimWholeView can reach the bands beside the 4:3 area.
    for (int i = 0; i < 4; ++i) wholeView[i] = view[i];
    OverlayArea area = overlayArea(view[2], view[3]);
    glViewport(view[0] + area.left, view[1] + area.top, area.width, area.height);
    glOrtho(0, 800, 600, 0, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void CScreen::dimWholeView(unsigned char alpha) {
    GLint area[4];
    glGetIntegerv(GL_VIEWPORT, area);
    // The projection stays 800x600, so the same 0..800 by 0..600 quad stretches over the whole
    // viewport; the overlay's viewport is put back afterwards.
    glViewport(wholeView[0], wholeView[1], wholeView[2], wholeView[3]);
    glColor4ub(0, 0, 0, alpha);
    drawFilledRect(0, 0, 800, 600);
    glViewport(area[0], area[1], area[2], area[3]);
}

void CScreen::endOverlay() {
    glMatrixMode(GL_PROJECTION);
    glPopAttrib();
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void CScreen::bindTexture(CTextureManager* textures, int index) {
    if (textures == nullptr || index < 0) {
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    // An interface picture is read the first time a screen shows it.
    glBindTexture(GL_TEXTURE_2D, textures->ready(index).glName);
}

void CScreen::drawPicture(CTextureManager* textures, int index, int left, int top, int right,
                          int bottom) {
    bindTexture(textures, index);
    glBegin(GL_QUADS);
    // t is 1 at the top edge and 0 at the bottom because the overlay's y grows downward while GL's
    // t grows upward.
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(left, top);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(left, bottom);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(right, bottom);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(right, top);
    glEnd();
}

void CScreen::setHighlightColour(bool highlighted) {
    unsigned char grey = highlighted ? HIGHLIGHT : DIMMED;
    glColor3ub(grey, grey, grey);
}

void CScreen::playClick(bool& selectionMoved) {
    // Plays at most once per move of the highlight: the flag is cleared here, and only the screen
    // sets it again.
    if (!selectionMoved) return;
    playFileSound(CLICK_SOUND);
    selectionMoved = false;
}

void CScreen::drawEntry(CTextureManager* textures, int index, bool highlighted,
                        bool& selectionMoved, int left, int top, int right, int bottom) {
    if (highlighted) playClick(selectionMoved);
    setHighlightColour(highlighted);
    drawPicture(textures, index, left, top, right, bottom);
    if (highlighted) drawMarker(left, top, bottom);
}

void CScreen::drawMarker(int left, int top, int bottom) {
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    glColor3ub(MARKER_RED, MARKER_GREEN, MARKER_BLUE);
    // For an entry from 100 to 125 the triangle spans x left-14 to left-3, with its back from 105
    // to 120 and its point at 112.
    const int height = bottom - top;
    glBegin(GL_TRIANGLES);
    glVertex2i(left - ENTRY_MARKER_ROOM + 2, top + height / 5);
    glVertex2i(left - ENTRY_MARKER_ROOM + 2, bottom - height / 5);
    glVertex2i(left - 3, top + height / 2);
    glEnd();
    // Texturing is switched back on only when it was on before.
    if (textured) glEnable(GL_TEXTURE_2D);
}

void CScreen::drawPanel(int left, int top, int right, int bottom) {
    // Opaque, so that no menu text behind a dialog runs into the dialog's own.
    glColor4ub(PANEL_GREY, PANEL_GREY, PANEL_GREY + 4, 255);
    drawFilledRect(left, top, right, bottom);
    // Three frames: the outer and inner ones in grey 100, the middle one a little brighter in 150.
    drawLoop(left, top, right, bottom, 100);
    drawLoop(left + 2, top + 1, right - 2, bottom - 1, 150);
    drawLoop(left + 3, top + 2, right - 3, bottom - 2, 100);
}

void CScreen::drawLoop(int left, int top, int right, int bottom, unsigned char grey) {
    glColor3ub(grey, grey, grey);
    glBegin(GL_LINE_LOOP);
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glEnd();
}

void CScreen::drawFilledRect(int left, int top, int right, int bottom) {
    glBegin(GL_QUADS);
    glVertex2i(left, top);
    glVertex2i(left, bottom);
    glVertex2i(right, bottom);
    glVertex2i(right, top);
    glEnd();
}

void CScreen::drawText(void* font, int x, int y, const char* text) {
    // The raster position goes through the overlay's matrices, so (x, y) is in overlay units; each
    // character is cast to unsigned char so bytes above 127 are not passed as negative values.
    glRasterPos2i(x, y);
    for (const char* c = text; *c != '\0'; ++c) drawBitmapCharacter(font, static_cast<unsigned char>(*c));
}
