#pragma once
// How much of a reply the connector keeps, by what the request asks for: a voucher export of a
// large company runs to hundreds of megabytes, a company list or a report never does, and a reply
// past its cap is refused instead of being held in memory whole.

#include <QByteArray>
#include <QString>

namespace zuvo {

class TallyReplyCap
{
public:
    enum class Kind
    {
        companyList,
        report,
        import,
        masters,
        vouchers
    };

    // Read from the request's HEADER (TALLYREQUEST, TYPE, ID); an unknown request is a master export.
    static Kind kindOf(const QByteArray &request);
    static qint64 bytesFor(Kind kind);
    static QString label(Kind kind);
    // "Tally's reply to the company list is larger than 16 MB; it was not read."
    static QString refusal(Kind kind);
};

} // namespace zuvo
