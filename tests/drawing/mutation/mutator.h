// Seeded mutation of test inputs. The number of inputs per kind comes from
// the environment variable ORMELLE_MUTATIONS (default 300) and the seed from
// ORMELLE_MUTATION_SEED (default fixed), so a failure can be replayed with
// the seed and input number that the failing assertion reports.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace ormelle::test {

int MutationCount();
uint32_t MutationSeed();

class Mutator {
 public:
  // Seeds from MutationSeed() mixed with a salt, one per input kind.
  explicit Mutator(uint32_t salt);

  // One to four random edits: bit flips, overwritten bytes, boundary values
  // (0, 0x7F, 0x80, 0xFF, 32-bit extremes), truncation, deleted, repeated or
  // inserted runs.
  std::string Mutate(std::string_view input);

  std::mt19937& rng() { return rng_; }
  uint32_t Next(uint32_t bound) { return bound ? rng_() % bound : 0; }

 private:
  void MutateOnce(std::string& data);
  std::mt19937 rng_;
};

}  // namespace ormelle::test
