/*
 * Turns a test input into a randomly edited copy that the same seed and salt reproduce. The
 * constructor seeds the one generator that supplies every random choice; Mutate copies the input
 * and runs MutateOnce on the copy, so a later edit works on the result of the earlier ones.
 * Because the generator moves on with each draw, a result also depends on the calls made before it
 * on the same object.
 */
#include "mutator.h"

#include <cstdlib>
#include <cstring>

namespace ormelle::test {

namespace {

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // When strtol finds no digits it leaves end at the start; text after a number is ignored, so
  // "12x" gives 12.
  return end != text ? value : fallback;
}

}  // namespace

int MutationCount() {
  const long count = EnvironmentNumber("ORMELLE_MUTATIONS", 300);
  return count > 0 ? static_cast<int>(count) : 0;
}

uint32_t MutationSeed() {
  return static_cast<uint32_t>(EnvironmentNumber("ORMELLE_MUTATION_SEED", 20261229));
}

Mutator::Mutator(uint32_t salt) : rng_(MutationSeed() ^ (salt * 0x9E3779B9u)) {}

std::string Mutator::Mutate(std::string_view input) {
  std::string data(input);
  const uint32_t edits = 1 + Next(4);
  for (uint32_t i = 0; i < edits; ++i) MutateOnce(data);
  return data;
}

void Mutator::MutateOnce(std::string& data) {
  static constexpr uint32_t kBoundaries[] = {0,          0x7F,       0x80,      0xFF,
                                             0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
  // An earlier truncation at position 0 can leave no bytes, and the edits below need a valid
  // position.
  if (data.empty()) {
    data.push_back(static_cast<char>(Next(256)));
    return;
  }
  const size_t at = Next(static_cast<uint32_t>(data.size()));
  switch (Next(8)) {
    case 0:
      data[at] = static_cast<char>(data[at] ^ (1 << Next(8)));
      break;
    case 1:
      data[at] = static_cast<char>(Next(256));
      break;
    case 2: {
      const uint32_t value = kBoundaries[Next(std::size(kBoundaries))];
      const size_t width = 1 + Next(4);
      // Low byte first, cut off at the end of the data.
      for (size_t i = 0; i < width && at + i < data.size(); ++i) {
        data[at + i] = static_cast<char>(value >> (8 * i));
      }
      break;
    }
    case 3:
      data.resize(at);
      break;
    case 4:
      data.erase(at, 1 + Next(16));
      break;
    case 5: {
      const std::string run = data.substr(at, 1 + Next(32));
      data.insert(Next(static_cast<uint32_t>(data.size())), run);
      break;
    }
    case 6: {
      std::string run(1 + Next(8), '\0');
      for (char& c : run) c = static_cast<char>(Next(256));
      data.insert(at, run);
      break;
    }
    default: {
      const size_t other = Next(static_cast<uint32_t>(data.size()));
      std::swap(data[at], data[other]);
      break;
    }
  }
}

}  // namespace ormelle::test
