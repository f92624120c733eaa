#pragma once
// The touch and slide states shared by the lists and the carousel.

namespace game {

// Touch state: from touch-down to release the finger moves the content.
enum TabState { TAB_NORMAL = 0, TAB_MOVING = 1 };

// Motion of a list between touches. A release without a fling leaves TAB_NORMAL's value, which
// moves as the following states do.
enum TabSlideState {
  TAB_STATE_AUTO_SLIDE = 1,     // glides on with the release's speed
  TAB_STATE_FOLLOW_FINGER = 2,  // follows the target at a fixed rate
  TAB_STATE_STOPING = 3,        // eases to the target
  TAB_STATE_STOP = 4,
};

}  // namespace game
