#include "services/voucher_entry/voucher_draft.h"

#include "services/vouchers/tally_voucher_writer_service.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo::voucher_entry {

double readNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString numberFieldText(const QString &typed, int decimals)
{
    const QRegularExpression leading(QStringLiteral("^\\d*\\.?\\d{0,%1}").arg(decimals));
    return leading.match(typed).captured(0);
}

FormDraft::FormDraft()
{
    remoteId = TallyVoucherWriterService::generateRemoteId();
    itemLines.append(ItemLine());
}

WizardDraft::WizardDraft()
{
    remoteId = TallyVoucherWriterService::generateRemoteId();
}

void takeStockItem(ItemLine &line, const StockRow &stock)
{
    line.stockItemGuid = stock.stockItemGuid;
    line.stockItemName = stock.name;
    line.unit = stock.unit;
    line.hsn = stock.hsn.value_or(QString());
    line.cgstRate = stock.cgstRate;
    line.sgstRate = stock.sgstRate;
    line.igstRate = stock.igstRate;
}

} // namespace zuvo::voucher_entry
