#pragma once
// The common export envelope: HEADER (VERSION, TALLYREQUEST, TYPE, ID), then BODY/DESC with the
// static variables and, for collection exports, the inline TDL collection.

#include "services/tally/tally_xml_writer.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zuvo {

struct TallyStaticVariable
{
    QString name;
    QString value;
    bool dateTyped = false; // TYPE="Date"
};

struct TallyCollection
{
    QString name; // also the request's ID
    QString objectType;
    bool isModifyNo = false;
    QString filterName; // with formula; left out when empty
    QString formula;    // raw: fixed pieces and escaped values
    QStringList fetch;
    QStringList nativeMethods;
};

class TallyEnvelope
{
public:
    // Writes everything up to the static variables and leaves DESC open for a TDL part.
    static TallyXmlWriter start(const QString &type, const QString &id,
                                const QList<TallyStaticVariable> &variables);

    static QString collectionExport(const QList<TallyStaticVariable> &variables,
                                    const TallyCollection &collection);
    static QString reportExport(const QString &reportName, const QList<TallyStaticVariable> &variables);

    // "$AlterID > N" when N > 0, else no filter (every object of the type).
    static void filterByAlterId(TallyCollection &collection, const QString &filterName, qint64 alterId);

    static TallyStaticVariable exportFormat()
    {
        return {QStringLiteral("SVEXPORTFORMAT"), QStringLiteral("$$SysName:XML")};
    }
    static TallyStaticVariable company(const QString &name)
    {
        return {QStringLiteral("SVCURRENTCOMPANY"), name};
    }
    static TallyStaticVariable fromDate(const QString &date, bool typed = true)
    {
        return {QStringLiteral("SVFROMDATE"), date, typed};
    }
    static TallyStaticVariable toDate(const QString &date, bool typed = true)
    {
        return {QStringLiteral("SVTODATE"), date, typed};
    }
};

} // namespace zuvo
