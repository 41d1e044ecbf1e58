/*
 * Builds the reply in one buffer and hands it to the sink in blocks. open() and close() move the
 * depth that indent() turns into blanks, while leaf(), raw() and scaffold() write one-line
 * elements at that depth. Only close() checks the size, so a block can grow past kBlock until the
 * next closing tag.
 */
#include "xml_writer.h"

namespace zuvo::sim {

namespace {
constexpr size_t kBlock = 64 * 1024;
}

XmlWriter::XmlWriter(ReplySink &sink, bool controlCharNoise) : m_sink(sink), m_noise(controlCharNoise)
{
    m_buffer.reserve(kBlock + 4096);
}

XmlWriter::~XmlWriter()
{
    // The sink must outlive the writer, as the last block goes out here; call flush() first to
    // learn whether it was accepted.
    flush();
}

void XmlWriter::appendEscaped(std::string &out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // Tally writes control characters as references ("&#4;" marks its reserved names).
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                out += "&#";
                out += std::to_string(static_cast<int>(c));
                out += ';';
            } else {
                out += c;
            }
        }
    }
}

void XmlWriter::indent()
{
    m_buffer.append(static_cast<size_t>(m_depth), ' ');
}

void XmlWriter::attrs(XmlAttrs list)
{
    for (const auto &[name, value] : list) {
        m_buffer += ' ';
        m_buffer += name;
        m_buffer += "=\"";
        appendEscaped(m_buffer, value);
        m_buffer += '"';
    }
}

void XmlWriter::open(std::string_view tag, XmlAttrs list)
{
    indent();
    m_buffer += '<';
    m_buffer += tag;
    attrs(list);
    m_buffer += ">\r\n";
    ++m_depth;
}

void XmlWriter::close(std::string_view tag)
{
    // Lowered before indenting so that the closing tag lines up with its opening one. Calls must
    // pair up, as indent() cannot take a negative depth.
    --m_depth;
    indent();
    m_buffer += "</";
    m_buffer += tag;
    m_buffer += ">\r\n";
    maybeFlush();
}

void XmlWriter::leaf(std::string_view tag, std::string_view text, XmlAttrs list)
{
    indent();
    m_buffer += '<';
    m_buffer += tag;
    attrs(list);
    if (text.empty() && !m_noise) {
        m_buffer += "/>\r\n";
        return;
    }
    m_buffer += '>';
    if (m_noise)
        m_buffer += "&#4;";
    appendEscaped(m_buffer, text);
    m_buffer += "</";
    m_buffer += tag;
    m_buffer += ">\r\n";
}

void XmlWriter::raw(std::string_view tag, std::string_view text)
{
    indent();
    m_buffer += '<';
    m_buffer += tag;
    m_buffer += '>';
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20)
            m_buffer += c;
        else
            appendEscaped(m_buffer, std::string_view(&c, 1));
    }
    m_buffer += "</";
    m_buffer += tag;
    m_buffer += ">\r\n";
}

void XmlWriter::scaffold(std::string_view tag)
{
    indent();
    m_buffer += '<';
    m_buffer += tag;
    m_buffer += ">      </";
    m_buffer += tag;
    m_buffer += ">\r\n";
}

void XmlWriter::leaf(std::string_view tag, int64_t number)
{
    leaf(tag, " " + std::to_string(number));
}

void XmlWriter::maybeFlush()
{
    if (m_buffer.size() >= kBlock)
        flush();
}

bool XmlWriter::flush()
{
    if (m_ok && !m_buffer.empty()) {
        m_ok = m_sink.write(m_buffer);
        m_written += m_buffer.size();
    }
    // Cleared even after a refusal, so the buffer does not keep growing while a caller finishes
    // its record.
    m_buffer.clear();
    return m_ok;
}

} // namespace zuvo::sim
