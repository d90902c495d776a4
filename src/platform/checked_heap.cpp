// The checked build's allocator for everything the library allocates with
// new. Every block ends right before a page that is never committed, and a
// freed block's pages are decommitted and not handed out again until the
// arena wraps around, so running past a block or touching freed memory
// faults at once instead of corrupting the host's heap. The few bytes by
// which alignment rounds a block up are filled with a pattern that is
// checked when the block is freed. It also counts the blocks that are live,
// so that a test can tell whether a long run gave back all it took.
#include <windows.h>

#include "platform/checked_heap.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kArenaBytes = size_t{512} << 20;
constexpr uint32_t kLiveMagic = 0x4F4D4C56;  // block is live
constexpr uint32_t kAlignment = 8;
constexpr uint8_t kSlackFill = 0xFD;

// The library runs on one thread, but the test programs that link it
// statically may not.
SRWLOCK g_lock = SRWLOCK_INIT;
om::CheckedHeapUsage g_usage;

class Lock {
 public:
  Lock() { ::AcquireSRWLockExclusive(&g_lock); }
  ~Lock() { ::ReleaseSRWLockExclusive(&g_lock); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

struct BlockHeader {
  uint32_t magic;
  uint32_t pages;
  uintptr_t base;
  size_t size;
};

struct Arena {
  uint8_t* begin = nullptr;
  uint8_t* end = nullptr;
  uint8_t* cursor = nullptr;
};

Arena& TheArena() {
  static Arena arena = [] {
    Arena a;
    a.begin =
        static_cast<uint8_t*>(::VirtualAlloc(nullptr, kArenaBytes, MEM_RESERVE, PAGE_NOACCESS));
    if (!a.begin) std::abort();
    a.end = a.begin + kArenaBytes;
    a.cursor = a.begin + kPage;
    return a;
  }();
  return arena;
}

bool IsUncommitted(uint8_t* start, size_t pages) {
  for (size_t i = 0; i < pages; ++i) {
    MEMORY_BASIC_INFORMATION info{};
    if (!::VirtualQuery(start + i * kPage, &info, sizeof info)) return false;
    if (info.State != MEM_RESERVE) return false;
    const size_t run = (static_cast<uint8_t*>(info.BaseAddress) + info.RegionSize - start) / kPage;
    if (run >= pages) return true;
    i = run - 1;
  }
  return true;
}

// Finds pages + 2 free pages from the cursor on (one guard before and after),
// wrapping around once.
uint8_t* TakePages(size_t pages) {
  Arena& arena = TheArena();
  const size_t span = (pages + 2) * kPage;
  for (int pass = 0; pass < 2; ++pass) {
    while (arena.cursor + span <= arena.end) {
      if (IsUncommitted(arena.cursor, pages + 2)) {
        uint8_t* start = arena.cursor + kPage;
        arena.cursor += span - kPage;  // the next block's leading guard is our trailing one
        return start;
      }
      arena.cursor += kPage;
    }
    arena.cursor = arena.begin + kPage;
  }
  return nullptr;
}

void* Allocate(size_t size, size_t alignment) {
  if (alignment < kAlignment) alignment = kAlignment;
  const size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (rounded < size || rounded > kArenaBytes / 2) return nullptr;
  const size_t needed = rounded + sizeof(BlockHeader) + alignment;
  const size_t pages = (needed + kPage - 1) / kPage;
  Lock lock;
  uint8_t* base = TakePages(pages);
  if (!base || !::VirtualAlloc(base, pages * kPage, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
  uint8_t* block = base + pages * kPage - rounded;
  auto* header = reinterpret_cast<BlockHeader*>(block - sizeof(BlockHeader));
  *header = {kLiveMagic, static_cast<uint32_t>(pages), reinterpret_cast<uintptr_t>(base), size};
  for (size_t i = size; i < rounded; ++i) block[i] = kSlackFill;
  ++g_usage.blocks;
  g_usage.bytes += size;
  return block;
}

void Release(void* pointer) {
  if (!pointer) return;
  auto* header =
      reinterpret_cast<BlockHeader*>(static_cast<uint8_t*>(pointer) - sizeof(BlockHeader));
  // A pointer that is not a live block (a double free, a stray pointer) stops
  // the process here rather than later.
  if (header->magic != kLiveMagic) __builtin_trap();
  // A write just past the block that stayed within its alignment padding.
  const uint8_t* block = static_cast<uint8_t*>(pointer);
  const uint8_t* end = reinterpret_cast<const uint8_t*>(header->base) + header->pages * kPage;
  for (const uint8_t* slack = block + header->size; slack < end; ++slack) {
    if (*slack != kSlackFill) __builtin_trap();
  }
  Lock lock;
  header->magic = 0;
  --g_usage.blocks;
  g_usage.bytes -= header->size;
  ::VirtualFree(reinterpret_cast<void*>(header->base), header->pages * kPage, MEM_DECOMMIT);
}

void* AllocateOrThrow(size_t size, size_t alignment) {
  void* block = Allocate(size ? size : 1, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

om::CheckedHeapUsage om::CurrentCheckedHeapUsage() {
  Lock lock;
  return g_usage;
}

void* operator new(size_t size) {
  return AllocateOrThrow(size, kAlignment);
}
void* operator new[](size_t size) {
  return AllocateOrThrow(size, kAlignment);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size ? size : 1, kAlignment);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size ? size : 1, kAlignment);
}
void* operator new(size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<size_t>(align));
}
void* operator new[](size_t size, std::align_val_t align) {
  return AllocateOrThrow(size, static_cast<size_t>(align));
}
void operator delete(void* p) noexcept {
  Release(p);
}
void operator delete[](void* p) noexcept {
  Release(p);
}
void operator delete(void* p, size_t) noexcept {
  Release(p);
}
void operator delete[](void* p, size_t) noexcept {
  Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  Release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
  Release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
  Release(p);
}
