// Every page of the layout packages, opened on the real game as the player's program runs it:
// its script is there, what it asks for is found, and a few seconds of frames and the back key
// pass. Pages that only make sense inside a situation get it
// from the table below; every other page opens bare.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "apps/drive/driver.h"
#include "apps/drive/sound_check.h"
#include "game/scripts/game.h"
#include "game/scripts/tables/level_table.h"
#include "support/driven_options.h"

namespace game {
namespace {

using nlohmann::json;
using Strings = std::vector<std::string>;
using platform::Layer;

apps::HostOptions OptionsFor(const std::string& language) {
  apps::HostOptions options = test::DrivenOptions("every-page", 11);
  options.language = language;
  return options;
}

// The game started as the program starts it, with its own first pages closed again.
struct Started {
  explicit Started(const std::string& language) : options(OptionsFor(language)) {
    game.Init();
    game.OnLoaded();
    CloseEverything();
  }
  ~Started() { std::filesystem::remove_all(options.data_folder); }

  void CloseEverything() {
    engine::ui::Desktop& ui = host.Ui();
    for (const Layer layer : {Layer::kDialog, Layer::kWindow}) {
      for (platform::Page* page : ui.OpenPages(layer)) ui.Close(*page);
    }
  }
  Strings Problems() { return driver.Run("audit")["problems"].get<Strings>(); }
  size_t OpenCount() {
    const json pages = driver.Run("pages");
    return pages["windows"].size() + pages["dialogs"].size();
  }

  apps::HostOptions options;
  apps::DesktopHost host{options};
  apps::CheckedServices checked{host, options.assets};
  Game game{checked.Get()};
  apps::Driver driver{host, game, 3};
};

// The situation a page is shown in, where a bare opening would show nothing real.
using Setup = std::function<void(Started&)>;

void PracticeMatch(Started& s) {
  s.game.g_gamemodel = G_MODE_LOCAL;
  s.game.game_mgr.SetLevelData(*FindLevel(1));
  s.game.game_mgr.SetLevel(MODE_LOCAL, 1);
  s.game.game_mgr.StartLevel();
  s.driver.Run("wait 1");
}

const std::map<std::string, Setup, std::less<>>& Situations() {
  static const std::map<std::string, Setup, std::less<>> situations = {
      {"game", PracticeMatch},
      // The loading page opens as a match is set up, and stands in for it.
      {"loading", PracticeMatch},
      // The cities of the duel; the menus open the page in no other mode.
      {"level", [](Started& s) { s.game.g_gamemodel = G_MODE_PK; }},
  };
  return situations;
}

bool IsOpen(const engine::ui::Desktop& ui, platform::Page& page) {
  for (const Layer layer : {Layer::kWindow, Layer::kDialog}) {
    const std::vector<platform::Page*> open = ui.OpenPages(layer);
    if (std::find(open.begin(), open.end(), &page) != open.end()) return true;
  }
  return false;
}

// Pages that belong to parts of the game still to come, asked for by the pages already here.
bool IsLaterPage(const std::string& problem, const engine::ui::Desktop& ui) {
  return problem.starts_with("page ") && !problem.starts_with("page script ") &&
         !ui.HasPage(problem.substr(5));
}

TEST(EveryPage, OpensWithItsScriptFindsWhatItAsksForAndSurvivesFramesAndTheBackKey) {
  for (const char* language : {"en", "chs"}) {
    Strings names;
    {
      // Loading the packages and starting up: every layout reads and every script is there.
      Started s(language);
      names = s.host.Ui().PageNames();
      Strings problems = s.Problems();
      std::erase_if(problems, [&](const std::string& p) { return IsLaterPage(p, s.host.Ui()); });
      EXPECT_EQ(problems, Strings{}) << language;
    }
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
      SCOPED_TRACE(std::string(language) + " " + name);
      Started s(language);
      engine::ui::Desktop& ui = s.host.Ui();
      const size_t known = s.Problems().size();
      if (const auto situation = Situations().find(name); situation != Situations().end())
        situation->second(s);
      platform::Page& page = *ui.GetPage(name);
      if (!IsOpen(ui, page)) {
        const bool dialog = page.Root().DirectChild("dialog") != nullptr;
        ui.Open(page, dialog ? Layer::kDialog : Layer::kWindow);
      }
      EXPECT_TRUE(s.driver.Run("wait 3")["ok"]);
      EXPECT_TRUE(s.driver.Run("key 27")["ok"]);
      EXPECT_TRUE(s.driver.Run("wait 2")["ok"]);

      Strings problems = s.Problems();
      problems.erase(problems.begin(), problems.begin() + static_cast<long>(known));
      std::erase_if(problems, [&](const std::string& p) { return IsLaterPage(p, ui); });
      EXPECT_EQ(problems, Strings{});
    }
  }
}

}  // namespace
}  // namespace game
