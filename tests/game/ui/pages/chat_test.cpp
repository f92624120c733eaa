// The chat dialog on the real host and game, touched as a finger would: phrases, typed lines and
// emoticons on their way to the HUD and the peer, the history with received lines however they
// were made, the emoticon sets bought with crystals, and the arena table's use of the dialog. Then
// the game's wording: every text id that the code and the data hand to the rule messages, the
// lessons, the loading tips and the opponents' names is in both languages.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "engine/ui/text_table.h"
#include "game/scripts/game.h"
#include "game/scripts/match/chat_payload.h"
#include "game/scripts/match/match_hud.h"
#include "game/scripts/match/peer_commands.h"
#include "game/scripts/page_services.h"
#include "game/scripts/tables/level_table.h"
#include "game/scripts/tables/progression_tables.h"
#include "game/ui/controls/radio.h"
#include "game/ui/pages/chat_talkbox.h"
#include "game/ui/pages/shop_page.h"
#include "support/driven_options.h"
#include "support/driver_checks.h"
#include "support/silent_hud.h"

namespace apps {
namespace {

using nlohmann::json;
using platform::Layer;
using Strings = std::vector<std::string>;

// The match screen as the chat reaches it: each bubble and emoticon as "payload side".
class HudNotes final : public test::SilentHud {
 public:
  // Side 1 is the player's own: a phrase the player picks is noted as "13_2 1".
  void Talk(std::string_view payload, int side) override {
    talks.push_back(std::string(payload) + " " + std::to_string(side));
  }
  void Emoticon(std::string_view emoticon, int side) override {
    emoticons.push_back(std::string(emoticon) + " " + std::to_string(side));
  }
  Strings talks, emoticons;

  // Dereferences `object`, so that must be set before the game asks for the screen; the
  // constructor of Rig does it.
  platform::Control& Object() override { return *object; }
  platform::Control* object = nullptr;
};

// The pages the dialog reaches that other parts of the game own, where the layouts lack them:
// the arena table's seats.
class StandInPage final : public platform::PageScript, public game::ArenaSeats {
 public:
  // Chair 2 has the same head, 14, as the challenger the arena test enters in the table's data.
  // Any other chair number gives 0.
  int SeatHead(int chair) const override { return chair == 1 ? 3 : chair == 2 ? 14 : 0; }
};

// The network service's play commands as "id number text".
class CommandNotes final : public platform::NetMatch {
 public:
  // Passes cue reports, the start of peer messages, the host question and the shutdown on to the
  // real service. Play commands and table chat are kept here and go no further.
  explicit CommandNotes(platform::NetMatch& inner) : inner_(inner) {}
  void ReportCueObtained(std::string_view cue) override { inner_.ReportCueObtained(cue); }
  void SendPlayCommand(int id, double number, std::string_view text) override {
    // The number is cut to an int, so -1.0 reads "-1". The space before the text is written even
    // when the text is empty: an emoticon sent by number alone is noted as "11 5 " with a space at
    // the end.
    sent.push_back(std::to_string(id) + " " + std::to_string(static_cast<int>(number)) + " " +
                   std::string(text));
  }
  void SendTableChat(std::string_view text) override { table_chat.emplace_back(text); }
  void StartPeerMessages() override { inner_.StartPeerMessages(); }
  bool IsHost() const override { return inner_.IsHost(); }
  void Shutdown() override { inner_.Shutdown(); }
  Strings sent, table_chat;

 private:
  platform::NetMatch& inner_;
};

HostOptions OptionsFor(const std::string& language) {
  HostOptions options = test::DrivenOptions("chat-test", 9);
  options.language = language;
  return options;
}

// Copies the set of services with the network replaced by `net`. The values are given by position
// and must follow the order of the fields in Services.
platform::Services WithNet(const platform::Services& s, platform::NetMatch& net) {
  return platform::Services{s.log,       s.clock, s.random,     s.storage,  s.phone,  s.remote,
                            s.analytics, s.audio, s.camera,     s.identity, s.server, net,
                            s.store,     s.ui,    s.ui_scripts, s.scene,    s.graphs, s.table};
}

struct Rig : test::DriverChecks {
  // Members are built in the order of their declaration, not of this list: `host` comes between
  // `options` and `net`, so the service that `net` wraps already exists. The base comes before all
  // of them and can only bind to `driver` and `host`.
  explicit Rig(int mode = game::MODE_PK, const std::string& language = "en")
      : DriverChecks(driver, host),
        options(OptionsFor(language)),
        net(host.Services().net),
        driver(host, game) {
    game.Init();
    game.OnLoaded();
    // Done before the lookup of "game" below, so that the page exists there whether or not the
    // layouts bring one.
    for (const char* name : {"game", "arena_inside"}) {
      if (!host.Ui().HasPage(name)) host.Ui().AddPage(name, std::make_unique<StandInPage>());
    }
    game.ui.CloseAll();
    // Set directly, without starting a match; the chat decides by this mode whether a line goes to
    // the peer.
    game.game_mgr.m_mode = mode;
    hud.object = &host.Ui().GetPage("game")->Root();
  }
  // The folder also holds the saved record, so an emoticon set bought in one test is not left on
  // disk for a later one.
  ~Rig() { std::filesystem::remove_all(options.data_folder); }

  // The match screen open, as the match manager sees it.
  void OpenHud() {
    host.Ui().Open(*host.Ui().GetPage("game"), Layer::kWindow);
    game.game_mgr.m_hud = &hud;
  }
  // Waits until the dialog is up, since a tap sent before that could miss its buttons.
  void OpenChat(int tab) {
    game.ui.OpenDialog("talkbox", static_cast<double>(tab));
    Ok("until talkbox");
  }
  bool IsOpen(const std::string& name) { return game.ui.IsOpen(name); }
  // ASSERT_TRUE leaves this helper and not the test that called it, so after a failed command the
  // test goes on and may report further failures.
  void Ok(const std::string& line) {
    const json answer = driver.Run(line);
    ASSERT_TRUE(answer["ok"]) << line << ": " << answer.dump();
  }
  // True when the driver refuses the command, which is how the tests see that a button is switched
  // off.
  bool Fails(const std::string& line) { return !driver.Run(line)["ok"].get<bool>(); }
  // The cast is to a reference, so a page with some other script ends the test with an exception
  // instead of returning null.
  game::TalkBoxPage& Chat() {
    return dynamic_cast<game::TalkBoxPage&>(host.Ui().GetPage("talkbox")->Script());
  }
  StandInPage& StandIn(const std::string& name) {
    return dynamic_cast<StandInPage&>(host.Ui().GetPage(name)->Script());
  }
  // The audit's problems with the chat dialog and what it shows; the match screen opened bare
  // has its own.
  Strings Problems() {
    Strings problems = driver.Run("audit")["problems"].get<Strings>();
    // The lambda returns true for what is to be dropped. A problem with none of these words goes,
    // and so does one that has a word but starts with "page "; the rest stay. The first word found
    // decides.
    std::erase_if(problems, [](const std::string& p) {
      for (const char* mine : {"talkbox", "chat", "talk_", "dadot", "emotion", "icon_"}) {
        if (p.find(mine) != std::string::npos) return p.starts_with("page ");
      }
      return true;
    });
    return problems;
  }
  // The shown history rows in order, each as "self" or "other", its text as shown (the text id of
  // a phrase) and its head symbol.
  Strings HistoryRows() {
    Strings rows;
    platform::Control* list = host.Ui().GetPage("talkbox")->Root().FindChild("chet_type3");
    // The number after # counts the shown controls of one name, so each side needs its own
    // counter. For the rows other, self, other the texts are other_text#1, self_text#1 and
    // other_text#2.
    int selves = 0, others = 0;
    for (int i = 0; list != nullptr && i < list->ChildCount(); ++i) {
      platform::Control* row = list->Child(i);
      if (!row->IsVisible()) continue;
      // Which of its two halves a row shows tells whose line it is.
      const bool own = row->DirectChild("win_talk_self")->IsVisible();
      const std::string n = "#" + std::to_string(own ? ++selves : ++others);
      const json text = Get(std::string("talkbox/") + (own ? "self_text" : "other_text") + n);
      const json head =
          Get(std::string("talkbox/") + (own ? "otherhead_2_1_1" : "otherhead_2_2") + n);
      const std::string symbol = text["symbol"].get<std::string>();
      // A phrase is shown through its text id, so its symbol is set, as in "talk_7". A typed line
      // has no symbol, and its text is taken instead.
      rows.push_back(std::string(own ? "self " : "other ") +
                     (symbol.empty() ? text["text"].get<std::string>() : symbol) + " " +
                     head["symbol"].get<std::string>());
    }
    return rows;
  }

  // Each member is built from ones above it: the host from the options, the game from the services
  // that hold `net`. Destruction runs in reverse, so driver and game go before the host.
  HostOptions options;
  DesktopHost host{options};
  CheckedServices checked{host, options.assets};
  CommandNotes net;
  platform::Services services = WithNet(checked.Get(), net);
  game::Game game{services};
  Driver driver;
  HudNotes hud;
};

// Takes the symbol from the game's own table, so the tests name a head by its number and do not
// depend on how the pictures are called.
std::string Head(int head) {
  return std::string(game::RecordUserdata::GetHeadIconByIndex(head));
}

// ---------------------------------------------------------------------------------------------
// Lines.

TEST(TalkBox, APhraseShowsOnTheOwnSideAndGoesToThePeerOnlyInANetworkMatch) {
  for (const int mode : {game::MODE_PK, game::MODE_LOCAL, game::MODE_WIFI}) {
    SCOPED_TRACE(mode);
    Rig rig(mode);
    rig.OpenHud();
    rig.OpenChat(game::TalkBoxPage::kTabPhrases);
    EXPECT_EQ(rig.Get("talkbox/default_text#13")["symbol"], "talk_13");
    rig.Ok("tap talkbox/btn_default_text#13");
    EXPECT_FALSE(rig.IsOpen("talkbox"));
    // A payload is the content, an underscore and a kind. Phrase 13 is sent as its number with
    // kind 2; typed lines in the tests below end in 1.
    EXPECT_EQ(rig.hud.talks, Strings{"13_2 1"});
    EXPECT_EQ(rig.net.sent, mode == game::MODE_WIFI ? Strings{"9 -1 13_2"} : Strings{});
    // The history keeps the line in each of the three modes, also when nothing was sent.
    ASSERT_EQ(rig.Chat().m_message.size(), 1u);
    EXPECT_TRUE(rig.Chat().m_message[0].bself);
    EXPECT_EQ(rig.game.g_chat_type, game::CHAT_PHRASE);
    EXPECT_EQ(rig.Problems(), Strings{});
  }
}

TEST(TalkBox, ATypedLineLosesItsUnderscoresAndShowsAsPlainText) {
  Rig rig(game::MODE_WIFI);
  rig.OpenHud();
  rig.OpenChat(game::TalkBoxPage::kTabPhrases);
  rig.Ok("tap talkbox/btn_wirtetext");
  EXPECT_TRUE(rig.IsOpen("talkbox")) << "the dialog waits for the typed line";
  EXPECT_EQ(rig.game.g_chat_type, game::CHAT_TYPED);
  // Stands for the player finishing the text entry. The underscore separates the text from its
  // kind in a payload, so the one typed is removed: "well_played" leaves as "wellplayed_1".
  rig.Ok("accept well_played");
  EXPECT_FALSE(rig.IsOpen("talkbox"));
  EXPECT_EQ(rig.net.sent, Strings{"9 -1 wellplayed_1"});
  EXPECT_EQ(rig.hud.talks, Strings{"wellplayed_1 1"});

  // Changed after the line was sent. If the history looked up the head when drawing, the row would
  // show 12 instead of the 9 it had.
  rig.game.record_userdata.data.userinfo.head = 12;
  rig.OpenChat(game::TalkBoxPage::kTabPhrases);
  rig.Ok("tap talkbox/rbtn_chat_3");
  EXPECT_EQ(rig.HistoryRows(), Strings{"self wellplayed " + Head(9)})
      << "a line keeps the head its speaker had when it was said";
  EXPECT_EQ(rig.Problems(), Strings{});
}

TEST(TalkBox, TheHistoryShowsBothSidesAtOnceAndReadsPeerLinesSafely) {
  Rig rig(game::MODE_WIFI);
  rig.OpenHud();
  // Two different heads, so a row drawn with the head of the wrong side would be noticed.
  rig.game.record_userdata.data.userinfo.head = 12;
  rig.game.game_mgr.m_otherinfo.head = 5;
  rig.OpenChat(game::TalkBoxPage::kTabHistory);
  EXPECT_TRUE(rig.Get("talkbox/txt_chat_empty")["visible"]) << "an empty history says so";
  EXPECT_TRUE(rig.Get("talkbox/scrollbar_talk")["visible"]);

  game::GameMgr& mgr = rig.game.game_mgr;
  mgr.PeerCommand(game::kCmdTalk, -1, "7_2");
  // The tags stay as plain characters, the escape character is dropped, and the byte 0xFF, which
  // cannot occur in UTF-8, becomes the replacement character U+FFFD.
  mgr.PeerCommand(game::kCmdTalk, -1, "<b>gg</b> \x1b[2J\xff_1");
  mgr.PeerCommand(game::kCmdTalk, -1, "99_2");                         // no such phrase
  mgr.PeerCommand(game::kCmdTalk, -1, "_1");                           // nothing to show
  mgr.PeerCommand(game::kCmdTalk, -1, std::string(3000, 'z') + "_1");  // far too long
  // The dialog stays open on its history, so the rows have to appear there without a new opening.
  rig.Ok("wait 0.6");
  EXPECT_FALSE(rig.Get("talkbox/txt_chat_empty")["visible"]);
  // The cut line has kChatLineColumns columns in all: one fewer of the letters, and the ellipsis
  // in the last.
  const std::string cut = std::string(game::kChatLineColumns - 1, 'z') + "…";
  // Three rows from five lines: the unknown phrase and the empty text leave no row, while the line
  // that is too long is shortened and kept.
  EXPECT_EQ(rig.HistoryRows(),
            (Strings{"other talk_7 " + Head(5), "other <b>gg</b> [2J\xEF\xBF\xBD " + Head(5),
                     "other " + cut + " " + Head(5)}));
  EXPECT_EQ(rig.hud.talks.size(), 5u) << "the HUD reads each payload for itself";

  // The match's end empties the history: the next match's first chat starts afresh.
  rig.Chat().ClearHistory();
  rig.Ok("wait 0.1");
  EXPECT_EQ(rig.HistoryRows(), Strings{});
  EXPECT_TRUE(rig.Get("talkbox/txt_chat_empty")["visible"]);
  EXPECT_EQ(rig.Problems(), Strings{});
}

TEST(TalkBox, TabsShowOneWindowAndTheDialogKeepsItsTabBetweenOpenings) {
  Rig rig;
  rig.OpenChat(game::TalkBoxPage::kTabPhrases);
  // Writes the state of the dialog as three digits, one for each window, and " bar" when the
  // scroll bar shows. "001 bar" means that the history alone is open, with its bar.
  const auto shown = [&rig] {
    std::string windows;
    for (int tab = 1; tab <= 3; ++tab) {
      windows +=
          rig.Get("talkbox/chet_type" + std::to_string(tab))["visible"].get<bool>() ? "1" : "0";
    }
    return windows + (rig.Get("talkbox/scrollbar_talk")["visible"].get<bool>() ? " bar" : "");
  };
  EXPECT_EQ(shown(), "100");
  rig.Ok("tap talkbox/rbtn_chat_2");
  EXPECT_EQ(shown(), "010");
  rig.Ok("tap talkbox/rbtn_chat_3");
  EXPECT_EQ(shown(), "001 bar");
  rig.Ok("key 27");
  rig.Ok("wait 0.3");
  EXPECT_FALSE(rig.IsOpen("talkbox"));
  // No tab is passed here, unlike in OpenChat, so the dialog has to fall back on the one it showed
  // when it was closed.
  rig.game.ui.OpenDialog("talkbox");
  rig.Ok("until talkbox");
  EXPECT_EQ(shown(), "001 bar") << "opened without a tab, it shows the last one";
  rig.Ok("tap talkbox/btn_close_chat");
  EXPECT_FALSE(rig.IsOpen("talkbox"));
  EXPECT_EQ(rig.Problems(), Strings{});
}

// ---------------------------------------------------------------------------------------------
// Emoticons.

TEST(TalkBox, AnEmoticonGoesToThePeerAndTheHudOnlyWhileTheMatchScreenIsOpen) {
  Rig rig(game::MODE_WIFI);
  rig.OpenHud();
  rig.OpenChat(game::TalkBoxPage::kTabEmoticons);
  EXPECT_EQ(rig.Get("talkbox/emoticon_pic_1#5")["symbol"], "dadot5");
  rig.Ok("tap talkbox/btn_emotion#5");
  EXPECT_FALSE(rig.IsOpen("talkbox"));
  // A plain emoticon travels as the number with an empty text. One from an animated set goes the
  // other way round, with -1 as the number and its name in the text.
  EXPECT_EQ(rig.net.sent, Strings{"11 5 "});
  EXPECT_EQ(rig.hud.emoticons, Strings{"5 1"});

  rig.OpenChat(game::TalkBoxPage::kTabEmoticons);
  EXPECT_TRUE(rig.Fails("tap talkbox/btn_ani_emotion#3")) << "a locked set's buttons are off";
  EXPECT_TRUE(rig.Get("talkbox/re_btnb_4")["visible"]);
  EXPECT_FALSE(rig.Get("talkbox/vip_true_1")["visible"]);

  // The page is closed while the dialog is still open, and the test does not clear `m_hud` itself.
  // The counts below must stay at the one emoticon sent before.
  rig.game.ui.Close("game");
  rig.Ok("tap talkbox/btn_emotion#1");
  EXPECT_FALSE(rig.IsOpen("talkbox")) << "without the match screen the dialog only closes";
  EXPECT_EQ(rig.net.sent.size(), 1u);
  EXPECT_EQ(rig.hud.emoticons.size(), 1u);
  EXPECT_EQ(rig.Problems(), Strings{});
}

TEST(TalkBox, AnAnimatedSetCostsEightyCrystalsOnceAndIsKept) {
  // One crystal too few and exactly enough: 79 is refused and 80 goes through, leaving 0.
  for (const double crystals : {79.0, 80.0}) {
    SCOPED_TRACE(crystals);
    Rig rig(game::MODE_WIFI);
    rig.OpenHud();
    rig.game.currency.m_crystal = crystals;
    rig.OpenChat(game::TalkBoxPage::kTabEmoticons);
    EXPECT_EQ(rig.Get("talkbox/cat_price_1")["text"], "80");
    rig.Ok("tap talkbox/btn_unlock_girl");
    game::UserData& data = rig.game.record_userdata.data;
    // Without enough crystals the press leads to the shop. Nothing is charged, the set stays
    // locked and its buttons stay off.
    if (crystals < game::TalkBoxPage::kUnlockPrice) {
      EXPECT_TRUE(rig.IsOpen("iapshop"));
      const auto& shop = dynamic_cast<game::ShopPage&>(rig.game.ui.GetPage("iapshop")->Script());
      EXPECT_EQ(shop.m_type, game::SHOP_CRYSTALS);
      EXPECT_TRUE(shop.m_hint) << "the crystal tab, with the hint";
      EXPECT_TRUE(data.block_girl_emotion);
      EXPECT_EQ(rig.game.currency.GetCrystal(), 79);
      EXPECT_TRUE(rig.Fails("tap talkbox/btn_girl_emotion#3"));
      continue;
    }
    EXPECT_FALSE(rig.IsOpen("iapshop"));
    // The flag is true while a set is locked; each set has its own, so buying one leaves the other
    // as it was.
    EXPECT_FALSE(data.block_girl_emotion);
    EXPECT_TRUE(data.block_emotion) << "the other set stays locked";
    EXPECT_EQ(rig.game.currency.GetCrystal(), 0);
    EXPECT_FALSE(rig.Get("talkbox/re_btnb_4_1")["visible"]);
    EXPECT_TRUE(rig.Get("talkbox/vip_true_1_1")["visible"]);
    // The purchase was saved: the stored record brings it back.
    data.block_girl_emotion = true;
    rig.game.Load();
    EXPECT_FALSE(data.block_girl_emotion);
    // A second press of the (now hidden) unlock button charges nothing.
    rig.game.currency.m_crystal = 500;
    // The event is sent straight to the page, because a hidden button cannot be touched through
    // the driver.
    rig.Chat().ControlEvent("btn_unlock_girl", "BN_CLICK", 0.0, 0.0);
    EXPECT_EQ(rig.game.currency.GetCrystal(), 500);

    // The same button that was refused in the case with 79 crystals now works.
    rig.Ok("tap talkbox/btn_girl_emotion#3");
    EXPECT_EQ(rig.net.sent, Strings{"11 -1 ani_girl/3/2"});
    EXPECT_EQ(rig.hud.emoticons, Strings{"ani_girl/3/2 1"});
    EXPECT_EQ(rig.Problems(), Strings{});
  }
}

// ---------------------------------------------------------------------------------------------
// The arena table.

TEST(TalkBox, AtTheArenaTableTheEmoticonTabIsOffAndPeerLinesCarryTheOtherChairsHead) {
  Rig rig(game::MODE_WIFI);
  // The player sits in chair 1 of table 1, so the other chair is 2. The page opened below is the
  // table room, and OpenHud is not called, so there is no match screen.
  rig.game.game_mgr.m_chairid = 1;
  rig.game.game_mgr.m_tableid = 1;
  rig.game.game_mgr.m_tableinfo[1].head2 = 14;  // the challenger seated at the table
  rig.host.Ui().Open(*rig.host.Ui().GetPage("arena_inside"), Layer::kWindow);
  // The table room opens the dialog on its phrases and turns the emoticon tab off.
  rig.OpenChat(game::TalkBoxPage::kTabPhrases);
  platform::Control* tab = rig.host.Ui().GetPage("talkbox")->Root().FindChild("rbtn_chat_2");
  ASSERT_NE(tab, nullptr);
  // Does by hand what the room does after opening the dialog; the order matters, because each
  // opening switches the tab on again.
  dynamic_cast<game::RadioButton&>(*tab->Script()).EnableButton(false);
  EXPECT_TRUE(rig.Fails("tap talkbox/rbtn_chat_2"));

  rig.Ok("tap talkbox/rbtn_chat_3");
  // A line from the other player, given to the match manager directly. The history must find a
  // head for it although no opponent was set in `m_otherinfo`.
  rig.game.game_mgr.Talk("hello there_1", true);
  rig.Ok("wait 0.6");
  EXPECT_EQ(rig.HistoryRows(), Strings{"other hello there " + Head(14)});

  rig.Ok("tap talkbox/rbtn_chat_1");
  rig.Ok("tap talkbox/btn_default_text#2");
  // At the table a phrase keeps the same payload, number and kind, but goes out as table chat.
  EXPECT_EQ(rig.net.table_chat, Strings{"2_2"});
  EXPECT_EQ(rig.net.sent, Strings{}) << "no play command outside the match screen";

  rig.OpenChat(game::TalkBoxPage::kTabPhrases);
  rig.Ok("tap talkbox/rbtn_chat_2");  // every opening turns the tab on again
  EXPECT_EQ(rig.Problems(), Strings{});
}

// ---------------------------------------------------------------------------------------------
// The game's wording.

// Every text id of one of the given forms written in the files of a folder, read as the files
// stand, so that an id added to the code is looked for without a list here to keep.
std::set<std::string> IdsWritten(const std::filesystem::path& folder, const std::regex& id) {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h" && ext != ".xml") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    // Kept in a named string because the regex iterator points into it for the whole loop.
    const std::string all = text.str();
    for (auto it = std::sregex_iterator(all.begin(), all.end(), id); it != std::sregex_iterator();
         ++it) {
      ids.insert((*it)[1].str());
    }
  }
  return ids;
}

TEST(GameWording, EveryRuleMessageLessonTextTipAndNameIsInBothLanguages) {
  const std::filesystem::path assets = BAIZE_ASSETS;
  // Rule messages and lesson texts are named by the match rules, the lessons and their graphs;
  // the loading tips by the loading page.
  const std::filesystem::path code = assets / ".." / "src" / "game";
  // Finds quoted ids that start with rule_ or gd_ and go on in small letters, digits and
  // underscores, such as "rule_white_in". An id put together at run time is not found this way, so
  // those of the chat phrases are added by a loop below.
  const std::regex taught("\"((?:rule|gd)_[a-z0-9_]+)\"");
  std::set<std::string> ids;
  for (const std::filesystem::path& folder : {code / "scripts", code / "graph", assets / "graph"}) {
    const std::set<std::string> found = IdsWritten(folder, taught);
    ids.insert(found.begin(), found.end());
  }
  const std::set<std::string> tips = IdsWritten(code, std::regex("\"(tip_[0-9]+)\""));
  ids.insert(tips.begin(), tips.end());
  // One known id for each prefix. Without this check a scan that matched nothing would leave fewer
  // ids to look up, and the test would pass without having tested them.
  EXPECT_TRUE(ids.count("rule_white_in") && ids.count("gd_aming") && ids.count("tip_13"))
      << "the scan found the code's texts";
  // Names and city texts are taken from the game's own tables, so a new entry is checked without a
  // change here.
  for (const game::NameEntry& name : game::exl_names) ids.insert(std::string(name.name));
  for (const game::LevelData& city : game::exl_level_data) {
    for (std::string_view id : {city.name, city.rule_txt, city.rule_detail}) ids.emplace(id);
  }
  // Phrases are numbered from 1, and the last one is kChatPhrases itself.
  for (int phrase = 1; phrase <= game::kChatPhrases; ++phrase) {
    ids.insert(std::string(game::kPhraseTextPrefix) + std::to_string(phrase));
  }
  for (const char* language : {"en", "chs"}) {
    // A new table for each language, so a text that exists in English cannot hide its absence in
    // the other.
    engine::ui::TextTable table;
    EXPECT_EQ(table.LoadFolder(assets / "lang" / language), Strings{});
    Strings missing;
    for (const std::string& id : ids) {
      const std::string* text = table.Find(id);
      // An id with an empty text counts as missing too. The ids are gathered first and compared at
      // the end, so one run names every gap in a language.
      if (text == nullptr || text->empty()) missing.push_back(id);
    }
    EXPECT_EQ(missing, Strings{}) << language;
  }
}

TEST(GameWording, TheOpponentsNamesAreAllDifferentInEachLanguage) {
  for (const char* language : {"en", "chs"}) {
    engine::ui::TextTable table;
    table.LoadFolder(std::filesystem::path(BAIZE_ASSETS) / "lang" / language);
    std::set<std::string> names;
    for (const game::NameEntry& name : game::exl_names) {
      // A name without a text is left out of the set, so it lowers the count just as two equal
      // names do. Either makes the comparison below fail.
      if (const std::string* text = table.Find(name.name)) names.insert(*text);
    }
    EXPECT_EQ(names.size(), game::exl_names.size()) << language;
  }
}

}  // namespace
}  // namespace apps
