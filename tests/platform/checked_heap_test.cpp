// The checked build's heap: running past a block, touching freed memory and
// freeing twice end the program with a fault instead of passing unseen. Each
// fault happens in a child process of the test program.
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/checked_heap.h"

namespace {

constexpr int kFaultExitCode = 0xFA;

// The compiler must not see through these, or it may drop the faulting access.
template <typename T>
T* Opaque(T* pointer) {
  asm volatile("" : "+r"(pointer));
  return pointer;
}

TEST(CheckedHeapTest, BlocksEndAtAnUncommittedPage) {
  auto block = std::make_unique<char[]>(24);
  MEMORY_BASIC_INFORMATION info{};
  ASSERT_TRUE(::VirtualQuery(block.get() + 24, &info, sizeof info));
  EXPECT_EQ(info.State, static_cast<DWORD>(MEM_RESERVE));
}

TEST(CheckedHeapTest, CountsTheLiveBlocksAndTheirBytes) {
  const om::CheckedHeapUsage before = om::CurrentCheckedHeapUsage();
  auto block = std::make_unique<char[]>(37);
  const om::CheckedHeapUsage during = om::CurrentCheckedHeapUsage();
  EXPECT_EQ(during.blocks, before.blocks + 1);
  EXPECT_EQ(during.bytes, before.bytes + 37);
  block.reset();
  const om::CheckedHeapUsage after = om::CurrentCheckedHeapUsage();
  EXPECT_EQ(after.blocks, before.blocks);
  EXPECT_EQ(after.bytes, before.bytes);
}

TEST(CheckedHeapDeathTest, WritingPastABlockFaults) {
  EXPECT_EXIT(
      {
        char* block = Opaque(new char[24]);  // NOLINT: the child faults first
        block[24] = 1;
      },
      ::testing::ExitedWithCode(kFaultExitCode), "FAULT: access violation");
}

TEST(CheckedHeapDeathTest, WritingIntoTheAlignmentPaddingTrapsWhenFreed) {
  EXPECT_EXIT(
      {
        char* block = Opaque(new char[5]);  // NOLINT: the child faults first
        block[5] = 1;
        delete[] Opaque(block);
      },
      ::testing::ExitedWithCode(kFaultExitCode), "FAULT: illegal instruction");
}

TEST(CheckedHeapDeathTest, ReadingFreedMemoryFaults) {
  EXPECT_EXIT(
      {
        int* value = Opaque(new int(7));  // NOLINT: the child faults first
        delete Opaque(value);
        std::printf("%d\n", *Opaque(value));
      },
      ::testing::ExitedWithCode(kFaultExitCode), "FAULT: access violation");
}

TEST(CheckedHeapDeathTest, FreeingTwiceFaults) {
  EXPECT_EXIT(
      {
        int* value = Opaque(new int(7));  // NOLINT: the child faults first
        delete Opaque(value);
        delete Opaque(value);
      },
      ::testing::ExitedWithCode(kFaultExitCode), "FAULT:");
}

}  // namespace
