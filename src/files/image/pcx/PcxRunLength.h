#pragma once

#include <QtGlobal>

// Run-length coding of one PCX plane line. Runs never cross a line's end.
namespace PcxRunLength {

// The longest run one count byte can hold.
inline constexpr int MaxRun = 63;

// Bytes a line buffer needs beyond the line itself, for runs and block writes that overrun its end.
inline constexpr int LineSlack = MaxRun + 1;

// Fills line[0, lineBytes) from the data at src, never reading at or past end; the part
// of a run beyond the line is dropped. Returns the position after the line, or nullptr
// when the data end before the line is complete.
const uchar* decodeLine(const uchar* src, const uchar* end, uchar* line, int lineBytes);

// The most bytes encodeLine writes for a line of count bytes.
constexpr qsizetype maxEncodedSize(qsizetype count)
{
    return 2 * count;
}

// Bytes out needs beyond maxEncodedSize, for writes that run ahead.
inline constexpr int OutputSlack = 64;

// Encodes count bytes of line into out, which needs maxEncodedSize(count) + OutputSlack bytes.
// Returns the end of the written bytes.
uchar* encodeLine(const uchar* line, int count, uchar* out);

} // namespace PcxRunLength
