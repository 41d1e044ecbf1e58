/*
 * Loads one voucher in two steps and serves it to QML as ready texts. _loadVoucherDetails asks for
 * the header, and only a usable header leads on to loadEntries, which fills m_lines. The getters
 * compute their texts from m_header and m_lines at each read, so changed must follow every write
 * to those. Amounts are signed: negative is debit, positive is credit.
 */
#include "screens/analysis/voucher_detail_screen_state.h"

#include "services/api/voucher_api.h"
#include "utils/amount_formatter.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

namespace {

// Returns a reference either into the row or to one shared null, so callers can read a field
// without first testing that it exists. The row must outlive the result.
const Json &voucherField(const Json &row, const char *key)
{
    static const Json none;
    if (!row.is_object())
        return none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

// Shared by both load steps. The error is set before loading is cleared, so the signal from
// setLoading already carries it; the extra changed covers the case where loading was already off
// and setLoading stays silent.
void voucherLoadFailed(VoucherDetailScreenState &s, QString &error, ScreenTaskError e)
{
    error = UserMessages::friendly(e, QStringLiteral("load this"));
    s.setLoading(false);
    emit s.changed();
}

} // namespace

VoucherDetailScreenState::Ports VoucherDetailScreenState::defaultPorts()
{
    return Ports{
        [](QString guid, QString voucher) {
            return VoucherApi::instance().getVoucherHeader(std::move(guid), std::move(voucher));
        },
        [](QString guid, QString voucher) {
            return VoucherApi::instance().fetchVoucherEntries(std::move(guid), std::move(voucher));
        },
    };
}

void VoucherDetailScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// The ports are taken once here, so test ports must be installed before the object is created.
VoucherDetailScreenState::VoucherDetailScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
}

void VoucherDetailScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString VoucherDetailScreenState::headerText(const char *key) const
{
    if (!m_header)
        return {};
    // An absent key and a stored null both arrive as null and give empty text, which the callers
    // turn into "-" or leave empty.
    const Json &v = voucherField(*m_header, key);
    if (v.is_null())
        return {};
    return json::textForm(v);
}

QString VoucherDetailScreenState::voucherType() const
{
    const QString t = headerText("voucher_type");
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString VoucherDetailScreenState::voucherNumber() const
{
    const QString t = headerText("voucher_number");
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString VoucherDetailScreenState::dateText() const
{
    const QString d = headerText("date");
    return d.isEmpty() ? QStringLiteral("-") : formatPeriodLabel(d);
}

QString VoucherDetailScreenState::reference() const
{
    return headerText("reference");
}

QString VoucherDetailScreenState::party() const
{
    return headerText("party_ledger_name");
}

bool VoucherDetailScreenState::isInvoice() const
{
    if (!m_header)
        return false;
    const Json &v = voucherField(*m_header, "is_invoice");
    // The flag counts when it is true or the number 1; text such as "1" does not.
    return (v.is_boolean() && v.get<bool>()) || (v.is_number() && v.get<double>() == 1);
}

QString VoucherDetailScreenState::narration() const
{
    return headerText("narration").trimmed();
}

QString VoucherDetailScreenState::_formatAmount(double amount)
{
    return AmountFormatter::formatIndian(amount);
}

QVariantList VoucherDetailScreenState::lines() const
{
    QVariantList out;
    for (const Json &line : m_lines) {
        // The sign picks the column: -1500 fills debit with the text of 1500 and leaves "-" in
        // credit. Zero shows "-" in both.
        const double amount = json::numberOf(voucherField(line, "amount"));
        out << QVariantMap{{"ledger", json::textForm(voucherField(line, "ledger_name"))},
                           {"debit", amount < 0 ? _formatAmount(-amount) : QStringLiteral("-")},
                           {"credit", amount > 0 ? _formatAmount(amount) : QStringLiteral("-")}};
    }
    return out;
}

double VoucherDetailScreenState::_calculateTotal(const char *key) const
{
    // Compared as string views, since == on two char pointers would compare addresses.
    const bool debit = std::string_view(key) == "debit";
    double total = 0;
    for (const Json &line : m_lines) {
        // One of the two fields is enough to take this branch for either key; such a line's amount
        // is then ignored, so it is never counted twice.
        if (line.is_object() && (line.contains("debit") || line.contains("credit"))) {
            total += json::numberOf(voucherField(line, key));
            continue;
        }
        const double amount = json::numberOf(voucherField(line, "amount"));
        // Amounts -100, 60 and 40 total 100 for debit and 100 for credit.
        if (debit ? amount < 0 : amount > 0)
            total += std::abs(amount);
    }
    return total;
}

void VoucherDetailScreenState::_loadVoucherDetails()
{
    // Set directly instead of through setLoading, so one signal announces both the loading state
    // and the cleared error. The header and lines already held are left in place.
    m_loading = true;
    m_error.clear();
    emit changed();
    runScreenTask(
        this, nullptr, m_ports.header(m_companyGuid, m_voucherGuid),
        [](VoucherDetailScreenState &s, std::optional<Json> header) {
            // No header, or one that is not an object, ends the load without an error text and
            // without asking for the entries.
            if (!header || !header->is_object()) {
                s.setLoading(false); // a header already held stays
                return;
            }
            s.m_header = std::move(header);
            emit s.changed();
            s.loadEntries();
        },
        [](VoucherDetailScreenState &s, ScreenTaskError e) { voucherLoadFailed(s, s.m_error, e); });
}

void VoucherDetailScreenState::loadEntries()
{
    runScreenTask(
        this, m_ports.entries(m_companyGuid, m_voucherGuid),
        [](VoucherDetailScreenState &s, Json entries) {
            // m_lines must stay an array, because lines() and the totals loop over it; any other
            // reply counts as no lines.
            s.m_lines = entries.is_array() ? std::move(entries) : Json::array();
            emit s.changed();
        },
        [](VoucherDetailScreenState &s, ScreenTaskError e) { voucherLoadFailed(s, s.m_error, e); });
}

} // namespace zuvo
