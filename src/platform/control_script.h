#pragma once
// The protocol of a control script: the controller of one widget, one instance for each control a
// layout binds to it (clones of a template control included). The UI manager calls only what a
// script overrides. Operations that take an event return 1 when they handled it and 0 when it is
// to go on to what lies below.
//
// Coordinates: touch points are in screen units, x growing to the right and y growing upward.

#include <string_view>

#include "platform/value.h"

namespace platform {

class Control;

// The kinds of a touch event handed to another control (InjectTouch).
enum class TouchKind { kBegin = 3, kMove = 4, kEnd = 5 };

class ControlScript {
 public:
  virtual ~ControlScript() = default;

  // Once, when the script is bound to its control; the control outlives the script.
  virtual void Init(Control& /*control*/) {}
  // Once after Init, when the control and all its children exist.
  virtual int EventInit(Control& /*control*/) { return 1; }
  // Each time the control is shown with its page.
  virtual int EventActive(Control& /*control*/) { return 1; }
  // Every frame while its page is open; frame time in seconds.
  virtual void Update(double /*dt*/) {}

  // A touch begins on the control, moves, ends. Moves and the end of a touch whose capture the
  // control holds come to it wherever the finger is.
  virtual int EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) { return 0; }
  virtual int EventTouchMove(int /*id*/, double /*x*/, double /*y*/) { return 0; }
  virtual int EventTouchEnd(int /*id*/, double /*x*/, double /*y*/) { return 0; }
  // The control lost a capture it held, without a touch end.
  virtual void EventReleaseCapture() {}

  // The control's current animation ended.
  virtual void EventAnimOver(std::string_view /*animation*/) {}
  // The layout size changed.
  virtual void EventSizeChanged() {}
  // The control was hidden.
  virtual void EventHide() {}
  // A press from code (the page manager pressing a button): the script acts as if the control had
  // been touched and released on it. 1 when it is a button and clicked, 0 when it is no button.
  virtual int EventPress() { return 0; }

  // A message sent straight to this control (Control::Send) by the control named `sender`.
  virtual int EventMessage(std::string_view /*sender*/, std::string_view /*message*/,
                           const Value& /*p0*/, const Value& /*p1*/) {
    return 0;
  }
  // A message raised by a control that this script's control owns (a row made owner of the
  // controls inside it), as a page gets the messages of its controls.
  virtual int ControlEvent(std::string_view /*control*/, std::string_view /*message*/,
                           const Value& /*p0*/, const Value& /*p1*/) {
    return 0;
  }
};

}  // namespace platform
