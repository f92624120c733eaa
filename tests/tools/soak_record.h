#pragma once
// The record that the save-and-kill test keeps: a counter and a payload that only that counter
// produces, so any mix of two states or a torn write shows as a mismatch.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/record_storage.h"
#include "platform/tree.h"

namespace soak {

inline constexpr const char* kRecordName = "soak";
inline constexpr std::size_t kPayloadBytes = 256 * 1024;  // large enough that a write takes time

inline std::string Payload(std::int64_t counter) {
  std::string payload(kPayloadBytes, ' ');
  std::uint64_t state = static_cast<std::uint64_t>(counter) * 0x9E3779B97F4A7C15ULL + 1;
  for (char& c : payload) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    c = static_cast<char>('a' + (state >> 59) % 26);
  }
  return payload;
}

// Counter 0 is the record's default, before anything was stored.
class SoakRecord final : public platform::StoredRecord {
 public:
  std::int64_t counter = 0;

  void Save(platform::Tree& out) const override {
    out["counter"] = static_cast<double>(counter);
    out["payload"] = Payload(counter);
  }

  std::string Load(const platform::Tree& stored) override {
    const platform::Tree* stored_counter = stored.Find("counter");
    const platform::Tree* payload = stored.Find("payload");
    if (stored_counter == nullptr || !stored_counter->IsNumber()) return "no counter";
    const auto value = static_cast<std::int64_t>(stored_counter->AsNumber());
    if (value < 1) return "counter below 1";
    if (payload == nullptr || !payload->IsString() || payload->AsString() != Payload(value)) {
      return "payload does not match counter " + std::to_string(value);
    }
    counter = value;
    return "";
  }
};

}  // namespace soak
