/*
 * Asks the backend for one voucher and turns its JSON reply into a VoucherDetail made of display
 * texts. fromDb makes the call; fromReply does the arranging without further requests. It resolves
 * the voucher's kind first, because the party's label and the money sections depend on it, then
 * walks the ledger entries to find the headline amount that the tax lines, summary and money block
 * reuse. Small readers turn absent or null members into empty text, which mostly ends as an absent
 * optional or a row left out. No voucher data is kept between calls.
 */
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "utils/json.h"
#include "utils/tally_dates.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace zuvo {

namespace {

using V = VoucherDetailService;

// The order of the list is the order of preference; empty text comes back when no candidate has
// any.
QString first(const QStringList &texts)
{
    for (const QString &t : texts)
        if (!t.isEmpty())
            return t;
    return {};
}

QString joinNonEmpty(const QStringList &texts, const QString &separator)
{
    QStringList kept;
    for (const QString &t : texts)
        if (!t.isEmpty())
            kept << t;
    return kept.join(separator);
}

// A missing key, a null and a map that is not an object all give empty text. The value is trimmed,
// so one of white space alone also counts as absent.
QString member(const Json &map, const char *key)
{
    return map.is_object() ? V::s(map.value(key, Json())) : QString();
}

double amountOf(const Json &map, const char *key)
{
    return map.is_object() ? V::d(map.value(key, Json())) : 0;
}

// Turns "no text" into "no value", which lets the views leave the part out instead of showing a
// bare label.
std::optional<QString> present(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A list member: absent or null is empty; entries that are not maps are dropped.
QList<Json> maps(const Json &reply, const char *key)
{
    QList<Json> out;
    if (!reply.contains(key) || reply[key].is_null())
        return out;
    // A member of the wrong type is an error, not an empty list: otherwise a malformed reply would
    // look like a voucher without entries. fromDb does not catch it, so it reaches the caller.
    if (!reply[key].is_array())
        throw JsonTypeError(key, "array", reply[key].type_name());
    for (const Json &e : reply[key])
        if (e.is_object())
            out.append(e);
    return out;
}

// Names the party from the side of the books' owner. Kinds without a case, such as contra, journal
// and stock journal, get the plain "Party".
QString roleLabel(VoucherKind kind)
{
    switch (kind) {
    case VoucherKind::salesInvoice:
        return QStringLiteral("Bill To · Buyer");
    case VoucherKind::purchaseInvoice:
        return QStringLiteral("Bill From · Supplier");
    case VoucherKind::debitNote:
        return QStringLiteral("Debit To · Supplier");
    case VoucherKind::creditNote:
        return QStringLiteral("Credit To · Buyer");
    case VoucherKind::receipt:
        return QStringLiteral("Received From");
    case VoucherKind::payment:
        return QStringLiteral("Paid To");
    case VoucherKind::salesOrder:
        return QStringLiteral("Order From · Buyer");
    case VoucherKind::purchaseOrder:
        return QStringLiteral("Order To · Supplier");
    case VoucherKind::deliveryNote:
        return QStringLiteral("Deliver To");
    case VoucherKind::receiptNote:
        return QStringLiteral("Received From · Supplier");
    default:
        return QStringLiteral("Party");
    }
}

// These kinds get the "Money Movement" block, the count of settled bills and a headline labelled
// "Amount" instead of "Total".
bool isMoneyMovement(VoucherKind kind)
{
    return kind == VoucherKind::receipt || kind == VoucherKind::payment || kind == VoucherKind::contra;
}

Json detailParams(const UniversalVoucherRequest &request)
{
    return Json{{"companyGuid", json::str(request.companyGuid)},
                {"voucherGuid", json::str(request.voucherGuid)}};
}

} // namespace

VoucherDetailService &VoucherDetailService::instance()
{
    static VoucherDetailService service;
    return service;
}

QString VoucherDetailService::s(const Json &value)
{
    return value.is_null() ? QString() : json::textForm(value).trimmed();
}

double VoucherDetailService::d(const Json &value)
{
    return json::numberOf(value);
}

// Whatever is not a JSON integer is read through its text, so a text "1" gives 1 and "Yes" gives
// 0. The flags in fromReply are compared with 1, so an unreadable flag counts as not set.
qint64 VoucherDetailService::i(const Json &value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    bool ok = false;
    const qint64 v = s(value).toLongLong(&ok);
    return ok ? v : 0;
}

// Accepts plain text or text that holds a JSON list. The list ["12 Main Road", "", "Pune"] becomes
// "12 Main Road, Pune".
QString VoucherDetailService::mailingAddress(const Json &value)
{
    const QString text = value.is_null() ? QString() : json::textForm(value).trimmed();
    if (text.isEmpty() || text == QLatin1String("[]"))
        return {};
    // Exceptions are switched off because an ordinary address is not valid JSON. The failed parse
    // is then simply not an array, and the text is returned as it stands; so is an address that
    // happens to parse as a number.
    const Json parsed = Json::parse(text.toStdString(), nullptr, false);
    if (!parsed.is_array())
        return text;
    QStringList lines;
    for (const Json &e : parsed) {
        const QString line = e.is_null() ? QString() : json::textForm(e).trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    return lines.join(QStringLiteral(", "));
}

// Groups in the Indian way, the last three digits and then pairs: 1234567.5 is fixed as
// "1234567.50", split into 12, 34 and 567, and returned as "₹12,34,567.50". The digits come from
// the absolute value, so the sign cannot upset the grouping; it is put before the rupee sign at
// the end.
QString VoucherDetailService::inr(double amount)
{
    const QString fixed = QString::number(std::fabs(amount), 'f', 2);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    QString whole = fixed.left(dot);
    QString grouped;
    if (whole.size() > 3) {
        grouped = whole.right(3);
        whole.chop(3);
        // Stops with one or two digits left, which the line after the loop puts in front. There is
        // always at least one, so 1000 becomes "1,000" without a leading comma.
        while (whole.size() > 2) {
            grouped.prepend(whole.right(2) + QLatin1Char(','));
            whole.chop(2);
        }
        grouped.prepend(whole + QLatin1Char(','));
    } else {
        grouped = whole;
    }
    const QString text = QStringLiteral("₹") + grouped + fixed.mid(dot);
    return amount < 0 ? QStringLiteral("−") + text : text;
}

// Expects year, month and day in that order, with or without separators, and ignores digits after
// the eighth. "20240405" and "2024-04-05" both give day 05, the abbreviation for month 4 and year
// 2024. Text with fewer than eight digits comes back unchanged.
QString VoucherDetailService::dMY(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    if (digits.size() < 8)
        return text;
    // Also catches dates written day first: "05-04-2024" yields 20 as the month and is returned as
    // it came. The day itself is not checked.
    const int month = digits.mid(4, 2).toInt();
    if (month < 1 || month > 12)
        return text;
    return digits.mid(6, 2) + QLatin1Char('-') + tally_dates::monthAbbreviation(month) + QLatin1Char('-') +
           digits.left(4);
}

// Ignores case and surrounding white space. Both spellings of the receipt note are known, and any
// other text, including an empty one, counts as a journal.
VoucherKind VoucherDetailService::kindForReserved(const QString &text)
{
    static const QHash<QString, VoucherKind> kinds{
        {QStringLiteral("sales"), VoucherKind::salesInvoice},
        {QStringLiteral("purchase"), VoucherKind::purchaseInvoice},
        {QStringLiteral("credit note"), VoucherKind::creditNote},
        {QStringLiteral("debit note"), VoucherKind::debitNote},
        {QStringLiteral("stock journal"), VoucherKind::stockJournal},
        {QStringLiteral("receipt"), VoucherKind::receipt},
        {QStringLiteral("payment"), VoucherKind::payment},
        {QStringLiteral("contra"), VoucherKind::contra},
        {QStringLiteral("sales order"), VoucherKind::salesOrder},
        {QStringLiteral("purchase order"), VoucherKind::purchaseOrder},
        {QStringLiteral("delivery note"), VoucherKind::deliveryNote},
        {QStringLiteral("receipt note"), VoucherKind::receiptNote},
        {QStringLiteral("rcpt note"), VoucherKind::receiptNote},
    };
    return kinds.value(text.trimmed().toLower(), VoucherKind::journal);
}

// Finds the kind of a user-defined voucher type by climbing its parents to the first one with a
// reserved name. A type "GST Sales" without one, whose parent has the reserved name "Sales", gives
// a sales invoice. If the climb finds none, the type's own name is tried, so "Payment" still
// resolves with an empty list.
VoucherKind VoucherDetailService::resolveKindFrom(const Json &voucherTypes, const QString &typeGuid,
                                                  const QString &typeName)
{
    QString name = typeName;
    QHash<QString, Json> byGuid, byName;
    if (voucherTypes.is_array()) {
        for (const Json &t : voucherTypes) {
            if (!t.is_object())
                continue;
            const QString g = member(t, "voucher_type_guid"), n = member(t, "name");
            // The first entry wins when a GUID or a name occurs twice.
            if (!g.isEmpty() && !byGuid.contains(g))
                byGuid.insert(g, t);
            if (!n.isEmpty() && !byName.contains(n))
                byName.insert(n, t);
        }
    }
    // The GUID is preferred; the name is used only when the GUID is empty or not in the list.
    std::optional<Json> current;
    if (!typeGuid.isEmpty() && byGuid.contains(typeGuid))
        current = byGuid.value(typeGuid);
    else if (!typeName.isEmpty() && byName.contains(typeName))
        current = byName.value(typeName);
    QSet<QString> followed;
    // The climb ends on damaged data too: a type that is its own parent, a parent already followed
    // and the limit of ten types each stop it. With A under B and B under A, the second step
    // towards B is refused.
    for (int examined = 0; current && examined < 10; ++examined) {
        const QString reserved = member(*current, "reserved_name");
        if (!reserved.isEmpty()) {
            name = reserved;
            break;
        }
        const QString parent = member(*current, "parent_guid");
        if (parent.isEmpty() || parent == member(*current, "voucher_type_guid") || followed.contains(parent))
            break;
        followed.insert(parent);
        if (!byGuid.contains(parent))
            break;
        current = byGuid.value(parent);
    }
    return kindForReserved(name);
}

// The request is taken by value because it is needed again after the wait, when a caller's object
// might be gone.
QCoro::Task<std::optional<VoucherDetail>> VoucherDetailService::fromDb(UniversalVoucherRequest request)
{
    const Json params = detailParams(request);
    Json reply;
    try {
        reply = co_await ApiClient::instance().rpc(QStringLiteral("getVoucherDetail"), params);
    } catch (const ApiException &error) {
        // Only this code means that the books lack the voucher. Other errors are passed on, so a
        // failed call is not reported to the user as a missing voucher.
        if (error.code() != QLatin1String("voucher_not_found"))
            throw;
        co_return std::nullopt;
    }
    co_return fromReply(reply, request);
}

std::optional<VoucherDetail> VoucherDetailService::fromReply(const Json &reply,
                                                             const UniversalVoucherRequest &request)
{
    if (!reply.is_object() || !reply.contains("voucher") || !reply["voucher"].is_object())
        return std::nullopt;
    const Json &v = reply["voucher"];
    const QList<Json> ledgerEntries = maps(reply, "ledgerEntries");
    const QList<Json> inventory = maps(reply, "inventoryEntries");
    const QList<Json> batches = maps(reply, "batchAllocations");
    const QList<Json> bills = maps(reply, "billAllocations");
    Json types = Json::array();
    for (const Json &t : maps(reply, "voucherTypes"))
        types.push_back(t);
    // An empty object stands in for an absent party ledger, so the lookups below need no check;
    // value() would throw on a null.
    const Json partyLedger = reply.contains("partyLedger") && reply["partyLedger"].is_object()
                                 ? reply["partyLedger"]
                                 : Json::object();

    VoucherDetail detail;
    detail.kind = resolveKindFrom(types, member(v, "voucher_type_guid"), member(v, "voucher_type"));
    const bool money = isMoneyMovement(detail.kind);

    // The sign of an entry's amount tells its side: zero or more is a credit, less than zero a
    // debit. The names of credited ledgers collect in `from`, those of debited ones in `to`.
    double credits = 0, debits = 0;
    std::optional<double> partyAmount;
    QStringList from, to;
    for (const Json &e : ledgerEntries) {
        const double amount = amountOf(e, "amount");
        const QString ledger = member(e, "ledger_name");
        if (amount >= 0) {
            credits += amount;
            if (!ledger.isEmpty())
                from << ledger;
        } else {
            debits += -amount;
            if (!ledger.isEmpty())
                to << ledger;
        }
        // The first party entry with an amount other than zero sets the party's figure; later ones
        // do not change it.
        if (!partyAmount && i(e.value("is_party_ledger", Json())) == 1 && amount != 0)
            partyAmount = std::fabs(amount);
        detail.ledgerLines.append(
            {amount >= 0 ? QStringLiteral("Cr") : QStringLiteral("Dr"), ledger, inr(std::fabs(amount))});
    }
    // The party's own entry is the voucher's amount where there is one. Otherwise the larger side
    // is taken: credits of 1000 against debits of 1500 give 1500, and equal sides give either.
    const double headline = partyAmount ? *partyAmount : (debits > credits ? debits : credits);

    const QString partyName = member(v, "party_ledger_name");
    if (!partyName.isEmpty()) {
        VoucherParty party;
        party.roleLabel = roleLabel(detail.kind);
        party.name = partyName;
        // The GSTIN on the voucher goes before the one in the party's ledger. For the state below
        // it is the other way round: the ledger's mailing state comes first.
        const QString gstin = first(
            {member(v, "party_gstin"), member(partyLedger, "gstin"), member(partyLedger, "party_gstin")});
        const QString pan = first({member(partyLedger, "pan"), member(partyLedger, "income_tax_number")});
        const QString state = first({member(partyLedger, "mailing_state"), member(v, "state_name")});
        if (!gstin.isEmpty())
            party.identifiers.append({QStringLiteral("GSTIN"), gstin});
        if (!pan.isEmpty())
            party.identifiers.append({QStringLiteral("PAN"), pan});
        if (!state.isEmpty())
            party.identifiers.append({QStringLiteral("State"), state});
        party.address = present(joinNonEmpty({mailingAddress(partyLedger.value("mailing_address", Json())),
                                              member(partyLedger, "mailing_pincode")},
                                             QStringLiteral(" · ")));
        detail.parties.append(party);
    }

    double taxable = 0, cgst = 0, sgst = 0, igst = 0, cess = 0;
    for (const Json &e : inventory) {
        const double amount = std::fabs(amountOf(e, "amount"));
        taxable += amount;
        cgst += amountOf(e, "cgst_amount");
        sgst += amountOf(e, "sgst_amount");
        igst += amountOf(e, "igst_amount");
        cess += amountOf(e, "cess_amount");
        const QString itemName = member(e, "stock_item_name");
        // The godown and batch come from the first batch allocation with the same item name;
        // without a match both stay absent. The pointer refers into `batches`, which lives until
        // the function returns.
        const Json *allocation = nullptr;
        for (const Json &b : batches)
            if (member(b, "stock_item_name") == itemName) {
                allocation = &b;
                break;
            }
        VoucherItem item;
        item.name = itemName;
        item.hsnDescription = present(member(e, "hsn_description"));
        item.hsnCode = present(member(e, "hsn_code"));
        item.godown = present(allocation ? member(*allocation, "godown_name") : QString());
        item.batch = present(allocation ? member(*allocation, "batch_name") : QString());
        // The billed quantity is shown, and the actual one only when no billed quantity is given.
        item.quantity = present(first({member(e, "billed_qty"), member(e, "actual_qty")}));
        item.unit = present(member(e, "unit"));
        item.rate = present(member(e, "rate"));
        item.amount = inr(amount);
        detail.items.append(item);
    }
    const double gst = cgst + sgst + igst + cess;
    // Half a paisa is the limit because anything smaller prints as 0.00. This also drops residue
    // from adding floating-point numbers, both here and for the single heads below.
    const bool taxed = !detail.items.isEmpty() && std::fabs(gst) > 0.005;
    if (taxed) {
        detail.taxLines.append({QStringLiteral("Taxable Value"), inr(taxable), true, false});
        const std::pair<const char *, double> heads[] = {
            {"CGST", cgst}, {"SGST", sgst}, {"IGST", igst}, {"Cess", cess}};
        for (const auto &[label, total] : heads)
            if (std::fabs(total) > 0.005)
                detail.taxLines.append({QLatin1String(label), inr(total), false, false});
        // The total is the headline from the ledger entries, not the sum of the lines above, so it
        // includes what other ledgers add. With a taxable value of 999.60, GST of 179.93 and a
        // party entry of 1180.00, it reads ₹1,180.00 rather than ₹1,179.53.
        detail.taxLines.append({QStringLiteral("Total"), inr(headline), false, true});
    }

    if (!detail.items.isEmpty())
        detail.summary.append({QStringLiteral("Items"), QString::number(detail.items.size())});
    if (taxed) {
        detail.summary.append({QStringLiteral("Taxable Value"), inr(taxable)});
        detail.summary.append({QStringLiteral("GST"), inr(gst)});
    }
    // The count belongs to money vouchers only, while the bill-wise block further down appears for
    // any kind that has bills.
    if (!bills.isEmpty() && money)
        detail.summary.append({QStringLiteral("Bills settled"), QString::number(bills.size())});
    detail.summary.append({money ? QStringLiteral("Amount") : QStringLiteral("Total"), inr(headline), true,
                           VoucherTone::accent});

    // Money leaves the credited ledgers and reaches the debited ones. A receipt credits the
    // customer and debits the bank, so it reads from customer to bank.
    if (money)
        detail.infoBlocks.append({QStringLiteral("Money Movement"),
                                  {{QStringLiteral("From"), from.join(QStringLiteral(", "))},
                                   {QStringLiteral("To"), to.join(QStringLiteral(", "))},
                                   {QStringLiteral("Amount"), inr(headline)}}});
    if (!bills.isEmpty()) {
        VoucherInfoBlock block{QStringLiteral("Bill-wise Details"), {}};
        for (const Json &b : bills)
            block.rows.append({member(b, "bill_name"),
                               joinNonEmpty({member(b, "bill_type"), inr(std::fabs(amountOf(b, "amount"))),
                                             member(b, "bill_credit_period")},
                                            QStringLiteral(" · ")),
                               true});
        detail.infoBlocks.append(block);
    }
    // Collects the ledger entries that carry a transaction type, an instrument number or an
    // instrument date. The block is added only if at least one does, so a voucher without bank
    // details shows no empty heading.
    VoucherInfoBlock bank{QStringLiteral("Bank / Instrument"), {}};
    for (const Json &e : ledgerEntries) {
        const QString type = member(e, "transaction_type"), number = member(e, "instrument_number"),
                      date = member(e, "instrument_date");
        if (type.isEmpty() && number.isEmpty() && date.isEmpty())
            continue;
        bank.rows.append(
            {member(e, "ledger_name"),
             joinNonEmpty({type, number, date.isEmpty() ? QString() : dMY(date)}, QStringLiteral(" · ")),
             true});
    }
    if (!bank.rows.isEmpty())
        detail.infoBlocks.append(bank);

    detail.identifiers.append({QStringLiteral("Date"), dMY(member(v, "date"))});
    if (!member(v, "reference").isEmpty())
        detail.identifiers.append({QStringLiteral("Ref"), member(v, "reference")});
    if (!member(v, "place_of_supply").isEmpty())
        detail.identifiers.append({QStringLiteral("Place of Supply"), member(v, "place_of_supply")});

    // Exactly one status chip is added, and cancellation outranks the optional mark when both
    // flags are set.
    if (i(v.value("is_cancelled", Json())) == 1)
        detail.statusChips.append({QStringLiteral("Cancelled"), VoucherTone::danger});
    else if (i(v.value("is_optional", Json())) == 1)
        detail.statusChips.append({QStringLiteral("Optional"), VoucherTone::neutral});
    else
        detail.statusChips.append({QStringLiteral("Posted"), VoucherTone::positive});

    // Both stamps are shown as received and compared as text. The update is mentioned only when it
    // differs from the creation stamp, and without a creation stamp there is no sync line at all.
    const QString created = member(v, "created_at"), updated = member(v, "updated_at");
    if (!created.isEmpty())
        detail.syncStamp =
            QStringLiteral("Synced ") + created +
            (!updated.isEmpty() && updated != created ? QStringLiteral(" · Updated ") + updated : QString());

    detail.number = member(v, "voucher_number");
    detail.originText = request.originText;
    detail.subtitle = joinNonEmpty({member(v, "voucher_type"), request.companyLabel}, QStringLiteral(" · "));
    detail.narration = present(member(v, "narration"));
    detail.footnote = VoucherDetail::kFootnote;
    // VoucherModalState::onAction picks the action by these labels, so renaming "PDF", "WhatsApp"
    // or "Email" here alone would stop it from sharing.
    detail.actions = {{QStringLiteral("PDF"), QStringLiteral("picture_as_pdf")},
                      {QStringLiteral("Excel"), QStringLiteral("grid_on")},
                      {QStringLiteral("WhatsApp"), QStringLiteral("chat")},
                      {QStringLiteral("Email"), QStringLiteral("mail")}};
    detail.voucherGuid = request.voucherGuid;
    return detail;
}

} // namespace zuvo
