#include "services/tally/parser/tally_drop_log.h"

#include "utils/log.h"

namespace zuvo::tally_parse {

namespace {
constexpr int kNamed = 5; // records named in the line; the count says how many more
} // namespace

void DropLog::dropped(const QString &who, const QString &reason)
{
    ++m_dropped;
    if (m_who.size() < kNamed)
        m_who << who;
    if (!m_reasons.contains(reason))
        m_reasons << reason;
}

void DropLog::append(const DropLog &later)
{
    m_parsed += later.m_parsed;
    m_dropped += later.m_dropped;
    for (const QString &who : later.m_who)
        if (m_who.size() < kNamed)
            m_who << who;
    for (const QString &reason : later.m_reasons)
        if (!m_reasons.contains(reason))
            m_reasons << reason;
}

bool DropLog::isScaffold(const pugi::xml_node &node)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            return false;
    return true;
}

void DropLog::report() const
{
    if (m_dropped == 0)
        return;
    QString who = m_who.join(QStringLiteral(", "));
    if (m_dropped > m_who.size())
        who += QStringLiteral(", …");
    log::line(log::kTally, QStringLiteral("%1: parsed %2, dropped %3 (%4): %5")
                               .arg(m_what)
                               .arg(m_parsed)
                               .arg(m_dropped)
                               .arg(who, m_reasons.join(QStringLiteral("; "))));
}

} // namespace zuvo::tally_parse
