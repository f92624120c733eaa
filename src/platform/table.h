#pragma once
// The balls on the table as the game reaches them. A ball object lives as long as its match scene;
// whoever keeps one drops it when the scene is torn down.

#include <array>

namespace platform {

// A position on the table in scene units: x across the cloth, y up, z along it.
using Position = std::array<double, 3>;

class BallObject {
 public:
  virtual ~BallObject() = default;
  virtual int Number() const = 0;  // 0 the cue ball, 1 to 15 the object balls
  virtual Position GetPosition() const = 0;
  virtual void SetPosition(const Position& position) = 0;
  // Takes the ball off the table at the end of the frame.
  virtual void MarkForRemoval() = 0;
};

class CueBall : public BallObject {
 public:
  // The hit offset of the next stroke, in ball radii (x right, y up).
  virtual void SetSpinPoint(double x, double y) = 0;
};

}  // namespace platform
