/*
 * Samples a key-frame clip directly, then plays it on a widget of a recording desktop. Time moves
 * only through the desktop's Update, so each expected position follows from the sum of the steps.
 * The journal shows which events reached the page and the widget, and in which order.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_recorders.h"

namespace ui_test {
namespace {

using engine::ui::AnimationClip;
using engine::ui::KeyFrame;
using platform::Layer;

// Rises 100 client units in a second, fading in over the first half; "hit" at 0.5 s.
AnimationClip Rise() {
  // A frame takes part only in the tracks it sets: the middle one sets no offset and the last one
  // no alpha.
  AnimationClip clip{"rise", {}};
  KeyFrame start;
  start.offset = platform::Vec2{0, 0};
  start.alpha = 0;
  KeyFrame half;
  half.time = 0.5;
  half.name = "hit";
  half.alpha = 1;
  KeyFrame end;
  end.time = 1;
  end.offset = platform::Vec2{0, 100};
  clip.frames = {start, half, end};
  return clip;
}

TEST(UiAnimation, TracksInterpolateBetweenTheFramesThatSetThem) {
  const AnimationClip clip = Rise();
  const auto at = [&](double t) { return engine::ui::Sample(clip, t); };
  // A quarter second is half of the fade, which ends at 0.5, but a quarter of the rise, which ends
  // at 1.
  EXPECT_DOUBLE_EQ(at(0.25).alpha, 0.5);
  EXPECT_DOUBLE_EQ(at(0.75).alpha, 1);      // held after its last frame
  EXPECT_DOUBLE_EQ(at(0.25).offset.y, 25);  // the offset track skips the middle frame
  EXPECT_DOUBLE_EQ(at(2).offset.y, 100);
  EXPECT_DOUBLE_EQ(at(0.5).scale, 1);  // no track: the identity

  AnimationClip eased = clip;
  // The flag on the last frame bends the stretch that leads up to it, so at half time more than
  // half of the way is done.
  eased.frames.back().ease_out = true;
  EXPECT_GT(engine::ui::Sample(eased, 0.5).offset.y, 50);
}

class UiAnimationPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clips are found by name when played, so this one must be registered before any test starts
    // it.
    rec.desktop.Context().Animations()["rise"] = Rise();
    rec.desktop.Open(page, Layer::kWindow);
    // Drops whatever opening the page wrote, so the tests see their own entries alone.
    rec.journal.clear();
  }
  // Must stay first: the two references below point into it.
  RecordingDesktop rec;
  engine::ui::PageHost& page = rec.Page("menu");
  engine::ui::Widget& coin = RecordingDesktop::Add(page.RootWidget(), "coin", "pass", {}, {10, 10});
};

TEST_F(UiAnimationPlay, KeyFramesReachTheOwnerAndTheEndIsToldOnce) {
  int ends = 0;
  coin.OnAnimationEnd([&] { ++ends; });
  coin.SetVisible(false);
  coin.PlayAnimation("rise", false);
  // Playing shows a hidden widget again.
  EXPECT_TRUE(coin.IsVisible());
  rec.desktop.Update(0.4);
  EXPECT_DOUBLE_EQ(coin.ScreenPosition().y, 360 + 40);
  // The time goes 0.8, 1.2, 1.6: the first step passes the named frame at 0.5, the second passes
  // the end, and the third must not tell the end again.
  rec.desktop.Update(0.4);
  rec.desktop.Update(0.4);
  rec.desktop.Update(0.4);
  EXPECT_EQ(rec.journal, (Journal{"coin: hide", "menu: event coin hit 0", "coin: over rise"}));
  EXPECT_EQ(ends, 1);
  EXPECT_DOUBLE_EQ(coin.ScreenPosition().y, 460);  // rests on its last frame
}

TEST_F(UiAnimationPlay, ALoopPassesItsFramesEveryRoundAndNeverEnds) {
  coin.PlayAnimation("rise", true);
  // 3 s in steps of 0.3 pass the named frame at 0.5, 1.5 and 2.5.
  for (int i = 0; i < 10; ++i) rec.desktop.Update(0.3);  // three rounds
  EXPECT_EQ(std::count(rec.journal.begin(), rec.journal.end(), "menu: event coin hit 0"), 3);
  EXPECT_EQ(std::count(rec.journal.begin(), rec.journal.end(), "coin: over rise"), 0);
}

TEST_F(UiAnimationPlay, PauseAndRelativeTimeHoldTheFrame) {
  coin.PlayAnimation("rise", false);
  rec.desktop.Update(0.6);
  // Goes back to the first frame; the pause then keeps the next 0.6 s from counting, and after it
  // 0.25 s give a rise of 25.
  coin.SetRelativeTime(0);
  coin.PauseAnimation(true);
  rec.desktop.Update(0.6);
  EXPECT_DOUBLE_EQ(coin.ScreenPosition().y, 360);
  EXPECT_DOUBLE_EQ(coin.OwnAlpha(), 0);
  coin.PauseAnimation(false);
  rec.desktop.Update(0.25);
  EXPECT_DOUBLE_EQ(coin.ScreenPosition().y, 385);
}

TEST_F(UiAnimationPlay, AnUnknownAnimationIsRecordedAndDoesNothing) {
  coin.PlayAnimation("ani_none", false);
  rec.desktop.Update(1);
  // The name is kept although no clip has it, and the miss shows up in the desktop's problems
  // instead of the journal.
  EXPECT_EQ(coin.Animation(), "ani_none");
  EXPECT_TRUE(rec.journal.empty());
  EXPECT_EQ(rec.desktop.Problems(), std::vector<std::string>{"animation ani_none"});
}

}  // namespace
}  // namespace ui_test
