// The floor of this machine's renderer: what a frame costs that does nothing but clear and
// swap, and one that covers the whole window twice with textured quads. The game's frames are
// compared with the second.
#pragma once

class RendererFloor {
public:
    RendererFloor(int width, int height);
    ~RendererFloor();
    RendererFloor(const RendererFloor&) = delete;
    RendererFloor& operator=(const RendererFloor&) = delete;

    void emptyFrame();
    void twiceFilledFrame();

private:
    int width;
    int height;
    unsigned int texture;
};
