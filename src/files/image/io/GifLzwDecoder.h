#pragma once

#include <QtGlobal>

#include <array>

// Decodes the LZW-compressed pixel indices of one GIF frame, one data sub-block at a time.
// A full code table (4095 codes) that goes on without a clear code keeps its codes: the
// "deferred clear" many encoders use.
class GifLzwDecoder {
public:
    // Receives the decoded indices in order.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void put(const uchar* indices, int count) = 0;
    };

    GifLzwDecoder(int minimumCodeSize, Sink& sink);

    // False when the data are broken (a code that is not yet in the table).
    bool feed(const uchar* data, int size);
    bool sawEnd() const { return m_ended; }

private:
    static constexpr int kMaxCodes = 4096;
    static constexpr int kMaxCodeSize = 12;

    void reset();
    bool take(int code);
    void addCode(int prefix, uchar suffix);
    void output(int code);

    Sink& m_sink;
    const int m_minimumCodeSize;
    const int m_clearCode;
    const int m_endCode;
    int m_codeSize = 0;
    int m_nextCode = 0;
    int m_previous = -1;
    quint32 m_bits = 0;
    int m_bitCount = 0;
    bool m_ended = false;
    std::array<quint16, kMaxCodes> m_prefix{};
    std::array<uchar, kMaxCodes> m_suffix{};
    std::array<uchar, kMaxCodes> m_first{};
    std::array<quint16, kMaxCodes> m_length{};
    std::array<uchar, kMaxCodes> m_string{};
};
