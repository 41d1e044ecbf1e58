#pragma once
// Passes a UTF-8 reply on as UTF-16LE with a byte-order mark, as Tally answers when it is set to
// Unicode and as it writes its export files. A character split between two blocks waits for the rest.

#include "xml_writer.h"

#include <string>

namespace zuvo::sim {

class Utf16Sink : public ReplySink
{
public:
    explicit Utf16Sink(ReplySink &inner) : m_inner(inner) {}
    bool write(std::string_view block) override;

    // The UTF-16LE form of UTF-8 text, with the mark when asked; an invalid byte becomes U+FFFD.
    static std::string encode(std::string_view utf8, bool mark);

private:
    static void append(std::string &out, char32_t c);

    ReplySink &m_inner;
    std::string m_pending; // the start of a character the next block completes
    bool m_marked = false;
};

} // namespace zuvo::sim
