/*
 * Holds one party's bills as raw JSON rows and turns them into display text whenever a property is
 * read. loadBills asks the bills port with the identifying fields, then replaces the rows and the
 * total together; the list, the count and the money texts are derived from those two on demand.
 * One changed signal serves all the properties, so a new width or a reply refreshes whatever is
 * bound. The identifying fields must be set before loadBills, which reads them at the moment of
 * the call.
 */
#include "screens/analysis/bill_wise_detail_screen_state.h"

#include "screens/main/app_startup.h"
#include "services/api/bill_wise_api.h"
#include "utils/amount_formatter.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

#include <cmath>

namespace zuvo {

namespace {

const Json &member(const Json &row, const char *key)
{
    // Static because the function returns a reference: a plain local would be gone before the
    // caller read it. It is const like *it, so the conditional yields a reference and copies no
    // JSON.
    static const Json none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

} // namespace

BillWiseDetailScreenState::Ports BillWiseDetailScreenState::defaultPorts()
{
    return Ports{
        [](QString guid, QString ledger, QString from, QString to, QString type) {
            return BillWiseApi::instance().getBillWiseDetail(std::move(guid), std::move(ledger),
                                                             std::move(from), std::move(to), std::move(type));
        },
        [](std::exception_ptr error) { AppStartup::instance()->zoneError(error); },
    };
}

void BillWiseDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

BillWiseDetailScreenState::BillWiseDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void BillWiseDetailScreenState::setWindowWidth(int width)
{
    if (width == m_windowWidth)
        return;
    m_windowWidth = width;
    emit changed();
}

void BillWiseDetailScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString BillWiseDetailScreenState::dateCardText() const
{
    return formatDisplayDate(QDateTime(m_fromDate, QTime())) + QStringLiteral(" - ") +
           formatDisplayDate(QDateTime(m_toDate, QTime()));
}

QString BillWiseDetailScreenState::_billCountLabel() const
{
    const size_t n = m_rows.size();
    return QString::number(n) + (n == 1 ? QStringLiteral(" Bill") : QStringLiteral(" Bills"));
}

QString BillWiseDetailScreenState::_formatMoney(double amount) const
{
    return wide() ? AmountFormatter::formatIndian(std::abs(amount)) : AmountFormatter::shortSpaced(amount);
}

QString BillWiseDetailScreenState::_outstandingText(double amount) const
{
    // More paid than billed is an advance, on the other side of the ledger, as Tally marks it.
    if (amount >= -kHalfPaisa)
        return _formatMoney(amount);
    // In receivables -250 reads as the text of 250 with " Cr", while -0.004 passes the test above
    // and gets no suffix, so rounding noise does not look like an advance.
    return _formatMoney(std::abs(amount)) + (receivables() ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

double BillWiseDetailScreenState::_asDouble(const Json &value)
{
    return json::numberOf(value);
}

qint64 BillWiseDetailScreenState::_asInt(const Json &value)
{
    // Fractions are cut toward zero, 2.9 to 2 and -2.9 to -2. Text has to be a whole number once
    // trimmed; otherwise, as for other JSON types, the result is 0.
    if (value.is_number())
        return qint64(std::trunc(value.get<double>()));
    if (value.is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(value.get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

QString BillWiseDetailScreenState::_parseTallyDate(const Json &value)
{
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    // Only the length is tested, not the digits: "20240401" becomes "01-04-2024", and an empty or
    // missing date takes the sentence instead.
    if (text.size() != 8)
        return QStringLiteral("No bill date");
    return text.mid(6, 2) + QLatin1Char('-') + text.mid(4, 2) + QLatin1Char('-') + text.left(4);
}

QVariantList BillWiseDetailScreenState::bills() const
{
    QVariantList out;
    for (const Json &row : m_rows) {
        const Json &ref = member(row, "reference_name");
        QString reference =
            ref.is_string() ? QString::fromStdString(ref.get<std::string>()).trimmed() : QString();
        if (reference.isEmpty())
            reference = wide() ? QStringLiteral("Opening / Unallocated Balance")
                               : QStringLiteral("On Account / Opening");
        // The advance flag uses the same threshold as _outstandingText, so the flag and the suffix
        // agree on a row.
        out.append(QVariantMap{
            {QStringLiteral("reference"), reference},
            {QStringLiteral("date"), _parseTallyDate(member(row, "bill_date"))},
            {QStringLiteral("billed"), _formatMoney(_asDouble(member(row, "total_bill_amount")))},
            {QStringLiteral("paid"), _formatMoney(_asDouble(member(row, "total_payment_amount")))},
            {QStringLiteral("payments"), QString::number(_asInt(member(row, "payment_count")))},
            {QStringLiteral("outstanding"), _outstandingText(_asDouble(member(row, "outstanding")))},
            {QStringLiteral("advance"), _asDouble(member(row, "outstanding")) < -kHalfPaisa}});
    }
    return out;
}

void BillWiseDetailScreenState::loadBills()
{
    m_error.clear();
    m_loading = true;
    emit changed();
    runScreenTask(
        this, m_ports.bills(m_companyGuid, m_ledgerName, m_fromYmd, m_toYmd, m_ledgerType),
        [](BillWiseDetailScreenState &s, Json rows) {
            s.m_rows = rows.is_array() ? std::move(rows) : Json::array();
            // The total is read from the first row, not summed over the bills. This has to follow
            // the assignment above, and the empty test must come first because front() on an empty
            // array is undefined.
            s.m_total = s.m_rows.empty() ? 0.0 : _asDouble(member(s.m_rows.front(), "total_outstanding"));
            emit s.changed();
        },
        [](BillWiseDetailScreenState &s, ScreenTaskError e) {
            // An empty std::function throws when called, hence the test. The rows and total of an
            // earlier load stay as they were; only the error text changes.
            if (s.m_ports.uncaught)
                s.m_ports.uncaught(e);
            s.m_error = UserMessages::friendly(e, QStringLiteral("load the bills"));
            emit s.changed();
        });
}

} // namespace zuvo
