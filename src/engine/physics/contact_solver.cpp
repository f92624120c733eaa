#include "engine/physics/contact_solver.h"

#include <cmath>

#include "engine/physics/constants.h"
#include "engine/physics/friction.h"

namespace engine::physics {
namespace {

using Kind = Contact::Kind;

constexpr double R = kBallRadius;
constexpr double kPressing = 1e-6;  // units a second squared
constexpr int kMaxRounds = 256;
constexpr int kMaxSweeps = 2000;

const Contact& At(const std::vector<Contact>& contacts, int i) {
  return contacts[static_cast<std::size_t>(i)];
}

double Restitution(const Contact& c, const InstantBalls& balls) {
  if (c.kind != Kind::kBall) return CushionRestitution(balls.Settings(c.a).cushion);
  return BallRestitution(balls.Settings(c.a).body, balls.Settings(c.b).body);
}

// The kinetic energy of the balls of some contacts; `spin` counts their spin too.
double EnergyOf(const std::vector<Contact>& contacts, const std::vector<int>& which,
                const InstantBalls& balls, bool spin) {
  unsigned seen = 0;
  for (int i : which) seen |= Bits(At(contacts, i));
  double energy = 0;
  for (int ball = 0; ball < kBallCount; ++ball) {
    if (!(seen & (1u << ball))) continue;
    const BallState& s = balls[ball];
    energy += spin ? Energy(s) : 0.5 * Dot(s.velocity, s.velocity);
  }
  return energy;
}

// The pushes that together stop every contact of `which` from closing, none of them pulling:
// projected Gauss-Seidel, swept until nothing changes.
std::vector<double> StoppingPushes(const std::vector<Contact>& contacts,
                                   const std::vector<int>& which, InstantBalls balls) {
  std::vector<double> pushes(which.size(), 0);
  double scale = 0;
  for (int i : which) {
    const double closing = -Rate(At(contacts, i), balls);
    if (closing > scale) scale = closing;
  }
  const double tolerance = 1e-12 * scale;
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    double largest = 0;
    for (std::size_t k = 0; k < which.size(); ++k) {
      const Contact& c = At(contacts, which[k]);
      double next = pushes[k] - Rate(c, balls) / Give(c);
      if (next < 0) next = 0;
      const double change = next - pushes[k];
      if (change == 0) continue;
      Push(c, change, balls);
      pushes[k] = next;
      const double moved = std::fabs(change) * Give(c);
      if (moved > largest) largest = moved;
    }
    if (largest <= tolerance) break;
  }
  return pushes;
}

// Friction of contacts that pushed at the same moment: each worked out from the same state, so
// that a group struck evenly leaves evenly. Should the sum give energy, as rubs that share a
// ball in principle can, they are applied one after the other instead.
void RoundFriction(const std::vector<Contact>& contacts, const std::vector<int>& which,
                   const std::vector<double>& pushes, const TableGeometry& table,
                   InstantBalls& balls) {
  if (which.size() == 1) {
    Rub(At(contacts, which[0]), pushes[0], table, balls);
    return;
  }
  const InstantBalls before = balls;
  const double energy = EnergyOf(contacts, which, balls, true);
  for (std::size_t k = 0; k < which.size(); ++k) {
    if (!(pushes[k] > 0)) continue;
    InstantBalls alone = before;
    Rub(At(contacts, which[k]), pushes[k], table, alone);
    for (int ball = 0; ball < kBallCount; ++ball) {
      balls[ball].velocity += alone[ball].velocity - before[ball].velocity;
      balls[ball].spin += alone[ball].spin - before[ball].spin;
    }
  }
  if (!(EnergyOf(contacts, which, balls, true) > energy)) return;
  balls = before;
  for (std::size_t k = 0; k < which.size(); ++k) {
    if (pushes[k] > 0) Rub(At(contacts, which[k]), pushes[k], table, balls);
  }
}

Event Report(double t, const Contact& c, double closing, const TableGeometry& table) {
  if (c.kind == Kind::kBall) {
    return {t, Event::Kind::kBall, c.a < c.b ? c.a : c.b, c.a < c.b ? c.b : c.a, closing};
  }
  const int rail = c.kind == Kind::kCushion ? table.cushions[static_cast<std::size_t>(c.b)].rail
                                            : table.points[static_cast<std::size_t>(c.b)].rail;
  return {t, Event::Kind::kCushion, c.a, rail, closing};
}

// One round: the contacts `which` all close now.
unsigned SolveRound(double t, const std::vector<Contact>& contacts, const std::vector<int>& which,
                    const TableGeometry& table, InstantBalls& balls, std::vector<Event>& events) {
  std::vector<double> closing(which.size());
  for (std::size_t k = 0; k < which.size(); ++k) closing[k] = -Rate(At(contacts, which[k]), balls);
  const std::vector<double> stopping =
      which.size() == 1 ? std::vector<double>{closing[0] / Give(At(contacts, which[0]))}
                        : StoppingPushes(contacts, which, balls);

  // Each push bounces back by its contact's restitution. Unequal restitutions could in
  // principle give a group energy, so then all take the lowest.
  const InstantBalls before = balls;
  const double energy = EnergyOf(contacts, which, balls, false);
  double lowest = 1;
  std::vector<double> pushes(which.size());
  for (std::size_t k = 0; k < which.size(); ++k) {
    const Contact& c = At(contacts, which[k]);
    const double e = Restitution(c, balls);
    if (e < lowest) lowest = e;
    pushes[k] = (1 + e) * stopping[k];
    Push(c, pushes[k], balls);
  }
  if (which.size() > 1 && EnergyOf(contacts, which, balls, false) > energy) {
    balls = before;
    for (std::size_t k = 0; k < which.size(); ++k) {
      pushes[k] = (1 + lowest) * stopping[k];
      Push(At(contacts, which[k]), pushes[k], balls);
    }
  }
  RoundFriction(contacts, which, pushes, table, balls);

  unsigned changed = 0;
  for (std::size_t k = 0; k < which.size(); ++k) {
    if (!(pushes[k] > 0)) continue;
    changed |= Bits(At(contacts, which[k]));
    events.push_back(Report(t, At(contacts, which[k]), closing[k], table));
  }
  return changed;
}

Vec3 Acceleration(const BallState& state, double t) {
  const Segment s = BeginSegment(state, t);
  return s.Moving() ? s.acceleration : Vec3{};
}

// How the contact's gap bends: below 0 when friction presses the pair together.
double Bend(const Contact& c, const TableGeometry& table, const InstantBalls& balls, double t) {
  const BallState& a = balls[c.a];
  const Vec3 n = c.normal;
  switch (c.kind) {
    case Kind::kCushion:
      return Dot(Acceleration(a, t), n);
    case Kind::kPoint: {
      const double along = Dot(a.velocity, n);
      return (Dot(a.velocity, a.velocity) - along * along) / table.ContactReach() +
             Dot(Acceleration(a, t), n);
    }
    case Kind::kBall: {
      const BallState& b = balls[c.b];
      const Vec3 v = b.velocity - a.velocity;
      const double along = Dot(v, n);
      return (Dot(v, v) - along * along) / (2 * R) +
             Dot(Acceleration(b, t) - Acceleration(a, t), n);
    }
  }
  return 0;
}

BallState Settled(BallState s) {
  s.velocity = s.velocity - SlipOnCloth(s) * (2.0 / 7.0);
  s.spin = {s.velocity.z / R, s.spin.y, -s.velocity.x / R};
  return s;
}

// A pressed pair parts at kMinParting, the energy coming out of the spin of its balls; without
// spin to pay, the slip is settled, which ends the pressing.
void Part(const Contact& c, InstantBalls& balls) {
  BallState& a = balls[c.a];
  BallState* b = c.kind == Kind::kBall ? &balls[c.b] : nullptr;
  const double rate = Rate(c, balls), give = Give(c);
  double spin_energy = 0.5 * kInertia * Dot(a.spin, a.spin);
  if (b) spin_energy += 0.5 * kInertia * Dot(b->spin, b->spin);
  double push = (kMinParting - rate) / give;
  double cost = push * rate + 0.5 * give * push * push;
  if (cost > 0.5 * spin_energy) {
    const double budget = 0.5 * spin_energy;
    push = (-rate + std::sqrt(rate * rate + 2 * give * budget)) / give;
    cost = budget;
  }
  if (!(push > 0) || !(spin_energy > 0)) {
    a = Settled(a);
    if (b) *b = Settled(*b);
    return;
  }
  Push(c, push, balls);
  if (cost > 0) {
    const double keep = std::sqrt(1 - cost / spin_energy);
    a.spin = a.spin * keep;
    if (b) b->spin = b->spin * keep;
  }
}

// Parts every slow contact that friction presses; the first contact was found pressing, so it
// parts whenever its numbers here agree even slightly. True when anything changed.
bool PartPressed(double t, const std::vector<Contact>& contacts, std::vector<char>& parted,
                 const TableGeometry& table, InstantBalls& balls, unsigned& changed) {
  bool any = false;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    if (parted[i]) continue;
    const Contact& c = contacts[i];
    if (Rate(c, balls) >= kMinParting) continue;
    const double bend = Bend(c, table, balls, t);
    if (!(bend < -kPressing) && !(i == 0 && bend < 0)) continue;
    Part(c, balls);
    parted[i] = 1;
    changed |= Bits(c);
    any = true;
  }
  return any;
}

// The last resort of an instant that will not settle: every closing contact simply stops.
void StopClosing(const std::vector<Contact>& contacts, InstantBalls& balls, unsigned& changed) {
  for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
    bool any = false;
    for (const Contact& c : contacts) {
      const double rate = Rate(c, balls);
      if (rate >= 0) continue;
      Push(c, -rate / Give(c), balls);
      changed |= Bits(c);
      any = true;
    }
    if (!any) return;
  }
}

}  // namespace

unsigned SolveInstant(double t, const std::vector<Contact>& contacts, const TableGeometry& table,
                      InstantBalls& balls, std::vector<Event>& events) {
  unsigned changed = 0;
  std::vector<char> parted(contacts.size(), 0);
  std::vector<int> closing;
  for (int round = 0; round < kMaxRounds; ++round) {
    closing.clear();
    for (std::size_t i = 0; i < contacts.size(); ++i) {
      if (Rate(contacts[i], balls) < -kSlowApproach) closing.push_back(static_cast<int>(i));
    }
    if (closing.empty()) {
      if (!PartPressed(t, contacts, parted, table, balls, changed)) return changed;
      continue;
    }
    changed |= SolveRound(t, contacts, closing, table, balls, events);
  }
  StopClosing(contacts, balls, changed);
  return changed;
}

}  // namespace engine::physics
