// baize-synth ASSETS_FOLDER: writes the game's sounds and music into the folder's audio files.

#include <cstdio>

#include "synth/catalogue.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: baize-synth ASSETS_FOLDER\n");
    return 2;
  }
  const auto problems = synth::WriteAll(argv[1]);
  for (const auto& problem : problems) std::fprintf(stderr, "%s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
