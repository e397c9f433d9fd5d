#pragma once

#include <QtGlobal>

#include <span>

// The implementations behind PcxRunLength. Each one follows the same rules exactly; the
// vector ones are chosen at run time on processors that have their instructions.
namespace PcxRunLength {

struct Kernel {
    const char* name;
    const uchar* (*decodeLine)(const uchar* src, const uchar* end, uchar* line, int lineBytes);
    uchar* (*encodeLine)(const uchar* line, int count, uchar* out);
};

// The portable kernel first, then the others this processor runs, the fastest last.
std::span<const Kernel> runnableKernels();

namespace Plain {
const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes);
uchar* encodeLine(const uchar* line, int count, uchar* out);
} // namespace Plain

#if defined(__x86_64__)
namespace Ssse3 {
bool runnable();
const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes);
uchar* encodeLine(const uchar* line, int count, uchar* out);
} // namespace Ssse3

namespace Avx512 {
bool runnable();
const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes);
uchar* encodeLine(const uchar* line, int count, uchar* out);
} // namespace Avx512
#endif

} // namespace PcxRunLength
