#pragma once
// How far a request's body runs, read from its head and, for a chunked body, from the chunks as they
// arrive: what the guard's reading thread needs to know when a request is in whole.

#include <cstddef>
#include <string>
#include <string_view>

namespace standin {

// What a request's head says of its body.
struct BodyFrame
{
    enum Kind
    {
        none,    // no body: the head is the whole request
        length,  // Content-Length bytes
        chunked, // chunks up to the last one and its trailers
        served   // taken as it is, for httplib to refuse: a length past the limit or not a number
    } kind = none;
    size_t bytes = 0;
    size_t expectLine = std::string::npos, expectEnd = 0; // an "Expect: 100-continue" line
};

// The frame of the head `head` (up to its blank line), for a server taking bodies up to `maxBody`.
BodyFrame frameOf(std::string_view head, size_t maxBody);

// Finds where a chunked body ends, from where it stopped the last time.
class ChunkScan
{
public:
    enum Result
    {
        more,
        done,
        bad
    };
    // From `from` (where the body starts) in `bytes`; `end` is set just past the body when done.
    Result scan(const std::string &bytes, size_t from, size_t maxBody, size_t &end);

private:
    enum State
    {
        size,
        data,
        trailers
    } m_state = size;
    size_t m_at = 0, m_left = 0, m_total = 0;
};

} // namespace standin
