#include "StartupHeap.h"

// Names the C library (__GLIBC__).
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define EZP_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define EZP_OWN_ALLOCATOR 1
#endif

#if defined(__GLIBC__) && !defined(EZP_OWN_ALLOCATOR)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t hugePage = 2 << 20;
// More than start-up's heap and the window's image on a large screen.
constexpr std::size_t room = 16 << 20;
// The C library's own thresholds, as it starts.
constexpr int usualThreshold = 128 * 1024;

bool reserved = false;
// Holds the heap's start up to the first huge-page boundary, so that what
// start-up allocates begins on one; never touched, so never resident.
void* filler = nullptr;

} // namespace

void StartupHeap::reserve()
{
    if (reserved)
        return;
    // The window's image then comes from the heap's room rather than from a
    // mapping of its own, and freeing it does not hand the room back.
    reserved = true;
    if (!mallopt(M_MMAP_THRESHOLD, int(2 * room)) || !mallopt(M_TRIM_THRESHOLD, int(4 * room)))
        return;
    void* probe = std::malloc(room);
    if (!probe)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(probe);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The room must be the heap's top, where the next allocations go.
    if (start >= end || end - start < room) {
        std::free(probe);
        return;
    }
    const std::uintptr_t aligned = (start + hugePage - 1) & ~(hugePage - 1);
    // The probe shrinks in place to a filler up to the boundary, and the
    // rest of it goes back to the heap's top: the next block begins on the
    // boundary. 16 bytes are that block's header; the smallest block is 32.
    if (aligned - start >= 32)
        filler = std::realloc(probe, aligned - start - 16);
    else
        std::free(probe);
    if (end > aligned)
        madvise(reinterpret_cast<void*>(aligned), end - aligned, MADV_HUGEPAGE);
}

void StartupHeap::release()
{
    if (!reserved)
        return;
    reserved = false;
    std::free(filler);
    filler = nullptr;
    mallopt(M_MMAP_THRESHOLD, usualThreshold);
    mallopt(M_TRIM_THRESHOLD, usualThreshold);
    // What is left of the room goes back now, not at some later free():
    // until then a large block would still be carved from it.
    malloc_trim(0);
}

#else

void StartupHeap::reserve() {}
void StartupHeap::release() {}

#endif
