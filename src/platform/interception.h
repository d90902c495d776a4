// Inline interception of functions in the whole process. The first
// instructions of each target are replaced by a jump to its replacement, so
// every caller is redirected: callers in any module, through any import, and
// through addresses taken before the interception was installed. The
// instructions that the jump covers are moved to a trampoline, which runs them
// and jumps back behind them; calling the trampoline runs the real function.
//
// Only whole instructions of a small, known set are moved, relative jumps and
// calls among them (their displacements are recomputed). On any other start
// nothing is patched. A set of targets is installed all together or not at
// all, and destroying the set undoes every patch. No page is left both
// writable and executable: trampolines are written first and then made
// read-only, and each patched page gets its protection back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace om {

// One function to intercept. On success *original receives the trampoline;
// when the set is removed it receives target again.
struct InterceptRequest {
  void* target;
  const void* replacement;
  void** original;
};

// The bytes at the start of code that a five-byte jump would cover, in whole
// instructions; nullopt when they hold an instruction this layer does not move
// (or a jump that leaves before the fifth byte, or a branch back into them).
std::optional<size_t> MeasureMovableStart(const uint8_t* code);

class InterceptionSet {
 public:
  InterceptionSet(const InterceptionSet&) = delete;
  InterceptionSet& operator=(const InterceptionSet&) = delete;
  // Restores every start that still holds our jump.
  ~InterceptionSet();

  // Patches every target or none. Null when a start cannot be moved or a
  // page cannot be written; the targets are then as they were.
  static std::unique_ptr<InterceptionSet> Install(std::span<const InterceptRequest> requests);

 private:
  struct Patch {
    uint8_t* target;
    void** original;
    size_t length;        // bytes moved from the start
    uint8_t saved[16];    // the bytes the jump replaced
    uint8_t written[16];  // the jump as we wrote it
  };

  InterceptionSet() = default;

  std::vector<Patch> patches_;
  void* trampolines_ = nullptr;
  // A trampoline that called out keeps a return address into itself on the
  // stack of that call; its memory is then never given back.
  bool keepTrampolines_ = false;
};

}  // namespace om
