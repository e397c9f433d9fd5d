/*
 * Decodes GIF LZW as a stream: feed packs bytes LSB-first into a bit buffer and cuts out codes of
 * the current width, take interprets each code against the string table, and output rebuilds the
 * code's string backwards and passes it to the sink. A clear code resets the width and the next
 * free code but keeps the root codes. After the end code, no further bytes are consumed.
 */
#include "image/io/GifLzwDecoder.h"

GifLzwDecoder::GifLzwDecoder(int minimumCodeSize, Sink& sink)
    : m_sink(sink)
    , m_minimumCodeSize(minimumCodeSize)
    , m_clearCode(1 << minimumCodeSize)
    , m_endCode(m_clearCode + 1)
{
    // Each root code below the clear code stands for the one index equal to itself.
    for (int code = 0; code < m_clearCode; ++code) {
        m_suffix[size_t(code)] = uchar(code);
        m_first[size_t(code)] = uchar(code);
        m_length[size_t(code)] = 1;
    }
    reset();
}

void GifLzwDecoder::reset()
{
    // With minimum size 8: clear 256, end 257, first new code 258, width 9.
    m_codeSize = m_minimumCodeSize + 1;
    m_nextCode = m_endCode + 1;
    m_previous = -1;
}

bool GifLzwDecoder::feed(const uchar* data, int size)
{
    for (int i = 0; i < size && !m_ended; ++i) {
        m_bits |= quint32(data[i]) << m_bitCount;
        m_bitCount += 8;
        while (m_bitCount >= m_codeSize && !m_ended) {
            const int code = int(m_bits & ((1u << m_codeSize) - 1));
            m_bits >>= m_codeSize;
            m_bitCount -= m_codeSize;
            if (!take(code))
                return false;
        }
    }
    return true;
}

bool GifLzwDecoder::take(int code)
{
    if (code == m_clearCode) {
        reset();
        return true;
    }
    if (code == m_endCode) {
        m_ended = true;
        return true;
    }
    // The first code after a start or a clear must be a root, and it adds no entry.
    if (m_previous < 0) {
        if (code >= m_clearCode)
            return false;
        output(code);
        m_previous = code;
        return true;
    }
    if (code < m_nextCode) {
        // With the table full, decoding goes on without adding entries.
        if (m_nextCode < kMaxCodes)
            addCode(m_previous, m_first[size_t(code)]);
    } else if (code == m_nextCode && m_nextCode < kMaxCodes) {
        // A code not yet in the table: its string is the previous one plus that one's first index.
        addCode(m_previous, m_first[size_t(m_previous)]);
    } else {
        return false;
    }
    output(code);
    m_previous = code;
    return true;
}

void GifLzwDecoder::addCode(int prefix, uchar suffix)
{
    const size_t code = size_t(m_nextCode);
    m_prefix[code] = quint16(prefix);
    m_suffix[code] = suffix;
    m_first[code] = m_first[size_t(prefix)];
    m_length[code] = quint16(m_length[size_t(prefix)] + 1);
    ++m_nextCode;
    // Width grows when the next code reaches 2^width: after code 511 is added at width 9, the
    // width becomes 10. It stops at 12.
    if (m_nextCode == (1 << m_codeSize) && m_codeSize < kMaxCodeSize)
        ++m_codeSize;
}

void GifLzwDecoder::output(int code)
{
    const int length = m_length[size_t(code)];
    for (int i = length - 1; i >= 0; --i) {
        m_string[size_t(i)] = m_suffix[size_t(code)];
        code = m_prefix[size_t(code)];
    }
    m_sink.put(m_string.data(), length);
}
