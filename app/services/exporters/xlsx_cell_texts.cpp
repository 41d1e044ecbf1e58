/*
 * Changes the number texts inside a finished workbook by taking its zip archive apart and putting
 * it together again. rewriteEntry() drives the work: readEntries() lists the archive, inflated()
 * unpacks the one wanted entry, the callback changes it, and deflated() and written() pack and
 * reassemble the whole. Other entries keep their compressed bytes and checksums. replaceValues()
 * is the change meant for a sheet, and its map is keyed by the names cellName() makes. Failures
 * travel up as an empty optional and leave rewriteEntry() as empty bytes.
 */
#include "services/exporters/xlsx_cell_texts.h"

#include <QtEndian>
#include <vector>
#include <zlib.h>

namespace zuvo::xlsx_cell_texts {

namespace {

constexpr quint32 kLocalHeader = 0x04034b50;
constexpr quint32 kCentralHeader = 0x02014b50;
constexpr quint32 kEndOfDirectory = 0x06054b50;
constexpr quint16 kDeflated = 8;
constexpr quint16 kSizesAfterData = 0x0008; // the local header's sizes follow the data instead

// One archive member, described by its central directory record. Extra fields and comments are not
// kept, and the compressed size is simply the size of `data`.
struct Entry
{
    QByteArray name;
    quint16 versionMade = 0, versionNeeded = 0, flags = 0, method = 0, time = 0, date = 0;
    quint32 crc = 0, usize = 0;
    quint16 internalAttributes = 0;
    quint32 externalAttributes = 0;
    QByteArray data; // as stored
};

// The caller must have made sure that the bytes from `at` on lie inside the array; the same holds
// for u32().
quint16 u16(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

quint32 u32(const QByteArray &b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Finds the end record, then follows the central directory entry by entry. A missing end record, a
// wrong signature or a range that runs past the end of the bytes gives no result at all, not a
// partial list.
std::optional<std::vector<Entry>> readEntries(const QByteArray &zip)
{
    // The end record takes 22 bytes and may be followed by a comment, so the search starts at the
    // last place it fits and moves backwards.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && u32(zip, end) != kEndOfDirectory)
        --end;
    if (end < 0)
        return std::nullopt;
    const quint16 count = u16(zip, end + 10);
    qsizetype at = u32(zip, end + 16);
    std::vector<Entry> entries;
    for (quint16 i = 0; i < count; ++i) {
        if (at + 46 > zip.size() || u32(zip, at) != kCentralHeader)
            return std::nullopt;
        Entry e;
        e.versionMade = u16(zip, at + 4);
        e.versionNeeded = u16(zip, at + 6);
        // written() puts the real sizes into the local header and nothing after the data. With
        // this flag left on, a reader would expect a size record there.
        e.flags = u16(zip, at + 8) & ~kSizesAfterData;
        e.method = u16(zip, at + 10);
        e.time = u16(zip, at + 12);
        e.date = u16(zip, at + 14);
        e.crc = u32(zip, at + 16);
        // The sizes come from the central directory because a local header may leave them to the
        // record after the data.
        const quint32 csize = u32(zip, at + 20);
        e.usize = u32(zip, at + 24);
        const quint16 nameLength = u16(zip, at + 28);
        const qsizetype skip = qsizetype(nameLength) + u16(zip, at + 30) + u16(zip, at + 32);
        e.internalAttributes = u16(zip, at + 36);
        e.externalAttributes = u32(zip, at + 38);
        const qsizetype local = u32(zip, at + 42);
        e.name = zip.mid(at + 46, nameLength);
        if (local + 30 > zip.size() || u32(zip, local) != kLocalHeader)
            return std::nullopt;
        // The local header has name and extra lengths of its own, and its extra field may differ
        // in length from the directory's, so the data's start must be worked out from these.
        const qsizetype data = local + 30 + u16(zip, local + 26) + u16(zip, local + 28);
        if (data + qsizetype(csize) > zip.size())
            return std::nullopt;
        e.data = zip.mid(data, csize);
        entries.push_back(std::move(e));
        at += 46 + skip;
    }
    return entries;
}

// A stored entry is returned as it is, a deflated one is unpacked, and another method gives no
// result. The output buffer has exactly the recorded size, so a stream that ends short of it or
// needs more is refused.
std::optional<QByteArray> inflated(const Entry &e)
{
    if (e.method != kDeflated)
        return e.method == 0 ? std::optional<QByteArray>(e.data) : std::nullopt;
    QByteArray out(qsizetype(e.usize), Qt::Uninitialized);
    z_stream s{};
    // Negative window bits select a raw deflate stream, which is what zip holds; the default would
    // expect a zlib header.
    if (inflateInit2(&s, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(e.data.constData()));
    s.avail_in = uInt(e.data.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    const int done = inflate(&s, Z_FINISH);
    inflateEnd(&s);
    if (done != Z_STREAM_END || s.total_out != e.usize)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> deflated(const QByteArray &plain)
{
    z_stream s{};
    if (deflateInit2(&s, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound() gives the largest size the packed data can reach, so a single Z_FINISH call
    // is enough; the unused rest is cut off below.
    QByteArray out(qsizetype(deflateBound(&s, uLong(plain.size()))), Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    s.avail_in = uInt(plain.size());
    s.next_out = reinterpret_cast<Bytef *>(out.data());
    s.avail_out = uInt(out.size());
    const int done = deflate(&s, Z_FINISH);
    deflateEnd(&s);
    if (done != Z_STREAM_END)
        return std::nullopt;
    out.truncate(qsizetype(s.total_out));
    return out;
}

// Lays out the entries one after another, then the directory, then the end record. The local and
// central headers share a run of fields, so one loop writes both and adds the central ones where
// they belong.
QByteArray written(const std::vector<Entry> &entries)
{
    QByteArray out, directory;
    for (const Entry &e : entries) {
        // Taken before the local header is appended, because the directory must point at the
        // header's first byte.
        const quint32 offset = quint32(out.size());
        for (QByteArray *header : {&out, &directory}) {
            const bool central = header == &directory;
            put32(*header, central ? kCentralHeader : kLocalHeader);
            if (central)
                put16(*header, e.versionMade);
            put16(*header, e.versionNeeded);
            put16(*header, e.flags);
            put16(*header, e.method);
            put16(*header, e.time);
            put16(*header, e.date);
            put32(*header, e.crc);
            put32(*header, quint32(e.data.size()));
            put32(*header, e.usize);
            put16(*header, quint16(e.name.size()));
            put16(*header, 0); // no extra field
            if (central) {
                put16(*header, 0); // no comment
                put16(*header, 0); // disk
                put16(*header, e.internalAttributes);
                put32(*header, e.externalAttributes);
                put32(*header, offset);
            }
            header->append(e.name);
        }
        out.append(e.data);
    }
    const quint32 directoryAt = quint32(out.size());
    out.append(directory);
    put32(out, kEndOfDirectory);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(directory.size()));
    put32(out, directoryAt);
    put16(out, 0);
    return out;
}

} // namespace

// Column letters have no zero digit, hence the minus one at each step. Column 25 gives "Z"; column
// 27 starts as 28, yields "B", goes on with 1 and yields "A", so the name is "AB".
QByteArray cellName(int row, int column)
{
    QByteArray letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return letters + QByteArray::number(row + 1);
}

// Copies the sheet in runs and swaps only the value texts. With "B15" mapped to "84589.01", <c
// r="B15"><v>84589.00999999999</v></c> keeps its tags and gets the short text. `copied` marks how
// far the source has already gone into `out`.
QByteArray replaceValues(const QByteArray &sheetXml, const std::map<QByteArray, QByteArray> &texts)
{
    static const QByteArray cellStart("<c r=\"");
    QByteArray out;
    out.reserve(sheetXml.size());
    qsizetype copied = 0;
    for (qsizetype at = sheetXml.indexOf(cellStart); at >= 0; at = sheetXml.indexOf(cellStart, at + 1)) {
        const qsizetype nameAt = at + cellStart.size();
        const qsizetype nameEnd = sheetXml.indexOf('"', nameAt);
        const qsizetype tagEnd = sheetXml.indexOf('>', nameAt);
        if (nameEnd < 0 || tagEnd < 0)
            break;
        const QByteArrayView tag(sheetXml.constData() + at, tagEnd - at);
        // A typed cell (t="s", "str", "b", ...) holds no number; an empty one has no value.
        if (tag.endsWith('/') || tag.contains(QByteArrayView(" t=\"")))
            continue;
        const auto text = texts.find(sheetXml.mid(nameAt, nameEnd - nameAt));
        if (text == texts.end())
            continue;
        const qsizetype valueAt = sheetXml.indexOf("<v>", tagEnd);
        const qsizetype valueEnd = sheetXml.indexOf("</v>", tagEnd);
        const qsizetype cellEnd = sheetXml.indexOf("</c>", tagEnd);
        // The searches above can run on into a later cell. A value that ends after this cell's own
        // end tag is not its value, so the cell is left alone.
        if (valueAt < 0 || valueEnd < valueAt || cellEnd < valueEnd)
            continue;
        // The run includes the three characters of "<v>"; the closing tag stays behind `copied`
        // and goes out with the next run.
        out.append(sheetXml.constData() + copied, valueAt + 3 - copied);
        out.append(text->second);
        copied = valueEnd;
    }
    out.append(sheetXml.constData() + copied, sheetXml.size() - copied);
    return out;
}

// Only the first entry of that name is rewritten, and the callback runs once, on the unpacked
// bytes.
QByteArray rewriteEntry(const QByteArray &zip, const QByteArray &entry,
                        const std::function<QByteArray(const QByteArray &)> &rewrite)
{
    std::optional<std::vector<Entry>> entries = readEntries(zip);
    if (!entries)
        return {};
    for (Entry &e : *entries) {
        if (e.name != entry)
            continue;
        const std::optional<QByteArray> plain = inflated(e);
        if (!plain)
            return {};
        const QByteArray changed = rewrite(*plain);
        const std::optional<QByteArray> packed = deflated(changed);
        if (!packed)
            return {};
        // The method is set because the entry may have been stored uncompressed. Size and checksum
        // describe the unpacked bytes, so they are taken from `changed` and not from the packed
        // data.
        e.method = kDeflated;
        e.data = *packed;
        e.usize = quint32(changed.size());
        e.crc = quint32(crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef *>(changed.constData()),
                              uInt(changed.size())));
        return written(*entries);
    }
    return {};
}

} // namespace zuvo::xlsx_cell_texts
