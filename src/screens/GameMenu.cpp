// In-game menu: dimmed scene, title, eight entries on a panel and the "progress will be lost"
// question.
#include "GameMenu.h"

#include <GL/gl.h>

#include "OverlayText.h"

namespace {
// Top edge of each entry in GameMenuEntry order; entries are 25 tall at steps of 40, and Exit
// stands 80 below Levels, set apart from the rest.
const int ENTRY_TOPS[GAME_ENTRY_COUNT] = {150, 190, 230, 270, 310, 350, 390, 470};
const int ENTRY_LEFT = 120;
const int ENTRY_RIGHT = 370;
const int ENTRY_HEIGHT = 25;
// The panel behind the entries leaves room for the highlight's marker on their left.
const int ENTRY_MARGIN = 10;
const int PANEL_OF_ENTRIES_LEFT = ENTRY_LEFT - ENTRY_MARKER_ROOM - ENTRY_MARGIN;
// Black over the scene at this alpha: the scene shows at about a third of its brightness.
const unsigned char SCENE_DIMMING = 170;
const unsigned char TITLE_GREY = 235;

// Result of each entry when chosen (exit is handled apart).
const int ENTRY_RESULTS[GAME_ENTRY_COUNT] = {GAME_MENU_RESUME, 0, 1, 2, 3, 4, GAME_MENU_LEVELS,
                                            GAME_MENU_STAY};

// The confirmation panel and its two buttons.
const int PANEL_LEFT = 150, PANEL_TOP = 200, PANEL_RIGHT = 650, PANEL_BOTTOM = 340;
const int BUTTON_TOP = 300, BUTTON_HEIGHT = 25;
const int CONTINUE_LEFT = 170, CANCEL_LEFT = 440, BUTTON_WIDTH = 250;

// Half-open box: left and top edges count as inside, right and bottom as outside, so a point on a
// shared edge belongs to one box only.
bool inside(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// Entries that leave the current game: new game, load, the level list and exit; resume, save, high
// scores and options keep it.
bool losesProgress(int entry) {
    return entry == GAME_ENTRY_NEW_GAME || entry == GAME_ENTRY_LOAD || entry == GAME_ENTRY_LEVELS ||
           entry == GAME_ENTRY_EXIT;
}

// Called only for entries that lose progress, so Exit is the one that reaches the default.
const char* question(int entry) {
    switch (entry) {
    case GAME_ENTRY_NEW_GAME: return "Start a new game?";
    case GAME_ENTRY_LOAD: return "Load another game?";
    case GAME_ENTRY_LEVELS: return "Play another level?";
    default: return "Leave the game?";
    }
}
}  // namespace

// levelsTexture is not a parameter and stays -1 until set from outside; selectionMoved starts
// true.
CGameMenu::CGameMenu(int title, int exitPicture, int newGame, int loadGame, int saveGame,
                     int highScore, int options, int resume, int ok, int cancel)
    : titleTexture(title), exitTexture(exitPicture), newGameTexture(newGame),
      loadGameTexture(loadGame), saveGameTexture(saveGame), highScoreTexture(highScore),
      optionsTexture(options), resumeTexture(resume), okTexture(ok), cancelTexture(cancel),
      highlight(GAME_ENTRY_RESUME), selectionMoved(true), exitChosen(false),
      unsavedProgress(false), confirming(-1), confirmChoice(CONFIRM_CANCEL) {}

// Only the highlight and any open question are reset; selectionMoved, exitChosen and
// unsavedProgress stay as they are.
void CGameMenu::open() {
    highlight = GAME_ENTRY_RESUME;
    confirming = -1;
    confirmChoice = CONFIRM_CANCEL;
}

// The confirmation is drawn last so that its panel covers the entries it overlaps.
void CGameMenu::draw(CPlayer*, CTextureManager* textures, float*) {
    beginOverlay();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);

    // The scene stays in view, dimmed; the entries stand on an opaque panel, so that no bright
    // wall or crate behind them takes their contrast away.
    dimWholeView(SCENE_DIMMING);
    // With the tops above the panel spans y 140 to 505 (470 + 25 + 10) and x up to 380.
    drawPanel(PANEL_OF_ENTRIES_LEFT, ENTRY_TOPS[0] - ENTRY_MARGIN, ENTRY_RIGHT + ENTRY_MARGIN,
              ENTRY_TOPS[GAME_ENTRY_COUNT - 1] + ENTRY_HEIGHT + ENTRY_MARGIN);

    glEnable(GL_TEXTURE_2D);
    glColor3ub(TITLE_GREY, TITLE_GREY, TITLE_GREY);
    drawPicture(textures, titleTexture, 0, 5, 800, 95);

    const int pictures[GAME_ENTRY_COUNT] = {resumeTexture,    newGameTexture, loadGameTexture,
                                            saveGameTexture,  highScoreTexture,
                                            optionsTexture,   levelsTexture,  exitTexture};
    // While a question is open every entry gets false in place of selectionMoved and none is drawn
    // highlighted.
    bool noClick = false;  // behind an open question the entries do not click
    for (int i = 0; i < GAME_ENTRY_COUNT; ++i) {
        bool asking = confirming >= 0;
        drawEntry(textures, pictures[i], i == highlight && !asking, asking ? noClick : selectionMoved,
                  ENTRY_LEFT, ENTRY_TOPS[i], ENTRY_RIGHT, ENTRY_TOPS[i] + ENTRY_HEIGHT);
    }
    if (confirming >= 0) drawConfirmation(textures);

    // Culling and depth testing are turned back on and blending off; texturing stays enabled.
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    endOverlay();
}

void CGameMenu::drawConfirmation(CTextureManager* textures) {
    glDisable(GL_TEXTURE_2D);
    drawPanel(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM);
    OverlayFont font = overlayFont();
    int line = overlayLineHeight(font);
    glColor3ub(220, 220, 220);
    // The question and the warning sit one and two line heights below the panel top plus 10; the
    // warning is fitted to 460, the panel's width less 20 on each side.
    drawText(font.glutFont, PANEL_LEFT + 20, PANEL_TOP + 10 + line, question(confirming));
    glColor3ub(160, 160, 160);
    drawText(font.glutFont, PANEL_LEFT + 20, PANEL_TOP + 10 + 2 * line,
             fitOverlayText(font, "Moves since your last save will be lost.",
                            PANEL_RIGHT - PANEL_LEFT - 40).c_str());
    glEnable(GL_TEXTURE_2D);
    drawEntry(textures, okTexture, confirmChoice == CONFIRM_CONTINUE, selectionMoved,
              CONTINUE_LEFT, BUTTON_TOP, CONTINUE_LEFT + BUTTON_WIDTH, BUTTON_TOP + BUTTON_HEIGHT);
    drawEntry(textures, cancelTexture, confirmChoice == CONFIRM_CANCEL, selectionMoved,
              CANCEL_LEFT, BUTTON_TOP, CANCEL_LEFT + BUTTON_WIDTH, BUTTON_TOP + BUTTON_HEIGHT);
}

// Exit only sets exitChosen and returns STAY, leaving the caller to act on the flag; other entries
// map through ENTRY_RESULTS, so Save gives 2 and Levels gives GAME_MENU_LEVELS.
int CGameMenu::choose(int entry) {
    if (entry == GAME_ENTRY_EXIT) {
        exitChosen = true;
        return GAME_MENU_STAY;
    }
    return ENTRY_RESULTS[entry];
}

int CGameMenu::confirmKey(GameKey key) {
    switch (static_cast<int>(key)) {
    case GAME_KEY_ENTER: {
        // The entry is taken before confirming is reset, since choose needs it.
        int entry = confirming;
        confirming = -1;
        // Cancel closes the question and drops the entry it asked about.
        if (confirmChoice == CONFIRM_CANCEL) return GAME_MENU_STAY;
        return choose(entry);
    }
    case GAME_KEY_ESCAPE:
        confirming = -1;
        return GAME_MENU_STAY;
    // With two buttons, every arrow and arrow letter toggles between them alike.
    case GAME_KEY_LEFT: case GAME_KEY_UP: case GAME_KEY_RIGHT: case GAME_KEY_DOWN:
    case 'd': case 'e': case 'f': case 'g':  // the menus take these letters as the arrows
        selectionMoved = true;
        confirmChoice = confirmChoice == CONFIRM_CONTINUE ? CONFIRM_CANCEL : CONFIRM_CONTINUE;
        return GAME_MENU_STAY;
    default:
        return GAME_MENU_STAY;
    }
}

int CGameMenu::handleKey(GameKey key) {
    int result = GAME_MENU_STAY;
    if (confirming >= 0) {
        result = confirmKey(key);
    } else {
        switch (static_cast<int>(key)) {
        case GAME_KEY_ENTER:
            // An entry that loses progress asks first only when unsavedProgress is set; otherwise
            // it acts at once.
            if (unsavedProgress && losesProgress(highlight)) {
                // Cancel is the safe answer, so a second stray Enter loses nothing.
                confirming = highlight;
                confirmChoice = CONFIRM_CANCEL;
                selectionMoved = true;
            } else {
                result = choose(highlight);
            }
            break;
        case GAME_KEY_ESCAPE:
            result = GAME_MENU_RESUME;
            break;
        case GAME_KEY_UP:
        case 'e':  // the menus take the letters d, e, f and g as the arrows
            selectionMoved = true;
            // Wraps both ways: Up from Resume goes to Exit, and Down from Exit gives (7 + 1) % 8 =
            // 0, Resume.
            highlight = highlight == 0 ? GAME_ENTRY_COUNT - 1 : highlight - 1;
            break;
        case GAME_KEY_DOWN:
        case 'g':
            selectionMoved = true;
            highlight = (highlight + 1) % GAME_ENTRY_COUNT;
            break;
        default:
            break;
        }
    }
    // Any result but STAY resets the menu so it reopens on Resume; choosing Exit returns STAY and
    // so keeps its state.
    if (result != GAME_MENU_STAY) open();
    return result;
}

bool CGameMenu::pointAt(int x, int y) {
    // While a question is open only the two buttons answer the pointer; the entries behind it do
    // not.
    if (confirming >= 0) {
        int choice = -1;
        if (inside(x, y, CONTINUE_LEFT, BUTTON_TOP, CONTINUE_LEFT + BUTTON_WIDTH / 2, BUTTON_TOP + BUTTON_HEIGHT))
            choice = CONFIRM_CONTINUE;
        else if (inside(x, y, CANCEL_LEFT, BUTTON_TOP, CANCEL_LEFT + BUTTON_WIDTH / 2, BUTTON_TOP + BUTTON_HEIGHT))
            choice = CONFIRM_CANCEL;
        if (choice < 0) return false;
        // selectionMoved is set only when the choice changes, so a pointer held still over one
        // button does not set it on every call.
        if (choice != confirmChoice) selectionMoved = true;
        confirmChoice = choice;
        return true;
    }
    for (int i = 0; i < GAME_ENTRY_COUNT; ++i) {
        if (!inside(x, y, ENTRY_LEFT, ENTRY_TOPS[i], ENTRY_RIGHT, ENTRY_TOPS[i] + ENTRY_HEIGHT)) continue;
        // Same rule as for the buttons: moving within the highlighted entry sets nothing.
        if (i != highlight) selectionMoved = true;
        highlight = i;
        return true;
    }
    // False for points between entries or beside them, where a click chooses nothing.
    return false;
}
