/*
 * Decides which drill-down an answer's rows lead to and builds the follow-up question for it. The
 * screen's own question decides what kind of answer is shown, while the effective one mostly
 * supplies the binds carried on. For a party this takes two steps, partyDrill to choose the kind
 * and party to build it; month and item do both and return none where the report has no such
 * drill. Binds are changed on copies, so the question on screen stays as it was.
 */
#include "screens/ask/rav_oze_answer_drills.h"

#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"

#include <QDate>

namespace zuvo {

namespace {

using Drill = RavOzePartyDrill;

// Starts from a fresh spec: whatever else the current question's spec held, such as its receipt or
// payment part, does not carry over unless the caller sets it again.
AskZuvoBuiltinSpec specOf(const QString &reportKey, const QString &entity, const QString &from,
                          const QString &to, const QString &title)
{
    AskZuvoBuiltinSpec s;
    s.reportKey = reportKey;
    s.entityKey = entity;
    s.fromDate = from;
    s.toDate = to;
    s.title = title;
    return s;
}

QString nounOf(const AskZuvoDecoded &d)
{
    const QString type = d.builtin.paymentReceipt ? d.builtin.paymentReceipt->type : QString();
    if (type == QLatin1String("receipt"))
        return QStringLiteral("receipts");
    if (type == QLatin1String("payment"))
        return QStringLiteral("payments");
    return QStringLiteral("entries");
}

// The detail lines of the screen's receipts or payments.
AskZuvoPaymentReceiptSpec detailOf(const AskZuvoDecoded &own)
{
    // Type and counterparty group are the only parts taken from the screen's spec. Its groupBy is
    // not copied, so a drill from a month-wise list does not ask for months again.
    const std::optional<AskZuvoPaymentReceiptSpec> &pr = own.builtin.paymentReceipt;
    AskZuvoPaymentReceiptSpec s;
    s.type = pr ? pr->type : QString();
    s.view = QStringLiteral("detail");
    s.sortOrder = QStringLiteral("desc");
    s.counterpartyGroup = pr ? pr->counterpartyGroup : QString();
    return s;
}

// Copies the base question with new binds and spec; the base itself is not changed. The title here
// names the follow-up and may differ from the one inside the spec.
RavOzeFollowUp open(const AskZuvoDecoded &base, Json binds, AskZuvoBuiltinSpec spec, const QString &title)
{
    return {title, base.copyWith({.binds = std::move(binds), .builtin = std::move(spec)})};
}

QString effFrom(const RavOzeDrillBase &b)
{
    // A question without a start date begins at the financial year's start; effTo likewise ends at
    // the context's reference day.
    return b.effective.builtin.fromDate.value_or(b.ctx.fyStartYmd);
}

QString effTo(const RavOzeDrillBase &b)
{
    return b.effective.builtin.toDate.value_or(b.ctx.referenceYmd);
}

} // namespace

bool RavOzeAnswerDrills::bindEmpty(const Json &binds, const char *key)
{
    return RavOzeAnswerAgeing::bindText(binds, key).trimmed().isEmpty();
}

bool RavOzeAnswerDrills::hasMonthDrill(const AskZuvoDecoded &own)
{
    return own.builtin.reportKey == QLatin1String("payment_receipt_line_fact") &&
           own.builtin.paymentReceipt && own.builtin.paymentReceipt->groupBy == QLatin1String("month");
}

std::optional<RavOzeFollowUp> RavOzeAnswerDrills::month(const RavOzeDrillBase &b, const QString &text)
{
    if (!hasMonthDrill(b.own))
        return std::nullopt;
    // Keeping only the digits lets "2024-05", "202405" and "2024-05-01" all read as May 2024. The
    // year must come first: "05-2024" gives month 24 and is refused below.
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits.append(c);
    if (digits.size() < 6)
        return std::nullopt;
    // isDigit also accepts digits of other scripts, which toInt cannot read, so both conversions
    // are checked.
    bool yOk = false;
    bool mOk = false;
    const int y = digits.left(4).toInt(&yOk);
    const int m = digits.mid(4, 2).toInt(&mOk);
    if (!yOk || !mOk || m < 1 || m > 12)
        return std::nullopt;
    const QDate first(y, m, 1);
    QString from = first.toString(QStringLiteral("yyyyMMdd"));
    // Stepping to the next month and back a day finds the month's end without a table: 20240201
    // gives 20240229.
    QString to = first.addMonths(1).addDays(-1).toString(QStringLiteral("yyyyMMdd"));
    // The month is cut to the screen's period, so the follow-up does not show entries the tapped
    // figure left out: with a period from 20240515, May starts on the 15th. Comparing as text
    // works because yyyymmdd sorts in date order.
    if (from < b.fromYmd)
        from = b.fromYmd;
    if (to > b.toYmd)
        to = b.toYmd;
    const QString title = SqlFmt::date(from).mid(3) + QStringLiteral(" ") + nounOf(b.own);
    AskZuvoBuiltinSpec spec = specOf(QStringLiteral("payment_receipt_line_fact"), {}, from, to, title);
    AskZuvoPaymentReceiptSpec pr = detailOf(b.own);
    // Set for the month drill only; the vouchers drill uses detailOf as it comes.
    pr.lineRole = QStringLiteral("counterparty");
    spec.paymentReceipt = pr;
    return open(b.effective, b.effective.binds, std::move(spec), title);
}

bool RavOzeAnswerDrills::hasItemDrill(const AskZuvoDecoded &own)
{
    const QString &k = own.builtin.reportKey;
    return k == QLatin1String("items_for_top_customers") || k == QLatin1String("item_wise_sales") ||
           k == QLatin1String("item_wise_purchase");
}

std::optional<RavOzeFollowUp> RavOzeAnswerDrills::item(const RavOzeDrillBase &b, const QString &item)
{
    const QString &k = b.own.builtin.reportKey;
    Json binds = b.effective.binds;
    if (k == QLatin1String("items_for_top_customers")) {
        // The 3 is for the title alone when the bind is blank; the bind itself is not filled in.
        const QString n = bindEmpty(b.own.binds, "_top_customers")
                              ? QStringLiteral("3")
                              : RavOzeAnswerAgeing::bindText(b.own.binds, "_top_customers");
        const QString title =
            item + QStringLiteral(" · bills · within your top ") + n + QStringLiteral(" customers");
        binds["_ifc_item"] = item.toStdString();
        // Runs the same report again with the item bind added. Only the spec's title is replaced,
        // so its dates and other settings stay.
        return open(b.effective, std::move(binds), b.effective.builtin.copyWith({.title = title}), title);
    }
    const bool sales = k == QLatin1String("item_wise_sales");
    // Past the top-customers case just the two item-wise reports are left, the same three as in
    // hasItemDrill.
    if (!sales && k != QLatin1String("item_wise_purchase"))
        return std::nullopt;
    const QString title =
        item + (sales ? QStringLiteral(" · sales bills") : QStringLiteral(" · purchase bills"));
    binds["item"] = item.toStdString();
    if (!sales)
        binds["_profile_kind"] = "purchase";
    return open(b.effective, std::move(binds),
                specOf(QStringLiteral("item_bills"), QStringLiteral("item"), b.fromYmd, b.toYmd, title),
                title);
}

RavOzePartyDrill RavOzeAnswerDrills::partyDrill(const AskZuvoDecoded &own, const AskZuvoResult *result,
                                                const ComposedAnswer *answer)
{
    const QString &r = own.builtin.reportKey;
    const Json &b = own.binds;
    // A question that already names a party is mostly the end of the path; without this test the
    // follow-up would offer the drill that opened it.
    const bool noParty = bindEmpty(b, "party");
    // party sets _quiet_view for the year-wise follow-up, so a question that already has it offers
    // no further drill. _cb_detail plays the same part for customer_book below.
    if (r == QLatin1String("inactive_parties"))
        return noParty && bindEmpty(b, "_quiet_view") ? Drill::yearWise : Drill::none;
    if (r == QLatin1String("inactive_customers"))
        return noParty ? Drill::itemsBought : Drill::none;
    if (r == QLatin1String("customer_book")) {
        if (!noParty || !bindEmpty(b, "_cb_detail"))
            return Drill::none;
        return RavOzeAnswerAgeing::bindText(b, "_cb_view") == QLatin1String("days_to_pay")
                   ? Drill::howTheyPaid
                   : Drill::monthByMonth;
    }
    if (r == QLatin1String("tds_check")) {
        if (!noParty)
            return Drill::none;
        QString view = RavOzeAnswerAgeing::bindText(b, "_tds_view").trimmed();
        if (!b.contains("_tds_view"))
            view = QStringLiteral("summary");
        // Only the register and q194q views list parties to drill into; a missing, blank or other
        // view gives none.
        return view == QLatin1String("register") ? Drill::tdsDeducted
               : view == QLatin1String("q194q")  ? Drill::tdsPurchaseBills
                                                 : Drill::none;
    }
    if (r == QLatin1String("payment_receipt_line_fact"))
        return noParty ? Drill::vouchers : Drill::none;
    // This report and the next two offer their drill even when the question names a party.
    if (r == QLatin1String("customer_wise_sales"))
        return Drill::salesBills;
    if (r == QLatin1String("vendor_wise_purchase"))
        return Drill::purchaseBills;
    if (r == QLatin1String("returns_by_party"))
        return Drill::creditNotes;
    // The reports above are settled by the question alone; the ageing drill also needs the
    // composed answer and at least one row, so it is none until the run has finished.
    if (!answer || !result || answer->kind != QLatin1String("ageing") || result->rows.empty() || !noParty)
        return Drill::none;
    // The first row speaks for all: a "Bills" column in it, or the heat map body, marks a list of
    // parties with bills behind them.
    const Json &first = result->rows.front();
    return first.is_object() && (first.contains("Bills") || answer->body == QLatin1String("age_heatmap"))
               ? Drill::pendingBills
               : Drill::none;
}

AskZuvoDecoded RavOzeAnswerDrills::pendingBills(const RavOzeDrillBase &b, const QString &party)
{
    Json binds = b.effective.binds;
    binds["party"] = party.toStdString();
    binds["_ageing_detail"] = "bill";
    // The filters of the ageing question are dropped so that all the party's pending bills are
    // listed: coming from an "over 90 days" answer, a bill of 20 days must show too.
    binds.erase("_ageing_rule");
    binds.erase("_ageing_days");
    binds.erase("_c4x_analysis");
    const QString title = party + QStringLiteral(" · pending bills");
    return b.effective.copyWith({.binds = std::move(binds),
                                 .builtin = specOf(QStringLiteral("party_ageing_outstanding"),
                                                   QStringLiteral("party"), b.fromYmd, b.toYmd, title)});
}

RavOzeFollowUp RavOzeAnswerDrills::party(const RavOzeDrillBase &b, RavOzePartyDrill drill, const QString &p)
{
    Json binds = b.effective.binds;
    binds["party"] = p.toStdString();
    // Writes into the shared binds by reference, then passes on a copy. A null kind leaves
    // _profile_kind as the question had it, which is how sales bills are asked for.
    const auto profile = [&](const QString &label, const char *kind) {
        const QString title = p + QStringLiteral(" · ") + label;
        binds["_profile_view"] = "bill";
        if (kind)
            binds["_profile_kind"] = kind;
        return open(b.effective, binds,
                    specOf(QStringLiteral("customer_item_profile"), QStringLiteral("party"), b.fromYmd,
                           b.toYmd, title),
                    title);
    };
    switch (drill) {
    // none is not refused here but builds pending bills, so a caller must test partyDrill's answer
    // before it comes this far.
    case Drill::none:
    case Drill::pendingBills: {
        const QString title = p + QStringLiteral(" · pending bills");
        return {title, pendingBills(b, p)};
    }
    case Drill::salesBills:
        return profile(QStringLiteral("sales bills"), nullptr);
    case Drill::purchaseBills:
        return profile(QStringLiteral("purchase bills"), "purchase");
    case Drill::creditNotes:
        return profile(QStringLiteral("credit notes"), "credit_note");
    case Drill::tdsPurchaseBills:
        // The TDS view belongs to the report being left, so it is taken out before the bills
        // profile is asked for.
        binds.erase("_tds_view");
        return profile(QStringLiteral("purchase bills"), "purchase");
    case Drill::vouchers: {
        const QString title = p + QStringLiteral(" · ") + nounOf(b.own);
        AskZuvoBuiltinSpec spec = specOf(QStringLiteral("payment_receipt_line_fact"), QStringLiteral("party"),
                                         b.fromYmd, b.toYmd, title);
        spec.paymentReceipt = detailOf(b.own);
        return open(b.effective, binds, std::move(spec), title);
    }
    case Drill::tdsDeducted: {
        const QString title = p + QStringLiteral(" · TDS deducted");
        binds["_tds_view"] = "party_register";
        return open(b.effective, binds,
                    specOf(QStringLiteral("tds_check"), QStringLiteral("party"), b.fromYmd, b.toYmd, title),
                    title);
    }
    case Drill::monthByMonth:
    case Drill::howTheyPaid: {
        // Both kinds reopen customer_book for one party and differ in the _cb_detail value and the
        // titles. Their dates are the effective question's, with the financial year to date as
        // fallback, not the period the other drills use.
        const bool months = drill == Drill::monthByMonth;
        const QString title =
            p + (months ? QStringLiteral(" · month by month") : QStringLiteral(" · how they paid"));
        const QString specTitle = months ? title : p + QStringLiteral(" · bill-to-receipt settlements");
        binds["_cb_detail"] = months ? "months" : "settlements";
        return open(
            b.effective, binds,
            specOf(QStringLiteral("customer_book"), QStringLiteral("party"), effFrom(b), effTo(b), specTitle),
            title);
    }
    case Drill::itemsBought: {
        const QString title = p + QStringLiteral(" · items bought");
        // Built on the screen's own question instead of the effective one, so binds present only
        // in the latter do not reach the item list.
        Json own = b.own.binds;
        own["party"] = p.toStdString();
        own["_profile_view"] = "item";
        // The period is the whole previous financial year, since an inactive customer may have
        // bought nothing in this one: a start of 20250401 gives 20240401 to 20250331.
        const int y = b.ctx.fyStartYmd.left(4).toInt();
        return open(b.own, std::move(own),
                    specOf(QStringLiteral("customer_item_profile"), QStringLiteral("party"),
                           QString::number(y - 1) + QStringLiteral("0401"),
                           QString::number(y) + QStringLiteral("0331"), title),
                    title);
    }
    case Drill::yearWise: {
        const QString title = p + QStringLiteral(" · year-wise");
        binds["_quiet_view"] = "journey";
        return open(
            b.effective, binds,
            specOf(QStringLiteral("inactive_parties"), QStringLiteral("party"), effFrom(b), effTo(b), title),
            title);
    }
    }
    // Every kind listed above returns by itself; this is reached only by a value outside the list
    // and gives an empty follow-up.
    return {};
}

} // namespace zuvo
