#pragma once
// Cuts a large reply into pieces of whole records without building it: a scan of its markup finds
// each record element (outside the reply's DESC) and groups neighbouring records of one parent into
// chunks of about chunkBytes. Each chunk, wrapped in a root of its own, parses as the records it
// holds would in the whole reply; what lies outside the chunks is the skeleton. So a parser keeps
// one chunk's document alive at a time, not the whole reply's.

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <string>
#include <vector>

namespace zuvo {

class TallyReplyChunks
{
public:
    struct Split
    {
        bool wellFormed = true;             // false: tags that do not nest, or a construct left open
        size_t brokenAt = 0;                // where it stops being well-formed (the reply's size: left open)
        std::string broken;                 // what is wrong there
        std::vector<QByteArrayView> chunks; // runs of sibling records, views into the reply
        std::vector<size_t> chunkRecords;   // the records each chunk holds
        QByteArray skeleton;                // the reply without its chunks
        size_t records = 0;                 // record elements found
    };

    // Throws TallyXmlParseException("Tally reply too deeply nested") past TallyXmlValues::kMaxDepth.
    static Split split(QByteArrayView reply, const char *element, qsizetype chunkBytes);

    // The chunk inside a root element of its own, ready to parse, in `out` (whose room is kept from
    // one chunk to the next, so the chunks of a reply reuse one buffer).
    static void wrap(QByteArrayView chunk, std::string &out);

    // Calls read(i, buffer) for every chunk i, its wrapped text in buffer (parsed in place, if need
    // be), on up to `threads` threads at once; each thread keeps one buffer for all its chunks, and
    // the calling thread is one of them. read may touch only what is chunk i's. Stops at the first
    // read that returns false, and returns false; an exception a read threw is rethrown here once
    // every thread has stopped.
    static bool readAll(const Split &split, int threads,
                        const std::function<bool(size_t, std::string &)> &read);
};

} // namespace zuvo
