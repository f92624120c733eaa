#pragma once
// A collapsible tree built from the layout's own hierarchy: the frame (`treecontrol`) lays its
// items out as an indented outline and scrolls them by dragging; each item (`treeitem`) opens or
// closes its child controls, its sub-items, on a touch, or raises a selection when it cannot.

#include <string>

#include "platform/control_script.h"
#include "platform/log.h"
#include "platform/tree.h"
#include "platform/ui.h"

namespace game {

enum TreeState { TREE_NORMAL = 0, TREE_MOVING = 1 };
enum TreeItemState { TREEITEM_NORMAL = 0, TREEITEM_EXPAND = 1, TREEITEM_SELECTED = 2 };

// What the frame and the items answer alike: whether their level is open, and the frame.
class TreeNode : public platform::ControlScript {
 public:
  virtual bool IsExpand() const = 0;
  virtual platform::Control* GetTreeControl() = 0;
};

class TreeControl final : public TreeNode {
 public:
  explicit TreeControl(const platform::Tree& properties = {});

  // Takes the layout's properties, when it gives any, over those the script was made with.
  void Init(platform::Control& control) override;
  int EventInit(platform::Control& /*control*/) override { return 1; }
  int EventTouchBegin(int id, double x, double y) override;
  int EventTouchMove(int id, double x, double y) override;
  int EventTouchEnd(int id, double x, double y) override;

  // The frame counts as an expanded item.
  bool IsExpand() const override { return true; }
  platform::Control* GetTreeControl() override { return m_object; }

  // Lays out every open level; the first item's top-left corner sits the margin inside the
  // frame's top-left corner.
  void CalcLayout();
  // Lays out the children of a control from a start point in its client units (y upward) and the
  // open levels below them; returns the height they take.
  double CalcChildLayout(platform::Control& control, double left, double top);

 private:
  void Configure(const platform::Tree& properties);

  double m_horzInterval = 20, m_vertInterval = 4, m_margin = 4;
  platform::Control* m_object = nullptr;
  int m_state = TREE_NORMAL;
  double m_DownX = 0, m_DownY = 0;
  platform::Vec2 m_OldScroll;
};

class TreeItem final : public TreeNode {
 public:
  TreeItem(platform::Log& log, const platform::Tree& properties = {});

  void Init(platform::Control& control) override;
  // Collapses the item, raising "TREE_UNEXPAND" once, and takes its frame from its parent.
  int EventInit(platform::Control& control) override;
  int EventTouchBegin(int id, double x, double y) override;

  void Expand(bool expand);
  bool IsExpand() const override { return m_state == TREEITEM_EXPAND; }
  bool IsCanExpand() const { return m_bEnableExp; }
  void EnableExpand(bool enable) { m_bEnableExp = enable; }
  // The frame, found through the parent when it was not known yet: items may be bound before
  // the controls above them.
  platform::Control* GetTreeControl() override;
  void SetTreeControl(platform::Control* frame) { m_tree = frame; }
  int GetState() const { return m_state; }

 private:
  platform::Log& log_;
  std::string m_normal, m_expand;
  bool m_isNode;
  platform::Control* m_object = nullptr;
  int m_state = TREEITEM_NORMAL;
  bool m_bEnableExp = true;
  platform::Control* m_tree = nullptr;
};

}  // namespace game
