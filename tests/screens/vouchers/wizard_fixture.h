/*
 * Reads a JSON masters file from the fixtures folder, builds it under the desktop wizard's policy
 * and applies it to a fresh draft of the given voucher type. Tests then take ledgers and item
 * lines by guid from the same masters and put them into that draft, so the two agree. A missing
 * file or an unknown guid throws, which stops the test at its cause.
 */
#pragma once
// The wizard's draft over a masters fixture of tests/fixtures/voucher_entry, loaded as the wizard
// loads it, with small builders for the lines its steps add.

#include "services/voucher_entry/voucher_masters_loader.h"
#include "support/build_paths.h"

#include <QFile>
#include <stdexcept>

namespace zuvo::test::wizard {

using namespace zuvo::voucher_entry;

inline const VoucherEntryPolicy &policy()
{
    return VoucherEntryPolicy::desktopWizard();
}

inline LoadedMasters wizardMasters(const char *file = "invoice_masters.json")
{
    QFile f(fixturesDir() + QStringLiteral("/voucher_entry/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return VoucherMastersLoader::build(VoucherMasters::fromJson(json::parse(f.readAll())), std::nullopt,
                                       policy());
}

struct WizardWorld
{
    LoadedMasters masters = wizardMasters();
    WizardDraft draft;

    explicit WizardWorld(const char *primary = "Sales", const char *file = "invoice_masters.json")
        : masters(wizardMasters(file))
    {
        // The masters fill the draft first, so the type chosen below replaces any that they set. A
        // name that matches no type leaves the draft's type as it is.
        masters.applyTo(draft, policy());
        draft.category = QString::fromLatin1(primary);
        for (const VoucherTypeRow &t : masters.rows.voucherTypes)
            if (t.name == QLatin1String(primary))
                draft.voucherType = t;
    }

    LedgerRow ledger(const char *guid) const
    {
        const auto row = ledgerByGuid(masters.rows.ledgers, QString::fromLatin1(guid));
        if (!row)
            throw std::runtime_error(std::string("no ledger ") + guid);
        return *row;
    }

    ItemLine line(const char *stockGuid, const char *qty, const char *rate) const
    {
        const auto s = stockByGuid(masters.rows.stockItems, QString::fromLatin1(stockGuid));
        if (!s)
            throw std::runtime_error(std::string("no stock item ") + stockGuid);
        ItemLine l;
        l.stockItemGuid = s->stockItemGuid;
        l.stockItemName = s->name;
        l.unit = s->unit;
        l.hsn = s->hsn.value_or(QString());
        l.cgstRate = s->cgstRate;
        l.sgstRate = s->sgstRate;
        l.igstRate = s->igstRate;
        // Takes the first godown, so the fixture has to hold at least one.
        l.godownGuid = masters.rows.godowns.first().godownGuid;
        // Quantity and rate stay text, as typed, so tests can pass empty or malformed input.
        l.quantityText = QString::fromLatin1(qty);
        l.rateText = QString::fromLatin1(rate);
        return l;
    }
};

} // namespace zuvo::test::wizard
