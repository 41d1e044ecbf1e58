#pragma once
// What a cloud writer did: rows stored and rows lost (a rejected row is never dropped silently;
// the caller sums these and reports the loss).

#include <QString>
#include <QStringList>

namespace zuvo {

struct CloudWriteResult
{
    qint64 written = 0;
    qint64 lost = 0;
    QStringList errors; // the first few rejection texts
    // Replies Tally did not give whole (the report and why): their rows in the cloud were left as
    // they were, and the run is not complete.
    QStringList unfetched;

    CloudWriteResult &operator+=(const CloudWriteResult &other)
    {
        written += other.written;
        lost += other.lost;
        for (const QString &e : other.errors)
            if (errors.size() < 10)
                errors << e;
        unfetched += other.unfetched;
        return *this;
    }
    bool ok() const { return lost == 0 && unfetched.isEmpty(); }
};

} // namespace zuvo
