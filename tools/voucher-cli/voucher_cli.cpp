/*
 * Steps through the arguments by one shared position: next() takes a flag, value() and
 * positiveNumber() take what follows it, and misuse throws a Refusal naming the flag.
 */
#include "voucher_cli.h"

namespace zuvo::vouchercli {

bool Arguments::next()
{
    if (m_at >= m_args.size())
        return false;
    m_flag = m_args[m_at++];
    return true;
}

QString Arguments::value()
{
    if (m_at >= m_args.size())
        throw Refusal(m_flag + QStringLiteral(" needs a value"));
    return m_args[m_at++];
}

int Arguments::positiveNumber()
{
    const QString text = value();
    bool ok = false;
    const int n = text.toInt(&ok);
    // toInt() also fails on text that does not fit an int, so "0", "-3", "2x" and "3000000000" are
    // all refused.
    if (!ok || n < 1)
        throw Refusal(m_flag + QStringLiteral(" needs a positive number, not ") + text);
    return n;
}

void Arguments::unknown() const
{
    throw Refusal(QStringLiteral("unknown argument ") + m_flag);
}

} // namespace zuvo::vouchercli
