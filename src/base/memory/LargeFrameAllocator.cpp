#include "memory/LargeFrameAllocator.h"

#include <cstdlib> // defines __GLIBC__ on glibc systems

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

constexpr quintptr kHugePageBytes = quintptr(2) << 20;

} // namespace

void keepLargeFramesForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    // A worker thread's own arena hands a freed heap back to the system whatever the thresholds,
    // so each picture decoded there (a progressive JPEG's coefficients: 36 MB at 12 MP) would
    // fault its memory in anew; one arena keeps it for the next.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void adviseHugePages([[maybe_unused]] void* frame, [[maybe_unused]] qint64 bytes)
{
#if defined(Q_OS_LINUX)
    // Only whole huge pages inside the frame; the advice is a hint the kernel may ignore.
    const quintptr start = quintptr(frame);
    const quintptr begin = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const quintptr end = (start + quintptr(bytes)) & ~(kHugePageBytes - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}
