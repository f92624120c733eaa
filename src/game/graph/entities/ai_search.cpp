/*
 * Finds the shots of the computer opponent and passes them on through the AI player, which holds
 * the chosen shot between nodes. The search pairs its own balls with the pockets, ranks what can
 * be played, stores the front one there and sends out a pocket number after a delay. The aiming
 * node then tests for that stored shot, so the search has to come first, and the bank node can put
 * a shot of its own in its place.
 */
#include "game/graph/entities/ai_search.h"

#include <string>

#include "game/scripts/common/random_draws.h"
#include "game/scripts/common/text_format.h"
#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/shot_ranking.h"
#include "game/scripts/match/game_mgr.h"

namespace game {
namespace {

using platform::PortType;

constexpr int kPockets = 6;

platform::hit_solution Fresh(int ball, int pocket) {
  platform::hit_solution shot;
  shot.ball = ball;
  shot.ballToPocket = ball;
  shot.pocket = pocket;
  return shot;
}

std::string Describe(const platform::hit_solution& s) {
  return "ball " + FormatNumber(s.ball) + " pocket " + FormatNumber(s.pocket) + " cut " +
         FormatNumber(s.angle) + " dist " + FormatNumber(s.dist1) + "/" + FormatNumber(s.dist2) +
         " cue " + FormatNumber(s.cueAngle) + (s.bBounce ? " bank" : "") +
         (s.bPass ? " tight" : "");
}

}  // namespace

platform::PortList ent_ai_find_solution::Ports() const {
  return {{{"FindSolution", PortType::kAny}}, {{"PickPocket", PortType::kFloat}}};
}

void ent_ai_find_solution::OnInput(std::string_view port, const platform::Value&) {
  if (port == "FindSolution") OnFindSolution();
}

// A cueAngle above 0 is the sign that a shot was found. The cue ball is used unchecked, so callers
// must make sure it exists, and `shot` is overwritten even when the result is false.
bool ent_ai_find_solution::Candidate(int ball, int pocket, platform::hit_solution& shot) const {
  const platform::CueBall& cue = *Cue();
  shot = Fresh(ball, pocket);
  cue.DirectPot(shot);
  if (shot.cueAngle > 0) return true;
  const AiPlayer* ai = Ai();
  if (ai == nullptr || !ai->IfBounce_1()) return false;
  // Starting from a fresh shot keeps values of the failed direct try out of the bank.
  shot = Fresh(ball, pocket);
  shot.bBounce = true;
  cue.BankPot(shot);
  return shot.cueAngle > 0;
}

void ent_ai_find_solution::OnFindSolution() {
  solutions.clear();
  if (Cue() != nullptr) {
    // Each pair of ball and pocket gives at most one shot: with 3 balls left, 18 pairs are tried.
    // Without a cue ball the list stays empty and the random pocket below is used.
    for (const int ball : OwnBallsLeft(Mgr())) {
      for (int pocket = 1; pocket <= kPockets; ++pocket) {
        platform::hit_solution shot;
        if (!Candidate(ball, pocket, shot)) continue;
        Log("ai search: " + Describe(shot));
        solutions.push_back(shot);
      }
    }
  }
  const bool call = Mgr().IfCallBalls();
  if (solutions.empty()) {
    // Nothing to pot: a pocket is still called, so that the turn goes on to the fallbacks.
    const int pocket = RandomInt(random_, 1, kPockets);
    FireAfter(call ? RandomFloat(random_, 2, 5) : RandomFloat(random_, 0, 1), "PickPocket", pocket);
    return;
  }
  // Sorting must come before front() is read, since that entry becomes both the chosen shot and
  // the called pocket.
  SortSolutions(solutions);
  AiPlayer& ai = *Ai();
  ai.SetSolution(solutions.front());
  ai.m_solutions = solutions;
  FireAfter(call ? RandomFloat(random_, 2, 4) : RandomFloat(random_, 0, 1), "PickPocket",
            solutions.front().pocket);
}

platform::PortList ent_ai_pick_pocket::Ports() const {
  return {{{"PickPocket", PortType::kFloat}}, {}};
}

void ent_ai_pick_pocket::OnInput(std::string_view port, const platform::Value& value) {
  if (port != "PickPocket" || !Mgr().IfCallBalls()) return;
  // The pocket travels through the graph as a number and is cut back to a whole one here, so 4.0
  // selects bag 4.
  Mgr().SelectBag(static_cast<int>(platform::AsNumber(value)));
}

platform::PortList ent_ai_aiming::Ports() const {
  return {{{"Aming", PortType::kAny}}, {{"Done", PortType::kAny}, {"Failed", PortType::kAny}}};
}

void ent_ai_aiming::OnInput(std::string_view port, const platform::Value&) {
  if (port != "Aming") return;
  Fire(Ai()->m_solutoin ? "Done" : "Failed");
}

platform::PortList ent_aming_bounce::Ports() const {
  return {{{"Aming", PortType::kAny}}, {{"Done", PortType::kAny}, {"Failed", PortType::kAny}}};
}

void ent_aming_bounce::OnInput(std::string_view port, const platform::Value&) {
  if (port != "Aming") return;
  Analyse();
  // An empty list covers both a missing cue ball and no playable bank. The chosen shot is then
  // left as it was.
  if (solutionsBounce.empty()) {
    Fire("Failed");
    return;
  }
  Ai()->SetSolution(solutionsBounce.front());
  Fire("Done");
}

void ent_aming_bounce::Analyse() {
  solutionsBounce.clear();
  const platform::CueBall* cue = Cue();
  if (cue == nullptr) return;
  for (const int ball : OwnBallsLeft(Mgr())) {
    for (int pocket = 1; pocket <= kPockets; ++pocket) {
      platform::hit_solution shot = Fresh(ball, pocket);
      cue->BankPot(shot);
      if (shot.cueAngle <= 0) continue;
      // The flag is set before logging because Describe adds " bank" from it.
      shot.bBounce = true;
      Log("ai bank: " + Describe(shot));
      solutionsBounce.push_back(shot);
    }
  }
  SortSolutions(solutionsBounce);
}

}  // namespace game
