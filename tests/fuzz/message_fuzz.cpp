// Feeds arbitrary bytes to the frame reader, in pieces whose sizes the bytes choose, and every
// body it yields to the message decoder. Nothing may crash, the reader may never hold more than
// it was fed, and a message that decodes must encode to a body that decodes to the same message.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "protocol/frame.h"
#include "protocol/message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(bytes), size);
  protocol::FrameReader reader;
  while (!input.empty()) {
    const std::size_t piece = 1 + static_cast<unsigned char>(input.front()) % 64;
    input.remove_prefix(1);
    const std::string_view chunk = input.substr(0, piece);
    input.remove_prefix(chunk.size());
    reader.Feed(chunk);
    if (reader.Held() > size) std::abort();
    while (const auto body = reader.Next()) {
      const auto message = protocol::Decode(*body);
      if (!message) continue;
      const auto again = protocol::Encode(*message);
      if (!again) std::abort();
      const auto round = protocol::Decode(*again);
      if (!round || round->kind != message->kind || round->fields != message->fields) std::abort();
    }
  }
  return 0;
}
