// F11: a window or the full screen, at any moment, remembered with the other settings.
#pragma once

class CGame;

void switchGameWindowMode(CGame& game);
