#pragma once
// The play commands two devices of a network match exchange, and what the chat and the rematch
// ask of pages. Each side judges every shot itself; the commands carry only what the other side
// cannot see: the turn clock, the break order, the cue, the called pocket, chat, rematch and
// emoticons.

#include <string_view>

namespace game {

enum PeerCommandId {
  kCmdServerTime = 1,  // number: seconds left of the sender's turn
  kCmdOrder = 3,       // number: the receiver's break order, or -1
  kCmdChangeCue = 7,   // text: the sender's new cue
  kCmdCallPocket = 8,  // number: the pocket called, 1 to 6
  kCmdTalk = 9,        // text: the chat payload "line_type"
  kCmdReplay = 10,     // the sender asks for a rematch
  kCmdEmoticon = 11,   // number: a static emoticon, or -1 and text: an animated one
};

// The chat dialog "talkbox": its history of the match's lines.
class ChatLines {
 public:
  virtual ~ChatLines() = default;
  virtual void InsertMessage(std::string_view payload, bool own) = 0;
};

// The versus page "vs": a rematch request of side 2 (the peer).
class VersusPage {
 public:
  virtual ~VersusPage() = default;
  virtual void Replay(int side) = 0;
};

// The arena table page "arena_inside": a chat bubble at chair 1 or 2.
class ArenaTable {
 public:
  virtual ~ArenaTable() = default;
  virtual void Talk(std::string_view payload, int chair) = 0;
};

}  // namespace game
