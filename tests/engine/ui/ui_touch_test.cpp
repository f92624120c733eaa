/*
 * Follows touches from the desktop down to whoever consumes them. Controls are laid out on a 1280
 * by 720 screen, where client position 0,0 is the screen point 640,360. Tests open their pages
 * first and then clear the journal, since opening writes "active" entries of its own. After that
 * the order of the entries shows the route: controls from front to back, then their page, then the
 * page below. A touch that has been captured skips this route and goes straight to its holder.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_recorders.h"

namespace ui_test {
namespace {

using platform::Layer;
using platform::TouchKind;

class UiTouch : public ::testing::Test {
 protected:
  // Two overloads, one for placing a control on a page's root and one for placing it in another
  // control. By default it is 100 by 100 at the centre, covering 590 to 690 across and 310 to 410
  // up the screen.
  engine::ui::Widget& Add(engine::ui::PageHost& page, const std::string& name,
                          const std::string& script, platform::Vec2 at = {},
                          platform::Vec2 size = {100, 100}) {
    return RecordingDesktop::Add(page.RootWidget(), name, script, at, size);
  }
  engine::ui::Widget& Add(engine::ui::Widget& parent, const std::string& name,
                          const std::string& script, platform::Vec2 at = {},
                          platform::Vec2 size = {100, 100}) {
    return RecordingDesktop::Add(parent, name, script, at, size);
  }
  int Touch(TouchKind kind, double x, double y, int id = 1) {
    return rec.desktop.Touch(kind, id, x, y);
  }

  RecordingDesktop rec;
  // A short name for the recorder's journal; it has to be declared after rec, which it refers to.
  Journal& journal = rec.journal;
};

TEST_F(UiTouch, BeginGoesDownUntilSomethingConsumesIt) {
  auto& page = rec.Page("menu");
  auto& under = Add(page, "under", "take");
  Add(under, "inner", "pass");  // a child lies over its parent
  Add(page, "over", "pass");    // a later sibling lies over the earlier
  Add(page, "elsewhere", "take", {300, 0});
  rec.desktop.Open(page, Layer::kWindow);
  journal.clear();

  // "elsewhere" spans 890 to 990 and is not asked. "under" consumes the touch, so the page itself
  // hears nothing.
  EXPECT_EQ(Touch(TouchKind::kBegin, 640, 360), 1);
  EXPECT_EQ(journal,
            (Journal{"over: begin 1 640,360", "inner: begin 1 640,360", "under: begin 1 640,360"}));
}

TEST_F(UiTouch, WhatNoControlTakesReachesThePageThenThePageBelow) {
  auto& below = rec.Page("below", 1);
  auto& notice = rec.Page("notice", 0);
  Add(notice, "strip", "pass");
  rec.desktop.Open(below, Layer::kWindow);
  rec.desktop.Open(notice, Layer::kWindow);
  journal.clear();

  // The strip and its page both answer 0, so the touch falls through to the window beneath, whose
  // answer of 1 is what the desktop returns.
  EXPECT_EQ(Touch(TouchKind::kBegin, 640, 360), 1);
  EXPECT_EQ(journal, (Journal{"strip: begin 1 640,360", "notice: begin 1 640,360",
                              "below: begin 1 640,360"}));
}

TEST_F(UiTouch, ADialogBlocksEverythingUnderIt) {
  auto& window = rec.Page("window", 1);
  auto& lower = rec.Page("lower", 1);
  auto& dialog = rec.Page("dialog", 0);
  rec.desktop.Open(window, Layer::kWindow);
  rec.desktop.Open(lower, Layer::kDialog);
  rec.desktop.Open(dialog, Layer::kDialog);
  journal.clear();

  // Both pages below would answer 1, so the 0 shows that they were never asked. The dialog has no
  // control at this point; the page hears the touch all the same.
  EXPECT_EQ(Touch(TouchKind::kBegin, 10, 10), 0);
  EXPECT_EQ(journal, Journal{"dialog: begin 1 10,10"});
  EXPECT_EQ(rec.desktop.DimmingPage(), &dialog);
  journal.clear();
  // Keys stop at the dialog too, even though it answers 0.
  EXPECT_EQ(rec.desktop.KeyUp(platform::kKeyBack), 0);
  EXPECT_EQ(journal, Journal{"dialog: key 27"});
}

TEST_F(UiTouch, ACapturedTouchFollowsItsHolderWhereverTheFingerGoes) {
  auto& page = rec.Page("menu");
  Add(page, "button", "take");
  auto& other = Add(page, "other", "take", {300, 0});
  rec.desktop.Open(page, Layer::kWindow);
  journal.clear();

  Touch(TouchKind::kBegin, 640, 360);
  Touch(TouchKind::kMove, 940, 360);  // over "other"
  // The finger ends at the centre of "other", which spans 890 to 990, yet that control hears
  // nothing.
  Touch(TouchKind::kEnd, 940, 360);
  EXPECT_EQ(journal, (Journal{"button: begin 1 640,360", "button: move 1 940,360",
                              "button: end 1 940,360"}));
  // The capture ends with the touch: the next touch is routed afresh.
  journal.clear();
  // A move without a begin is routed by position. "other" consumes it but captures only on a
  // begin, so it holds nothing afterwards.
  Touch(TouchKind::kMove, 940, 360);
  EXPECT_EQ(journal, Journal{"other: move 1 940,360"});
  EXPECT_FALSE(other.HasCapture(1));
}

TEST_F(UiTouch, ATakenCaptureIsLostAndAClosedPageGivesItsCapturesUp) {
  auto& page = rec.Page("menu");
  auto& button = Add(page, "button", "take");
  auto& list = Add(page, "list", "take", {300, 0});
  rec.desktop.Open(page, Layer::kWindow);
  Touch(TouchKind::kBegin, 640, 360);
  journal.clear();

  // A hand-over: the list takes the touch and hears it as if it had come to it.
  list.CaptureTouch(1);
  // Goes to the list directly, without a hit test: 650 is outside its 890 to 990. Its script
  // captures touch 1 again on this begin, and capturing what it already holds brings no second
  // "lost".
  list.InjectTouch(TouchKind::kBegin, 1, 650, 360);
  // This point lies over the button, but the list is now the holder.
  Touch(TouchKind::kMove, 660, 360);
  EXPECT_EQ(journal, (Journal{"button: lost", "list: begin 1 650,360", "list: move 1 660,360"}));
  EXPECT_FALSE(button.HasCapture(1));

  // A voluntary release is no loss.
  journal.clear();
  list.ReleaseTouch(1);
  // Taken without any touch having begun, so that the page is closed while a capture is still
  // held. The loss is reported before the page's own "deactive".
  list.CaptureTouch(2);
  rec.desktop.Close(page);
  EXPECT_EQ(journal, (Journal{"list: lost", "menu: deactive"}));
  EXPECT_FALSE(list.HasCapture(2));
}

TEST_F(UiTouch, HiddenDisabledClippedAndScriptlessControlsTakeNothing) {
  auto& page = rec.Page("menu", 1);
  Add(page, "hidden", "take").SetVisible(false);
  Add(page, "disabled", "take").SetInputEnabled(false);
  // The pane shows 310 to 410 up the screen. "outside" sits 100 higher, at 410 to 510, so a touch
  // at 460 is on the control but beyond the clip.
  auto& pane = Add(page, "pane", "", {}, {100, 100});
  pane.Look().clip = true;
  Add(pane, "outside", "take", {0, 100});  // scrolled out of the pane
  // Centred at 360 - 200 = 160. Having no script it is passed over itself, but its child is still
  // tried.
  auto& plain = Add(page, "plain", "", {0, -200});
  Add(plain, "inside", "take", {0, 0}, {40, 40});
  rec.desktop.Open(page, Layer::kWindow);
  journal.clear();

  Touch(TouchKind::kBegin, 640, 460);  // where "outside" is drawn, clipped away
  Touch(TouchKind::kBegin, 640, 360);  // the hidden and the disabled
  Touch(TouchKind::kBegin, 640, 160);  // a control without a script is no target
  EXPECT_EQ(journal,
            (Journal{"menu: begin 1 640,460", "menu: begin 1 640,360", "inside: begin 1 640,160"}));
}

TEST_F(UiTouch, DepthAndHitSizeDecideWhatIsHit) {
  auto& page = rec.Page("menu", 1);
  auto& front = Add(page, "front", "take");
  auto& back = Add(page, "back", "take");
  // Without depths "back" would win as the later sibling. The lower y, -5 against 1, puts it
  // behind.
  back.Set3D({0, -5, 0}, 0, 1);  // further back, so behind the earlier sibling
  front.Set3D({0, 1, 0}, 0, 1);
  rec.desktop.Open(page, Layer::kWindow);
  journal.clear();
  Touch(TouchKind::kBegin, 640, 360);
  EXPECT_EQ(journal, Journal{"front: begin 1 640,360"});
  // Ends the touch "front" has captured, so the next part starts with no touch held.
  Touch(TouchKind::kEnd, 640, 360);

  // A hit size wider than the control: the touch beside it still lands.
  journal.clear();
  // The hit area now runs from 490 to 790, so 780 lands, although the control itself ends at 690.
  front.SetHitSize({300, 100});
  EXPECT_TRUE(front.HitTest(780, 360));
  EXPECT_FALSE(back.HitTest(780, 360));
  Touch(TouchKind::kBegin, 780, 360, 2);
  EXPECT_EQ(journal, Journal{"front: begin 2 780,360"});
}

TEST_F(UiTouch, AHandlerThatClosesItsPageMidTouchEndsTheDelivery) {
  auto& top = rec.Page("top", 0);
  auto& below = rec.Page("below", 1);
  auto& button = Add(top, "button", "pass");
  rec.desktop.Open(below, Layer::kWindow);
  rec.desktop.Open(top, Layer::kWindow);
  // Runs inside the delivery, while the desktop is still walking its pages and after the button
  // has been asked. It both changes the list of open pages and takes away the controls just
  // visited.
  rec.scripts["top"]->on_touch = [&] {
    rec.desktop.Close(top);
    top.RootWidget().RemoveAllChildren();
  };
  journal.clear();

  // The closed page still answers 0, so the touch goes on to the page below, which is asked once
  // and consumes it.
  EXPECT_EQ(Touch(TouchKind::kBegin, 640, 360), 1);
  EXPECT_EQ(journal, (Journal{"button: begin 1 640,360", "top: begin 1 640,360", "top: deactive",
                              "below: begin 1 640,360"}));
  (void)button;
}

}  // namespace
}  // namespace ui_test
