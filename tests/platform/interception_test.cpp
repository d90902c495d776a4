// Inline interception on small functions of our own, one for each start the
// layer knows and some it must refuse, and on the system's own functions.
#include "platform/interception.h"

#include <windows.h>

#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host_test.h"

namespace ormelle::test {
namespace {

// A block of executable memory holding the functions of one case. Written
// while writable, then made read-only and executable, as code pages are.
class CodeBlock {
 public:
  CodeBlock() {
    base_ = static_cast<uint8_t*>(
        ::VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    std::memset(base_, 0xCC, kSize);
  }
  ~CodeBlock() { ::VirtualFree(base_, 0, MEM_RELEASE); }
  CodeBlock(const CodeBlock&) = delete;
  CodeBlock& operator=(const CodeBlock&) = delete;

  uint8_t* at(size_t offset) const { return base_ + offset; }
  void Put(size_t offset, const std::vector<uint8_t>& bytes) {
    std::memcpy(base_ + offset, bytes.data(), bytes.size());
  }
  void PutInt32(size_t offset, uint32_t value) { std::memcpy(base_ + offset, &value, 4); }
  void Seal() {
    DWORD old;
    ::VirtualProtect(base_, kSize, PAGE_EXECUTE_READ, &old);
    ::FlushInstructionCache(::GetCurrentProcess(), base_, kSize);
  }

  static constexpr size_t kTarget = 0x100;  // the function under test
  static constexpr size_t kHelper = 0x200;  // a function it jumps to or calls
  static constexpr size_t kData = 0x300;    // a word it jumps through

 private:
  static constexpr size_t kSize = 0x1000;
  uint8_t* base_ = nullptr;
};

using Function = int(__cdecl*)();

void* g_original = nullptr;
int __cdecl AddHundred() {
  return reinterpret_cast<Function>(g_original)() + 100;
}

DWORD ProtectionOf(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  ::VirtualQuery(address, &info, sizeof info);
  return info.Protect;
}

bool WritableAndExecutable(DWORD protection) {
  return protection == PAGE_EXECUTE_READWRITE || protection == PAGE_EXECUTE_WRITECOPY;
}

struct Start {
  const char* name;
  std::vector<uint8_t> code;      // the target; rel32 at relOffset is pointed at the helper
  int result;                     // what the target returns
  size_t moved;                   // bytes the jump covers; 0: refused
  int relOffset = -1;             // a rel32 to fill in, to the helper
  bool jumpsThroughData = false;  // an ff 25 whose word holds the helper's address
};

// The helper returns 9.
const std::vector<uint8_t> kHelperCode = {0xB8, 0x09, 0x00, 0x00, 0x00, 0xC3};

const Start kStarts[] = {
    // mov edi,edi; push ebp; mov ebp,esp  -- most of the system's functions
    {"hot-patch prologue", {0x8B, 0xFF, 0x55, 0x8B, 0xEC, 0xB8, 42, 0, 0, 0, 0x5D, 0xC3}, 42, 5},
    {"push ebp; mov ebp,esp (89 form); mov eax,imm32",
     {0x55, 0x89, 0xE5, 0xB8, 7, 0, 0, 0, 0x5D, 0xC3},
     7,
     8},
    {"push imm8; push imm32", {0x6A, 0x10, 0x68, 0x78, 0x56, 0x34, 0x12, 0x58, 0x58, 0xC3}, 16, 7},
    {"mov eax,imm32", {0xB8, 0x07, 0x00, 0x00, 0x00, 0xC3}, 7, 5},
    {"mov eax,[esp+4] with SIB and disp8; sub esp,imm8",
     {0x8B, 0x44, 0x24, 0x04, 0x83, 0xEC, 0x08, 0x83, 0xC4, 0x08, 0xB8, 3, 0, 0, 0, 0xC3},
     3,
     7},
    {"jmp rel32 (another interceptor's jump)", {0xE9, 0, 0, 0, 0}, 9, 5, 1},
    {"call rel32", {0xE8, 0, 0, 0, 0, 0x83, 0xC0, 0x01, 0xC3}, 10, 5, 1},
    {"jmp [abs32] with a neighbour two bytes behind",
     {0xFF, 0x25, 0, 0, 0, 0, 0x90, 0x90, 0xFF, 0x25, 0, 0, 0, 0},
     9,
     6,
     -1,
     true},
    {"short jmp ending at the fifth byte",
     {0x55, 0x8B, 0xEC, 0xEB, 0x02, 0xCC, 0xCC, 0xB8, 5, 0, 0, 0, 0x5D, 0xC3},
     5,
     5},
    {"conditional short jump past the moved bytes",
     {0x31, 0xC0, 0x85, 0xC0, 0x74, 0x02, 0x40, 0x40, 0x40, 0xC3},
     1,
     6},
    {"conditional near jump",
     {0x31, 0xC0, 0x0F, 0x84, 0x02, 0, 0, 0, 0x40, 0x40, 0x40, 0xC3},
     1,
     8},
    // Starts that must be refused.
    {"ret at once", {0xC3}, 0, 0},
    {"int3", {0xCC, 0xB8, 1, 0, 0, 0, 0xC3}, 0, 0},
    {"segment prefix", {0x64, 0xA1, 0, 0, 0, 0, 0xC3}, 0, 0},
    {"short jmp before the fifth byte",
     {0xEB, 0x03, 0xCC, 0xCC, 0xCC, 0xB8, 2, 0, 0, 0, 0xC3},
     2,
     0},
    {"branch back into the moved bytes", {0x31, 0xC0, 0x74, 0x00, 0x40, 0x40, 0x40, 0xC3}, 3, 0},
    {"lea with a register operand", {0x8D, 0xC0, 0xB8, 1, 0, 0, 0, 0xC3}, 0, 0},
};

class InterceptionTest : public ::testing::TestWithParam<Start> {};

TEST_P(InterceptionTest, MovesKnownStartsAndRefusesOthers) {
  const Start& start = GetParam();
  CodeBlock block;
  block.Put(CodeBlock::kTarget, start.code);
  block.Put(CodeBlock::kHelper, kHelperCode);
  if (start.relOffset >= 0) {
    const size_t field = CodeBlock::kTarget + start.relOffset;
    block.PutInt32(field,
                   static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block.at(CodeBlock::kHelper)) -
                                         reinterpret_cast<uintptr_t>(block.at(field + 4))));
  }
  if (start.jumpsThroughData) {
    block.PutInt32(
        CodeBlock::kData,
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block.at(CodeBlock::kHelper))));
    block.PutInt32(CodeBlock::kTarget + 2,
                   static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block.at(CodeBlock::kData))));
    block.PutInt32(CodeBlock::kTarget + 10,
                   static_cast<uint32_t>(reinterpret_cast<uintptr_t>(block.at(CodeBlock::kData))));
  }
  block.Seal();
  uint8_t* target = block.at(CodeBlock::kTarget);
  const std::vector<uint8_t> before(target, target + start.code.size());
  const auto function = reinterpret_cast<Function>(target);
  const int expected = start.moved ? start.result : 0;
  if (start.moved) {
    ASSERT_EQ(function(), expected) << "the case itself is wrong";
  }

  const std::optional<size_t> measured = om::MeasureMovableStart(target);
  g_original = nullptr;
  const om::InterceptRequest request{target, reinterpret_cast<const void*>(&AddHundred),
                                     &g_original};
  {
    auto set = om::InterceptionSet::Install({&request, 1});
    if (!start.moved) {
      EXPECT_FALSE(measured);
      EXPECT_EQ(set, nullptr);
      EXPECT_EQ(std::vector<uint8_t>(target, target + start.code.size()), before);
      return;
    }
    ASSERT_EQ(measured, start.moved);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(target[0], 0xE9);
    EXPECT_EQ(function(), expected + 100);
    // The trampoline alone runs the real function.
    EXPECT_EQ(reinterpret_cast<Function>(g_original)(), expected);
    EXPECT_FALSE(WritableAndExecutable(ProtectionOf(target)));
    EXPECT_FALSE(WritableAndExecutable(ProtectionOf(g_original)));
    if (start.jumpsThroughData) {
      // The neighbour behind the short import jump is untouched and works.
      EXPECT_EQ(reinterpret_cast<Function>(target + 8)(), 9);
    }
  }
  EXPECT_EQ(std::vector<uint8_t>(target, target + start.code.size()), before);
  EXPECT_EQ(g_original, target);
  EXPECT_EQ(ProtectionOf(target), static_cast<DWORD>(PAGE_EXECUTE_READ));
  EXPECT_EQ(function(), expected);
}

INSTANTIATE_TEST_SUITE_P(Starts, InterceptionTest, ::testing::ValuesIn(kStarts),
                         [](const auto& param) {
                           std::string name;
                           for (const char* c = param.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

void* g_firstOriginal = nullptr;
int __cdecl FirstReplacement() {
  return reinterpret_cast<Function>(g_firstOriginal)() + 1;
}

TEST(InterceptionSetTest, PatchesAllOrNone) {
  CodeBlock block;
  block.Put(CodeBlock::kTarget, {0xB8, 0x07, 0x00, 0x00, 0x00, 0xC3});
  block.Put(CodeBlock::kHelper, {0xC3});  // cannot be moved
  block.Seal();
  void* second = nullptr;
  const om::InterceptRequest requests[] = {
      {block.at(CodeBlock::kTarget), reinterpret_cast<const void*>(&FirstReplacement),
       &g_firstOriginal},
      {block.at(CodeBlock::kHelper), reinterpret_cast<const void*>(&FirstReplacement), &second},
  };
  EXPECT_EQ(om::InterceptionSet::Install(requests), nullptr);
  EXPECT_EQ(block.at(CodeBlock::kTarget)[0], 0xB8);
  EXPECT_EQ(reinterpret_cast<Function>(block.at(CodeBlock::kTarget))(), 7);
}

// The system's scroll-bar functions: whatever this system's starts are, an
// address taken before installing leads to the replacement afterwards.
void* g_setScrollPos = nullptr;
int WINAPI CountingSetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  return reinterpret_cast<decltype(&::SetScrollPos)>(g_setScrollPos)(hwnd, bar, pos, redraw) + 1000;
}

TEST(InterceptionSetTest, RedirectsAnAddressTakenEarlier) {
  const auto takenEarlier = reinterpret_cast<decltype(&::SetScrollPos)>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "SetScrollPos")));
  HWND hwnd = ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VSCROLL, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
  ::SetScrollRange(hwnd, SB_VERT, 0, 100, FALSE);
  {
    const om::InterceptRequest request{reinterpret_cast<void*>(takenEarlier),
                                       reinterpret_cast<const void*>(&CountingSetScrollPos),
                                       &g_setScrollPos};
    auto set = om::InterceptionSet::Install({&request, 1});
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(takenEarlier(hwnd, SB_VERT, 10, FALSE), 1000);
    EXPECT_EQ(::GetScrollPos(hwnd, SB_VERT), 10);
  }
  EXPECT_EQ(takenEarlier(hwnd, SB_VERT, 20, FALSE), 10);
  ::DestroyWindow(hwnd);
}

}  // namespace
}  // namespace ormelle::test
