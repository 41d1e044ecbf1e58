// The document frame: identities read from the local store, the text and number rules, and the
// builders of the pieces the ledger and voucher documents share.
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"

#include "reports/sql_fmt.h"
#include "services/api/ask_zuvo_api.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// Turns a JSON value into display text. Null becomes an empty string, and booleans, arrays and
// objects come out as their JSON text.
QString vlText(const Json &v)
{
    if (v.is_null())
        return QString();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and a phone number
    // stored as 9876543210.0 prints without a decimal part.
    if (v.is_number())
        return QString::number(v.get<double>(), 'g', 15);
    return QString::fromStdString(v.dump());
}

// A missing key and a null both give an empty string, so callers test only for emptiness. The row
// itself must be a JSON object.
QString vlCell(const Json &row, const char *key)
{
    return vlText(row.value(key, Json())).trimmed();
}

// A ledger name as the books compare it: line breaks removed, blanks trimmed.
QString vlCleanName(QString name)
{
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    return name.trimmed();
}

// Leaves out empty parts before joining, so no separator is doubled or left hanging: "12 Main Rd",
// "", "560001" joined by ", " gives "12 Main Rd, 560001".
QString vlJoinNonEmpty(const QStringList &parts, const QString &separator)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.isEmpty())
            kept << p;
    return kept.join(separator);
}

// Shared by the local and the cloud query, so that identityOf can read a row from either. It looks
// the values up by these exact names, gsttin included; a name changed here must change there too.
const QString kCompanyColumns = QStringLiteral(
    "company_name, address, city, pincode, state, phone_number, email, pan, income_tax_number, gsttin");

// The cloud counterpart of the local query in companyIdentity. The guid is taken by value because
// the coroutine outlives the call that started it. No matching row gives a null Json, which the
// caller takes as no identity.
QCoro::Task<Json> vlBackendCompanyRow(QString companyGuid)
{
    const Json args = Json::array({companyGuid.toStdString()});
    const QString sql = QStringLiteral("SELECT ") + kCompanyColumns +
                        QStringLiteral(" FROM companies WHERE company_guid = ? LIMIT 1");
    const Json rows = co_await AskZuvoApi::instance().runReadQuery(companyGuid, sql, args);
    co_return rows.empty() ? Json() : rows[0];
}

} // namespace

VoucherLedgerPdf::VoucherLedgerPdf(ReportBooks &books, CloudCompanyRow cloudCompany)
    : m_db(books), m_engine(books), m_cloudCompany(std::move(cloudCompany))
{
}

// Hands out the cloud query as a value for the constructor's cloudCompany argument, which keeps
// the class itself free of a fixed source.
VoucherLedgerPdf::CloudCompanyRow VoucherLedgerPdf::backendCompanyRow()
{
    return &vlBackendCompanyRow;
}

// The local store decides: the cloud is asked only when it has no row for the company. A failure
// of the local query reaches the caller, while one of the cloud lookup is logged and yields an
// empty identity.
QCoro::Task<VlCompanyIdentity> VoucherLedgerPdf::companyIdentity(QString companyGuid)
{
    auto db = co_await m_db.database();
    const QVariantList params{companyGuid};
    const QString sql = QStringLiteral("SELECT ") + kCompanyColumns +
                        QStringLiteral(" FROM companies WHERE company_guid = ? LIMIT 1");
    const Json rows = co_await db->queryJson(sql, params);
    if (!rows.empty())
        co_return identityOf(rows[0]);
    Json cloud;
    // The lookup may be left unset, and then a company missing locally simply gets an empty
    // identity.
    if (m_cloudCompany) {
        // Offline or refused, the letterhead stays empty and the document is still made.
        try {
            cloud = co_await m_cloudCompany(companyGuid);
        } catch (const std::exception &e) {
            log::line(QStringLiteral("The company's cloud row could not be read for the letterhead: ") +
                      log::redactedWhat(e));
        }
    }
    // Covers a failed lookup, an unset one and a row that was not found, since cloud is null in
    // all three cases.
    co_return cloud.is_object() ? identityOf(cloud) : VlCompanyIdentity();
}

VlCompanyIdentity VoucherLedgerPdf::identityOf(const Json &r)
{
    VlCompanyIdentity out;
    out.name = vlCell(r, "company_name");
    // The state is part of the address line and is also kept on its own below, because the
    // letterhead prints it as a separate line.
    out.addressLine =
        vlJoinNonEmpty({vlCell(r, "address"), vlCell(r, "city"), vlCell(r, "pincode"), vlCell(r, "state")},
                       QStringLiteral(", "));
    out.phone = vlCell(r, "phone_number");
    out.email = vlCell(r, "email");
    const QString pan = vlCell(r, "pan");
    // income_tax_number stands in when pan is blank.
    out.pan = pan.isEmpty() ? vlCell(r, "income_tax_number") : pan;
    out.gstin = validGstin(r.value("gsttin", Json()));
    out.state = vlCell(r, "state");
    return out;
}

// Finds the ledger by name rather than by guid, so both sides are normalised: vlCleanName strips
// line breaks and outer blanks from the argument, and the SQL does the same to the stored name.
// Change one and the other has to follow. The left join keeps a ledger whose group is absent, with
// an empty parentGroup.
QCoro::Task<VlPartyIdentity> VoucherLedgerPdf::partyIdentity(QString companyGuid, QString ledgerName)
{
    auto db = co_await m_db.database();
    const QVariantList params{companyGuid, vlCleanName(ledgerName)};
    const Json rows = co_await db->queryJson(
        QStringLiteral(
            "SELECT l.name, l.mailing_name, l.mailing_address, l.mailing_pincode, l.gstin, "
            "l.party_gstin, l.pan, g.name AS group_name FROM ledgers l LEFT JOIN groups g ON "
            "g.group_guid = l.parent_guid AND g.company_guid = l.company_guid WHERE l.company_guid = ? "
            "AND COALESCE(l.is_deleted, 0) = 0 AND "
            "TRIM(REPLACE(REPLACE(l.name, char(13), ''), char(10), '')) = ? LIMIT 1"),
        params);
    VlPartyIdentity out;
    if (rows.empty()) {
        // An unknown ledger still gets a heading, the name just as the caller gave it, and the
        // other fields stay empty.
        out.displayName = ledgerName;
        co_return out;
    }
    const Json &r = rows[0];
    const QString mailing = vlCell(r, "mailing_name");
    out.displayName = mailing.isEmpty() ? vlCell(r, "name") : mailing;
    out.mailingAddress = parseAddress(r.value("mailing_address", Json()));
    out.pincode = vlCell(r, "mailing_pincode");
    const Json gstin = r.value("gstin", Json());
    // party_gstin is consulted only when gstin is null.
    out.gstin = validGstin(gstin.is_null() ? r.value("party_gstin", Json()) : gstin);
    out.pan = vlCell(r, "pan");
    out.parentGroup = vlCell(r, "group_name");
    co_return out;
}

// Returns the number trimmed and in upper case, or an empty string when it does not have the form
// of two digits followed by thirteen letters or digits. Only the form is tested. Callers can
// therefore treat a non-empty result as plain ASCII of 15 characters.
QString VoucherLedgerPdf::validGstin(const Json &value)
{
    static const QRegularExpression gstinRe(QStringLiteral("^[0-9]{2}[0-9A-Z]{13}$"));
    const QString text = vlText(value).trimmed().toUpper();
    return gstinRe.match(text).hasMatch() ? text : QString();
}

// Accepts an address as plain text or as a JSON array of lines. An array value works as well as a
// string holding one, since vlText writes it out as JSON first. ["12 Main Rd", "", "Pune"] becomes
// "12 Main Rd, Pune".
QString VoucherLedgerPdf::parseAddress(const Json &value)
{
    const QString text = vlText(value).trimmed();
    if (text.isEmpty() || text == QLatin1String("[]"))
        return QString();
    // The false turns parse exceptions off, so ordinary text comes back as discarded and is
    // returned unchanged. Text such as 42 parses, but is no array, and is kept too.
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array())
        return text;
    QStringList lines;
    for (const Json &line : parsed)
        lines << vlText(line).trimmed();
    return vlJoinNonEmpty(lines, QStringLiteral(", "));
}

// Swaps the rupee sign, typographic dashes and quotes and the middle dot for ASCII; other
// characters pass through. Since the replacements are ASCII, cleaning a text twice does no harm,
// which happens when _money output ends up in a _table cell.
QString VoucherLedgerPdf::safe(const QString &text)
{
    // Every character replaced below lies past ASCII, and a statement cleans tens of thousands of
    // plain cells.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text;
    QString out = text;
    out.replace(QStringLiteral("\u20B9"), QStringLiteral("Rs "));
    out.replace(QStringLiteral("\u2014"), QStringLiteral("-"));
    out.replace(QStringLiteral("\u2013"), QStringLiteral("-"));
    out.replace(QStringLiteral("\u2019"), QStringLiteral("'"));
    out.replace(QStringLiteral("\u2018"), QStringLiteral("'"));
    out.replace(QStringLiteral("\u201C"), QStringLiteral("\""));
    out.replace(QStringLiteral("\u201D"), QStringLiteral("\""));
    out.replace(QStringLiteral("\u00B7"), QStringLiteral("-"));
    return out;
}

// Builds a request of the builtin kind without any parsing. The ledger name travels as a bind,
// while the dates go into the builtin fields in the form they came.
AskZuvoDecoded VoucherLedgerPdf::_c15(const QString &key, const QString &ledgerName, const QString &fromYmd,
                                      const QString &toYmd)
{
    AskZuvoDecoded d;
    d.kind = AskZuvoKind::builtin;
    d.binds = Json::object({{"_ledger_name", ledgerName.toStdString()}});
    d.builtin.reportKey = key;
    d.builtin.fromDate = fromYmd;
    d.builtin.toDate = toYmd;
    return d;
}

// Makes a file name stem, so an extension has to be added afterwards or the cut to 70 characters
// could remove it. Forbidden characters become blanks first, and then each run of blanks becomes
// one underscore: "A/B: C" turns into "A B  C" and then "A_B_C".
QString VoucherLedgerPdf::_fileSafe(const QString &text)
{
    QString out = text.trimmed();
    if (out.isEmpty())
        out = QStringLiteral("document");
    for (const QChar c : QStringLiteral("<>:\"/\\|?*\u00B7"))
        out.replace(c, QLatin1Char(' '));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    out.replace(blanks, QStringLiteral("_"));
    return out.left(70);
}

PdfTextStyle VoucherLedgerPdf::_t(double size, bool bold, QColor color, double letterSpacing)
{
    PdfTextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    s.letterSpacing = letterSpacing;
    return s;
}

PdfBlockPtr VoucherLedgerPdf::_letterhead(const VlCompanyIdentity &c)
{
    std::vector<PdfBlockPtr> left{pdf::text(safe(c.name), _t(15, true))};
    if (!c.addressLine.isEmpty())
        left.push_back(pdf::padded(pdf::text(safe(c.addressLine), _t(8.5, false, kSecondary)), 0, 3, 0, 0));
    if (!c.phone.isEmpty() || !c.email.isEmpty())
        left.push_back(pdf::text(safe(vlJoinNonEmpty({c.phone, c.email}, QStringLiteral(" - "))),
                                 _t(8.5, false, kSecondary)));
    std::vector<PdfBlockPtr> right;
    // A missing GSTIN is stated in words, whereas an empty PAN or state just drops its line.
    if (c.gstin.isEmpty()) {
        PdfTextStyle missing = _t(8.5, false, kMuted);
        missing.italic = true;
        right.push_back(pdf::text(QStringLiteral("GSTIN: not in synced books"), missing, PdfAlign::right));
    } else {
        right.push_back(
            pdf::text(QStringLiteral("GSTIN: ") + c.gstin, _t(8.5, false, kSecondary), PdfAlign::right));
    }
    if (!c.pan.isEmpty())
        right.push_back(
            pdf::text(QStringLiteral("PAN: ") + safe(c.pan), _t(8.5, false, kSecondary), PdfAlign::right));
    if (!c.state.isEmpty())
        right.push_back(pdf::text(QStringLiteral("State: ") + safe(c.state), _t(8.5, false, kSecondary),
                                  PdfAlign::right));
    // A filled box around a gap of 2 points serves as the solid rule under the letterhead.
    PdfBox::Style rule;
    rule.fill = kInk;
    return pdf::column({pdf::row({PdfRow::flex(pdf::column(std::move(left))),
                                  PdfRow::natural(pdf::column(std::move(right), PdfAlign::right, false))},
                                 12),
                        pdf::gap(10), pdf::box(pdf::gap(2), rule)});
}

PdfBlockPtr VoucherLedgerPdf::_docTitle(const QString &title, const QString &subtitle)
{
    return pdf::padded(
        pdf::row({PdfRow::flex(pdf::text(safe(title).toUpper(), _t(12, true, kInk, 1.6))),
                  PdfRow::natural(pdf::text(safe(subtitle), _t(7.5, false, kMuted), PdfAlign::right))},
                 12, PdfRow::VAlign::bottom),
        0, 9, 0, 9);
}

PdfBlockPtr VoucherLedgerPdf::_box(PdfBlockPtr content)
{
    PdfBox::Style s;
    s.padding = QMarginsF(8, 8, 8, 8);
    s.border = kRule;
    s.borderWidth = 0.7;
    s.radius = 4;
    return pdf::box(std::move(content), s);
}

PdfBlockPtr VoucherLedgerPdf::_sectionLabel(const QString &text)
{
    return pdf::padded(pdf::text(safe(text).toUpper(), _t(7, true, kSecondary, 1)), 0, 10, 0, 4);
}

// Alignment comes from rightAligned, by column index from 0, and overrides whatever the given
// widths carry. The number of widths sets the number of columns. An empty headers list gives a
// table without a header row.
PdfBlockPtr VoucherLedgerPdf::_table(QStringList headers, QSet<int> rightAligned,
                                     std::vector<PdfTable::Row> rows, std::vector<PdfTable::Column> widths,
                                     std::vector<PdfTable::Row> extraRows)
{
    for (size_t i = 0; i < widths.size(); ++i)
        widths[i].align = rightAligned.contains(int(i)) ? PdfAlign::right : PdfAlign::left;
    for (QString &h : headers)
        h = safe(h);
    // Cleaning has to come before the table is built, because the table wraps and measures the
    // very text it is given.
    const auto clean = [](std::vector<PdfTable::Row> &list) {
        for (PdfTable::Row &r : list)
            for (QString &cell : r.cells)
                cell = safe(cell);
    };
    clean(rows);
    clean(extraRows);
    PdfTable::Style style;
    style.header = _t(6.5, true, kSecondary, 0.4);
    style.headerFill = kFill;
    style.upperCaseHeader = true;
    style.body = _t(8);
    style.gridWidth = 0.5;
    style.gridColor = kRule;
    style.cellPadding = QMarginsF(6, 4, 6, 4);
    return std::make_shared<PdfTable>(std::move(widths), std::move(headers), std::move(rows),
                                      std::move(style), std::move(extraRows));
}

PdfBlockPtr VoucherLedgerPdf::_signBlock(const QString &text)
{
    // Only the top side is stroked, which makes the border the line to sign on; the 24 point gap
    // above it leaves room for the signature.
    PdfBox::Style line;
    line.padding = QMarginsF(0, 4, 0, 0);
    line.border = kSecondary;
    line.borderWidth = 0.7;
    line.sides = PdfBox::top;
    auto texts = pdf::column(
        {pdf::text(safe(text), _t(8, true), PdfAlign::center),
         pdf::text(QStringLiteral("Authorised Signatory"), _t(7.5, false, kSecondary), PdfAlign::center)});
    return pdf::column({pdf::gap(24), pdf::box(texts, line)});
}

// The empty flexible cell takes the spare width and so pushes the 150 point signature block to the
// right edge.
PdfBlockPtr VoucherLedgerPdf::_signatureStrip(const QString &companyName)
{
    return pdf::padded(pdf::row({PdfRow::flex(pdf::empty()),
                                 PdfRow::fixed(_signBlock(QStringLiteral("for ") + companyName), 150)}),
                       0, 26, 0, 0);
}

PdfBlockPtr VoucherLedgerPdf::_pageFoot(const QString &text)
{
    PdfBox::Style line;
    line.padding = QMarginsF(0, 6, 0, 0);
    line.border = kRule;
    line.borderWidth = 0.7;
    line.sides = PdfBox::top;
    return pdf::padded(pdf::box(pdf::text(safe(text), _t(6.5, false, kMuted)), line), 0, 10, 0, 0);
}

// Joins the signature strip and the foot text into one block, so a document adds its ending as a
// single piece.
PdfBlockPtr VoucherLedgerPdf::_closing(const QString &companyName, const QString &footText)
{
    return pdf::column({_signatureStrip(companyName), _pageFoot(footText)});
}

// Only the value goes through safe; the label is drawn as given, in upper case.
PdfBlockPtr VoucherLedgerPdf::_kv(const QString &label, const QString &value)
{
    return pdf::column({pdf::text(label.toUpper(), _t(6.5, false, kMuted, 0.5)), pdf::gap(2),
                        pdf::text(safe(value), _t(9, true))},
                       PdfAlign::left, false);
}

// Drops the sign, so -1500 and 1500 read the same. Where the side matters, use _moneyDrCr.
QString VoucherLedgerPdf::_money(double amount)
{
    return safe(SqlFmt::money(std::fabs(amount)));
}

// Negative amounts are marked Dr and the rest Cr, so -1500 ends in Dr and zero in Cr.
QString VoucherLedgerPdf::_moneyDrCr(double amount)
{
    return _money(amount) + (amount < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

QString VoucherLedgerPdf::_shortDate(const QString &ymd)
{
    QString d = SqlFmt::date(ymd);
    // Only a date of the full 11 characters has its century digits, at positions 7 and 8, cut out;
    // text of another length is returned untouched.
    if (d.size() == 11)
        d.remove(7, 2); // 01-Apr-2024 -> 01-Apr-24
    return d;
}

double VoucherLedgerPdf::_number(const Json &value)
{
    return json::numberOf(value);
}

} // namespace zuvo
