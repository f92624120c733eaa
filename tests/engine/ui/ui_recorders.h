/*
 * Gives the ui tests a desktop whose traffic can be read back as lines of text. The desktop
 * creates and owns the scripts; they write to a journal held beside it, and a test reaches page
 * scripts through raw pointers kept by page name. Tests steer the scripts through public hooks and
 * answer fields, set before the call under test. An entry is written before its hook runs, so
 * whatever the hook causes appears after it.
 */
#pragma once
// Page and control scripts that write what reached them into one shared journal, and that
// consume touches only when told to.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/desktop.h"
#include "platform/ui.h"

namespace ui_test {

using Journal = std::vector<std::string>;

// The casts cut towards zero rather than round: 768.75 and 464.375 give "768,464".
inline std::string Point(double x, double y) {
  return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
}

// Entries have the form "name: what", with the control's own name in front. The journal is held by
// reference and has to outlive the script.
class RecordingControl : public platform::ControlScript {
 public:
  RecordingControl(Journal& journal, bool consumes) : journal_(journal), consumes_(consumes) {}

  // Keeps the control for naming entries and taking captures. Until this has run, entries are
  // headed "?" and a capture would go through a null pointer.
  void Init(platform::Control& control) override { control_ = &control; }
  int EventInit(platform::Control& control) override {
    Note("init " + std::to_string(control.ChildCount()));
    return 1;
  }
  int EventActive(platform::Control&) override { return Note("active"), 1; }
  int EventTouchBegin(int id, double x, double y) override {
    Note("begin " + std::to_string(id) + " " + Point(x, y));
    // Taking the capture at the begin is what brings the later moves and the end here, wherever
    // the finger is. With capture_ set to false the control consumes the touch without holding it.
    if (consumes_ && capture_) control_->CaptureTouch(id);
    return consumes_ ? 1 : 0;
  }
  int EventTouchMove(int id, double x, double y) override {
    Note("move " + std::to_string(id) + " " + Point(x, y));
    return consumes_ ? 1 : 0;
  }
  int EventTouchEnd(int id, double x, double y) override {
    Note("end " + std::to_string(id) + " " + Point(x, y));
    if (on_end) on_end();
    return consumes_ ? 1 : 0;
  }
  void EventReleaseCapture() override { Note("lost"); }
  void EventAnimOver(std::string_view animation) override {
    Note("over " + std::string(animation));
  }
  void EventHide() override { Note("hide"); }
  int EventMessage(std::string_view sender, std::string_view message, const platform::Value&,
                   const platform::Value&) override {
    return Note("message " + std::string(sender) + " " + std::string(message)), 1;
  }
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value&) override {
    // Only the first value is kept, cut to a whole number; the second is ignored.
    Note("event " + std::string(control) + " " + std::string(message) + " " +
         std::to_string(static_cast<int>(platform::AsNumber(p0))));
    return 1;
  }
  int EventPress() override { return Note("pressed"), 1; }

  bool capture_ = true;
  std::function<void()> on_end;

 private:
  void Note(const std::string& what) {
    journal_.push_back(std::string(control_ ? control_->Name() : "?") + ": " + what);
  }
  Journal& journal_;
  bool consumes_;
  platform::Control* control_ = nullptr;
};

// Entries start with the name given to the constructor, so they can be written without a page. The
// number "touches" answers touch begins, moves, ends and key releases alike: 0 lets them go on, 1
// consumes them.
class RecordingPage : public platform::PageScript {
 public:
  RecordingPage(Journal& journal, std::string name, int touches = 0)
      : journal_(journal), name_(std::move(name)), touches_(touches) {}

  int EventInit(platform::Page&) override { return Note("init"), 1; }
  int EventActive(platform::Page&) override {
    Note("active");
    if (on_active) on_active();
    return 1;
  }
  int EventDeactive(platform::Page&) override { return Note("deactive"), 1; }
  int EventTouchBegin(int id, double x, double y) override {
    Note("begin " + std::to_string(id) + " " + Point(x, y));
    // The hook may close the page, but it must not destroy this script, because touches_ is read
    // after it returns.
    if (on_touch) on_touch();
    return touches_;
  }
  int EventTouchMove(int id, double x, double y) override {
    return Note("move " + std::to_string(id) + " " + Point(x, y)), touches_;
  }
  int EventTouchEnd(int id, double x, double y) override {
    return Note("end " + std::to_string(id) + " " + Point(x, y)), touches_;
  }
  int EventKeyUp(int key) override { return Note("key " + std::to_string(key)), touches_; }
  int ControlEvent(std::string_view control, std::string_view message, const platform::Value& p0,
                   const platform::Value&) override {
    Note("event " + std::string(control) + " " + std::string(message) + " " +
         std::to_string(static_cast<int>(platform::AsNumber(p0))));
    return control_events_;
  }
  int DesktopEvent(std::string_view event, const platform::Value&,
                   const platform::Value&) override {
    Note("desktop " + std::string(event));
    return desktop_events_;
  }
  // Writes nothing to the journal, so frames do not clutter the order of events; a test that wants
  // to count them sets the hook.
  void Update(double) override {
    if (on_update) on_update();
  }

  // Empty unless a test sets them. Calling an empty std::function throws, hence the check before
  // each call.
  std::function<void()> on_active, on_touch, on_update;
  // What DesktopEvent answers; 0 passes the event on to the page below.
  int desktop_events_ = 0;
  int control_events_ = 1;  // what ControlEvent answers

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + ": " + what); }
  Journal& journal_;
  std::string name_;
  int touches_;
};

// A desktop whose control scripts "take" (consume and capture) and "pass" (consume nothing)
// journal what reaches them.
struct RecordingDesktop {
  // The factories capture "this", so a recorder must stay where it was built: in a copied or moved
  // one they would still write to the old journal.
  RecordingDesktop() {
    desktop.RegisterControlScript(
        "take", [this] { return std::make_unique<RecordingControl>(journal, true); });
    desktop.RegisterControlScript(
        "pass", [this] { return std::make_unique<RecordingControl>(journal, false); });
  }
  // A page of the given touch answer, its root a full layout.
  engine::ui::PageHost& Page(const std::string& name, int touches = 0) {
    auto script = std::make_unique<RecordingPage>(journal, name, touches);
    // The raw pointer has to be taken before the move, which leaves "script" empty. A second page
    // of the same name would replace the entry.
    scripts[name] = script.get();
    return desktop.AddPage(name, std::move(script));
  }
  // A control with a script, at a client place and size.
  static engine::ui::Widget& Add(engine::ui::Widget& parent, const std::string& name,
                                 const std::string& script, platform::Vec2 at,
                                 platform::Vec2 size) {
    auto& w = static_cast<engine::ui::Widget&>(parent.AddChild(name));
    w.SetClientPosition(at);
    w.SetClientSize(size);
    // An empty name leaves the control without a script and asks for no lookup, so no unknown name
    // is recorded. Place and size are set before the script is bound.
    if (!script.empty()) w.BindScript(script);
    return w;
  }
  // The cast is unchecked: the widget must already be bound to a RecordingControl, such as "take"
  // or "pass" give.
  RecordingControl& ScriptOf(engine::ui::Widget& w) {
    return *static_cast<RecordingControl*>(w.Script());
  }

  // Declared before the desktop and therefore destroyed after it, so scripts that go down with the
  // desktop still have a journal to write to.
  Journal journal;
  engine::ui::Desktop desktop{"desktop", "en"};
  // Does not own the scripts; an entry is good as long as the desktop keeps that page's script.
  std::map<std::string, RecordingPage*> scripts;
};

}  // namespace ui_test
