/*
 * Scans the raw bytes of a reply once, with a stack of open tag names, and cuts it into chunks
 * without building a document. The scanner hops from one '<' to the next; start and end tags move
 * the stack, and a record that closes either extends the current chunk or opens a new one. Chunks
 * and names are views into the reply, so its bytes must outlive the split. Reading comes
 * afterwards: threads take chunk numbers from a shared counter and parse their own wrapped copies.
 */
#include "services/tally/parser/tally_reply_chunks.h"

#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_values.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>
#include <string_view>
#include <thread>

namespace zuvo {

namespace {

bool isNameEnd(char c)
{
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The end of what starts at p and ends with `close`, or nullptr.
const char *after(const char *p, const char *end, std::string_view close)
{
    const std::string_view rest(p, size_t(end - p));
    const size_t at = rest.find(close);
    return at == std::string_view::npos ? nullptr : p + at + close.size();
}

// Past the '>' that ends a tag or a declaration: not one inside quotes (an attribute value may hold
// '>'), nor one inside the brackets of a DOCTYPE's internal subset; nullptr when it never ends.
const char *markupEnd(const char *p, const char *end)
{
    // An apostrophe inside double quotes is plain text, because only the quote that opened the
    // value closes it.
    int brackets = 0;
    char quote = 0;
    for (; p < end; ++p) {
        if (quote) {
            if (*p == quote)
                quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '[') {
            ++brackets;
        } else if (*p == ']') {
            --brackets;
        } else if (*p == '>' && brackets <= 0) {
            return p + 1;
        }
    }
    return nullptr;
}

// Holds the state of one scan. Depth means the number of open tags around an element, so a record
// directly under the root has depth 1. A depth of -1 means that no such element is open.
class Scanner
{
public:
    Scanner(QByteArrayView reply, const char *element, qsizetype chunkBytes)
        : m_begin(reply.data()), m_end(reply.data() + reply.size()), m_element(element),
          m_chunkBytes(chunkBytes)
    {
        // Room for the deepest stack allowed, so pushing a tag never has to reallocate.
        m_stack.reserve(TallyXmlValues::kMaxDepth);
    }

    TallyReplyChunks::Split run()
    {
        TallyReplyChunks::Split split;
        const char *stopped = scan();
        // A scan that reached the end is still not enough: a reply cut between two tags leaves
        // names on the stack.
        split.wellFormed = !stopped && m_stack.empty();
        if (stopped) {
            split.brokenAt = size_t(stopped - m_begin);
            split.broken = "markup that does not close or nest";
        } else if (!m_stack.empty()) {
            split.brokenAt = size_t(m_end - m_begin);
            split.broken = "the reply ends inside <" + std::string(m_stack.back()) + ">";
        }
        // The last group is still open here, since a group is otherwise closed only by the record
        // that starts the next one.
        flushGroup();
        split.chunks = std::move(m_chunks);
        split.chunkRecords = std::move(m_chunkRecords);
        split.records = m_records;
        // The skeleton: the reply with its chunks cut out.
        const char *from = m_begin;
        // Works because chunks are in document order and do not overlap. With R as the record,
        // <A><R/><R/><B/></A> gives the chunk <R/><R/> and the skeleton <A><B/></A>.
        for (const QByteArrayView &chunk : split.chunks) {
            split.skeleton.append(from, chunk.data() - from);
            from = chunk.data() + chunk.size();
        }
        split.skeleton.append(from, m_end - from);
        return split;
    }

private:
    // Where the markup stops being well-formed, or nullptr.
    const char *scan()
    {
        const char *p = m_begin;
        while (p < m_end) {
            p = static_cast<const char *>(std::memchr(p, '<', size_t(m_end - p)));
            if (!p)
                return nullptr;
            // A '<' as the very last byte has no character after it to look at, so the reply is
            // broken there.
            if (p + 1 >= m_end)
                return p;
            const char next = p[1];
            const char *q = nullptr;
            if (next == '?') {
                q = after(p + 2, m_end, "?>");
            } else if (next == '!') {
                // Comments and CDATA are skipped whole, so tags written inside them never reach
                // the stack.
                const std::string_view rest(p, size_t(m_end - p));
                if (rest.starts_with("<!--"))
                    q = after(p + 4, m_end, "-->");
                else if (rest.starts_with("<![CDATA["))
                    q = after(p + 9, m_end, "]]>");
                else
                    q = markupEnd(p + 2, m_end);
            } else if (next == '/') {
                q = endTag(p);
            } else {
                q = startTag(p);
            }
            if (!q)
                return p;
            p = q;
        }
        return nullptr;
    }

    std::string_view nameAt(const char *name) const
    {
        const char *n = name;
        while (n < m_end && !isNameEnd(*n))
            ++n;
        return {name, size_t(n - name)};
    }

    const char *startTag(const char *p)
    {
        // The whole name is taken, so a longer tag that merely begins with the record's name does
        // not match.
        const std::string_view tag = nameAt(p + 1);
        const char *q = markupEnd(tag.data() + tag.size(), m_end);
        if (!q || tag.empty())
            return nullptr;
        // q is just past the '>', so q[-2] is the character before it.
        const bool selfClosing = q[-2] == '/';
        const int depth = int(m_stack.size());
        // Inside an open record or DESC nothing new is started, so a record's name nested in a
        // record stays part of the outer one.
        if (m_recordDepth < 0 && m_descDepth < 0) {
            if (tag == "DESC" && !selfClosing) {
                m_descDepth = depth;
            } else if (tag == m_element) {
                m_recordStart = p;
                m_recordDepth = depth;
                // A self-closing record has no end tag and is never pushed, so it must be ended
                // here.
                if (selfClosing)
                    endRecord(q);
            }
        }
        if (!selfClosing) {
            // Checked before the push, so the stack never grows past the limit.
            if (depth + 1 > TallyXmlValues::kMaxDepth)
                throw TallyXmlParseException(TallyXmlValues::kTooDeep);
            m_stack.push_back(tag);
        }
        return q;
    }

    const char *endTag(const char *p)
    {
        const std::string_view tag = nameAt(p + 2);
        const char *n = tag.data() + tag.size();
        const char *q = static_cast<const char *>(std::memchr(n, '>', size_t(m_end - n)));
        if (!q || m_stack.empty() || m_stack.back() != tag)
            return nullptr;
        m_stack.pop_back();
        const int depth = int(m_stack.size());
        // Remembers how far the scan has climbed since the last record ended, which is how
        // endRecord notices that the parent was closed.
        m_minDepth = std::min(m_minDepth, depth);
        if (m_descDepth == depth)
            m_descDepth = -1;
        if (m_recordDepth == depth)
            endRecord(q + 1);
        return q + 1;
    }

    void endRecord(const char *end)
    {
        ++m_records;
        const int depth = m_recordDepth;
        m_recordDepth = -1;
        // One parent's records, up to the chunk size, make one chunk.
        if (m_group && m_groupDepth == depth && m_minDepth >= depth && m_groupEnd - m_group < m_chunkBytes) {
            // The chunk runs from its first record's start to this end, so whatever stands between
            // sibling records goes with them.
            m_groupEnd = end;
        } else {
            flushGroup();
            m_group = m_recordStart;
            m_groupEnd = end;
            m_groupDepth = depth;
        }
        ++m_groupRecords;
        // Starts the measure afresh for the stretch up to the next record.
        m_minDepth = depth;
    }

    void flushGroup()
    {
        if (m_group) {
            m_chunks.emplace_back(m_group, m_groupEnd - m_group);
            m_chunkRecords.push_back(m_groupRecords);
        }
        m_group = nullptr;
        m_groupRecords = 0;
    }

    const char *m_begin;
    const char *m_end;
    std::string_view m_element;
    qsizetype m_chunkBytes;
    std::vector<std::string_view> m_stack;
    int m_descDepth = -1;
    int m_recordDepth = -1;
    const char *m_recordStart = nullptr;
    const char *m_group = nullptr;
    const char *m_groupEnd = nullptr;
    int m_groupDepth = -1;
    int m_minDepth = 0;
    size_t m_groupRecords = 0;
    std::vector<QByteArrayView> m_chunks;
    std::vector<size_t> m_chunkRecords;
    size_t m_records = 0;
};

} // namespace

TallyReplyChunks::Split TallyReplyChunks::split(QByteArrayView reply, const char *element,
                                                qsizetype chunkBytes)
{
    return Scanner(reply, element, chunkBytes).run();
}

void TallyReplyChunks::wrap(QByteArrayView chunk, std::string &out)
{
    // The wrapper is needed because a run of siblings has no single root.
    out.clear();
    out.append("<CHUNK>");
    out.append(chunk.data(), size_t(chunk.size()));
    out.append("</CHUNK>");
}

bool TallyReplyChunks::readAll(const Split &split, int threads,
                               const std::function<bool(size_t, std::string &)> &read)
{
    std::atomic<size_t> next = 0;
    std::atomic<bool> stopped = false;
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        std::string buffer;
        try {
            // The shared counter gives each index to one thread only, so no chunk is read twice. A
            // stop is seen between chunks; reads already under way finish first.
            for (size_t i = next++; i < split.chunks.size() && !stopped; i = next++) {
                wrap(split.chunks[i], buffer);
                if (!read(i, buffer))
                    stopped = true;
            }
        } catch (...) {
            // Only the first exception is kept. Letting one escape a started thread would end the
            // process.
            const std::lock_guard lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            stopped = true;
        }
    };
    // With 4 threads and 2 chunks this is 2: one started thread and the caller. With no chunks
    // nothing is started and the result is true.
    const size_t helpers = std::min(size_t(std::max(threads, 1)), split.chunks.size());
    std::vector<std::thread> running;
    for (size_t t = 1; t < helpers; ++t)
        running.emplace_back(work);
    work();
    // Joining comes before failure is looked at, so no thread can still be writing it, and the
    // locals the threads share stay alive.
    for (std::thread &t : running)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
    return !stopped;
}

} // namespace zuvo
