/*
 * Checks that frames survive any cutting of the byte stream and that a damaged header ends the
 * reading. Bodies are framed and joined into one stream, then fed to a FrameReader in pieces of a
 * chosen size, and its frames are drained after each piece. A fault is permanent: later bytes are
 * neither kept nor read, even if they form good frames.
 */
#include "protocol/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace protocol {
namespace {

using Bodies = std::vector<std::string>;

// Every body the reader yields after the stream is fed in pieces of `piece` bytes.
Bodies ReadInPieces(const std::string& stream, std::size_t piece, FrameReader& reader) {
  Bodies bodies;
  // One piece can complete several frames or none, so the reader is drained after each feed. An
  // empty body still counts as a frame, because the optional holding it is set.
  for (std::size_t at = 0; at < stream.size(); at += piece) {
    reader.Feed(std::string_view(stream).substr(at, piece));
    while (auto body = reader.Next()) bodies.push_back(std::move(*body));
  }
  return bodies;
}

std::string Framed(const Bodies& bodies) {
  std::string stream;
  // The result is dereferenced unchecked, so no body may be longer than kMaxBody.
  for (const std::string& body : bodies) stream += *EncodeFrame(body);
  return stream;
}

TEST(Frames, BodiesComeOutWholeAndInOrderHoweverTheBytesArrive) {
  const Bodies sent = {R"({"kind":"hello"})", "", std::string(kMaxBody, 'x'), "last"};
  const std::string stream = Framed(sent);
  for (const std::size_t piece :
       {std::size_t{1}, std::size_t{3}, kHeaderSize, std::size_t{4097}, stream.size()}) {
    FrameReader reader;
    EXPECT_EQ(ReadInPieces(stream, piece, reader), sent) << "pieces of " << piece;
    EXPECT_EQ(reader.Fault(), FrameFault::none);
    EXPECT_EQ(reader.Held(), 0u) << "a read frame is let go";
  }
}

TEST(Frames, ABadHeaderStopsTheReaderForGoodAtTheFirstByteThatShowsIt) {
  const std::string good = *EncodeFrame("fine");
  std::string magic = good, version = good, reserved = good, large = good;
  magic[1] = 'Y';
  version[2] = static_cast<char>(kVersion + 1);
  reserved[3] = 1;
  // One byte more than a body may have, told by the header alone: no body needs to follow.
  const std::size_t too_long = kMaxBody + 1;
  large = large.substr(0, 4);
  // The length goes in with its highest byte first, at shifts 24, 16, 8 and 0: a length of 258
  // would become the bytes 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8)
    large.push_back(static_cast<char>((too_long >> shift) & 0xff));
  struct Case {
    std::string header;
    FrameFault fault;
  };
  const Case cases[] = {{magic, FrameFault::bad_magic},
                        {version, FrameFault::other_version},
                        {reserved, FrameFault::other_version},
                        {large, FrameFault::too_large}};
  for (const Case& c : cases) {
    FrameReader reader;
    // The damaged frame is cut down to its header, so two good frames follow it directly. A reader
    // that looked for the next valid start would yield them and fail here.
    const Bodies read = ReadInPieces(c.header.substr(0, kHeaderSize) + good + good, 1, reader);
    EXPECT_EQ(read, Bodies{}) << "nothing past a fault is trusted";
    EXPECT_EQ(reader.Fault(), c.fault);
    EXPECT_EQ(reader.Held(), 0u);
  }
  FrameReader early;
  // A single byte, with no call to Next, is enough to set the fault.
  early.Feed("Q");
  EXPECT_EQ(early.Fault(), FrameFault::bad_magic)
      << "a stream that starts wrong is dropped at once";
}

// The limit is inclusive: exactly kMaxBody bytes are framed, one more gives no frame.
TEST(Frames, ABodyLongerThanAFrameTakesIsNotFramed) {
  EXPECT_TRUE(EncodeFrame(std::string(kMaxBody, 'a')));
  EXPECT_FALSE(EncodeFrame(std::string(kMaxBody + 1, 'a')));
}

}  // namespace
}  // namespace protocol
