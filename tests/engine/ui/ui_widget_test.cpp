/*
 * Drives widgets, cloned rows and embedded pages through a RecordingDesktop, whose journal takes a
 * text line for what a script hears. A test builds a tree with Add, often clears the journal so
 * that set-up leaves no lines in it, acts, and then compares the journal or the state of the
 * widgets. The UiWidget tests share a desktop with a "shop" page, while the UiEmbed tests make
 * their own pages.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_recorders.h"

namespace ui_test {
namespace {

using platform::Layer;

// A row script that makes its row the owner of the button inside it, as list rows do.
class OwningRow : public RecordingControl {
 public:
  using RecordingControl::RecordingControl;
  // The owner is set before the base hook runs, and a row without a "btn" child is left as it is.
  // The lookup starts from the control passed in, so a clone finds its own button.
  int EventInit(platform::Control& control) override {
    if (platform::Control* button = control.DirectChild("btn")) button->SetOwner(&control);
    return RecordingControl::EventInit(control);
  }
};

class UiWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before a test adds a widget with the script "row". Each call of the factory makes
    // a new script.
    rec.desktop.RegisterControlScript(
        "row", [this] { return std::make_unique<OwningRow>(rec.journal, true); });
  }
  RecordingDesktop rec;
  // Members are initialised in the order they are declared, so rec must stay above page, which is
  // taken from it.
  engine::ui::PageHost& page = rec.Page("shop");
};

TEST_F(UiWidget, ClonesGetScriptsOfTheirOwnAndRaiseToTheirOwnRow) {
  auto& row = RecordingDesktop::Add(page.RootWidget(), "row", "row", {}, {200, 50});
  RecordingDesktop::Add(row, "btn", "pass", {}, {40, 40});
  row.InitScripts();
  auto& list = RecordingDesktop::Add(page.RootWidget(), "list", "", {}, {200, 400});
  auto& first = static_cast<engine::ui::Widget&>(list.AddClone(row));
  auto& second = static_cast<engine::ui::Widget&>(list.AddClone(row));
  rec.journal.clear();

  ASSERT_NE(second.Script(), first.Script());
  ASSERT_NE(second.Script(), row.Script());
  static_cast<engine::ui::Widget&>(*second.DirectChild("btn")).Raise("BN_CLICK", 2.0, 0.0);
  static_cast<engine::ui::Widget&>(*first.DirectChild("btn")).Raise("BN_CLICK", 1.0, 0.0);
  // Each clone's button raises to its own row, never to the template's.
  EXPECT_EQ(rec.journal, (Journal{"row: event btn BN_CLICK 2", "row: event btn BN_CLICK 1"}));

  // Without an owner the page hears it; a direct send reaches the script's EventMessage.
  rec.journal.clear();
  row.Raise("BN_CLICK", 7.0, 0.0);
  EXPECT_EQ(first.Send(second, "RADIO_SETCHECK", 0.0, 0.0), 1);
  EXPECT_EQ(rec.journal,
            (Journal{"shop: event row BN_CLICK 7", "row: message row RADIO_SETCHECK"}));
}

TEST_F(UiWidget, APageClonedIntoAControlKeepsItsTemplateApart) {
  auto& hand = rec.Page("ani_hand");
  RecordingDesktop::Add(hand.RootWidget(), "img_hand", "pass", {}, {});
  auto& holder = static_cast<engine::ui::Widget&>(page.RootWidget().AddChild("holder"));
  holder.CloneFrom(hand);
  ASSERT_EQ(holder.ChildCount(), 1);
  // The copy belongs to the page of its holder, not to "ani_hand", and its script is not the
  // template's.
  EXPECT_EQ(&holder.Child(0)->OwnerPage(), &page);
  EXPECT_NE(holder.Child(0)->Script(), hand.RootWidget().Child(0)->Script());
  EXPECT_EQ(hand.RootWidget().ChildCount(), 1);
}

TEST_F(UiWidget, PressAsksTheScriptAndSaysWhenItIsNoButton) {
  auto& button = RecordingDesktop::Add(page.RootWidget(), "btn", "pass", {}, {});
  auto& label = RecordingDesktop::Add(page.RootWidget(), "label", "", {}, {});
  rec.journal.clear();
  EXPECT_TRUE(button.Press());
  EXPECT_FALSE(label.Press());
  EXPECT_EQ(rec.journal, Journal{"btn: pressed"});
}

TEST_F(UiWidget, AControlRemovedWhileItsScriptRunsLivesUntilTheNextFrame) {
  auto& button = RecordingDesktop::Add(page.RootWidget(), "btn", "take", {}, {100, 100});
  rec.desktop.Open(page, Layer::kWindow);
  auto& script = rec.ScriptOf(button);
  const engine::ui::WidgetHandle handle = button.Handle();
  // The script removes its own control from inside its end hook. Destroying the control there
  // would pull the script from under its running call, so it leaves the tree at once and dies at
  // the next Update.
  script.on_end = [&] { page.RootWidget().RemoveChild(button); };
  // The root stands at the middle of the screen, here 640,360, so a button without an offset is
  // hit there.
  rec.desktop.Touch(platform::TouchKind::kBegin, 1, 640, 360);
  rec.desktop.Touch(platform::TouchKind::kEnd, 1, 640, 360);
  EXPECT_EQ(page.RootWidget().ChildCount(), 0);
  EXPECT_EQ(handle.Get(), nullptr);
  rec.desktop.Update(0.016);  // buried now
  EXPECT_EQ(rec.desktop.Touch(platform::TouchKind::kBegin, 1, 640, 360), 0);
}

TEST_F(UiWidget, ScrollMovesChildrenInScreenUnitsAndDepthOrdersDrawing) {
  rec.desktop.SetScreenSize({640, 360});  // half scale
  auto& list = RecordingDesktop::Add(page.RootWidget(), "list", "", {100, 0}, {200, 200});
  auto& item = RecordingDesktop::Add(list, "item", "", {0, 40}, {20, 20});
  // Offsets count from the middle of the screen at half scale: 320 + 100 x 0.5 = 370 and 180 + 40
  // x 0.5 = 200.
  EXPECT_EQ(item.ScreenPosition(), (platform::Vec2{320 + 50, 180 + 20}));
  list.SetScrollPosition({0, 30});
  // The scroll is added unscaled: 200 + 30 = 230, where a scaled one would give 215.
  EXPECT_EQ(item.ScreenPosition(), (platform::Vec2{370, 230}));

  auto& near = RecordingDesktop::Add(list, "near", "", {}, {});
  item.Set3D({0, -10, 40}, 30, 2);  // further back than "near", though added first
  near.Set3D({0, 5, 0}, 0, 1);
  EXPECT_EQ(list.DrawOrder(), (std::vector<engine::ui::Widget*>{&item, &near}));
  // Just the second coordinate changes, from -10 to 10. Against the 5 of "near" that turns the
  // order round, as the lower value is drawn first.
  item.Set3D({0, 10, 40}, 30, 2);
  EXPECT_EQ(list.DrawOrder(), (std::vector<engine::ui::Widget*>{&near, &item}));
  EXPECT_EQ(item.ScreenSize(), (platform::Vec2{20, 20}));  // 20 client at 0.5, scaled 2
}

TEST_F(UiWidget, HidingTellsTheScriptAndTintReachesEveryChild) {
  auto& row = RecordingDesktop::Add(page.RootWidget(), "row", "pass", {}, {});
  auto& cell = RecordingDesktop::Add(row, "cell", "", {}, {});
  rec.journal.clear();
  row.SetVisible(false);
  // The second call changes nothing, so the script hears of one hide.
  row.SetVisible(false);
  EXPECT_EQ(rec.journal, Journal{"row: hide"});
  row.SetTint({0.3, 0.3, 0.3, 1});
  row.SetInputEnabled(false);
  EXPECT_EQ(cell.Tint(), (platform::Rgba{0.3, 0.3, 0.3, 1}));
  EXPECT_FALSE(cell.IsInputEnabled());
  EXPECT_EQ(page.RootWidget().FindChild("nothing"), nullptr);
  EXPECT_EQ(rec.desktop.Problems(), std::vector<std::string>{"control shop/nothing"});
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST(UiEmbed, ASharedBarMovesBetweenPagesAndPassesOnWhatItLeaves) {
  RecordingDesktop rec;
  auto& bar = rec.Page("public_bar");
  auto& hub = rec.Page("hub");
  auto& city = rec.Page("city");
  auto& back = RecordingDesktop::Add(bar.RootWidget(), "btn_return", "take", {0, 300}, {80, 80});
  // With 0 here the bar's script records an event but lets it go on to the host page, as the
  // two-line journal below expects.
  rec.scripts["public_bar"]->control_events_ = 0;
  rec.desktop.Open(hub, platform::Layer::kWindow);
  rec.journal.clear();

  hub.Root().EmbedPage(bar);
  EXPECT_EQ(rec.journal, (Journal{"btn_return: active", "public_bar: active"}));
  EXPECT_EQ(hub.RootWidget().DrawOrder().back(), &bar.RootWidget());
  EXPECT_EQ(back.ScreenPosition(), (platform::Vec2{640, 660}));

  // The bar's page has no handler for it, so the page that holds the bar gets it.
  rec.journal.clear();
  back.Raise("BN_CLICK", 3.0, 0.0);
  EXPECT_EQ(rec.journal, (Journal{"public_bar: event btn_return BN_CLICK 3",
                                  "hub: event btn_return BN_CLICK 3"}));
  rec.desktop.Touch(platform::TouchKind::kBegin, 1, 640, 660);
  EXPECT_EQ(rec.journal.back(), "btn_return: begin 1 640,660");
  rec.desktop.Touch(platform::TouchKind::kEnd, 1, 640, 660);

  int bar_updates = 0;
  rec.scripts["public_bar"]->on_update = [&] { ++bar_updates; };
  rec.desktop.Update(0.016);
  EXPECT_EQ(bar_updates, 1);  // shown with its host

  // A page has one host at a time: embedding it in a second takes it out of the first.
  city.Root().EmbedPage(bar);
  EXPECT_EQ(hub.RootWidget().DrawOrder().size(), 0U);
  rec.journal.clear();
  back.Raise("BN_CLICK", 3.0, 0.0);
  EXPECT_EQ(rec.journal.back(), "city: event btn_return BN_CLICK 3");
  rec.desktop.Update(0.016);
  EXPECT_EQ(bar_updates, 1);  // its new host is closed
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST(UiEmbed, APageThatGoesLeavesItsHostAndAHostThatGoesLetsItsPageGo) {
  engine::ui::UiContext context;
  const auto make = [&](const char* name) {
    return std::make_unique<engine::ui::PageHost>(name, std::make_unique<platform::PageScript>(),
                                                  context);
  };
  auto host = make("hub");
  auto bar = make("public_bar");
  host->Root().EmbedPage(*bar);
  // The guest goes first, and the host must drop it from its draw order or keep a dangling
  // pointer.
  bar.reset();
  EXPECT_TRUE(host->RootWidget().DrawOrder().empty());

  bar = make("public_bar");
  host->Root().EmbedPage(*bar);
  // The host goes first, and the bar lives on without a parent, back at the middle of the screen.
  host.reset();
  EXPECT_EQ(bar->RootWidget().ParentWidget(), nullptr);
  EXPECT_EQ(bar->RootWidget().ScreenPosition(), (platform::Vec2{640, 360}));
}

}  // namespace
}  // namespace ui_test
