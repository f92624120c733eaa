#include "game/ui/pages/name_fit.h"

#include <cstddef>
#include <vector>

#include "game/scripts/match/chat_payload.h"

namespace game {
namespace {

constexpr std::string_view kEllipsis = "…";
// Columns of a name at the most (a wide character takes two): no label holds more, and a name
// longer than this is not measured beyond it.
constexpr std::size_t kLongestName = 40;

// Where each character of valid UTF-8 begins, and the end.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) starts.push_back(at);
  }
  starts.push_back(text.size());
  return starts;
}

// The first `count` characters with "…" after them, no space before it.
std::string Shortened(std::string_view text, const std::vector<std::size_t>& starts,
                      std::size_t count) {
  std::string_view kept = text.substr(0, starts[count]);
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  return std::string(kept) + std::string(kEllipsis);
}

}  // namespace

std::string FitName(const platform::Control& label, std::string_view name) {
  const std::string safe = SafePlainText(name, kLongestName);
  if (label.PlainTextFits(safe)) return safe;
  const std::vector<std::size_t> starts = CharacterStarts(safe);
  const std::size_t characters = starts.size() - 1;
  // The longest start that fits with the ellipsis. A shorter start fits wherever a longer one
  // does, so halving the range finds it in a few measures.
  std::size_t fits = 0, wider = characters;
  while (wider - fits > 1) {
    const std::size_t middle = (fits + wider) / 2;
    if (label.PlainTextFits(Shortened(safe, starts, middle))) {
      fits = middle;
    } else {
      wider = middle;
    }
  }
  return Shortened(safe, starts, fits);
}

void ShowName(platform::Control* label, std::string_view name) {
  if (label != nullptr) label->SetText(FitName(*label, name));
}

}  // namespace game
