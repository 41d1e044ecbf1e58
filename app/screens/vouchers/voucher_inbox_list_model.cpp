/*
 * Holds its own copy of the inbox rows, replaced as a whole by setRows, and turns each into the
 * texts, colour and icon of a card when a view asks. The static helpers carry the formatting and
 * need no model instance. Status is compared as exact lower-case text, so the colour, icon, Tally
 * ID and error message depend on that spelling.
 */
#include "screens/vouchers/voucher_inbox_list_model.h"

#include "utils/period_label.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace zuvo {

VoucherInboxListModel::VoucherInboxListModel(QObject *parent) : QAbstractListModel(parent) {}

int VoucherInboxListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QColor VoucherInboxListModel::statusColour(const QString &status)
{
    if (status == u"success"_s)
        return QColor(0xFF00C9A7);
    if (status == u"failed"_s)
        return QColor(0xFFE53935);
    // Whatever is neither success nor failed, an empty status included, gets this colour;
    // statusIcon falls back the same way, so the two must be kept in step.
    return QColor(0xFFFFA000);
}

QString VoucherInboxListModel::statusIcon(const QString &status)
{
    if (status == u"success"_s)
        return u"check_circle"_s;
    if (status == u"failed"_s)
        return u"error"_s;
    return u"schedule"_s;
}

QString VoucherInboxListModel::amountText(double amount)
{
    return u"₹"_s + QString::number(amount, 'f', 2);
}

QString VoucherInboxListModel::formatDate(const std::optional<QString> &date)
{
    if (!date || date->isEmpty())
        return u"—"_s;
    return formatPeriodLabel(*date);
}

QString VoucherInboxListModel::formatDateTime(const QString &stamp)
{
    // The form with milliseconds is tried first, then the plain one. A stamp marked as UTC is
    // moved to local time below: 2024-04-15T04:35:00Z reads 15-04-2024 10:05 where local time is
    // five and a half hours ahead.
    QDateTime parsed = QDateTime::fromString(stamp, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(stamp, Qt::ISODate);
    if (!parsed.isValid())
        return stamp;
    const QDateTime local = parsed.toLocalTime();
    return local.toString(u"dd-MM-"_s) + QString::number(local.date().year()) + local.toString(u" HH:mm"_s);
}

QString VoucherInboxListModel::dateLine(const LocalInboxVoucher &row)
{
    int debits = 0, credits = 0;
    // The conditional picks which counter to raise; three entries of which two are debits give "2
    // Dr · 1 Cr".
    for (const QueueEntry &e : row.payload.entries)
        (e.is_debit ? debits : credits)++;
    return formatDate(row.voucher_date) + u" · "_s + QString::number(debits) + u" Dr · "_s +
           QString::number(credits) + u" Cr"_s;
}

QVariant VoucherInboxListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LocalInboxVoucher &row = m_rows[size_t(index.row())];
    switch (role) {
    case RemoteIdRole:
        return row.remote_id;
    case StatusRole:
        return row.local_status;
    case StatusLabelRole:
        return row.local_status.toUpper();
    case StatusColourRole:
        return statusColour(row.local_status);
    case StatusIconRole:
        return statusIcon(row.local_status);
    case AmountTextRole:
        return amountText(row.total_amount);
    case DateLineRole:
        return dateLine(row);
    case TallyIdLineRole:
        // Needs both the success status and a non-empty id; otherwise the role is an empty string,
        // never an invalid value.
        if (row.local_status == u"success"_s && row.tally_voucher_id && !row.tally_voucher_id->isEmpty())
            return u"Tally ID: "_s + *row.tally_voucher_id;
        return QString();
    case ErrorMessageRole:
        // An error message stored on a voucher whose status is not failed stays hidden.
        return row.local_status == u"failed"_s ? row.error_message.value_or(QString()) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherInboxListModel::roleNames() const
{
    return {
        {RemoteIdRole, "remoteId"},         {StatusRole, "status"},
        {StatusLabelRole, "statusLabel"},   {StatusColourRole, "statusColour"},
        {StatusIconRole, "statusIcon"},     {AmountTextRole, "amountText"},
        {DateLineRole, "dateLine"},         {TallyIdLineRole, "tallyIdLine"},
        {ErrorMessageRole, "errorMessage"},
    };
}

void VoucherInboxListModel::setRows(std::vector<LocalInboxVoucher> rows)
{
    beginResetModel();
    // This frees the old rows, so pointers handed out by find before this call must not be used
    // after it.
    m_rows = std::move(rows);
    endResetModel();
}

const LocalInboxVoucher *VoucherInboxListModel::find(const QString &remoteId) const
{
    // Searches in order and returns the first match. The pointer leads into the model's own
    // storage and holds only until the next setRows; null means no row has that id.
    for (const LocalInboxVoucher &r : m_rows)
        if (r.remote_id == remoteId)
            return &r;
    return nullptr;
}

} // namespace zuvo
