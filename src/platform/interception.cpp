#include "platform/interception.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace om {

namespace {

constexpr uint8_t kJmpRel32 = 0xE9;
constexpr uint8_t kCallRel32 = 0xE8;
constexpr uint8_t kJmpRel8 = 0xEB;
constexpr uint8_t kInt3 = 0xCC;
constexpr size_t kJumpSize = 5;
// Room for the moved instructions, each grown to its long form, plus the
// jump back.
constexpr size_t kTrampolineSlot = 64;
constexpr size_t kLongestMovedStart = 16;

enum class Flow {
  kNext,  // execution goes on with the next instruction
  kEnds,  // an unconditional jump or a return
};

enum class Relative {
  kNone,
  kJump,         // e9 rel32 or eb rel8
  kCall,         // e8 rel32
  kConditional,  // 7x rel8 or 0f 8x rel32
};

struct Instruction {
  size_t length = 0;
  Flow flow = Flow::kNext;
  Relative relative = Relative::kNone;
  uint8_t condition = 0;  // the low nibble of a conditional jump
  const uint8_t* branchTarget = nullptr;
};

// The length of a ModRM operand (ModRM byte, SIB and displacement). There is
// no instruction-relative addressing on 32-bit x86, so a memory operand can be
// moved as it stands.
size_t ModRmLength(const uint8_t* modrm) {
  const uint8_t mod = *modrm >> 6;
  const uint8_t rm = *modrm & 7;
  if (mod == 3) return 1;
  size_t length = 1;
  if (rm == 4) {
    ++length;  // SIB
    if (mod == 0 && (modrm[1] & 7) == 5) length += 4;
  } else if (mod == 0 && rm == 5) {
    length += 4;
  }
  if (mod == 1) length += 1;
  if (mod == 2) length += 4;
  return length;
}

int32_t ReadInt32(const uint8_t* p) {
  int32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

void WriteInt32(uint8_t* p, int32_t value) {
  std::memcpy(p, &value, sizeof value);
}

// rel32 from the end of an instruction at `from` of `length` bytes to `to`.
// The address space is 32 bits wide, so every target is in reach.
int32_t Displacement(const uint8_t* from, size_t length, const void* to) {
  return static_cast<int32_t>(reinterpret_cast<uintptr_t>(to) -
                              (reinterpret_cast<uintptr_t>(from) + length));
}

// Instructions seen at the start of system functions and of compiler output.
std::optional<Instruction> Decode(const uint8_t* p) {
  Instruction in;
  const uint8_t op = p[0];
  if ((op >= 0x50 && op <= 0x57) || op == 0x90) {  // push r32, nop
    in.length = 1;
  } else if (op == 0x6A) {  // push imm8
    in.length = 2;
  } else if (op == 0x68 || (op >= 0xB8 && op <= 0xBF)) {  // push imm32, mov r32, imm32
    in.length = 5;
  } else if (op == 0x01 || op == 0x03 || op == 0x29 || op == 0x2B || op == 0x31 || op == 0x33 ||
             op == 0x39 || op == 0x3B || op == 0x85 || op == 0x89 || op == 0x8B) {
    in.length = 1 + ModRmLength(p + 1);  // add, sub, xor, cmp, test, mov with ModRM
  } else if (op == 0x8D) {               // lea: a register operand is not an address
    if ((p[1] >> 6) == 3) return std::nullopt;
    in.length = 1 + ModRmLength(p + 1);
  } else if (op == 0x83) {  // arithmetic with imm8
    in.length = 1 + ModRmLength(p + 1) + 1;
  } else if (op == 0x81) {  // arithmetic with imm32
    in.length = 1 + ModRmLength(p + 1) + 4;
  } else if (op == 0xFF) {
    const uint8_t digit = (p[1] >> 3) & 7;
    if (digit != 2 && digit != 4 && digit != 6) return std::nullopt;  // call, jmp, push r/m32
    in.length = 1 + ModRmLength(p + 1);
    if (digit == 4) in.flow = Flow::kEnds;
  } else if (op == 0xC3) {  // ret
    in.length = 1;
    in.flow = Flow::kEnds;
  } else if (op == 0xC2) {  // ret imm16
    in.length = 3;
    in.flow = Flow::kEnds;
  } else if (op == kJmpRel32 || op == kCallRel32) {
    in.length = 5;
    in.relative = op == kJmpRel32 ? Relative::kJump : Relative::kCall;
    in.flow = op == kJmpRel32 ? Flow::kEnds : Flow::kNext;
    in.branchTarget = p + 5 + ReadInt32(p + 1);
  } else if (op == kJmpRel8) {
    in.length = 2;
    in.relative = Relative::kJump;
    in.flow = Flow::kEnds;
    in.branchTarget = p + 2 + static_cast<int8_t>(p[1]);
  } else if (op >= 0x70 && op <= 0x7F) {
    in.length = 2;
    in.relative = Relative::kConditional;
    in.condition = op & 0x0F;
    in.branchTarget = p + 2 + static_cast<int8_t>(p[1]);
  } else if (op == 0x0F && p[1] >= 0x80 && p[1] <= 0x8F) {
    in.length = 6;
    in.relative = Relative::kConditional;
    in.condition = p[1] & 0x0F;
    in.branchTarget = p + 6 + ReadInt32(p + 2);
  } else {
    return std::nullopt;
  }
  return in;
}

struct MovedStart {
  size_t length = 0;
  std::vector<std::pair<const uint8_t*, Instruction>> instructions;
};

std::optional<MovedStart> PlanMove(const uint8_t* code) {
  MovedStart plan;
  while (plan.length < kJumpSize) {
    const uint8_t* at = code + plan.length;
    std::optional<Instruction> in = Decode(at);
    if (!in) return std::nullopt;
    plan.instructions.emplace_back(at, *in);
    plan.length += in->length;
    // What follows an unconditional jump may be another function (the
    // neighbour two bytes behind a short import jump) or data.
    if (in->flow == Flow::kEnds && plan.length < kJumpSize) return std::nullopt;
    if (in->flow == Flow::kEnds) break;
  }
  if (plan.length > kLongestMovedStart) return std::nullopt;
  // A branch into the moved bytes would land in the middle of our jump.
  for (const auto& [at, in] : plan.instructions) {
    if (in.branchTarget && in.branchTarget >= code && in.branchTarget < code + plan.length) {
      return std::nullopt;
    }
  }
  return plan;
}

// Writes the trampoline for a planned move; returns whether it holds a call.
bool EmitTrampoline(const MovedStart& plan, const uint8_t* code, uint8_t* out) {
  bool calls = false;
  uint8_t* p = out;
  for (const auto& [at, in] : plan.instructions) {
    switch (in.relative) {
      case Relative::kNone:
        std::memcpy(p, at, in.length);
        p += in.length;
        break;
      case Relative::kJump:
      case Relative::kCall:
        *p = in.relative == Relative::kJump ? kJmpRel32 : kCallRel32;
        WriteInt32(p + 1, Displacement(p, 5, in.branchTarget));
        p += 5;
        calls = calls || in.relative == Relative::kCall;
        break;
      case Relative::kConditional:
        p[0] = 0x0F;
        p[1] = static_cast<uint8_t>(0x80 | in.condition);
        WriteInt32(p + 2, Displacement(p, 6, in.branchTarget));
        p += 6;
        break;
    }
  }
  if (plan.instructions.back().second.flow != Flow::kEnds) {
    *p = kJmpRel32;
    WriteInt32(p + 1, Displacement(p, 5, code + plan.length));
  }
  return calls;
}

// After our write the page is private, so a copy-on-write protection has
// nothing left to copy; its read-only form is what the page really is.
DWORD WithoutWriteCopy(DWORD protection) {
  switch (protection & 0xFF) {
    case PAGE_EXECUTE_WRITECOPY:
      return (protection & ~0xFFu) | PAGE_EXECUTE_READ;
    case PAGE_WRITECOPY:
      return (protection & ~0xFFu) | PAGE_READONLY;
    default:
      return protection;
  }
}

// Writes code bytes, opening each page for writing only for the write and
// giving it back its own protection afterwards.
bool WriteCode(uint8_t* at, const uint8_t* bytes, size_t length) {
  SYSTEM_INFO system;
  ::GetSystemInfo(&system);
  const uintptr_t pageSize = system.dwPageSize;
  const uintptr_t first = reinterpret_cast<uintptr_t>(at) & ~(pageSize - 1);
  const uintptr_t last = (reinterpret_cast<uintptr_t>(at) + length - 1) & ~(pageSize - 1);
  DWORD old[2] = {};
  const size_t pages = first == last ? 1 : 2;
  for (size_t i = 0; i < pages; ++i) {
    if (!::VirtualProtect(reinterpret_cast<void*>(first + i * pageSize), 1, PAGE_EXECUTE_READWRITE,
                          &old[i])) {
      if (i == 1) {
        DWORD ignored;
        ::VirtualProtect(reinterpret_cast<void*>(first), 1, WithoutWriteCopy(old[0]), &ignored);
      }
      return false;
    }
  }
  std::memcpy(at, bytes, length);
  for (size_t i = 0; i < pages; ++i) {
    DWORD ignored;
    ::VirtualProtect(reinterpret_cast<void*>(first + i * pageSize), 1, WithoutWriteCopy(old[i]),
                     &ignored);
  }
  ::FlushInstructionCache(::GetCurrentProcess(), at, length);
  return true;
}

}  // namespace

std::optional<size_t> MeasureMovableStart(const uint8_t* code) {
  if (!code) return std::nullopt;
  std::optional<MovedStart> plan = PlanMove(code);
  if (!plan) return std::nullopt;
  return plan->length;
}

std::unique_ptr<InterceptionSet> InterceptionSet::Install(
    std::span<const InterceptRequest> requests) {
  if (requests.empty()) return nullptr;
  std::vector<MovedStart> plans;
  for (const InterceptRequest& request : requests) {
    if (!request.target || !request.replacement || !request.original) return nullptr;
    std::optional<MovedStart> plan = PlanMove(static_cast<const uint8_t*>(request.target));
    if (!plan) return nullptr;
    plans.push_back(std::move(*plan));
  }

  std::unique_ptr<InterceptionSet> set(new InterceptionSet());
  const size_t size = kTrampolineSlot * requests.size();
  set->trampolines_ = ::VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!set->trampolines_) return nullptr;
  auto* slots = static_cast<uint8_t*>(set->trampolines_);
  std::fill(slots, slots + size, kInt3);
  for (size_t i = 0; i < requests.size(); ++i) {
    const auto* code = static_cast<const uint8_t*>(requests[i].target);
    if (EmitTrampoline(plans[i], code, slots + i * kTrampolineSlot)) set->keepTrampolines_ = true;
  }
  DWORD ignored;
  if (!::VirtualProtect(set->trampolines_, size, PAGE_EXECUTE_READ, &ignored)) {
    set->keepTrampolines_ = false;
    return nullptr;  // the destructor frees the block; nothing was patched yet
  }
  ::FlushInstructionCache(::GetCurrentProcess(), set->trampolines_, size);

  for (size_t i = 0; i < requests.size(); ++i) {
    Patch patch{};
    patch.target = static_cast<uint8_t*>(requests[i].target);
    patch.original = requests[i].original;
    patch.length = plans[i].length;
    std::memcpy(patch.saved, patch.target, patch.length);
    patch.written[0] = kJmpRel32;
    WriteInt32(patch.written + 1, Displacement(patch.target, 5, requests[i].replacement));
    std::fill(patch.written + 5, patch.written + patch.length, kInt3);
    // Set the entry first: a call that arrives as soon as the jump is in
    // place must find the trampoline.
    *patch.original = slots + i * kTrampolineSlot;
    if (!WriteCode(patch.target, patch.written, patch.length)) {
      *patch.original = patch.target;
      return nullptr;  // the destructor undoes the patches written so far
    }
    set->patches_.push_back(patch);
  }
  return set;
}

InterceptionSet::~InterceptionSet() {
  bool trampolinesInUse = keepTrampolines_;
  for (auto patch = patches_.rbegin(); patch != patches_.rend(); ++patch) {
    if (std::memcmp(patch->target, patch->written, patch->length) != 0) {
      // Somebody patched over our jump and may be relying on the trampoline
      // behind it: leave their jump, and the trampoline, in place.
      trampolinesInUse = true;
      continue;
    }
    if (WriteCode(patch->target, patch->saved, patch->length)) {
      *patch->original = patch->target;
    } else {
      trampolinesInUse = true;
    }
  }
  if (trampolines_ && !trampolinesInUse) ::VirtualFree(trampolines_, 0, MEM_RELEASE);
}

}  // namespace om
