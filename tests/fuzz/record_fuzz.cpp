// Feeds arbitrary bytes to the stored-record loader: the JSON reader, then the record's Load
// hook. Neither may crash, whatever the bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/storage/tree_json.h"
#include "support/test_host.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static test::TestHost host;
  std::string error;
  const auto tree =
      engine::TreeFromJsonText(std::string_view(reinterpret_cast<const char*>(bytes), size), error);
  if (tree) host.game.record_userdata.Load(*tree);
  return 0;
}
