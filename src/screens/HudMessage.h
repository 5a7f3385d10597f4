// A short line on the HUD for a moment, e.g. "Saved" after a quick save or why it failed.
#pragma once

#include <cstdint>
#include <string>

class CHudMessage {
public:
    CHudMessage();

    // Shows the text from now for the given time (the game clock's seconds).
    void show(const std::string& text, double seconds = 2.0);
    // The text while it is shown, "" once its time is over.
    std::string current() const;
    // Draws the current text centred near the top of the overlay, on a dark box. Call between
    // beginOverlay and endOverlay with blending on and texturing off.
    void draw() const;

private:
    std::string text;
    int64_t until;
};
