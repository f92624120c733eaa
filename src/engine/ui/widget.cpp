/*
 * Runs the control tree: it builds and takes apart the hierarchy, embeds the roots of other pages,
 * passes events to scripts and advances each frame. Children are owned by their parent, while
 * embedded roots are only pointed at and must be unlinked from both sides. Almost any script call
 * may remove the control that made it, so removal empties the handles first and leaves the object
 * to the context's graveyard, and Tick checks its life token after such calls.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw_list.h"

namespace engine::ui {

Widget::Widget(std::string name, MissReport report, platform::Page* page)
    : own_context_(std::make_unique<UiContext>()),
      context_(own_context_.get()),
      name_(std::move(name)),
      page_(page) {
  context_->on_report = std::move(report);
}

Widget::Widget(std::string name, UiContext& context, platform::Page* page)
    : context_(&context), name_(std::move(name)), page_(page) {}

Widget::~Widget() {
  LetEmbeddedGo();
  // An embedded page's root that goes first leaves its host.
  if (parent_ != nullptr) {
    auto& list = parent_->embedded_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void Widget::LetEmbeddedGo() {
  // The roots belong to their own pages and may outlive this control, so their parent pointer must
  // not stay behind.
  for (Widget* root : embedded_) root->parent_ = nullptr;
  embedded_.clear();
}

void Widget::EmbedPage(platform::Page& page) {
  auto& root = static_cast<Widget&>(page.Root());
  // A page already here is not activated a second time, and a root cannot become its own parent.
  if (root.parent_ == this || &root == this) return;
  if (Widget* before = root.parent_) {
    auto& list = before->embedded_;
    list.erase(std::remove(list.begin(), list.end(), &root), list.end());
  }
  // Linked before the scripts are activated, so that a message raised from those handlers can
  // already climb to the host's page.
  root.parent_ = this;
  embedded_.push_back(&root);
  root.ActivateScripts();
  page.Script().EventActive(page);
}

platform::Control* Widget::Child(int index) {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

Widget* Widget::Find(std::string_view name) {
  // Depth first: a child is tested before its descendants, and its whole subtree before the next
  // sibling. With duplicate names the first in that order wins; the control itself is never
  // matched.
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
    if (Widget* found = child->Find(name)) return found;
  }
  return nullptr;
}

platform::Control* Widget::FindChild(std::string_view name) {
  Widget* found = Find(name);
  if (found == nullptr) context_->Report("control " + name_ + "/" + std::string(name));
  return found;
}

platform::Control* Widget::DirectChild(std::string_view name) {
  for (const auto& child : children_) {
    if (child->name_ == name) return child.get();
  }
  return nullptr;
}

void Widget::Adopt(std::unique_ptr<Widget> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

platform::Control& Widget::AddChild(std::string_view name) {
  Adopt(std::make_unique<Widget>(std::string(name), *context_, page_));
  return *children_.back();
}

bool Widget::RemoveChild(platform::Control& child) {
  // Only direct children are looked at; a deeper descendant gives false.
  for (auto it = children_.begin(); it != children_.end(); ++it) {
    if (it->get() != &child) continue;
    std::unique_ptr<Widget> gone = std::move(*it);
    children_.erase(it);
    // Empties the handles of the control and of everything inside it.
    gone->ForEach([](Widget& w) {
      w.life_.reset();
      w.LetEmbeddedGo();
    });
    gone->parent_ = nullptr;
    // Resetting life_ made the control count as gone, yet its memory must remain: a Tick or
    // handler of this very control may be further up the call stack and still reads its members on
    // the way out.
    context_->Bury(std::move(gone));
    return true;
  }
  return false;
}

void Widget::RemoveAllChildren() {
  while (!children_.empty()) RemoveChild(*children_.back());
}

void Widget::ForEach(const std::function<void(Widget&)>& visit) {
  visit(*this);
  for (const auto& child : children_) child->ForEach(visit);
}

void Widget::SetVisible(bool visible) {
  // EventHide is sent only on the change from visible to hidden, and after the flag is written, so
  // the script already sees itself hidden.
  const bool hiding = visible_ && !visible;
  visible_ = visible;
  if (hiding && script_) script_->EventHide();
}

void Widget::SetInputEnabled(bool enabled) {
  enabled_ = enabled;
  for (const auto& child : children_) child->SetInputEnabled(enabled);
}

void Widget::SetTint(platform::Rgba tint) {
  tint_ = tint;
  for (const auto& child : children_) child->SetTint(tint);
}

void Widget::SetTextId(std::string_view text_id) {
  // The text is resolved once, here; the id is kept beside it but not looked up again when the
  // text is read.
  text_ = context_->text ? context_->text(text_id) : std::string(text_id);
  text_id_ = std::string(text_id);
  text_plain_ = false;
}

void Widget::SetText(std::string_view text) {
  text_ = std::string(text);
  text_id_.clear();
  text_plain_ = true;
}

// Measured as the draw list sets the control's text: its screen box and its font at the screen's
// scale.
bool Widget::PlainTextFits(std::string_view text) const {
  if (!context_->text_fits) return true;
  TextDraw draw;
  draw.box = {ScreenPosition(), ScreenSize()};
  draw.text = std::string(text);
  draw.plain = true;
  draw.font = look_.font;
  draw.size = font_size_ * ScreenScale();
  draw.align = look_.align;
  return context_->text_fits(draw);
}

void Widget::PlayAnimation(std::string_view name, bool loop) {
  // An unknown name is reported and starts the player with a null clip; the control is made
  // visible all the same.
  player_.Start(std::string(name), context_->FindAnimation(name), loop);
  visible_ = true;
}

void Widget::InjectTouch(platform::TouchKind kind, int id, double x, double y) {
  if (!script_) return;
  switch (kind) {
    case platform::TouchKind::kBegin:
      script_->EventTouchBegin(id, x, y);
      break;
    case platform::TouchKind::kMove:
      script_->EventTouchMove(id, x, y);
      break;
    case platform::TouchKind::kEnd:
      script_->EventTouchEnd(id, x, y);
      break;
  }
}

void Widget::Raise(std::string_view message, const platform::Value& p0, const platform::Value& p1) {
  // An owner takes the message alone: even when it has no script, or its script returns 0, the
  // page does not hear it.
  if (owner_ != nullptr) {
    if (platform::ControlScript* script = owner_->Script())
      script->ControlEvent(name_, message, p0, p1);
    return;
  }
  // A page embedded in another hands on what its own script leaves.
  for (platform::Page* page = page_; page != nullptr;) {
    if (page->Script().ControlEvent(name_, message, p0, p1) != 0) return;
    // The parent of a page's root is the control that embeds it, so the climb goes on with that
    // control's page. It ends at a root without a parent, or at the first script that returns
    // non-zero.
    const Widget* host = static_cast<Widget&>(page->Root()).parent_;
    page = host != nullptr ? host->page_ : nullptr;
  }
}

int Widget::Send(platform::Control& to, std::string_view message, const platform::Value& p0,
                 const platform::Value& p1) {
  platform::ControlScript* script = to.Script();
  return script == nullptr ? 0 : script->EventMessage(name_, message, p0, p1);
}

bool Widget::Press() {
  // A press handler takes precedence; the script's EventPress is not asked, even if the handler
  // returns false.
  if (on_press_) return on_press_();
  return script_ != nullptr && script_->EventPress() != 0;
}

void Widget::BindScript(std::string name) {
  // The name is kept because a copy of this control binds a new script by it. An empty or unknown
  // name leaves the control without a script.
  script_name_ = std::move(name);
  script_ = context_->MakeScript(script_name_);
  if (script_) script_->Init(*this);
}

void Widget::InitScripts() {
  // Children go first, so a parent's EventInit finds its children's scripts initialised. Embedded
  // roots are not in children_ and are not reached.
  for (const auto& child : children_) child->InitScripts();
  if (script_) script_->EventInit(*this);
}

void Widget::ActivateScripts() {
  for (const auto& child : children_) child->ActivateScripts();
  if (script_) script_->EventActive(*this);
}

void Widget::SizeChanged() {
  // Anchors are applied from the top down, because a child's place is computed from its parent's
  // size; the scripts then hear from the bottom up, with the places below them settled.
  ApplyAnchor();
  for (const auto& child : children_) child->SizeChanged();
  if (script_) script_->EventSizeChanged();
}

void Widget::Tick(double dt) {
  // A weak copy outlasts the reset of life_, so it tells after each callback whether this control
  // was removed meanwhile.
  const std::weak_ptr<const bool> alive = life_;
  if (script_) script_->Update(dt);
  if (alive.expired()) return;
  // Keys passed in this frame are raised as messages named after the key; once one of them removes
  // the control, the rest are dropped.
  const bool ended = player_.Advance(dt, [this, &alive](const std::string& key) {
    if (!alive.expired()) Raise(key, platform::Value{}, platform::Value{});
  });
  if (ended && !alive.expired()) {
    if (script_) script_->EventAnimOver(player_.Name());
    if (on_end_ && !alive.expired()) {
      // Moved out before the call, so the handler runs once and may set a new end handler without
      // destroying the function being run.
      std::function<void()> handler = std::move(on_end_);
      on_end_ = nullptr;
      handler();
    }
  }
  if (alive.expired()) return;
  // Handles rather than pointers, since ticking one child may remove its siblings. Children added
  // meanwhile wait for the next frame.
  std::vector<WidgetHandle> children;
  for (const auto& child : children_) children.push_back(child->Handle());
  for (const WidgetHandle& child : children) {
    if (Widget* w = child.Get()) w->Tick(dt);
  }
  if (alive.expired()) return;
  // The copy keeps the walk valid when a handler embeds or drops a page. A pointer in it may be
  // stale, so it is only compared with the current list before it is used.
  const std::vector<Widget*> embedded = embedded_;
  for (Widget* root : embedded) {
    if (alive.expired()) return;
    // Still here: a handler may have moved it away.
    if (std::find(embedded_.begin(), embedded_.end(), root) == embedded_.end()) continue;
    if (root->page_ != nullptr) root->page_->Script().Update(dt);
    root->Tick(dt);
  }
}

}  // namespace engine::ui
