#pragma once
// The one frame of every link, between two players on a network and between a player and the
// server. A frame is a header of eight bytes and a body:
//
//   bytes 0-1  "BZ"
//   byte  2    the protocol version, kVersion
//   byte  3    0, kept for later use
//   bytes 4-7  the body's length in bytes, big-endian, at most kMaxBody
//
// The body is one message (message.h). A reader that meets a bad header or an oversized body
// stops for good: the link it reads is to be dropped, and nothing past the fault is trusted.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace protocol {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;
// Bytes. The largest message, a whole table with its stroke, takes about 2 KiB.
inline constexpr std::size_t kMaxBody = 64 * 1024;

// The frame of a body; nothing when the body is longer than kMaxBody.
std::optional<std::string> EncodeFrame(std::string_view body);

enum class FrameFault { none, bad_magic, other_version, too_large };

// Reads frames from a stream of bytes that arrive in pieces of any size.
class FrameReader {
 public:
  // Takes bytes as they arrive. The caller reads every whole frame with Next before it feeds
  // more, so the reader holds at most what one read brought and one frame. After a fault the
  // bytes are ignored.
  void Feed(std::string_view bytes);
  // The body of the next whole frame, in order; nothing while none is complete or after a fault.
  std::optional<std::string> Next();
  FrameFault Fault() const { return fault_; }
  // Bytes held that no frame read has taken yet.
  std::size_t Held() const { return held_.size() - start_; }

 private:
  void CheckHeader();

  std::string held_;
  std::size_t start_ = 0;  // where the first unread frame begins in held_
  FrameFault fault_ = FrameFault::none;
};

}  // namespace protocol
