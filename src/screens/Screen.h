// Base of every 2D screen: switches GL into the 800x600 overlay space and back, and draws
// the pieces all menus share (textured pictures, highlight colours, panels, bitmap text, the click).
#pragma once

#include "Object.h"

class CTextureManager;

// Colours of the highlighted element of a menu and of every other element (grey levels).
const unsigned char HIGHLIGHT = 255;
const unsigned char DIMMED = 60;
// Fill of dialog panels (blue a little higher).
const unsigned char PANEL_GREY = 12;

// Sound file of the interface click.
extern const char* const CLICK_SOUND;

// The largest centred 4:3 part of a viewport of this size, where the 800 x 600 screens are
// drawn; left and top are offsets from the viewport's corner.
struct OverlayArea {
    int left, top, width, height;
};
OverlayArea overlayArea(int width, int height);

class CScreen : public CObject {
public:
    CScreen();

    // Screens that are drawn through an operation of their own keep this empty draw.
    void draw(CPlayer* viewer, CTextureManager* textures, float* lightPosition) override;

    // Saves the projection matrix and every GL attribute, then sets up the 800x600 space
    // (y grows downwards) with an identity modelview, drawn into the largest centred 4:3 part
    // of the viewport (letterboxed in a wide window, pillarboxed in a tall one).
    void beginOverlay();
    // Restores the attributes and the projection; the modelview is left as the identity.
    void endOverlay();

protected:
    // Binds a texture index of the level's manager; negative indexes or no manager bind nothing.
    static void bindTexture(CTextureManager* textures, int index);
    // One textured quad on the rectangle (left, top)-(right, bottom), tinted by the current colour.
    static void drawPicture(CTextureManager* textures, int index, int left, int top, int right,
                            int bottom);
    // glColor3ub in HIGHLIGHT or DIMMED.
    static void setHighlightColour(bool highlighted);
    // Plays the interface click once after the highlight has moved.
    static void playClick(bool& selectionMoved);
    // A menu entry: the click when it is the highlighted one, then the picture in its colour.
    static void drawEntry(CTextureManager* textures, int index, bool highlighted,
                          bool& selectionMoved, int left, int top, int right, int bottom);
    // Opaque near-black panel with its three grey frame loops.
    static void drawPanel(int left, int top, int right, int bottom);
    // One GL_LINE_LOOP on the rectangle in a grey level.
    static void drawLoop(int left, int top, int right, int bottom, unsigned char grey);
    // An untextured filled quad in the current colour.
    static void drawFilledRect(int left, int top, int right, int bottom);
    // Bitmap text with its baseline starting at (x, y), in the current colour.
    static void drawText(void* font, int x, int y, const char* text);
};
