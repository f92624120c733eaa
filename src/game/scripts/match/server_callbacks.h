#pragma once
// What the profile server's and the arena server's answers ask of pages. The pages implement
// these; the match manager reaches them through the page manager.

namespace game {

// A leaderboard page ("rank", "ladder_rank"): the board it asked for has arrived.
class RankBoard {
 public:
  virtual ~RankBoard() = default;
  virtual void RequestOver() = 0;
};

// The connecting page "linkpage": the own profile came back from the server.
class LinkPage {
 public:
  virtual ~LinkPage() = default;
  virtual void linksuccese(bool success) = 0;
};

}  // namespace game
