#include "screens/vouchers/mobile/pending_voucher_list_model.h"

#include "utils/amount_formatter.h"
#include "utils/period_label.h"

#include <algorithm>

namespace zuvo {

PendingVoucherListModel::PendingVoucherListModel(QObject *parent) : QAbstractListModel(parent) {}

int PendingVoucherListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PendingVoucherListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PendingVoucherRow &row = m_rows[size_t(index.row())];
    switch (role) {
    case RemoteIdRole:
        return row.remote_id;
    case CompanyGuidRole:
        return row.company_guid;
    case StatusRole:
        return row.status;
    case StatusLabelRole:
        return row.status.toUpper();
    case StatusColourRole:
        return statusStyle(row.status).colour;
    case StatusIconRole:
        return statusStyle(row.status).icon;
    case AmountTextRole:
        return amountText(row.payload);
    case DateLabelRole:
        return formatPeriodLabel(row.payload.date);
    case NarrationRole:
        return row.payload.narration.value_or(QString());
    case EntriesTextRole:
        return entriesText(row.payload);
    case TallyVoucherIdRole:
        return row.status == QLatin1String("posted") ? row.tally_voucher_id.value_or(QString()) : QString();
    case ErrorMessageRole:
        return row.status == QLatin1String("failed") ? row.error_message.value_or(QString()) : QString();
    case CanCancelRole:
        return row.status == QLatin1String("queued");
    case TitleRole:
        return title(row.payload, m_names.value(row.company_guid));
    default:
        return {};
    }
}

QHash<int, QByteArray> PendingVoucherListModel::roleNames() const
{
    return {
        {RemoteIdRole, "remoteId"},
        {CompanyGuidRole, "companyGuid"},
        {StatusRole, "status"},
        {StatusLabelRole, "statusLabel"},
        {StatusColourRole, "statusColour"},
        {StatusIconRole, "statusIcon"},
        {AmountTextRole, "amountText"},
        {DateLabelRole, "dateLabel"},
        {NarrationRole, "narration"},
        {EntriesTextRole, "entriesText"},
        {TallyVoucherIdRole, "tallyVoucherId"},
        {ErrorMessageRole, "errorMessage"},
        {CanCancelRole, "canCancel"},
        {TitleRole, "title"},
    };
}

void PendingVoucherListModel::setRows(std::vector<PendingVoucherRow> rows)
{
    const bool sameVouchers = rows.size() == m_rows.size() &&
                              std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                         [](const PendingVoucherRow &a, const PendingVoucherRow &b) {
                                             return a.remote_id == b.remote_id;
                                         });
    if (!sameVouchers) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == m_rows[i])
            continue;
        m_rows[i] = std::move(rows[i]);
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

const PendingVoucherRow *PendingVoucherListModel::find(const QString &remoteId) const
{
    for (const PendingVoucherRow &row : m_rows)
        if (row.remote_id == remoteId)
            return &row;
    return nullptr;
}

void PendingVoucherListModel::setNames(const QString &companyGuid, QHash<QString, QString> names)
{
    m_names.insert(companyGuid, std::move(names));
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].company_guid == companyGuid)
            emit dataChanged(index(int(i)), index(int(i)), {TitleRole});
}

QString PendingVoucherListModel::title(const VoucherQueuePayload &payload,
                                       const QHash<QString, QString> &names)
{
    const QString type = names.value(payload.voucher_type_guid);
    QString party = payload.party_ledger_guid ? names.value(*payload.party_ledger_guid) : QString();
    if (party.isEmpty() && payload.party)
        party = payload.party->buyer_name.value_or(QString()).trimmed();
    if (party.isEmpty()) {
        const bool creditSide = type.contains(QLatin1String("receipt"), Qt::CaseInsensitive);
        for (const QueueEntry &e : payload.entries)
            if (e.is_debit != creditSide) {
                party = names.value(e.ledger_guid);
                break;
            }
    }
    QStringList parts;
    for (const QString &part : {type, party})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(" · "));
}

PendingStatusStyle PendingVoucherListModel::statusStyle(const QString &status)
{
    if (status == QLatin1String("posted"))
        return {QColor(0x4C, 0xAF, 0x50), QStringLiteral("check_circle")};
    if (status == QLatin1String("failed"))
        return {QColor(0xF4, 0x43, 0x36), QStringLiteral("error")};
    if (status == QLatin1String("posting"))
        return {QColor(0x21, 0x96, 0xF3), QStringLiteral("cloud_sync")};
    if (status == QLatin1String("cancelled"))
        return {QColor(0x9E, 0x9E, 0x9E), QStringLiteral("cancel")};
    return {QColor(0xFF, 0x98, 0x00), QStringLiteral("schedule")};
}

QString PendingVoucherListModel::amountText(const VoucherQueuePayload &payload)
{
    // Grouped in lakhs as every other amount on the phone ("₹ 1,192.60").
    return QStringLiteral("₹ ") + AmountFormatter::formatIndian(payload.debitTotal());
}

// Counted over the lines Tally books, so an invoice's sales or purchase ledger counts too.
QString PendingVoucherListModel::entriesText(const VoucherQueuePayload &payload)
{
    const std::vector<QueuePostedLine> lines = payload.postedLines();
    const auto debits = std::count_if(lines.begin(), lines.end(), [](const auto &l) { return l.is_debit; });
    const auto credits = qsizetype(lines.size()) - debits;
    return QString::number(debits) + QStringLiteral(" Dr • ") + QString::number(credits) +
           QStringLiteral(" Cr");
}

} // namespace zuvo
