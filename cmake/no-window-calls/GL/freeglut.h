// Stands in for GLUT's header in every game source outside src/platform, which is the only
// place that talks to the window system. Keys reach the game as GameKey (GameEvent.h), the
// window through Window.h, text through BitmapFont.h, small solids through SolidShapes.h.
#error "GLUT belongs to src/platform: use GameEvent.h, Window.h, BitmapFont.h or SolidShapes.h"
