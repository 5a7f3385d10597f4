// Base of every 2D screen: switches GL into the 800x600 overlay space and back, and draws
// the pieces all menus share (textured pictures, highlight colours, panels, bitmap text, the click).
#pragma once

#include <map>
#include <utility>

#include "GameEvent.h"
#include "Object.h"

class CTextureManager;

// Colours of the highlighted element of a menu and of every other element (grey levels).
// Unselected entries stay readable: light grey lettering on the black of the menus and panels
// is well over 4.5 : 1; the highlighted one is white with a marker at its left.
const unsigned char HIGHLIGHT = 255;
const unsigned char DIMMED = 170;
// Room left of an entry for the highlight's marker, in overlay units, and its colour.
const int ENTRY_MARKER_ROOM = 16;
const unsigned char MARKER_RED = 255, MARKER_GREEN = 190, MARKER_BLUE = 60;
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
    // Black at this alpha over the whole viewport, the bands beside a 4:3 overlay included
    // (between beginOverlay and endOverlay, with texturing off and blending on).
    void dimWholeView(unsigned char alpha);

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
    // A menu entry: the click when it is the highlighted one, then the picture in its colour;
    // the highlighted one also gets the marker, a small triangle just left of it.
    static void drawEntry(CTextureManager* textures, int index, bool highlighted,
                          bool& selectionMoved, int left, int top, int right, int bottom);
    // The highlight's marker in the room left of an entry (left, top, bottom of the entry).
    static void drawMarker(int left, int top, int bottom);
    // Opaque near-black panel with its three grey frame loops.
    static void drawPanel(int left, int top, int right, int bottom);
    // One GL_LINE_LOOP on the rectangle in a grey level.
    static void drawLoop(int left, int top, int right, int bottom, unsigned char grey);
    // An untextured filled quad in the current colour.
    static void drawFilledRect(int left, int top, int right, int bottom);
    // Bitmap text with its baseline starting at (x, y), in the current colour.
    static void drawText(void* font, int x, int y, const char* text);
    // A title picture (entry-sized, 250 x 25 units, lettering set at its left) bright and with
    // its lettering centred on the screen (ScreenTitle.cpp); texturing must be on.
    void drawTitle(CTextureManager* textures, int index, int top, int bottom);

private:
    int wholeView[4] = {0, 0, 0, 0};  // the viewport beginOverlay found
    // Where the lettering of each title picture lies, as fractions of its width, measured once
    // from the texture's alpha.
    std::map<int, std::pair<float, float>> titleInk;
};
