/*
 * Maps requests, catalogue questions and labels to server question ids. A decoded request is
 * matched on its report key and options; a catalogue question uses its own id or one built from
 * its capability's family and a number. ravOzeAwsRunChoice brings these together: the decoded id
 * first, then the screen's id, with the report key's fixed id stepping in under its own
 * conditions. The lookups are exact and case-sensitive unless the text is normalised first.
 */
#include "rav_oze/catalog/rav_oze_aws_question_id.h"

#include "rav_oze/catalog/rav_oze_catalog.h"

#include <QHash>
#include <QRegularExpression>

namespace zuvo {

namespace {

// The text is neither trimmed nor lower-cased, so "_item_rank" must be exactly "qty" to rank by
// quantity; "Qty" falls through to the ordinary id.
QString bindTextAsIs(const Json &binds, const char *key)
{
    if (!binds.is_object() || !binds.contains(key) || binds.at(key).is_null())
        return {};
    return json::textForm(binds.at(key));
}

// The fallback is returned as given, so it must already be trimmed and lower case. A bind that is
// present but blank yields an empty string, not the fallback.
QString bindChoice(const Json &binds, const char *key, const QString &fallback)
{
    if (!binds.is_object() || !binds.contains(key) || binds.at(key).is_null())
        return fallback;
    return json::textForm(binds.at(key)).trimmed().toLower();
}

QString supplierSpendId(const Json &binds, qint64 topN)
{
    static const QHash<QString, QString> views = {
        {"off_book", "supplier_3"},   {"head_split", "supplier_4"},   {"assets", "supplier_5"},
        {"expenses", "supplier_6"},   {"two_way", "supplier_7"},      {"monthly", "supplier_8"},
        {"fy_compare", "supplier_9"}, {"no_supplier", "supplier_10"}, {"paid", "supplier_11"},
    };
    const QString view = bindChoice(binds, "_spend_view", QStringLiteral("ranking"));
    if (views.contains(view))
        return views.value(view);
    // Reached for "ranking" and for any view not in the table. An unset topN arrives as 0 and
    // gives supplier_1; 24 does too, and 25 gives supplier_2.
    return topN < 25 ? QStringLiteral("supplier_1") : QStringLiteral("supplier_2");
}

} // namespace

OptionalText ravOzeAwsQuestionIdForDecoded(const AskZuvoDecoded &decoded)
{
    // Report keys whose id does not depend on the request's options.
    static const QHash<QString, QString> plain = {
        {"state_wise_sales", "sales_5"},
        {"city_wise_sales", "sales_6"},
        {"area_wise_sales", "sales_7"},
        {"gstin_wise_sales", "sales_8"},
        {"voucher_wise_sales", "sales_9"},
        {"ledger_wise_sales", "sales_10"},
        {"sales_trend", "sales_11"},
        {"compare_periods_sales", "sales_12"},
        {"sales_value", "sales_13"},
        {"state_wise_purchase", "purchases_4"},
        {"city_wise_purchase", "purchases_5"},
        {"area_wise_purchase", "purchases_6"},
        {"gstin_wise_purchase", "purchases_7"},
        {"ledger_wise_purchase", "purchases_8"},
        {"purchase_trend", "purchases_9"},
        {"compare_periods_purchase", "purchases_10"},
        {"purchase_value", "purchases_11"},
        {"returns_summary", "returns_1"},
        {"returns_by_item", "returns_2"},
        {"returns_by_party", "returns_3"},
    };
    const AskZuvoBuiltinSpec &spec = decoded.builtin;
    const QString &key = spec.reportKey;
    const qint64 topN = spec.topN.value_or(0);
    const Json &binds = decoded.binds;
    // Checked first, so a key added to this table bypasses any option handling below.
    if (plain.contains(key))
        return plain.value(key);
    if (key == QLatin1String("customer_wise_sales")) {
        // The taxable basis outranks the row count: topN 50 with "taxable" gives sales_3, not
        // sales_2.
        if (spec.valueBasis.trimmed().toLower() == QLatin1String("taxable"))
            return QStringLiteral("sales_3");
        return topN >= 25 ? QStringLiteral("sales_2") : QStringLiteral("sales_1");
    }
    if (key == QLatin1String("item_wise_sales"))
        return bindTextAsIs(binds, "_item_rank") == QLatin1String("qty") ? QStringLiteral("sales_15")
                                                                         : QStringLiteral("sales_4");
    if (key == QLatin1String("vendor_wise_purchase"))
        return topN < 25 ? QStringLiteral("purchases_1") : QStringLiteral("purchases_2");
    if (key == QLatin1String("item_wise_purchase"))
        return bindTextAsIs(binds, "_item_rank") == QLatin1String("qty") ? QStringLiteral("purchases_13")
                                                                         : QStringLiteral("purchases_3");
    // The title is the only sign of an overdue request here, so "Overdue sales orders" gives
    // pending_so_2. Rewording such a title can change the id.
    const bool overdue = spec.title.toLower().contains(QLatin1String("overdue"));
    if (key == QLatin1String("pending_sales_orders"))
        return overdue ? QStringLiteral("pending_so_2") : QStringLiteral("pending_so_1");
    if (key == QLatin1String("pending_purchase_orders"))
        return overdue ? QStringLiteral("pending_po_2") : QStringLiteral("pending_po_1");
    // These profile and bill requests reuse ids of other reports, so an id does not lead back to a
    // single report key.
    if (key == QLatin1String("customer_item_profile")) {
        const QString kind = bindChoice(binds, "_profile_kind", QStringLiteral("sales"));
        if (kind == QLatin1String("purchase"))
            return QStringLiteral("purchases_1");
        return kind == QLatin1String("credit_note") ? QStringLiteral("returns_3") : QStringLiteral("sales_1");
    }
    if (key == QLatin1String("item_bills"))
        return bindChoice(binds, "_profile_kind", QStringLiteral("sales")) == QLatin1String("purchase")
                   ? QStringLiteral("purchases_3")
                   : QStringLiteral("sales_4");
    if (key == QLatin1String("supplier_spend"))
        return supplierSpendId(binds, topN);
    return std::nullopt;
}

OptionalText ravOzeAwsCapabilityFamily(const QString &capabilityId)
{
    // Each family is the prefix of the generated ids, so changing one changes every id built from
    // it. Close keys differ in meaning: C1P is purchases and C1PO is pending purchase orders.
    static const QHash<QString, QString> families = {
        {"C1", "sales"},          {"C1P", "purchases"},     {"C8", "returns"},
        {"C5", "stock"},          {"C9", "cash_bank"},      {"C10", "pl"},
        {"C12", "salary"},        {"C13", "tds"},           {"C4", "ageing"},
        {"C11", "balance_sheet"}, {"C14", "daybook"},       {"C14B", "audit_log"},
        {"C15", "ledger"},        {"C17", "rate"},          {"C18", "business_pulse"},
        {"C20", "gst"},           {"C16", "customer_book"}, {"C21", "cash_flow"},
        {"C1O", "pending_so"},    {"C1PO", "pending_po"},   {"C1S", "supplier"},
    };
    const auto found = families.constFind(capabilityId);
    return found == families.constEnd() ? OptionalText{} : OptionalText(*found);
}

OptionalText ravOzeAwsFixedQuestionId(const QString &reportKey)
{
    // None of these keys is handled by ravOzeAwsQuestionIdForDecoded. A key present in both would
    // have its decoded id win in ravOzeAwsRunChoice unless the override flag is set.
    static const QHash<QString, QString> fixed = {
        {"party_ageing_outstanding", "ageing_1"},
        {"balance_sheet", "balance_sheet_1"},
        {"stock_valuation", "stock_1"},
        {"tds_check", "tds_1"},
        {"daybook", "daybook_1"},
        {"cash_flow", "cash_flow_1"},
        {"payment_receipt_line_fact", "cash_bank_1"},
        {"billwise_outstanding_detail", "ledger_5"},
        {"inactive_parties", "sales_14"},
    };
    const auto found = fixed.constFind(reportKey);
    return found == fixed.constEnd() ? OptionalText{} : OptionalText(*found);
}

std::optional<int> _leadingQuestionNumber(const QString &label)
{
    // The digits must be followed directly by a dot: "12. Top parties" gives 12, while "12
    // parties" gives nothing.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)\\."));
    const QRegularExpressionMatch m = leading.match(label);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int n = m.captured(1).toInt(&ok);
    // A number too large for int counts as no number, and the caller then uses the position.
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString _ravOzeQuestionKey(const QString &label)
{
    return label.simplified().toLower();
}

OptionalText ravOzeAwsQuestionId(const QString &capabilityId, int index, const RavOzeQuestion &question)
{
    // An empty awsId is treated like a missing one.
    if (question.awsId && !question.awsId->isEmpty())
        return question.awsId;
    const OptionalText family = ravOzeAwsCapabilityFamily(capabilityId);
    if (!family)
        return std::nullopt;
    // For C5, a label starting "4." gives stock_4 wherever it stands, while an unnumbered label at
    // index 0 gives stock_1. Moving an unnumbered question therefore changes its id.
    const int number = _leadingQuestionNumber(question.label).value_or(index + 1);
    return QString(*family + QLatin1Char('_') + QString::number(number));
}

OptionalText ravOzeAwsQuestionIdForLabel(const QString &label)
{
    const QString key = _ravOzeQuestionKey(label);
    for (const RavOzeCapability &cap : kRavOzeCatalog())
        for (size_t i = 0; i < cap.questions.size(); ++i)
            if (_ravOzeQuestionKey(cap.questions[i].label) == key)
                return ravOzeAwsQuestionId(cap.id, int(i), cap.questions[i]);
    return std::nullopt;
}

// For "balance_sheet" with no screen id the run is balance_sheet_1 as a decoded run. With screen
// id balance_sheet_3 that id is run as a plain question, unless hasIdOverridingBind is set, which
// brings back balance_sheet_1.
std::optional<RavOzeAwsRun> ravOzeAwsRunChoice(const AskZuvoDecoded &effective,
                                               const OptionalText &questionId, bool hasIdOverridingBind)
{
    OptionalText id = ravOzeAwsQuestionIdForDecoded(effective);
    // The screen's id is only a fallback: when the request's own options imply an id, that one is
    // used even if the screen names another.
    if (!id)
        id = questionId;
    const OptionalText fixed = ravOzeAwsFixedQuestionId(effective.builtin.reportKey);
    if (fixed && (!id || hasIdOverridingBind))
        return RavOzeAwsRun{*fixed, true};
    if (!id)
        return std::nullopt;
    return RavOzeAwsRun{*id, false};
}

} // namespace zuvo
