#pragma once
// The table of a match as the host hands it to the game: the physics, the cue-ball service on it,
// and the reports passed on to whoever listens.

#include "engine/table/cue_ball_service.h"
#include "engine/table/physics_world.h"
#include "platform/table.h"

namespace engine::table {

class MatchTable final : public platform::Table {
 public:
  MatchTable() : cue_(world_, relay_) {}

  platform::CueBall& Cue() override { return cue_; }
  platform::BallObject& ObjectBall(int number) override { return cue_.ObjectBall(number); }
  void Clear() override { cue_.Clear(); }
  void SetEvents(platform::TableEvents* events) override { relay_.target = events; }

  // Moves the table on by a frame, in seconds.
  void Update(double dt) { cue_.Update(dt); }
  const CueBallService& Service() const { return cue_; }
  CueBallService& Service() { return cue_; }
  const PhysicsWorld& World() const { return world_; }

 private:
  struct Relay final : platform::TableEvents {
    void OnStrike() override {
      if (target) target->OnStrike();
    }
    void OnCueBallHitBall(int ball, int order) override {
      if (target) target->OnCueBallHitBall(ball, order);
    }
    void OnBallHitCushion(int ball) override {
      if (target) target->OnBallHitCushion(ball);
    }
    void OnBallsTouched(int a, int b) override {
      if (target) target->OnBallsTouched(a, b);
    }
    void OnBallInPocket(int ball, int pocket, bool fell) override {
      if (target) target->OnBallInPocket(ball, pocket, fell);
    }
    void OnShotOver() override {
      if (target) target->OnShotOver();
    }
    void OnMoveBegin() override {
      if (target) target->OnMoveBegin();
    }
    void OnMoveDone() override {
      if (target) target->OnMoveDone();
    }
    void OnPocketChosen(int pocket) override {
      if (target) target->OnPocketChosen(pocket);
    }
    platform::TableEvents* target = nullptr;
  };

  PhysicsWorld world_;
  Relay relay_;
  CueBallService cue_;
};

}  // namespace engine::table
