/*
 * Wraps bodies in length-prefixed frames and cuts them back out of a byte stream. Feed appends
 * bytes and Next takes whole bodies off the front; each runs CheckHeader once the unread part has
 * changed, so Next only uses a length already judged. A fault is permanent and empties the buffer.
 */
#include "protocol/frame.h"

namespace protocol {
namespace {

constexpr char kMagic[2] = {'B', 'Z'};

// Folds bytes 4 to 7, highest first: 00 00 01 02 gives 258. The caller must already hold a whole
// header.
std::size_t BodyLength(std::string_view header) {
  std::size_t length = 0;
  for (std::size_t i = 4; i < kHeaderSize; ++i)
    length = (length << 8) | static_cast<unsigned char>(header[i]);
  return length;
}

}  // namespace

std::optional<std::string> EncodeFrame(std::string_view body) {
  if (body.size() > kMaxBody) return std::nullopt;
  std::string frame;
  frame.reserve(kHeaderSize + body.size());
  frame.push_back(kMagic[0]);
  frame.push_back(kMagic[1]);
  frame.push_back(static_cast<char>(kVersion));
  frame.push_back('\0');
  for (int shift = 24; shift >= 0; shift -= 8)
    frame.push_back(static_cast<char>((body.size() >> shift) & 0xff));
  frame.append(body);
  return frame;
}

void FrameReader::Feed(std::string_view bytes) {
  if (fault_ != FrameFault::none) return;
  // What was read is let go first, so the buffer holds only what is still to be read.
  held_.erase(0, start_);
  start_ = 0;
  held_.append(bytes);
  CheckHeader();
}

std::optional<std::string> FrameReader::Next() {
  if (fault_ != FrameFault::none || Held() < kHeaderSize) return std::nullopt;
  const std::string_view unread = std::string_view(held_).substr(start_);
  const std::size_t length = BodyLength(unread);
  if (unread.size() < kHeaderSize + length) return std::nullopt;
  // The body is copied out before CheckHeader runs, because a bad header behind it clears held_;
  // this body is still returned.
  std::string body(unread.substr(kHeaderSize, length));
  start_ += kHeaderSize + length;
  CheckHeader();
  return body;
}

void FrameReader::CheckHeader() {
  const std::string_view unread = std::string_view(held_).substr(start_);
  // A header that has begun wrong is wrong already: the magic is judged byte by byte.
  for (std::size_t i = 0; i < unread.size() && i < sizeof kMagic; ++i) {
    if (unread[i] != kMagic[i]) fault_ = FrameFault::bad_magic;
  }
  // With fewer than eight bytes, version and length wait for a later Feed.
  if (fault_ == FrameFault::none && unread.size() >= kHeaderSize) {
    if (static_cast<std::uint8_t>(unread[2]) != kVersion || unread[3] != '\0') {
      fault_ = FrameFault::other_version;
    } else if (BodyLength(unread) > kMaxBody) {
      fault_ = FrameFault::too_large;
    }
  }
  if (fault_ != FrameFault::none) {
    held_.clear();
    start_ = 0;
  }
}

}  // namespace protocol
