// What the economy pages draw alike: the countdown, the VIP price, the battery and cached rows.

#include "game/ui/pages/shop_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "game/scripts/game.h"
#include "support/fake_controls.h"
#include "support/started_game.h"

namespace game {
namespace {

using test::FakeUiControl;

// Runs on a started game, since the helpers under test take their texts and the player's record
// from it.
class ShopKit : public test::StartedGame {
 protected:
  // The shipped texts, in English.
  void SetUp() override {
    // The assets have to be set before the base class starts the game on this host.
    host.desktop.SetAssets(BAIZE_ASSETS);
    StartedGame::SetUp();
  }
};

TEST_F(ShopKit, CountdownShowsDaysAndHoursOnlyWhenThereAreAny) {
  struct Case {
    double seconds;
    const char* text;
  };
  // The first case is 183845 seconds. A whole day shows no "0h", while minutes and seconds stay
  // even at zero. Fractions are cut, not rounded, so 59.9 gives 59s, and a negative time counts as
  // zero.
  const Case cases[] = {{2 * 86400 + 3 * 3600 + 4 * 60 + 5, " 2d 3h 4m 5s"},
                        {59, " 0m 59s"},
                        {86400, " 1d 0m 0s"},
                        {3600 + 59.9, " 1h 0m 59s"},
                        {-5, " 0m 0s"}};
  for (const Case& c : cases) {
    EXPECT_EQ(CountdownText(host.game.host.ui, c.seconds), c.text) << c.seconds;
  }
}

TEST_F(ShopKit, AVipDiscountShowsBothPricesWithTheBadgeAndNoDiscountOnePrice) {
  FakeUiControl root("card");
  PriceControls price{&root.Add("single"), &root.Add("old"), &root.Add("new"), &root.Add("badge")};
  // Exactly the experience where level 1 begins, which is why the badge below is vip_lv1.
  record().data.userinfo.vipexp = RecordUserdata::GetVipLvExp(1);
  ShowVipPrice(host.game, price, 900, 855);
  EXPECT_FALSE(price.single->IsVisible());
  EXPECT_EQ(price.before->Text(), "900");
  EXPECT_EQ(price.after->Text(), "855");
  EXPECT_TRUE(price.badge->IsVisible());
  EXPECT_EQ(price.badge->Symbol(), "vip_lv1");

  // The same controls are used again, so equal prices must also hide the pair and the badge that
  // the first call showed.
  ShowVipPrice(host.game, price, 4, 4);
  EXPECT_TRUE(price.single->IsVisible());
  EXPECT_EQ(price.single->Text(), "4");
  EXPECT_FALSE(price.before->IsVisible());
  EXPECT_FALSE(price.after->IsVisible());
  EXPECT_FALSE(price.badge->IsVisible());

  ShowVipPrice(host.game, price, 500, 500, /*always_pair=*/true);
  EXPECT_FALSE(price.single->IsVisible());
  EXPECT_TRUE(price.before->IsVisible());
  EXPECT_EQ(price.after->Text(), "500");
  EXPECT_FALSE(price.badge->IsVisible()) << "the badge only with a discount";
}

TEST_F(ShopKit, TheBatteryFlashesBelowAFifthAndShowsTheLowBarBelowThreeTenths) {
  struct Case {
    double rate;
    const char* animation;
    const char* bar;
  };
  // Both limits are strict: 0.19 flashes with the low bar, 0.2 no longer flashes but keeps the low
  // bar, and 0.3 already has the normal one.
  const Case cases[] = {{0.19, "ani_flash", "gan_line11"},
                        {0.2, "ani_none", "gan_line11"},
                        {0.3, "ani_none", "gan_line1"},
                        {1, "ani_none", "gan_line1"}};
  for (const Case& c : cases) {
    FakeUiControl battery("battery");
    FakeUiControl& gauge = battery.Add("gauge");
    FakeUiControl& bar = battery.Add("bar");
    ShowBattery(&battery, &gauge, &bar, c.rate);
    EXPECT_EQ(battery.Animation(), c.animation) << c.rate;
    EXPECT_EQ(bar.Symbol(), c.bar) << c.rate;
    EXPECT_EQ(gauge.Animation(), "ani_gan");
  }
}

TEST_F(ShopKit, RowsAreClonedOncePerPlaceAndTheRestHidden) {
  FakeUiControl list("list");
  FakeUiControl& row_template = list.Add("row");
  RowCache rows;
  rows.Bind(&list, &row_template);
  EXPECT_FALSE(row_template.IsVisible());
  platform::Control* first = &rows.Row(0);
  // Asking for place 2 also fills place 1, so no gap is left: three rows, and four children with
  // the hidden template.
  rows.Row(2);
  EXPECT_EQ(rows.Size(), 3u);
  EXPECT_EQ(list.ChildCount(), 4) << "the template and three rows";
  rows.ShowFirst(1);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_FALSE(rows.At(1)->IsVisible());
  EXPECT_FALSE(rows.At(2)->IsVisible());
  EXPECT_EQ(&rows.Row(0), first) << "a place keeps its control";
  // Place 1 exists but is hidden; asking for it again must reuse it, so the child count stays at
  // four.
  rows.Row(1);
  EXPECT_EQ(list.ChildCount(), 4);

  // In this form the template itself serves as row 0. The first cache had hidden it, so it also
  // has to be made visible again.
  RowCache own_first;
  own_first.Bind(&list, &row_template, /*first_row=*/true);
  EXPECT_EQ(&own_first.Row(0), &row_template);
  EXPECT_TRUE(row_template.IsVisible());
}

}  // namespace
}  // namespace game
