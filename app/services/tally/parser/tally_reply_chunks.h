#pragma once
// Cuts a large reply into pieces of whole records without building it: a scan of its markup finds
// each record element (outside the reply's DESC) and groups neighbouring records of one parent into
// chunks of about chunkBytes. Each chunk, wrapped in a root of its own, parses as the records it
// holds would in the whole reply; what lies outside the chunks is the skeleton. So a parser keeps
// one chunk's document alive at a time, not the whole reply's.

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <vector>

namespace zuvo {

class TallyReplyChunks
{
public:
    struct Split
    {
        bool wellFormed = true;             // false: tags that do not nest, or a construct left open
        std::vector<QByteArrayView> chunks; // runs of sibling records, views into the reply
        QByteArray skeleton;                // the reply without its chunks
        size_t records = 0;                 // record elements found
    };

    // Throws TallyXmlParseException("Tally reply too deeply nested") past TallyXmlValues::kMaxDepth.
    static Split split(QByteArrayView reply, const char *element, qsizetype chunkBytes);

    // The chunk inside a root element of its own, ready to parse, in `out` (whose room is kept from
    // one chunk to the next, so the chunks of a reply reuse one buffer).
    static void wrap(QByteArrayView chunk, std::string &out);
};

} // namespace zuvo
