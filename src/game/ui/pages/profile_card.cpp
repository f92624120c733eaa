/*
 * Draws the player card from one of two UserInfo records: the one saved on this device, or the one
 * the game manager holds for another player. SetType stores which card is wanted and draws
 * nothing; EventActive and a change of size then run UpdateInfo, which picks the record once and
 * hands it to the four Draw methods. Two flags travel with the record: own_record tells where it
 * came from, and own is also true when the other record is marked as the player himself.
 */
#include "game/ui/pages/profile_card.h"

#include <cmath>
#include <string>

#include "game/scripts/game.h"
#include "game/scripts/match/ladder.h"
#include "game/scripts/tables/cue_table.h"
#include "game/ui/pages/profile_parts.h"

namespace game {
namespace {

constexpr std::string_view kPage = "userinfo1";
// The leaderboards, from which a card of any player may be opened.
constexpr std::string_view kBoards[] = {"rank", "ladder_rank"};

}  // namespace

PlayerCardPage::PlayerCardPage(Game& game) : game_(game) {
  Bind("btn_close_userinfo1", &PlayerCardPage::Event_Close);
}

// Gives null before Init has set the page, or when the lookup finds nothing. The drawing helpers
// accept null, so a missing control is skipped and the rest of the card is still drawn.
platform::Control* PlayerCardPage::Find(std::string_view name) {
  return page_ == nullptr ? nullptr : page_->Root().FindChild(name);
}

// Must come before the card is opened, since nothing is redrawn here. IdOf turns an unusable
// number into 0, which is not kOwnCard and so counts as another player's card.
void PlayerCardPage::SetType(const platform::Value& first, const platform::Value&) {
  m_type = IdOf(first);
}

int PlayerCardPage::EventActive(platform::Page& page) {
  page.Root().PlayAnimation("ani_active", false);
  UpdateInfo();
  return 1;
}

int PlayerCardPage::EventDeactive(platform::Page& page) {
  page.Root().PlayAnimation("ani_deactive", false);
  return 1;
}

int PlayerCardPage::EventKeyUp(int key) {
  if (key != platform::kKeyBack) return 0;
  game_.ui.Close(kPage);
  return 1;
}

int PlayerCardPage::Event_Close(std::string_view message, const platform::Value&,
                                const platform::Value&) {
  if (IsClick(message)) game_.ui.Close(kPage);
  return 1;
}

// The match mode stays that of the last match, so a leaderboard opened after a match on this
// device must still show the player picked on it.
bool PlayerCardPage::ShowsOwnRecord() {
  // The type is tested first, so an own card never depends on the mode or on an open board.
  if (m_type == kOwnCard) return true;
  // For type 2 in MODE_LOCAL with no board open the answer is true; with "rank" open it is false
  // and m_otherinfo is drawn.
  if (game_.game_mgr.m_mode != MODE_LOCAL) return false;
  for (std::string_view board : kBoards) {
    if (game_.ui.IsOpen(board)) return false;
  }
  return true;
}

void PlayerCardPage::UpdateInfo() {
  if (page_ == nullptr) return;
  const bool own_record = ShowsOwnRecord();
  // A copy, so the drawing cannot change either stored record.
  UserInfo profile = own_record ? game_.record_userdata.data.userinfo : game_.game_mgr.m_otherinfo;
  DrawName(profile, own_record);
  DrawFigures(profile);
  // Money, country, VIP and a rented cue are read from this device for the player's own profile.
  const bool own = own_record || profile.bself;
  DrawMoneyAndBadge(profile, own);
  DrawCue(profile, own);
}

// A computer opponent's name is a text id of the name pool; a real player's is plain text.
void PlayerCardPage::DrawName(const UserInfo& profile, bool own_record) {
  platform::Control* name = Find("name_userinfo_1");
  if (name == nullptr) return;
  // The order matters: the device's own name comes first, and an empty name must go to SetText,
  // not be looked up as a text id. A record without bnet counts as a computer opponent unless
  // another test here holds.
  if (own_record) {
    name->SetText(game_.host.identity.DisplayName());
  } else if (profile.bnet.value_or(false) || profile.bself || profile.name.empty() ||
             game_.game_mgr.m_mode == MODE_LOCAL) {
    name->SetText(profile.name);
  } else {
    name->SetTextId(profile.name);
  }
}

void PlayerCardPage::DrawFigures(const UserInfo& profile) {
  ShowSymbol(Find("head_1"), RecordUserdata::GetHeadIconByIndex(profile.head));
  const int level = RecordUserdata::GetLv(profile.exp);
  ShowFigure(Find("lv_1"), level);
  ShowFigure(Find("st_rank1"), level);
  ShowFigure(Find("st_gamewin1"), profile.game_win);
  if (platform::Control* rate = Find("st_win1"))
    rate->SetText(WinPercentText(profile.game_win, profile.game_total));
  ShowFigure(Find("st_balls_potted1"), profile.balls_potted);
  ShowFigure(Find("st_win_streak_1"), profile.win_streak);
  ShowFigure(Find("st_total1"), profile.game_total);
  // Rounded down before the tier is looked up, so the tier and the score shown rest on the same
  // number: 1199.8 is treated as 1199 in both.
  const double score = std::floor(profile.rank_score);
  const int tier = GetLadderLv(score, game_.record_userdata.data.ladderscore);
  ShowSymbol(Find("ladder_lv"), "ld_lv" + std::to_string(tier));
  ShowFigure(Find("st_win_cash1"), profile.total_winning);
  ShowFigure(Find("st_ladder"), score);
  ShowFigure(Find("dt_champions_1"), profile.champion);
}

void PlayerCardPage::DrawMoneyAndBadge(const UserInfo& profile, bool own) {
  platform::Control* badge = Find("vip_lv1_8");
  // These values come from the live services of this device, not from the profile passed in.
  if (own) {
    ShowFigure(Find("st_cash1"), static_cast<double>(game_.currency.GetCash()));
    ShowSymbol(Find("country_u2"), game_.host.identity.CountryCode());
    ShowVipBadge(game_, badge, game_.record_userdata.GetVipLv(), IsVipLapsed(game_));
    return;
  }
  // Another player's record may lack these fields: no cash is shown as 0 and no country as "ZZ".
  // The badge level is worked out from vipexp, and the badge is never dimmed.
  ShowFigure(Find("st_cash1"), profile.cash.value_or(0));
  ShowSymbol(Find("country_u2"), profile.info.empty() ? "ZZ" : profile.info);
  ShowVipBadge(game_, badge, RecordUserdata::GetVipLv(profile.vipexp), false);
}

void PlayerCardPage::DrawCue(const UserInfo& profile, bool own) {
  const std::optional<std::string>& rented = game_.record_userdata.data.trial_curcue;
  // The rented cue wins over the one in the record, but only on the player's own card; an opponent
  // is drawn with his own cue even while a rental runs here.
  const std::string cue = own && rented ? *rented : profile.cue;
  const CueRow* row = game_.data_cue.GetCueDataByName(cue);
  // A name without a row falls back to the table's default row. If that is missing too, the cue
  // part keeps what it showed before.
  if (row == nullptr) row = game_.data_cue.GetCueDataByName();
  if (row == nullptr) return;
  ShowSymbol(Find("cue_icon_userinfo1"), row->icon);
  ShowTextId(Find("cue_name_u"), row->ui_name);
  ShowCueGrade(Find("u_rank1"), Find("u_rank2"), row->rank);
  // The bars are "win_aniline1_1_1" to "win_aniline4_1_1". The page is used without a check
  // because UpdateInfo has already returned when it is null.
  ShowCueStats(page_->Root(), *row, "win_aniline", "_1_1");
}

}  // namespace game
