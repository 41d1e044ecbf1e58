#pragma once
// What a parser left out of one reply: counted as it goes, told in one console line at the end
// ("[TALLY] vouchers: parsed 412, dropped 1 (GUID …): reason; 2 ledger lines with …"), and nothing
// when all was read.

#include <QHash>
#include <QString>
#include <QStringList>
#include <pugixml.hpp>

namespace zuvo::tally_parse {

class DropLog
{
public:
    explicit DropLog(QString what) : m_what(std::move(what)) {}
    DropLog(const DropLog &) = delete;
    DropLog &operator=(const DropLog &) = delete;

    void parsed() { ++m_parsed; }
    // who names the record ("GUID …", "no GUID"); reason says what it lacked.
    void dropped(const QString &who, const QString &reason);
    int droppedCount() const { return m_dropped; }
    // A record kept with a part of it left out: counted under `what` ("ledger lines with several
    // cost-centre allocations: centres not stored") and told in the same line.
    void notStored(const QString &what);
    // Takes in what a later part of the same reply counted, as if this log had gone on to read it.
    void append(const DropLog &later);

    // An element with no child element at all is an empty scaffold, not a record.
    static bool isScaffold(const pugi::xml_node &node);

    // The one line, when anything was dropped.
    void report() const;

private:
    QString m_what;
    int m_parsed = 0;
    int m_dropped = 0;
    QStringList m_who;
    QStringList m_reasons;
    QStringList m_notStored; // what, in the order first met
    QHash<QString, int> m_notStoredCount;
};

} // namespace zuvo::tally_parse
