/*
 * Copies a control with its subtree into another parent, for single templates and for whole
 * template pages. Copying comes first, then owners are redirected into the copy, and only then is
 * it attached, anchored and its scripts sent EventInit, so they start in a finished tree.
 */
#include <map>

#include "engine/ui/widget.h"

namespace engine::ui {

namespace {

using CopyMap = std::map<const platform::Control*, Widget*>;

}  // namespace

// Scroll position, running animation, end handler and embedded pages are not carried over. The
// copy belongs to the new parent's page, not the template's.
std::unique_ptr<Widget> Widget::Copy(Widget* parent) const {
  auto copy = std::make_unique<Widget>(name_, *context_, parent->page_);
  copy->parent_ = parent;
  // Still points at the template's owner; AddClone redirects it once the whole copy exists.
  copy->owner_ = owner_;
  copy->properties_ = properties_;
  copy->layout_id_ = layout_id_;
  copy->visible_ = visible_;
  copy->enabled_ = enabled_;
  copy->tint_ = tint_;
  copy->alpha_ = alpha_;
  copy->client_size_ = client_size_;
  copy->client_position_ = client_position_;
  copy->hit_size_ = hit_size_;
  copy->scroll_limit_ = scroll_limit_;
  copy->anchored_ = anchored_;
  copy->anchor_ = anchor_;
  copy->anchor_offset_ = anchor_offset_;
  copy->depth_ = depth_;
  copy->rotation_ = rotation_;
  copy->scale_ = scale_;
  copy->symbol_ = symbol_;
  copy->text_ = text_;
  copy->text_plain_ = text_plain_;
  copy->text_id_ = text_id_;
  copy->text_colour_ = text_colour_;
  copy->font_size_ = font_size_;
  copy->outline_ = outline_;
  copy->gradient_ = gradient_;
  copy->look_ = look_;
  copy->on_press_ = on_press_;
  // Each copy gets a script instance of its own.
  copy->BindScript(script_name_);
  // Children follow the binding, so a script's Init runs before the template's children are
  // copied; EventInit comes when they are there.
  for (const auto& child : children_) copy->children_.push_back(child->Copy(copy.get()));
  return copy;
}

namespace {

void Pair(const Widget& from, Widget& to, CopyMap& map) {
  map[&from] = &to;
  // Relies on child i of the copy being made from child i of the source.
  for (std::size_t i = 0; i < from.Children().size(); ++i)
    Pair(*from.Children()[i], *to.Children()[i], map);
}

}  // namespace

platform::Control& Widget::AddClone(platform::Control& template_control) {
  const auto& source = static_cast<Widget&>(template_control);
  std::unique_ptr<Widget> copy = source.Copy(this);
  // An owner inside the template becomes the matching control of the copy.
  CopyMap map;
  Pair(source, *copy, map);
  copy->ForEach([&map](Widget& w) {
    // An owner outside the template, or none, is not in the map and stays as it was.
    const auto it = map.find(w.owner_);
    if (it != map.end()) w.owner_ = it->second;
  });
  Widget& added = *copy;
  Adopt(std::move(copy));
  added.ApplyAnchor();
  added.InitScripts();
  return added;
}

void Widget::CloneFrom(platform::Page& template_page) {
  auto& root = static_cast<Widget&>(template_page.Root());
  // Listed first because AddClone runs scripts and, if this control is the template's root itself,
  // lengthens the list being walked.
  std::vector<Widget*> sources;
  for (const auto& child : root.children_) sources.push_back(child.get());
  for (Widget* source : sources) AddClone(*source);
}

}  // namespace engine::ui
