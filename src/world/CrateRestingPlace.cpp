// Where a crate on its way comes to rest, worked out from the frame counter of its push
// animation (CDoriZor::draw): a save written in the middle of a push holds the crate where
// the push ends, as a save written a moment later would.
#include "DoriZor.h"

namespace {
const int SLIDE_FRAMES = 10;    // an ordinary push and the slide into a fridge
const int RISE_FRAMES = 10;     // the rise before the slide into a fridge
const float FRIDGE_DROP = 0.1f; // the drop in the slide's last frame
}  // namespace

void CDoriZor::restingPlace(float corner[3], bool* inFridge) const {
    for (int axis = 0; axis < 3; ++axis) corner[axis] = pts[axis][0];
    *inFridge = satisfied;
    if (!moving) return;
    if (target == -1) {
        const int left = SLIDE_FRAMES - frame;
        for (int axis = 0; axis < 3; ++axis) corner[axis] += static_cast<float>(left) * step[axis];
        return;
    }
    // Into a fridge: what is left of the rise, the slide, and the drop at its end.
    const int slidesLeft = lifted ? SLIDE_FRAMES - frame : SLIDE_FRAMES;
    const int risesLeft = lifted ? 0 : RISE_FRAMES - frame;
    corner[0] += static_cast<float>(slidesLeft) * step[0];
    corner[2] += static_cast<float>(slidesLeft) * step[2];
    corner[1] += static_cast<float>(risesLeft) * step[1] - FRIDGE_DROP;
    *inFridge = true;
}

void CDoriZor::stopPush() {
    moving = false;
    lifted = false;
    target = -1;
    frame = 0;
    step[0] = step[1] = step[2] = 0.0f;
}
