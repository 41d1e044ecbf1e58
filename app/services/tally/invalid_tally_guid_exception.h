#pragma once
// A text that was to go into a Tally filter formula as a GUID but is not shaped like one. Refused
// before any request is built, so no outside text can change the formula.

#include <QString>
#include <stdexcept>

namespace zuvo {

class InvalidTallyGuidException : public std::invalid_argument
{
public:
    explicit InvalidTallyGuidException(const QString &guid)
        : std::invalid_argument(message(guid).toStdString()), m_guid(guid)
    {
    }

    const QString &guid() const { return m_guid; }

    static QString message(const QString &guid)
    {
        return QStringLiteral("Not a Tally GUID: \"") + guid.left(80) + QStringLiteral("\"");
    }

private:
    QString m_guid;
};

} // namespace zuvo
