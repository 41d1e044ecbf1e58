#pragma once
// Tally answered with records that its reply says are another company's than the one asked for
// (another company was active, or a script answered for one): none of them is the asked company's.

#include <QString>
#include <stdexcept>

namespace zuvo {

class TallyForeignCompanyException : public std::runtime_error
{
public:
    TallyForeignCompanyException(const QString &asked, const QString &answered)
        : std::runtime_error((QStringLiteral("Tally answered with records of \"") + answered +
                              QStringLiteral("\" when \"") + asked +
                              QStringLiteral("\" was asked for; nothing of the reply was written."))
                                 .toStdString()),
          m_asked(asked), m_answered(answered)
    {
    }

    const QString &asked() const { return m_asked; }
    const QString &answered() const { return m_answered; }

private:
    QString m_asked;
    QString m_answered;
};

} // namespace zuvo
