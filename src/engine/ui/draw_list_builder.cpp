/*
 * Turns the open pages into a flat draw list, back to front. One Builder walks each page's widget
 * tree from the root, handing down the product of the alphas, the product of the animation scales
 * and the clip. A control's own items are appended before its children are visited, so the
 * children lie on top. Controls outside the clip are left out unless the caller asks for every
 * shown one, and that test allows for shadows and overhanging text.
 */
#include "engine/ui/draw_list_builder.h"

#include <algorithm>

namespace engine::ui {

// Rectangles that only touch give the empty rectangle. Spans of 0 to 10 and 6 to 20 share 6 to 10:
// centre 8, width 4.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
  const double left = std::max(a.Left(), b.Left());
  const double right = std::min(a.Right(), b.Right());
  const double bottom = std::max(a.Bottom(), b.Bottom());
  const double top = std::min(a.Top(), b.Top());
  if (right <= left || top <= bottom) return {};
  return {{(left + right) / 2, (bottom + top) / 2}, {right - left, top - bottom}};
}

namespace {

platform::Rgba Times(platform::Rgba a, platform::Rgba b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

class Builder {
 public:
  Builder(Desktop& desktop, DrawList& out, Sight sight)
      : desktop_(desktop), theme_(desktop.Look()), out_(out), every_(sight == Sight::kEveryShown) {}

  void Page(PageHost& page) {
    const platform::Vec2 screen = desktop_.ScreenSize();
    Control(page.RootWidget(), 1, 1, {{screen.x / 2, screen.y / 2}, screen});
  }
  void Dim() {
    const platform::Vec2 screen = desktop_.ScreenSize();
    const ScreenRect all{{screen.x / 2, screen.y / 2}, screen};
    const auto dim = theme_.colours.find("dim");
    const platform::Rgba colour =
        dim != theme_.colours.end() ? dim->second : platform::Rgba{0, 0, 0, 0.6};
    out_.push_back({FillDraw{all, colour}, all});
  }

 private:
  // `parent_motion`: the scale that the animations of the control's parents give it.
  void Control(Widget& w, double parent_alpha, double parent_motion, const ScreenRect& clip) {
    if (!w.Shown()) return;
    // Alphas multiply down the tree: 0.5 inside 0.5 is drawn at 0.25, and under a parent at 0
    // nothing is drawn.
    const double alpha = parent_alpha * w.OwnAlpha();
    const double motion = parent_motion * w.Player().Current().scale;
    const ScreenRect rect{w.ScreenPosition(), w.ScreenSize()};
    const double s = w.ScreenScale();
    // The control's own items are tested and drawn with the clip of its parent. Its rectangle
    // narrows the clip for the children only, so a clipping panel keeps its shadow.
    if (alpha > 0 && (every_ || Meets(Reach(w, rect, s), clip)))
      Content(w, rect, s, alpha, motion, clip);
    const bool clips = Clips(w);
    const ScreenRect inner = clips ? Intersect(clip, rect) : clip;
    if (inner.Empty()) return;
    for (Widget* child : w.DrawOrder()) {
      // Spares the walk through a whole subtree, which Control would otherwise visit child by
      // child.
      if (clips && !every_ && OutOfSight(*child, inner)) continue;
      Control(*child, alpha, motion, inner);
    }
  }

  static bool Clips(const Widget& w) {
    return w.Look().clip || w.ScrollLimit() != platform::Vec2{};
  }

  // The most a control's own drawing can cover: its rectangle, with the shadow and lip of its
  // panel and the overhang of its text, as far as the renderer lets either reach. A turned control
  // is drawn narrower, never wider.
  ScreenRect Reach(const Widget& w, const ScreenRect& rect, double s) const {
    // A shadow of 4, a lip of 2 and an edge of 1 at s = 2 reach (6 + 2 + 1) * 2 + 1 = 19. Text of
    // size 20 reaches 40; the larger counts, so a width of 100 grows to 180.
    double reach = 0;
    if (const auto skin = theme_.skins.find(w.Look().skin); skin != theme_.skins.end()) {
      reach = (skin->second.shadow * 1.5 + skin->second.lip + skin->second.edge_width) * s + 1;
    }
    if (!w.Text().empty()) reach = std::max(reach, w.FontSize() * s);
    return {rect.centre, {rect.size.x + 2 * reach, rect.size.y + 2 * reach}};
  }

  static bool Meets(const ScreenRect& a, const ScreenRect& b) {
    return a.Right() > b.Left() && a.Left() < b.Right() && a.Top() > b.Bottom() &&
           a.Bottom() < b.Top();
  }

  // Whether nothing a control or its children draw can fall inside the clip: rows scrolled out of
  // a list cost nothing. A child may stand outside its parent, so a control that does not clip
  // is out of sight only when every shown child is too.
  bool OutOfSight(const Widget& w, const ScreenRect& clip) const {
    if (!w.Shown()) return true;
    const ScreenRect rect{w.ScreenPosition(), w.ScreenSize()};
    if (Meets(Reach(w, rect, w.ScreenScale()), clip)) return false;
    // The children are clipped to this control's rectangle, which lies within the area that just
    // failed the test.
    if (Clips(w)) return true;
    for (const Widget* child : w.DrawOrder()) {
      if (!OutOfSight(*child, clip)) return false;
    }
    return true;
  }

  // Appends panel, picture and text in this order, so the text lies on top. The text has to stay
  // last, because an empty one returns early.
  void Content(Widget& w, const ScreenRect& rect, double s, double alpha, double motion,
               const ScreenRect& clip) {
    const platform::Rgba tint = w.DrawTint();
    const WidgetLook& look = w.Look();
    if (const auto skin = theme_.skins.find(look.skin); skin != theme_.skins.end()) {
      // A copy, because the theme's skin is shared and its lengths must stay unscaled for the next
      // control.
      Skin scaled = skin->second;
      scaled.edge_width *= s;
      scaled.radius *= s;
      scaled.shadow *= s;
      scaled.lip *= s;
      out_.push_back({PanelDraw{rect, w.Rotation(), scaled, tint, alpha}, clip});
    }
    if (!w.Symbol().empty()) Image(w, rect, tint, alpha, motion, clip);
    const std::string text = w.Text();
    if (text.empty()) return;
    platform::FontOutline outline = w.Outline();
    outline.width *= s;
    out_.push_back(
        {TextDraw{rect, text, w.TextIsPlain(), look.font, w.FontSize() * s,
                  Times(w.TextColour(), tint), outline, w.Gradient(), look.align, alpha, motion},
         clip});
  }

  void Image(Widget& w, const ScreenRect& rect, platform::Rgba tint, double alpha, double motion,
             const ScreenRect& clip) {
    const std::string symbol(w.Symbol());
    const auto it = theme_.symbols.find(symbol);
    if (it == theme_.symbols.end()) {
      // Each build meets the same missing symbol again, hence ReportOnce.
      desktop_.Context().ReportOnce("symbol " + symbol);
      return;
    }
    out_.push_back({ImageDraw{rect, w.Rotation(), symbol, it->second.source, it->second.glyph, tint,
                              alpha, motion},
                    clip});
  }

  Desktop& desktop_;
  const Theme& theme_;
  DrawList& out_;
  bool every_;
};

}  // namespace

DrawList BuildDrawList(Desktop& desktop, Sight sight) {
  DrawList out;
  Builder builder(desktop, out, sight);
  for (platform::Page* page : desktop.OpenPages(platform::Layer::kWindow))
    builder.Page(static_cast<PageHost&>(*page));
  const std::vector<platform::Page*> dialogs = desktop.OpenPages(platform::Layer::kDialog);
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    // The fill goes in once, right before the topmost dialog, so it covers the windows and the
    // lower dialogs: with dialogs c and d the order is windows, c, fill, d.
    if (i + 1 == dialogs.size()) builder.Dim();
    builder.Page(static_cast<PageHost&>(*dialogs[i]));
  }
  return out;
}

}  // namespace engine::ui
