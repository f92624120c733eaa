/*
 * Creates the balls from the spots placed in the scene and runs each one through stroke, potting
 * and reset. A createball spot acts once, on its first Update: it spawns the entity, and SetNum
 * ties the BallEntity script to its table object. From then on PostUpdate copies the object's
 * position to the entity and counts down a stroke begun by PullAndPush, which PullAndPushOver
 * finishes. The spots share the rack layout and the ball map in Game, while a potted object ball
 * goes into Game's removal queue, from which Reset can take it back.
 */
#include "game/scripts/entity/ball.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/scripts/entity/ai_player.h"
#include "game/scripts/entity/rack_layout.h"
#include "game/scripts/game.h"

namespace game {
namespace {

using platform::Tree;

constexpr const char* kBallTemplate = "obj/ball";
constexpr double kStrokeSeconds = 1;  // the computer's cue draws back over a second

// The vertical hit offset, in ball radii, with which the computer plays a spin advice: a little
// below the centre to stun, lower to draw, above to follow.
double TopOf(const platform::SpinAdvice& advice) {
  // State 0 ignores the scale. With a scale of 0.5, state 1 gives -0.375 and state 2 gives 0.375;
  // another state means a hit at the centre.
  switch (advice.state) {
    case 0:
      return -0.15;
    case 1:
      return -(0.25 * advice.scale + 0.25);
    case 2:
      return 0.25 * advice.scale + 0.25;
    default:
      return 0;
  }
}

// A spot without a numeric index counts as 1, and a fraction is cut off, so 3.7 becomes 3.
int IndexOf(const platform::Entity& spot) {
  const Tree* index = spot.Properties().Find("index");
  return index != nullptr && index->IsNumber() ? static_cast<int>(index->AsNumber()) : 1;
}

}  // namespace

platform::EntityClass BallEntity::Class(Game& game) {
  return {Tree(Tree::Object{}), false, [&game] { return std::make_unique<BallEntity>(game); }};
}

void BallEntity::Init(platform::Entity& entity) {
  m_object = &entity;
  m_bInPocket = false;
}

// Number 0 takes the table's cue ball, which is not passed to AddBall. Until this has run, ball_
// is null and the other methods skip their work on the table object.
void BallEntity::SetNum(int n) {
  m_num = n;
  platform::Table& table = game_.host.table;
  ball_ = n == 0 ? static_cast<platform::BallObject*>(&table.Cue()) : &table.ObjectBall(n);
  ball_->SetNumber(n);
  if (n > 0) game_.game_mgr.AddBall(*this, n);
}

void BallEntity::PostUpdate(double dt) {
  if (m_robot_time > 0) {
    m_robot_time -= dt;
    // The pull-back grows from 0 to 1 as the time runs out: with 0.25 s left it is 0.75. The max
    // keeps it at 1 when the last step overshoots.
    if (game_.g_player != nullptr) game_.g_player->SetPullBack(1 - std::max(m_robot_time, 0.0));
    if (m_robot_time <= 0) PullAndPushOver();
  }
  // Done once, by the cue ball's script, with the object balls that are in g_balls at that moment.
  // It waits until g_player is set.
  if (ball_ != nullptr && ball_->IsCueBall() && !m_bstart && game_.g_player != nullptr) {
    for (const auto& [number, ball] : game_.g_balls) game_.g_player->RegisterBall(*ball);
    m_bstart = true;
  }
  // A potted ball's entity stops following the table object until Reset clears the flag.
  if (ball_ != nullptr && m_object != nullptr && !m_bInPocket) {
    m_object->SetPosition(ball_->GetPosition());
  }
}

// Only starts the countdown; the strike itself comes from PostUpdate when the second has passed.
void BallEntity::PullAndPush() {
  if (game_.g_player != nullptr &&
      (game_.game_mgr.m_mode == MODE_WIFI || game_.record_userdata.data.camera == 1)) {
    game_.g_player->SetCloseUp(true);
  }
  m_robot_time = kStrokeSeconds;
}

void BallEntity::PullAndPushOver() {
  m_robot_time = 0;
  platform::CueBall* cue_ball = game_.g_player;
  GameMgr& mgr = game_.game_mgr;
  if (cue_ball == nullptr || mgr.m_playerInfoList.size() < 2) return;
  if (mgr.m_mode == MODE_WIFI) {
    // In a network match the computer's force and spin are not consulted, and Strike is given 0.
    cue_ball->Strike(0);
  } else {
    const PlayerInfo& shooter = mgr.CurPlayerInfo();
    const double cap = game_.data_cue.GetCueDataByName(shooter.cueStick, CueStat::force);
    AiPlayer* ai = mgr.m_aiPlayer;
    // The cue's own force is the ceiling: with a cap of 1200000, a stroke of 1548980 is cut to
    // 1200000. The inner max keeps the upper bound from falling below 0, since clamp needs ordered
    // bounds.
    const double force = std::clamp(ai != nullptr ? ai->GetForce() : 0, 0.0, std::max(cap, 0.0));
    double top = 0;
    if (ai != nullptr && ai->m_solutoin) {
      // The advice is asked for with the capped force, the one that is really struck, so this must
      // follow the clamp.
      if (const auto advice = cue_ball->AdviseSpin(cue_ball->CueAngle(), ai->m_solutoin->ball,
                                                   shooter.ballSide, force)) {
        top = TopOf(*advice);
      }
    }
    cue_ball->SetSpinPoint(0, top);
    cue_ball->Strike(force);
  }
  mgr.HitWhiteBall();
  mgr.BallHit();
}

int BallEntity::EntityEvent(std::string_view event, const platform::Value& a,
                            const platform::Value& b, const platform::Value& c) {
  if (event == "EnterTrigger") {
    return Event_EnterTrigger(static_cast<int>(platform::AsNumber(a)),
                              static_cast<int>(platform::AsNumber(b)), platform::AsNumber(c));
  }
  if (event == "MoveDone") return 1;
  return 0;
}

int BallEntity::Event_EnterTrigger(int pocket, int number, double ground) {
  // A second trigger for a ball already down is answered here, so it is not counted, queued or
  // heard twice.
  if (m_bInPocket || ball_ == nullptr) return 1;
  ball_->SetState(platform::BallState::kPotted);
  GameMgr& mgr = game_.game_mgr;
  mgr.Logic(number, pocket);
  // The cue ball is not queued for removal and stays known to the table.
  if (number != 0) {
    if (game_.g_player != nullptr) game_.g_player->ForgetBall(number);
    game_.g_removeballs.push_back(ball_);
    ball_->MarkForRemoval();
  }
  game_.audio.PlaySound("ball_pot");
  m_bInPocket = true;
  // A positive ground value marks a ball that left the table; its state replaces the potted one
  // set above, after Logic has already run.
  if (ground > 0) {
    ball_->SetState(platform::BallState::kFellOff);
    mgr.OnBallOffTable(m_num);
  } else {
    ball_->SetState(platform::BallState::kPotted);
  }
  return 1;
}

void BallEntity::SetBreakingBouncing() {
  if (ball_ != nullptr) ball_->SetBody({0.01, 0.1, 1.5});
}

void BallEntity::SetNormalBouncing() {
  if (ball_ != nullptr) ball_->SetBody({0.01, 0.1, 1.2});
}

void BallEntity::Reset() {
  m_bInPocket = false;
  if (ball_ == nullptr) return;
  // A potted ball may still wait in the removal queue; taken back, it must not leave again.
  auto& queue = game_.g_removeballs;
  queue.erase(std::remove(queue.begin(), queue.end(), ball_), queue.end());
  // Potting made the cue ball forget this one, so it has to be registered again.
  if (game_.g_player != nullptr && !ball_->IsCueBall()) game_.g_player->RegisterBall(*ball_);
  // m_initPos is the spot's position, stored by createball::Create.
  ball_->SetResetPoint(m_initPos);
  ball_->ReturnToResetPoint();
  if (m_object != nullptr) m_object->SetPosition(m_initPos);
}

platform::EntityClass createball::Class(Game& game, SpotKind kind) {
  Tree properties(Tree::Object{{"index", 1}});
  if (kind == SpotKind::kTraining) properties["level"] = 1;
  return {std::move(properties), false,
          [&game, kind] { return std::make_unique<createball>(game, kind); }};
}

void createball::Init(platform::Entity& entity) {
  m_object = &entity;
  m_pos = entity.Position();
  m_forward = entity.Forward();
}

int createball::Index() const {
  return m_object == nullptr ? 1 : IndexOf(*m_object);
}

// The tutorial and training flags are read on the first call only, so they must be set by then; a
// spot that does not match them creates nothing later.
void createball::Update(double) {
  if (m_binit) return;
  m_binit = true;
  const GameMgr& mgr = game_.game_mgr;
  switch (kind_) {
    case SpotKind::kMatch:
      if (!mgr.m_bTutorial && !mgr.m_bTraining) Create();
      break;
    case SpotKind::kTutorial:
      if (mgr.m_bTutorial) Create();
      break;
    case SpotKind::kTraining: {
      const Tree* level = m_object->Properties().Find("level");
      const int lesson =
          level != nullptr && level->IsNumber() ? static_cast<int>(level->AsNumber()) : 1;
      if (!mgr.m_bTraining || mgr.m_level != lesson) break;
      Create();
      // Create can leave m_ballObj null, for instance when the index is out of range, so the
      // script is looked up only if there is an entity.
      auto* ball = m_ballObj == nullptr ? nullptr : dynamic_cast<BallEntity*>(m_ballObj->Script());
      if (ball != nullptr && ball->m_num > 0) game_.game_mgr.AddTrainingBall(*ball, ball->m_num);
      break;
    }
  }
}

// Index 0 is the cue ball's spot and 1 to 15 are the rack. The number comes from the shared layout
// in a match, but equals the index in the tutorial and in training.
void createball::Create() {
  GameMgr& mgr = game_.game_mgr;
  platform::SceneService& scene = game_.host.scene;
  const int index = Index();
  if (index < 0 || index > 15) {
    game_.host.log.Print("createball: no rack spot " + std::to_string(index));
    return;
  }
  int number = 0;
  platform::Entity* entity = nullptr;
  if (index == 0) {
    entity = scene.CreateObject(kBallTemplate, mgr.m_mode == MODE_WIFI ? "OnlinePlayer" : "Player");
    if (entity == nullptr) return;
    entity->ShowSubObject("baiqiu");
    // Registered as "Player" in every mode, so that name also finds the ball created as
    // "OnlinePlayer".
    scene.RegisterName("Player", *entity);
    game_.g_player = &game_.host.table.Cue();
    game_.g_player->ShowAimLine(false);
  } else {
    if (!game_.g_ball_layout) {
      // The first rack spot to get here draws the layout and empties the ball map; the spots after
      // it find the layout and add to the same rack.
      game_.g_ball_layout = CreateBallLayout(game_.host.random);
      game_.g_balls.clear();
    }
    // Layout entries start at 0, so the spot with index 3 reads entry 2.
    number = mgr.m_bTutorial || mgr.m_bTraining
                 ? index
                 : (*game_.g_ball_layout)[static_cast<std::size_t>(index - 1)];
    entity = scene.CreateObject(kBallTemplate, "Ball");
    if (entity == nullptr) return;
    entity->ShowSubObject("ball_" + std::to_string(number));
  }
  entity->SetPosition(m_pos);
  entity->SetFacing(m_forward, {0, 1, 0});
  entity->JoinGroup("Ball");
  entity->SetResetPoint(m_pos);
  auto* ball = dynamic_cast<BallEntity*>(entity->Script());
  if (ball == nullptr) {
    game_.host.log.Print("createball: the ball template has no ball script");
    return;
  }
  // Must come before Object() is used, because SetNum is what gives the script its table object.
  ball->SetNum(number);
  platform::BallObject& object = *ball->Object();
  object.SetResetPoint(m_pos);
  object.SetPosition(m_pos);
  SetProperties(object);
  entity->SetColliderClass("Body");
  entity->SetCollision(true);
  m_ballObj = entity;
  ball->m_initPos = m_pos;
  if (number > 0) {
    game_.g_balls[number] = &object;
    // Once fifteen balls are in the map the layout is dropped, so the next rack draws a new one.
    if (game_.g_balls.size() >= 15) game_.g_ball_layout.reset();
  }
}

void createball::SetProperties(platform::BallObject& ball) {
  ball.SetBlockingSurface({0.3, 1.2});
  ball.SetFloor({0.4, 0.15});
  ball.SetBody({0.01, 0.1, 1.4});
}

}  // namespace game
