#pragma once
// What the tests that play the real game through the driver ask of it again and again: commands
// that must succeed, a control's answer, a hurried double tap, the open pages and the audit's
// findings.
//
// A fixture derives from it and hands it its own driver and host members; it only reads them
// once the fixture is built.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/baize/desktop_host.h"
#include "apps/drive/driver.h"

namespace test {

class DriverChecks {
 public:
  using Strings = std::vector<std::string>;

  DriverChecks(apps::Driver& driver, apps::DesktopHost& host) : driver_(driver), host_(host) {}

  // Runs a command that must succeed; a failure shows the line and the answer.
  nlohmann::json Do(const std::string& line) {
    nlohmann::json answer = driver_.Run(line);
    EXPECT_TRUE(answer["ok"]) << line << ": " << answer.dump();
    return answer;
  }
  bool Run(const std::string& line) { return Do(line)["ok"].get<bool>(); }
  nlohmann::json Get(const std::string& control) { return driver_.Run("get " + control); }
  Strings Windows() { return driver_.Run("pages")["windows"].get<Strings>(); }
  Strings Dialogs() { return driver_.Run("pages")["dialogs"].get<Strings>(); }
  // Two touches at a control's centre a twentieth of a second apart, as a hurried finger gives,
  // and half a second for what they set off.
  void DoubleTap(const std::string& control) {
    const nlohmann::json rect = Get(control)["rect"];
    ASSERT_TRUE(rect.is_array()) << control;
    const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
    const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
    const std::string at = "tap @" + std::to_string(x) + "," + std::to_string(y);
    Do(at);
    Do("wait 0.05");
    Do(at);
    Do("wait 0.5");
  }
  // What the audit finds but the pages of parts of the game still to come: a page asked for by
  // a name no page has yet. A missing page script still counts.
  Strings Problems() {
    Strings problems = driver_.Run("audit")["problems"].get<Strings>();
    std::erase_if(problems, [&](const std::string& p) {
      return p.starts_with("page ") && !p.starts_with("page script ") &&
             !host_.Ui().HasPage(p.substr(5));
    });
    return problems;
  }

 private:
  apps::Driver& driver_;
  apps::DesktopHost& host_;
};

}  // namespace test
