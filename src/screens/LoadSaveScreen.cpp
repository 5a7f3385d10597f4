// Load and save screen: key handling over the save list, the name field and the two buttons.
#include "LoadSaveScreen.h"

#include <GL/gl.h>

#include "Files.h"
#include "OverlayText.h"

namespace {
// SAVE_FOLDER is where the list and the summaries are read from, and SAVE_PREFIX is put before a
// name to build chosenPath, so both have to name the same folder.
const char* const SAVE_FOLDER = "saves";
const char* const SAVE_PREFIX = "saves\\";
const char* const SAVE_EXTENSION = ".sav";
// This is the page size until the first draw, when drawList works out visibleRows from the font's
// line height.
const int DEFAULT_VISIBLE_ROWS = 8;

// True only when the name is longer than the extension and ends with it. So "a.sav" counts, but a
// bare ".sav" (4 characters, needing at least 5) does not, and it gets the extension added.
bool endsWithSaveExtension(const std::string& name) {
    const std::string extension = SAVE_EXTENSION;
    return name.size() >= extension.size() + 1 &&
           name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// Grey levels for the three nested loops of a frame: 200 outside and 255 in the middle when its
// field has the focus, 60 and 100 otherwise.
void frameColours(bool active, unsigned char& outer, unsigned char& middle) {
    outer = active ? 200 : 60;
    middle = active ? 255 : 100;
}
}  // namespace

// Fields start neutral, and then refreshList and reset pick the focus from whether any save file
// exists.
CLoadSaveScreen::CLoadSaveScreen(int loadTitle, int saveTitle, int ok, int cancel)
    : loadTitleTexture(loadTitle), saveTitleTexture(saveTitle), okTexture(ok),
      cancelTexture(cancel), listIndex(-1), firstVisible(0), visibleRows(DEFAULT_VISIBLE_ROWS),
      rowHeight(20),
      focus(FOCUS_CANCEL), confirmed(false), chosenIndex(-1), loadMode(true),
      selectionMoved(false) {
    refreshList();
    reset();
}

void CLoadSaveScreen::open(bool forLoading) {
    loadMode = forLoading;
    refreshList();
    reset();
    // Marks the highlight as newly moved, so the next draw passes true to playClick.
    selectionMoved = true;
}

void CLoadSaveScreen::refreshList() {
    // The summaries are rebuilt in step with fileNames, so index i of both refers to the same
    // file.
    fileNames = listGameFiles(SAVE_FOLDER, SAVE_EXTENSION);
    summaries.clear();
    for (const std::string& name : fileNames) summaries.push_back(readSaveSummary(SAVE_FOLDER, name));
}

// Called after Leave or Perform as well as on opening, so the next visit starts without a choice,
// typed name or status line. chosenPath is left alone, so the caller can still read it after a
// Perform.
void CLoadSaveScreen::reset() {
    if (fileNames.empty()) {
        focus = FOCUS_CANCEL;
        listIndex = -1;
    } else {
        focus = FOCUS_LIST;
        listIndex = 0;
    }
    firstVisible = 0;
    chosenIndex = -1;
    typedName.clear();
    confirmed = false;
    statusText.clear();
}

void CLoadSaveScreen::typeCharacter(unsigned char key) {
    // Printable ASCII only; path separators would let the name leave the save folder.
    if (key < 32 || key > 126 || key == '/' || key == '\\') return;
    // Keys past SAVE_NAME_MAX (25) characters are dropped without notice.
    if (static_cast<int>(typedName.size()) >= SAVE_NAME_MAX) return;
    typedName.push_back(static_cast<char>(key));
}

void CLoadSaveScreen::deleteCharacter() {
    if (!typedName.empty()) typedName.pop_back();
}

bool CLoadSaveScreen::listEntryValid() const {
    // listIndex can point past the end after refreshList has shortened the list.
    return listIndex >= 0 && listIndex < static_cast<int>(fileNames.size());
}

// Choosing takes two Enters. The first, on an entry or the name, fills the name field, sets
// confirmed and moves to OK; the second, on OK, returns LOADSAVE_PERFORM. For example, in load
// mode Enter on entry 2 sets chosenIndex 2, and Enter on OK then sets chosenPath to "saves\" plus
// fileNames[2].
int CLoadSaveScreen::enterKey() {
    if (focus == FOCUS_CANCEL) return LOADSAVE_LEAVE;

    if (focus == FOCUS_LIST) {
        // The folder may have lost its files since the last reset: there is nothing to take.
        if (!listEntryValid()) {
            focus = FOCUS_CANCEL;
            return LOADSAVE_STAY;
        }
        if (loadMode) {
            chosenIndex = listIndex;
        } else {
            // In save mode, picking an entry copies its name (with ".sav") into typedName, so the
            // save goes to that existing file's path.
            typedName = fileNames[listIndex];
        }
        confirmed = true;
        focus = FOCUS_OK;
        return LOADSAVE_STAY;
    }

    if (focus == FOCUS_NAME) {
        // In load mode the name field only shows the chosen file; it cannot be confirmed.
        if (loadMode) return LOADSAVE_STAY;
        if (typedName.empty()) {
            confirmed = false;
        } else {
            confirmed = true;
            focus = FOCUS_OK;
        }
        return LOADSAVE_STAY;
    }

    // FOCUS_OK
    if (!confirmed) return LOADSAVE_STAY;
    if (loadMode) {
        // chosenIndex is checked again, since the list may have been re-read. When it is out of
        // range, the focus falls back to Cancel and the choice is dropped.
        if (chosenIndex < 0 || chosenIndex >= static_cast<int>(fileNames.size())) {
            focus = FOCUS_CANCEL;
            confirmed = false;
            return LOADSAVE_STAY;
        }
        chosenPath = SAVE_PREFIX + fileNames[chosenIndex];
        return LOADSAVE_PERFORM;
    }
    if (typedName.empty()) return LOADSAVE_LEAVE;
    chosenPath = SAVE_PREFIX + typedName;
    // For example, "game1" and "game1.sav" both give "saves\game1.sav".
    if (!endsWithSaveExtension(typedName)) chosenPath += SAVE_EXTENSION;
    return LOADSAVE_PERFORM;
}

void CLoadSaveScreen::focusLastEntry() {
    // Does nothing on an empty list, so the focus never sits on a list without entries.
    if (fileNames.empty()) return;
    focus = FOCUS_LIST;
    listIndex = static_cast<int>(fileNames.size()) - 1;
}

void CLoadSaveScreen::focusFirstEntry() {
    if (fileNames.empty()) return;
    focus = FOCUS_LIST;
    listIndex = 0;
}

// Up/Left walks the focus backwards in a ring. In save mode the order is OK, then Name, then the
// last entry, up the list, then Cancel, then OK when confirmed or Name otherwise. In load mode
// Cancel goes to OK when confirmed, and Cancel or OK go to the last entry. With an empty list,
// focusLastEntry leaves the focus where it is.
void CLoadSaveScreen::moveBack() {
    if (focus == FOCUS_LIST) {
        if (listIndex > 0)
            --listIndex;
        else
            focus = FOCUS_CANCEL;
        return;
    }
    if (loadMode) {
        if (focus == FOCUS_CANCEL && confirmed)
            focus = FOCUS_OK;
        else if (focus == FOCUS_CANCEL || focus == FOCUS_OK)
            focusLastEntry();
        return;
    }
    switch (focus) {
    case FOCUS_OK: focus = FOCUS_NAME; break;
    case FOCUS_CANCEL: focus = confirmed ? FOCUS_OK : FOCUS_NAME; break;
    case FOCUS_NAME:
        if (fileNames.empty())
            focus = FOCUS_CANCEL;
        else
            focusLastEntry();
        break;
    default: break;
    }
}

// Down/Right walks forwards: OK to Cancel to the first entry (Cancel stays when the list is
// empty), down the list, then past the last entry to Name in save mode. In load mode it goes to OK
// when something is confirmed and to Cancel otherwise.
void CLoadSaveScreen::moveForward() {
    if (focus == FOCUS_OK) {
        focus = FOCUS_CANCEL;
        return;
    }
    if (focus == FOCUS_CANCEL) {
        focusFirstEntry();
        return;
    }
    if (focus == FOCUS_LIST) {
        if (listIndex + 1 < static_cast<int>(fileNames.size()))
            ++listIndex;
        else if (loadMode)
            focus = confirmed ? FOCUS_OK : FOCUS_CANCEL;
        else
            focus = FOCUS_NAME;
        return;
    }
    if (focus == FOCUS_NAME && !loadMode) focus = confirmed ? FOCUS_OK : FOCUS_CANCEL;
}

void CLoadSaveScreen::jumpInList(int entry) {
    if (fileNames.empty()) return;
    int last = static_cast<int>(fileNames.size()) - 1;
    focus = FOCUS_LIST;
    // Clamps into the list; for example, Page Up from entry 3 with a page of 7 lands on entry 0.
    listIndex = entry < 0 ? 0 : entry > last ? last : entry;
}

int CLoadSaveScreen::handleKey(GameKey key) {
    int result = LOADSAVE_STAY;
    if (key == GAME_KEY_ENTER) {
        result = enterKey();
    } else if (key == GAME_KEY_ESCAPE) {
        result = LOADSAVE_LEAVE;
    } else if (isCharacterKey(key)) {
        // Everything typed goes to the name, whatever has the focus. Load mode has no name to
        // type.
        if (!loadMode) {
            // Typing moves the focus to the name and drops the confirmation, so a fresh Enter on
            // the name is needed before OK performs.
            if (key == GAME_KEY_BACKSPACE || key == GAME_KEY_DELETE)
                deleteCharacter();
            else
                typeCharacter(static_cast<unsigned char>(key));
            // selectionMoved is set only when the focus jumps to the name, not for each character
            // typed.
            if (focus != FOCUS_NAME) selectionMoved = true;
            focus = FOCUS_NAME;
            confirmed = false;
        }
    } else {
        // A page is one row fewer than the rows in view, so one row of the old view stays visible;
        // 8 rows give a page of 7.
        int page = visibleRows > 1 ? visibleRows - 1 : 1;
        switch (static_cast<int>(key)) {
        case GAME_KEY_LEFT: case GAME_KEY_UP: selectionMoved = true; moveBack(); break;
        case GAME_KEY_RIGHT: case GAME_KEY_DOWN: selectionMoved = true; moveForward(); break;
        // Away from the list, Page Up goes to the first entry and Page Down to the last.
        case GAME_KEY_PAGE_UP: selectionMoved = true; jumpInList(focus == FOCUS_LIST ? listIndex - page : 0); break;
        case GAME_KEY_PAGE_DOWN:
            selectionMoved = true;
            jumpInList(focus == FOCUS_LIST ? listIndex + page : static_cast<int>(fileNames.size()) - 1);
            break;
        case GAME_KEY_HOME: selectionMoved = true; jumpInList(0); break;
        case GAME_KEY_END: selectionMoved = true; jumpInList(static_cast<int>(fileNames.size()) - 1); break;
        default: break;
        }
    }
    if (result == LOADSAVE_LEAVE || result == LOADSAVE_PERFORM) reset();
    keepHighlightInView();
    return result;
}

// Scrolls just enough to bring listIndex into [firstVisible, firstVisible + rows), then keeps the
// view from running past the end or below 0. For example, with 20 entries and 8 rows, highlighting
// entry 12 from firstVisible 0 gives 5; if the list shrinks to 10, firstVisible is capped at 2.
void CLoadSaveScreen::keepHighlightInView() {
    int count = static_cast<int>(fileNames.size());
    int rows = visibleRows > 0 ? visibleRows : 1;
    if (listIndex >= 0 && listIndex < firstVisible) firstVisible = listIndex;
    if (listIndex >= firstVisible + rows) firstVisible = listIndex - rows + 1;
    if (firstVisible > count - rows) firstVisible = count - rows;
    if (firstVisible < 0) firstVisible = 0;
}

// Regions are tested in order: list, name field (save mode only), OK, Cancel. Clicking the name
// field moves the focus there but returns false.
bool CLoadSaveScreen::pointAt(int x, int y) {
    auto inside = [x, y](int left, int top, int right, int bottom) {
        return x >= left && x < right && y >= top && y < bottom;
    };
    int previousFocus = focus, previousIndex = listIndex;
    bool choosable = false;
    if (inside(SAVE_LIST_LEFT, SAVE_LIST_TOP, SAVE_LIST_RIGHT, SAVE_LIST_BOTTOM)) {
        // Uses rowHeight from the last draw, measured from the inner top 5 units below the frame.
        // With rowHeight 20, y = 221 gives row (221 - 175) / 20 = 2.
        int row = (y - (SAVE_LIST_TOP + 5)) / (rowHeight > 0 ? rowHeight : 1);
        int entry = firstVisible + row;
        if (row >= 0 && row < visibleRows && entry < static_cast<int>(fileNames.size())) {
            focus = FOCUS_LIST;
            listIndex = entry;
            choosable = true;
        }
    } else if (!loadMode && inside(170, 370, 630, 390)) {
        focus = FOCUS_NAME;
    } else if (inside(220, 405, 345, 430)) {
        focus = FOCUS_OK;
        choosable = true;
    } else if (inside(440, 405, 565, 430)) {
        focus = FOCUS_CANCEL;
        choosable = true;
    }
    // Pointing at what is already focused leaves selectionMoved as it was.
    if (focus != previousFocus || listIndex != previousIndex) selectionMoved = true;
    return choosable;
}

void CLoadSaveScreen::draw(CPlayer*, CTextureManager* textures, float*) {
    // Blending is on for alpha, the depth test is off so the overlay covers the scene, and
    // textures stay off for the plain shapes until the pictures. All of this is undone at the end.
    beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    drawPanel(150, 130, 650, 440);
    drawList();
    drawNameField();

    if (!statusText.empty()) {
        OverlayFont font = overlayFont();
        glColor3ub(255, 170, 90);
        // The status line sits just above the name field (which starts at 370) and is cut to 450
        // units.
        drawText(font.glutFont, 175, 366, fitOverlayText(font, statusText, 450).c_str());
    }

    glEnable(GL_TEXTURE_2D);
    drawTitle(textures, loadMode ? loadTitleTexture : saveTitleTexture, 140, 165);

    drawEntry(textures, okTexture, focus == FOCUS_OK, selectionMoved, 220, 405, 470, 430);
    drawEntry(textures, cancelTexture, focus == FOCUS_CANCEL, selectionMoved, 440, 405, 690, 430);

    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    endOverlay();
}

// The entries in view, each on a row of the font's height plus a little air, clipped to the
// list's frame; arrows at the right edge say that more entries lie above or below.
void CLoadSaveScreen::drawList() {
    // The text stops 22 units short of the right edge, leaving room for the scroll arrows drawn
    // between 15 and 5 units from it.
    const int innerTop = SAVE_LIST_TOP + 5, innerBottom = SAVE_LIST_BOTTOM - 5;
    const int textLeft = SAVE_LIST_LEFT + 10, textRight = SAVE_LIST_RIGHT - 22;
    OverlayFont font = overlayFont();
    // rowHeight and visibleRows are recomputed from the current font at each draw and kept for
    // paging and pointAt. For example, an inner height of 170 and a line height of 20 give 8 rows.
    rowHeight = overlayLineHeight(font);
    visibleRows = (innerBottom - innerTop) / rowHeight;
    if (visibleRows < 1) visibleRows = 1;
    // Run again because visibleRows may have just changed with the font.
    keepHighlightInView();
    const int descent = overlayDescent(font);

    bool entryHighlighted = focus == FOCUS_LIST && listEntryValid();
    if (fileNames.empty()) {
        glColor3ub(150, 150, 150);
        drawText(font.glutFont, textLeft, innerTop + rowHeight - descent,
                 loadMode ? "No saved games yet." : "No saved games yet: type a name below.");
    }
    int count = static_cast<int>(fileNames.size());
    int gap = overlayTextWidth(font, "  ");
    for (int row = 0; row < visibleRows && firstVisible + row < count; ++row) {
        int entry = firstVisible + row;
        int top = innerTop + row * rowHeight;
        // The baseline sits the font's descent plus one unit above the row's bottom, so descenders
        // stay inside the highlight bar.
        int baseline = top + rowHeight - descent - 1;
        bool highlighted = entryHighlighted && entry == listIndex;
        if (highlighted) {
            playClick(selectionMoved);
            glColor4ub(70, 90, 120, 255);
            drawFilledRect(SAVE_LIST_LEFT + 5, top, SAVE_LIST_RIGHT - 5, top + rowHeight);
        }
        unsigned char grey = highlighted ? 255 : 170;
        // Without a summary, the bare file name is shown with no level or date.
        const SaveSummary* summary =
            entry < static_cast<int>(summaries.size()) ? &summaries[entry] : nullptr;
        std::string name = summary ? summary->shownName() : fileNames[entry];
        std::string level, date;
        int dateLeft = textRight, levelLeft = textRight;
        // Shorter forms of the date, then of the level, when the whole name would not fit
        // beside the long ones (25 characters at 640x480).
        for (int shorter = 0; shorter < 3; ++shorter) {
            // Pass 0 uses the long level and date, pass 1 the short date, and pass 2 the short
            // level as well. The date is right-aligned, the level sits a gap before it, and the
            // name gets what remains. After pass 2, fitOverlayText cuts the name instead.
            level = summary ? summary->levelText(shorter == 2) : std::string();
            date = summary ? summary->dateText(shorter >= 1) : std::string();
            dateLeft = textRight - overlayTextWidth(font, date);
            levelLeft = dateLeft - gap - overlayTextWidth(font, level);
            if (overlayTextWidth(font, name) <= levelLeft - gap - textLeft) break;
        }
        glColor3ub(grey, grey, grey);
        drawText(font.glutFont, textLeft, baseline,
                 fitOverlayText(font, name, levelLeft - gap - textLeft).c_str());
        // Level and date are drawn bluish: red and green at three quarters of the grey, so 255
        // gives 191, 191, 255.
        glColor3ub(grey * 3 / 4, grey * 3 / 4, grey);
        drawText(font.glutFont, levelLeft, baseline, level.c_str());
        drawText(font.glutFont, dateLeft, baseline, date.c_str());
    }

    // Arrows for entries out of view.
    glColor3ub(200, 200, 200);
    if (firstVisible > 0) {
        glBegin(GL_TRIANGLES);
        glVertex2i(SAVE_LIST_RIGHT - 15, innerTop + 12);
        glVertex2i(SAVE_LIST_RIGHT - 5, innerTop + 12);
        glVertex2i(SAVE_LIST_RIGHT - 10, innerTop + 2);
        glEnd();
    }
    // A down arrow appears when entries lie beyond the last row in view.
    if (firstVisible + visibleRows < count) {
        glBegin(GL_TRIANGLES);
        glVertex2i(SAVE_LIST_RIGHT - 15, innerBottom - 12);
        glVertex2i(SAVE_LIST_RIGHT - 10, innerBottom - 2);
        glVertex2i(SAVE_LIST_RIGHT - 5, innerBottom - 12);
        glEnd();
    }

    unsigned char outer, middle;
    // The frame is bright only while a list entry is highlighted.
    frameColours(entryHighlighted, outer, middle);
    drawLoop(SAVE_LIST_LEFT, SAVE_LIST_TOP, SAVE_LIST_RIGHT, SAVE_LIST_BOTTOM, outer);
    drawLoop(SAVE_LIST_LEFT + 2, SAVE_LIST_TOP + 1, SAVE_LIST_RIGHT - 2, SAVE_LIST_BOTTOM - 1, middle);
    drawLoop(SAVE_LIST_LEFT + 3, SAVE_LIST_TOP + 2, SAVE_LIST_RIGHT - 3, SAVE_LIST_BOTTOM - 2, outer);
}

void CLoadSaveScreen::drawNameField() {
    bool nameActive = !loadMode && focus == FOCUS_NAME;
    if (nameActive) playClick(selectionMoved);
    unsigned char outer, middle;
    frameColours(nameActive, outer, middle);
    drawLoop(170, 370, 630, 390, outer);
    drawLoop(172, 371, 628, 389, middle);
    drawLoop(173, 372, 627, 388, outer);

    std::string nameText;
    // In save mode the field shows the typed name, with "_" as a cursor while it has the focus; in
    // load mode it shows the confirmed file.
    if (!loadMode) {
        nameText = typedName;
        if (nameActive) nameText += "_";
    } else if (confirmed && chosenIndex >= 0 && chosenIndex < static_cast<int>(fileNames.size())) {
        nameText = fileNames[chosenIndex];
    }
    // The field is 20 units high; the text sits on a baseline above the font's descent.
    OverlayFont font = overlayFont();
    // 387 is just above the field's innermost loop bottom at 388.
    int baseline = 387 - overlayDescent(font);
    unsigned char grey = focus == FOCUS_NAME || (loadMode && confirmed) ? 255 : 170;
    glColor3ub(grey, grey, grey);
    drawText(font.glutFont, 178, baseline, fitOverlayText(font, nameText, 445).c_str());
}
