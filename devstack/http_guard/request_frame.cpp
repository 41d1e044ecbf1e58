/*
 * Works out where an HTTP request's body ends, so that a reader knows when it holds the whole
 * request. frameOf goes through the header lines once and picks the kind of body; a chunked one is
 * then followed by a ChunkScan, which is called again as bytes arrive and keeps its place, state
 * and running total between calls. One ChunkScan therefore serves one body, and its offsets hold
 * only while the caller's buffer keeps its earlier bytes in place.
 */
#include "request_frame.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

} // namespace

BodyFrame frameOf(std::string_view head, size_t maxBody)
{
    BodyFrame frame;
    bool hasLength = false;
    // Starting at the first line end skips the request line; an empty line, or one whose end is
    // not there, stops the loop.
    for (size_t at = head.find("\r\n"); at != std::string_view::npos && at + 2 < head.size();) {
        const size_t start = at + 2, end = head.find("\r\n", start);
        if (end == std::string_view::npos || end == start)
            break;
        const std::string_view line = head.substr(start, end - start);
        const size_t colon = line.find(':');
        if (colon != std::string_view::npos) {
            const std::string_view name = trimmed(line.substr(0, colon)),
                                   value = trimmed(line.substr(colon + 1));
            if (sameText(name, "transfer-encoding")) {
                std::string lower(value);
                for (char &c : lower)
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                if (lower.find("chunked") != std::string::npos)
                    frame.kind = BodyFrame::chunked;
            } else if (sameText(name, "content-length")) {
                hasLength = true;
                size_t n = 0;
                // Eighteen digits fit a 64-bit size_t, so an accepted number cannot have wrapped.
                // Anything else becomes npos, which is above any ordinary maxBody and so ends as
                // served.
                bool number = !value.empty() && value.size() <= 18;
                for (char c : value)
                    number = number && c >= '0' && c <= '9', n = n * 10 + size_t(c - '0');
                frame.bytes = number ? n : std::string::npos;
            } else if (sameText(name, "expect") && sameText(value, "100-continue")) {
                frame.expectLine = start;
                frame.expectEnd = end + 2;
            }
        }
        at = end;
    }
    // Chunked wins over a Content-Length, whichever line came first.
    if (frame.kind == BodyFrame::chunked)
        return frame;
    if (hasLength)
        frame.kind = frame.bytes > maxBody ? BodyFrame::served
                     : frame.bytes > 0     ? BodyFrame::length
                                           : BodyFrame::none;
    return frame;
}

ChunkScan::Result ChunkScan::scan(const std::string &bytes, size_t from, size_t maxBody, size_t &end)
{
    if (m_at < from)
        m_at = from;
    for (;;) {
        if (m_state == data) {
            const size_t available = bytes.size() - m_at;
            if (available < m_left) {
                m_at += available;
                m_left -= available;
                return more;
            }
            m_at += m_left;
            m_state = size;
            continue;
        }
        const size_t eol = bytes.find("\r\n", m_at);
        // The line may still be arriving, but more than 4096 bytes without a line end are refused
        // instead of waited on.
        if (eol == std::string::npos)
            return bytes.size() - m_at > 4096 ? bad : more;
        if (m_state == trailers) {
            if (eol == m_at) {
                end = eol + 2;
                return done;
            }
            m_at = eol + 2;
            continue;
        }
        size_t n = 0, digits = 0;
        for (size_t i = m_at; i < eol && std::isxdigit(static_cast<unsigned char>(bytes[i])) && digits < 16;
             ++i, ++digits)
            n = n * 16 + size_t(std::isdigit(static_cast<unsigned char>(bytes[i]))
                                    ? bytes[i] - '0'
                                    : std::tolower(static_cast<unsigned char>(bytes[i])) - 'a' + 10);
        // Sixteen digits are refused, so n cannot wrap. It is checked alone before it joins
        // m_total, which keeps the sum from wrapping too: with maxBody 10, chunks of 6 and 5 fail
        // at the second, when the total reaches 11.
        if (digits == 0 || digits == 16 || n > maxBody || (m_total += n) > maxBody)
            return bad;
        m_at = eol + 2;
        if (n == 0) {
            m_state = trailers;
        } else {
            m_state = data;
            m_left = n + 2; // the chunk and its line end
        }
    }
}

} // namespace standin
