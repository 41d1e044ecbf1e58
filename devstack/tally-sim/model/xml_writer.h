#pragma once
// The simulator's own XML writer: Tally's reply layout (one element per line, CRLF line ends, one
// blank of indentation per level), escaping of the five special characters, and streaming into a
// sink in blocks so that a reply of hundreds of megabytes never sits in memory whole.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace zuvo::sim {

// Receives the reply in blocks; false means the reader went away and writing should stop.
class ReplySink
{
public:
    virtual ~ReplySink() = default;
    virtual bool write(std::string_view block) = 0;
};

// Collects a whole reply in memory (tests, small replies).
class StringSink : public ReplySink
{
public:
    bool write(std::string_view block) override
    {
        text.append(block);
        return true;
    }
    std::string text;
};

using XmlAttrs = std::initializer_list<std::pair<std::string_view, std::string_view>>;

class XmlWriter
{
public:
    explicit XmlWriter(ReplySink &sink, bool controlCharNoise = false);
    ~XmlWriter();

    void open(std::string_view tag, XmlAttrs attrs = {});
    void close(std::string_view tag);
    void leaf(std::string_view tag, std::string_view text, XmlAttrs attrs = {});
    void leaf(std::string_view tag, int64_t number);
    void flag(std::string_view tag, bool value) { leaf(tag, value ? "Yes" : "No"); }
    // A leaf whose control characters go out as they are, not as references (some of Tally's do).
    void raw(std::string_view tag, std::string_view text);
    // An empty list element with a blank inside, as Tally writes the lists a record does not use.
    void scaffold(std::string_view tag);

    // Sends what is buffered; false once the sink has refused a block.
    bool flush();
    bool ok() const { return m_ok; }
    uint64_t bytesWritten() const { return m_written + m_buffer.size(); }

    static void appendEscaped(std::string &out, std::string_view text);

private:
    void indent();
    void attrs(XmlAttrs list);
    void maybeFlush();

    ReplySink &m_sink;
    std::string m_buffer;
    int m_depth = 0;
    bool m_noise;
    bool m_ok = true;
    uint64_t m_written = 0;
};

} // namespace zuvo::sim
