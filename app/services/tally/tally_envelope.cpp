#include "services/tally/tally_envelope.h"

namespace zuvo {

TallyXmlWriter TallyEnvelope::start(const QString &type, const QString &id,
                                    const QList<TallyStaticVariable> &variables)
{
    TallyXmlWriter w;
    w.open(QStringLiteral("ENVELOPE"));
    w.open(QStringLiteral("HEADER"))
        .text(QStringLiteral("VERSION"), QStringLiteral("1"))
        .text(QStringLiteral("TALLYREQUEST"), QStringLiteral("Export"))
        .text(QStringLiteral("TYPE"), type)
        .text(QStringLiteral("ID"), id)
        .close();
    w.open(QStringLiteral("BODY")).open(QStringLiteral("DESC")).open(QStringLiteral("STATICVARIABLES"));
    for (const TallyStaticVariable &v : variables) {
        if (v.dateTyped)
            w.text(v.name, v.value, {{QStringLiteral("TYPE"), QStringLiteral("Date")}});
        else
            w.text(v.name, v.value);
    }
    w.close();
    return w;
}

QString TallyEnvelope::collectionExport(const QList<TallyStaticVariable> &variables, const TallyCollection &c)
{
    TallyXmlWriter w = start(QStringLiteral("Collection"), c.name, variables);
    TallyXmlWriter::Attributes attributes{{QStringLiteral("NAME"), c.name}};
    if (c.isModifyNo)
        attributes.append({QStringLiteral("ISMODIFY"), QStringLiteral("No")});
    w.open(QStringLiteral("TDL"))
        .open(QStringLiteral("TDLMESSAGE"))
        .open(QStringLiteral("COLLECTION"), attributes);
    w.text(QStringLiteral("TYPE"), c.objectType);
    const bool filtered = !c.filterName.isEmpty();
    if (filtered)
        w.text(QStringLiteral("FILTER"), c.filterName);
    for (const QString &f : c.fetch)
        w.text(QStringLiteral("FETCH"), f);
    for (const QString &m : c.nativeMethods)
        w.text(QStringLiteral("NATIVEMETHOD"), m);
    w.close();
    if (filtered)
        w.raw(QStringLiteral("SYSTEM"), c.formula,
              {{QStringLiteral("TYPE"), QStringLiteral("Formulae")}, {QStringLiteral("NAME"), c.filterName}});
    return w.finish();
}

QString TallyEnvelope::reportExport(const QString &reportName, const QList<TallyStaticVariable> &variables)
{
    return start(QStringLiteral("Data"), reportName, variables).finish();
}

void TallyEnvelope::filterByAlterId(TallyCollection &collection, const QString &filterName, qint64 alterId)
{
    if (alterId <= 0)
        return;
    collection.filterName = filterName;
    collection.formula = QStringLiteral("$AlterID > ") + TallyXmlWriter::escape(QString::number(alterId));
}

} // namespace zuvo
