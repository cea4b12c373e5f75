#include "app/dungeon/batch_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace dungeon_tool {
namespace {

/// Heap set aside up front; unused parts cost address space only. A 4000 x 4000 layout with
/// its walls takes about a quarter of it.
constexpr std::size_t kHeapBytes = std::size_t{256} << 20;
/// The C library's upper limit for blocks served from the heap.
constexpr std::size_t kLargestHeapBlock = std::size_t{32} << 20;
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

}  // namespace

void prepareForOneLargeLayout() {
    // Blocks of up to kLargestHeapBlock come from the heap as well, the heap grows by the
    // whole set-aside amount at once, and nothing freed is given back before the end: a page
    // once faulted in serves every later allocation.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargestHeapBlock));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapBytes));
    mallopt(M_TOP_PAD, static_cast<int>(kHeapBytes));
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // More than the heap has free, so it grows: by the pad and this, neither touched. The
    // block goes through a volatile so that the pair is not optimised away.
    void* volatile growth = std::malloc(kLargestHeapBlock / 2);
    std::free(growth);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = end & ~(kHugePageBytes - 1);
    if (start == static_cast<std::uintptr_t>(-1) || last <= first) {
        return;  // no heap of that kind here (another allocator, a sanitizer)
    }
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace dungeon_tool
