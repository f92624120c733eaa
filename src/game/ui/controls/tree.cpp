/*
 * Lays out nested controls as an outline and opens or closes its levels on touch. A touch on an
 * expandable item flips its state, shows or hides its children and asks the frame to lay out the
 * whole tree again; the layout in turn asks each item whether it is open. Frame and items meet
 * through TreeNode, which lets an item find the frame by asking its parent. Dragging the frame
 * itself only shifts its scroll position.
 */
#include "game/ui/controls/tree.h"

#include "game/ui/controls/properties.h"

namespace game {

TreeControl::TreeControl(const platform::Tree& properties) {
  Configure(properties);
}

void TreeControl::Configure(const platform::Tree& properties) {
  m_horzInterval = PropertyNumber(properties, "HorzInterval", 20);
  m_vertInterval = PropertyNumber(properties, "VertInterval", 4);
  m_margin = PropertyNumber(properties, "Margin", 4);
}

void TreeControl::Init(platform::Control& control) {
  m_object = &control;
  if (HasLayoutProperties(control)) Configure(control.Properties());
}

void TreeControl::CalcLayout() {
  if (m_object == nullptr) return;
  const platform::Vec2 size = m_object->ClientSize();
  // Client coordinates start at the control's centre, hence the half sizes to reach the top-left
  // corner.
  CalcChildLayout(*m_object, -size.x / 2 + m_margin, size.y / 2 - m_margin);
}

double TreeControl::CalcChildLayout(platform::Control& control, double left, double top) {
  const auto* node = dynamic_cast<TreeNode*>(control.Script());
  // A closed item's children take no height. A control whose script is no TreeNode counts as open,
  // so its children are laid out too.
  if (node != nullptr && !node->IsExpand()) return 0;
  double h = 0;
  for (int k = 0; k < control.ChildCount(); ++k) {
    platform::Control* child = control.Child(k);
    if (child == nullptr) continue;
    const platform::Vec2 size = child->ClientSize();
    // Positions name a child's centre, while left and top name the corner of the level, so half
    // the child's size is added across and taken off downwards.
    child->SetClientPosition({left + size.x / 2, top - h - size.y / 2});
    h += size.y + m_vertInterval;
    if (child->ChildCount() > 0) {
      // The start point is in the child's own units: its left edge plus the indent, and one
      // interval below its bottom edge. The height returned pushes the next sibling down: with
      // rows 20 high and an interval of 4, an item with two open leaves takes 24 + 48 = 72.
      h += CalcChildLayout(*child, m_horzInterval - size.x / 2, -m_vertInterval - size.y / 2);
    }
  }
  return h;
}

int TreeControl::EventTouchBegin(int id, double x, double y) {
  m_state = TREE_MOVING;
  m_object->CaptureTouch(id);
  m_DownX = x;
  m_DownY = y;
  // Moves are measured from this scroll position and the touch-down point, not from the previous
  // move, so no error adds up during a drag.
  m_OldScroll = m_object->ScrollPosition();
  return 1;
}

int TreeControl::EventTouchMove(int /*id*/, double x, double y) {
  if (m_state == TREE_MOVING) {
    m_object->SetScrollPosition({m_OldScroll.x + x - m_DownX, m_OldScroll.y + y - m_DownY});
  }
  return 1;
}

int TreeControl::EventTouchEnd(int id, double /*x*/, double /*y*/) {
  m_object->ReleaseTouch(id);
  m_state = TREE_NORMAL;
  return 1;
}

TreeItem::TreeItem(platform::Log& log, const platform::Tree& properties)
    : log_(log),
      m_normal(PropertyText(properties, "normal", "")),
      m_expand(PropertyText(properties, "expand", "")),
      m_isNode(PropertyFlag(properties, "isnode", true)) {}

void TreeItem::Init(platform::Control& control) {
  m_object = &control;
  log_.Print("treeitem: " + std::string(control.Name()));
  if (!HasLayoutProperties(control)) return;
  const platform::Tree& properties = control.Properties();
  m_normal = PropertyText(properties, "normal", "");
  m_expand = PropertyText(properties, "expand", "");
  m_isNode = PropertyFlag(properties, "isnode", true);
}

int TreeItem::EventInit(platform::Control& control) {
  m_object = &control;
  m_object->SetSymbol(m_normal);
  m_state = TREEITEM_NORMAL;
  m_bEnableExp = m_isNode;
  // Items start closed, which hides their children and raises the message even though nothing was
  // open.
  Expand(false);
  m_tree = GetTreeControl();
  return 1;
}

platform::Control* TreeItem::GetTreeControl() {
  // The frame is cached once found. Otherwise the question climbs from parent to parent until the
  // frame answers with its control; a null answer is not final, and the next call tries again.
  if (m_tree != nullptr || m_object == nullptr) return m_tree;
  platform::Control* parent = m_object->Parent();
  if (parent == nullptr) return nullptr;
  auto* node = dynamic_cast<TreeNode*>(parent->Script());
  if (node != nullptr) m_tree = node->GetTreeControl();
  return m_tree;
}

void TreeItem::Expand(bool expand) {
  // The state has to change before CalcLayout runs below, because the layout reads it through
  // IsExpand.
  m_state = expand ? TREEITEM_EXPAND : TREEITEM_NORMAL;
  for (int k = 0; k < m_object->ChildCount(); ++k) {
    // Only direct children are switched. Deeper items keep their own state, so a branch left open
    // inside is laid out open again when this item reopens.
    if (platform::Control* child = m_object->Child(k)) child->SetVisible(expand);
  }
  m_object->SetSymbol(expand ? m_expand : m_normal);
  m_object->Raise(expand ? "TREE_EXPAND" : "TREE_UNEXPAND", 0.0, 0.0);
  platform::Control* tree = GetTreeControl();
  if (tree == nullptr) return;
  if (auto* frame = dynamic_cast<TreeControl*>(tree->Script())) frame->CalcLayout();
}

int TreeItem::EventTouchBegin(int /*id*/, double /*x*/, double /*y*/) {
  if (m_bEnableExp) {
    Expand(m_state == TREEITEM_NORMAL);
    return 1;
  }
  // An item that cannot expand reports its layout ID instead, so one handler can tell the items
  // apart.
  m_state = TREEITEM_SELECTED;
  m_object->Raise("TREE_SELECT_CHANGE", static_cast<double>(m_object->LayoutId()), 0.0);
  return 1;
}

}  // namespace game
