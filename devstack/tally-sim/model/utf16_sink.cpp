#include "utf16_sink.h"

namespace zuvo::sim {

namespace {

// The length of the UTF-8 sequence that starts with byte b; 0 for a byte that starts none.
size_t sequenceLength(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 0;
}

} // namespace

void Utf16Sink::append(std::string &out, char32_t c)
{
    const auto unit = [&](char16_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    };
    if (c >= 0x10000) {
        c -= 0x10000;
        unit(static_cast<char16_t>(0xD800 + (c >> 10)));
        unit(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        unit(static_cast<char16_t>(c));
    }
}

std::string Utf16Sink::encode(std::string_view utf8, bool mark)
{
    std::string out;
    out.reserve(utf8.size() * 2 + 2);
    if (mark)
        out += "\xFF\xFE";
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const size_t n = sequenceLength(b);
        if (n == 0 || i + n > utf8.size()) {
            append(out, 0xFFFD);
            ++i;
            continue;
        }
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        for (size_t k = 1; k < n; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        append(out, c);
        i += n;
    }
    return out;
}

bool Utf16Sink::write(std::string_view block)
{
    std::string text = m_pending + std::string(block);
    m_pending.clear();
    // Hold back a sequence that the block cut off.
    size_t start = text.size();
    for (size_t back = 0; back < 4 && start > 0; ++back) {
        --start;
        const auto b = static_cast<unsigned char>(text[start]);
        if ((b & 0xC0) != 0x80) {
            const size_t n = sequenceLength(b);
            if (n > 1 && start + n > text.size()) {
                m_pending = text.substr(start);
                text.resize(start);
            }
            break;
        }
    }
    const bool mark = !m_marked;
    m_marked = true;
    return m_inner.write(encode(text, mark));
}

} // namespace zuvo::sim
