/*
 * Keeps running counts of what was read and left out, but only a few names, so a reply with
 * thousands of bad records still ends in one short line. Texts are stored once, in the order first
 * met. Logs of separate parts can be merged before report writes the totals.
 */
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

void DropLog::notStored(const QString &what)
{
    // This test must come before the increment, which creates the hash entry and would make a new
    // text look known.
    if (!m_notStoredCount.contains(what))
        m_notStored << what;
    ++m_notStoredCount[what];
}

// Call it in document order: names already held stay first, and later ones only fill the free
// places.
void DropLog::append(const DropLog &later)
{
    for (const QString &what : later.m_notStored) {
        if (!m_notStoredCount.contains(what))
            m_notStored << what;
        m_notStoredCount[what] += later.m_notStoredCount.value(what);
    }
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
    if (m_dropped == 0 && m_notStored.isEmpty())
        return;
    QString text = m_what + QStringLiteral(": parsed ") + QString::number(m_parsed);
    if (m_dropped > 0) {
        QString who = m_who.join(QStringLiteral(", "));
        // Seven dropped with five names kept gives the five, then the ellipsis.
        if (m_dropped > m_who.size())
            who += QStringLiteral(", …");
        // Names and reasons go in through one arg call, so a "%1" inside a name is not replaced.
        text += QStringLiteral(", dropped %1 (%2): %3")
                    .arg(m_dropped)
                    .arg(who, m_reasons.join(QStringLiteral("; ")));
    }
    for (const QString &what : m_notStored)
        text +=
            QStringLiteral("; ") + QString::number(m_notStoredCount.value(what)) + QLatin1Char(' ') + what;
    log::line(log::kTally, text);
}

} // namespace zuvo::tally_parse
