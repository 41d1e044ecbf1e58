/*
 * Turns ledgers into database rows and writes them to one company's schema, a row per ledger in
 * the parent table and its details in five child tables. syncLedgerModels drives the whole path:
 * it readies the schema, drops repeated ledgers, builds the rows, writes the ledgers, replaces
 * each child table's rows and at last has ReferenceLinker resolve the parents. The specs say which
 * columns go out, with what fallbacks and what happens on a conflict; they are built once and
 * shared by later writes. The row-level writers can be called alone, but they expect a schema that
 * is already readied and leave parents unlinked.
 */
#include "services/cloud/ledger_writer.h"

#include "models/tally/record_json.h"
#include "services/cloud/reference_linker.h"

#include <algorithm>

namespace zuvo {

namespace {

// These names feed both the insert's column list and the update list of makeLedgerSpec, and they
// are the keys _ledgerToMap fills, so a new column needs the same spelling here, in that map and
// in the table. created_at has no entry in the map.
const char *const kLedgerColumns[] = {"ledger_guid",
                                      "company_guid",
                                      "name",
                                      "alter_id",
                                      "parent",
                                      "parent_guid",
                                      "narration",
                                      "description",
                                      "currency_name",
                                      "email",
                                      "website",
                                      "income_tax_number",
                                      "party_gstin",
                                      "prior_state_name",
                                      "country_of_residence",
                                      "opening_balance",
                                      "closing_balance",
                                      "credit_limit",
                                      "is_billwise_on",
                                      "is_cost_centres_on",
                                      "is_interest_on",
                                      "is_deleted",
                                      "is_cost_tracking_on",
                                      "is_credit_days_chk_on",
                                      "affects_stock",
                                      "is_gst_applicable",
                                      "is_tds_applicable",
                                      "is_tcs_applicable",
                                      "tax_classification_name",
                                      "tax_type",
                                      "gst_type",
                                      "gst_nature_of_supply",
                                      "bill_credit_period",
                                      "ifsc_code",
                                      "swift_code",
                                      "bank_account_holder_name",
                                      "ledger_phone",
                                      "ledger_mobile",
                                      "ledger_contact",
                                      "ledger_country_isd_code",
                                      "sort_position",
                                      "mailing_name",
                                      "mailing_state",
                                      "mailing_pincode",
                                      "mailing_country",
                                      "mailing_address",
                                      "gst_registration_type",
                                      "gst_applicable_from",
                                      "gst_place_of_supply",
                                      "gstin",
                                      "language_names",
                                      "created_at",
                                      "updated_at"};

// The rules are chosen by column name, so the list above stays plain text and a column gets its
// fallback from how it is spelled.
CloudInsertSpec makeLedgerSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("ledgers");
    s.batchSize = 50;
    QStringList updates;
    for (const char *c : kLedgerColumns) {
        CloudColumn col{QString::fromLatin1(c), CloudValue(), false};
        const QString n = col.name;
        // alter_id alone carries the integer rule, and its fallback stays the empty CloudValue, so
        // a missing number is not passed off as 0.
        if (n == QLatin1String("alter_id"))
            col.integerRule = true;
        // The three amounts fall back to 0.0, a double, unlike the integer 0 of the flags below.
        if (n == QLatin1String("opening_balance") || n == QLatin1String("closing_balance") ||
            n == QLatin1String("credit_limit"))
            col.fallback = 0.0;
        // The prefix covers flags such as is_deleted, so a new is_ column gets 0 with no further
        // code. affects_stock and sort_position lack the prefix and have to be named.
        if (n.startsWith(QLatin1String("is_")) || n == QLatin1String("affects_stock") ||
            n == QLatin1String("sort_position"))
            col.fallback = 0;
        // The conflict key, the company and created_at are left out, so a re-sent ledger keeps the
        // creation time of its first insert. parent_guid is included, and because _ledgerToMap
        // sets it to null, an update clears the stored link until ReferenceLinker runs again. Both
        // %1 marks take the same name: email gives "email = EXCLUDED.email".
        if (n != QLatin1String("ledger_guid") && n != QLatin1String("company_guid") &&
            n != QLatin1String("created_at"))
            updates << QStringLiteral("%1 = EXCLUDED.%1").arg(n);
        s.columns.push_back(col);
    }
    // PostgreSQL accepts this target only if ledger_guid has a unique rule or primary key in the
    // table.
    s.conflict =
        QStringLiteral("ON CONFLICT (ledger_guid) DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    return s;
}

// Builds the spec of one child table. The case picks the table name and its own columns; the keys
// that tie a row to its ledger and company are added to each by the helper below.
CloudInsertSpec childSpecFor(LedgerWriter::Child child)
{
    CloudInsertSpec s;
    s.batchSize = 100;
    // Sets s.columns afresh, starting with the two key columns, so the cases list only what is
    // particular to their table. Names repeated in the second list get 0 as fallback; a name found
    // there but not in the first has no effect.
    auto cols = [&](std::initializer_list<const char *> names,
                    std::initializer_list<const char *> flags = {}) {
        s.columns = {{QStringLiteral("ledger_guid"), {}, false}, {QStringLiteral("company_guid"), {}, false}};
        for (const char *n : names) {
            CloudColumn c{QString::fromLatin1(n), CloudValue(), false};
            for (const char *f : flags)
                if (c.name == QLatin1String(f))
                    c.fallback = 0;
            s.columns.push_back(c);
        }
    };
    // There is no default case, so a new Child value needs its own case here as well as a place in
    // childSpec's array.
    switch (child) {
    case LedgerWriter::Child::Contacts:
        s.table = QStringLiteral("ledger_contacts");
        cols({"name", "phone_number", "country_isd_code", "is_default_whatsapp_num"},
             {"is_default_whatsapp_num"});
        break;
    case LedgerWriter::Child::BillAllocations:
        s.table = QStringLiteral("ledger_bill_allocations");
        cols({"bill_name", "opening_amount", "bill_date"});
        break;
    case LedgerWriter::Child::MailingDetails:
        s.table = QStringLiteral("ledger_mailing_details");
        cols({"applicable_from", "mailing_name", "state", "country", "pincode", "address"});
        break;
    case LedgerWriter::Child::GstRegistrations:
        s.table = QStringLiteral("ledger_gst_registrations");
        cols({"applicable_from", "gst_registration_type", "place_of_supply", "gstin", "transporter_id",
              "is_oth_territory_assessee", "consider_purchase_for_export", "is_transporter"},
             {"is_oth_territory_assessee", "consider_purchase_for_export", "is_transporter"});
        break;
    case LedgerWriter::Child::ClosingBalances:
        s.table = QStringLiteral("ledger_closing_balances");
        s.batchSize = 200;
        // With no target named, PostgreSQL skips a row that breaks any unique rule of the table
        // instead of failing the whole statement. Of two clashing rows, the one inserted first
        // stays.
        s.conflict = QStringLiteral("ON CONFLICT DO NOTHING");
        cols({"closing_date", "amount"});
        break;
    }
    return s;
}

// An absent flag is stored just like false, so the table can't tell "not given" from "no".
CloudValue flagOf(const std::optional<bool> &flag)
{
    return CloudValue::flag(flag.value_or(false));
}

// Keeps a list of texts in a single column as JSON, so an address of several lines needs no child
// table of its own.
QString jsonText(const QStringList &list)
{
    return QString::fromStdString(record_json::texts(list).dump());
}

} // namespace

// The spec is built on the first call, which C++ makes safe between threads, and the reference
// stays valid afterwards. That matters because the writing coroutines may still hold it after they
// suspend.
const CloudInsertSpec &LedgerWriter::ledgerSpec()
{
    static const CloudInsertSpec s = makeLedgerSpec();
    return s;
}

const CloudInsertSpec &LedgerWriter::childSpec(Child child)
{
    // The enum value is the index, so this order has to match the order of Child in the header:
    // GstRegistrations is 3 and picks the fourth entry. Swapping two entries would send rows to
    // the wrong table with no compile error.
    static const CloudInsertSpec specs[] = {
        childSpecFor(Child::Contacts), childSpecFor(Child::BillAllocations),
        childSpecFor(Child::MailingDetails), childSpecFor(Child::GstRegistrations),
        childSpecFor(Child::ClosingBalances)};
    return specs[int(child)];
}

// Builds the row from the ledger alone, without touching the database. Child lists are not part of
// it, except that the newest closing value is copied into closing_balance.
CloudRow LedgerWriter::_ledgerToMap(const Ledger &l, const QString &companyGuid)
{
    // Applied to parent, tax_classification_name, gst_type and gst_nature_of_supply only; the
    // other texts go out as they came.
    auto clean = [](const QString &t) { return CloudValue(CloudText::cleanValue(t)); };
    // Sorting works on a copy because the ledger is const and its own list must keep its order for
    // the child rows.
    std::vector<ClosingBalance> closings = l.closing_balances;
    // Newest date first. The sort is stable, so of several entries with one date the earliest in
    // the list comes first and supplies the balance.
    std::stable_sort(closings.begin(), closings.end(),
                     [](const auto &a, const auto &b) { return a.date > b.date; });
    CloudRow r;
    r.set(QStringLiteral("company_guid"), companyGuid);
    r.set(QStringLiteral("ledger_guid"), l.guid);
    r.set(QStringLiteral("name"), l.name);
    r.set(QStringLiteral("alter_id"), l.alter_id);
    r.set(QStringLiteral("parent"), clean(l.parent));
    // The parent is known only by name at this point. Null goes out here, and ReferenceLinker
    // looks up the guid after the write, when the parent's row may have arrived in the same batch.
    r.set(QStringLiteral("parent_guid"), CloudValue());
    r.set(QStringLiteral("narration"), l.narration);
    r.set(QStringLiteral("description"), l.description);
    r.set(QStringLiteral("currency_name"), l.currency_name);
    r.set(QStringLiteral("email"), l.email);
    r.set(QStringLiteral("website"), l.website);
    r.set(QStringLiteral("income_tax_number"), l.income_tax_number);
    r.set(QStringLiteral("party_gstin"), l.party_gstin);
    r.set(QStringLiteral("prior_state_name"), l.prior_state_name);
    r.set(QStringLiteral("country_of_residence"), l.country_of_residence);
    r.set(QStringLiteral("opening_balance"), l.opening_balance);
    // Takes the amount of the latest entry: with 500 on 20240401 and 700 on 20240430 the row gets
    // 700. A ledger without closing entries gets 0.0.
    r.set(QStringLiteral("closing_balance"), closings.empty() ? 0.0 : closings.front().amount);
    r.set(QStringLiteral("credit_limit"), l.credit_limit);
    r.set(QStringLiteral("is_billwise_on"), CloudValue::flag(l.options.is_billwise_on));
    r.set(QStringLiteral("is_cost_centres_on"), CloudValue::flag(l.options.is_cost_centres_on));
    r.set(QStringLiteral("is_interest_on"), CloudValue::flag(l.options.is_interest_on));
    r.set(QStringLiteral("is_deleted"), CloudValue::flag(l.is_deleted));
    r.set(QStringLiteral("is_cost_tracking_on"), CloudValue::flag(l.options.is_cost_tracking_on));
    r.set(QStringLiteral("is_credit_days_chk_on"), CloudValue::flag(l.options.is_credit_days_chk_on));
    r.set(QStringLiteral("affects_stock"), CloudValue::flag(l.options.affects_stock));
    r.set(QStringLiteral("is_gst_applicable"), CloudValue::flag(l.options.is_gst_applicable));
    r.set(QStringLiteral("is_tds_applicable"), CloudValue::flag(l.options.is_tds_applicable));
    r.set(QStringLiteral("is_tcs_applicable"), CloudValue::flag(l.options.is_tcs_applicable));
    r.set(QStringLiteral("tax_classification_name"), clean(l.tax_classification_name));
    r.set(QStringLiteral("tax_type"), l.tax_type);
    r.set(QStringLiteral("gst_type"), clean(l.gst_type));
    r.set(QStringLiteral("gst_nature_of_supply"), clean(l.gst_nature_of_supply));
    r.set(QStringLiteral("bill_credit_period"), l.bill_credit_period);
    r.set(QStringLiteral("ifsc_code"), l.bank.ifsc_code);
    r.set(QStringLiteral("swift_code"), l.bank.swift_code);
    r.set(QStringLiteral("bank_account_holder_name"), l.bank.bank_account_holder_name);
    r.set(QStringLiteral("ledger_phone"), l.phone.ledger_phone);
    r.set(QStringLiteral("ledger_mobile"), l.phone.ledger_mobile);
    r.set(QStringLiteral("ledger_contact"), l.phone.ledger_contact);
    r.set(QStringLiteral("ledger_country_isd_code"), l.phone.ledger_country_isd_code);
    r.set(QStringLiteral("sort_position"), l.sort_position);
    r.set(QStringLiteral("mailing_name"), l.mailing.mailing_name);
    r.set(QStringLiteral("mailing_state"), l.mailing.mailing_state);
    r.set(QStringLiteral("mailing_pincode"), l.mailing.mailing_pincode);
    r.set(QStringLiteral("mailing_country"), l.mailing.mailing_country);
    r.set(QStringLiteral("mailing_address"), jsonText(l.mailing.mailing_address));
    r.set(QStringLiteral("gst_registration_type"), l.gst.gst_registration_type);
    r.set(QStringLiteral("gst_applicable_from"), l.gst.gst_applicable_from);
    r.set(QStringLiteral("gst_place_of_supply"), l.gst.gst_place_of_supply);
    r.set(QStringLiteral("gstin"), l.gst.gstin);
    r.set(QStringLiteral("language_names"), jsonText(l.language_names));
    // The time is taken as the row is built, not when the database stores it, so rows of one push
    // can differ slightly.
    r.set(QStringLiteral("updated_at"), CloudText::localStamp());
    return r;
}

// Writes ready-made ledger rows. It neither readies the schema nor links parents; syncLedgerModels
// does both around this call.
QCoro::Task<CloudWriteResult> LedgerWriter::syncLedgers(CloudDatabase &db, std::vector<CloudRow> rows,
                                                        CompanySchema schema)
{
    if (rows.empty())
        co_return CloudWriteResult();
    // Repeats have to go first, because PostgreSQL rejects an ON CONFLICT DO UPDATE statement that
    // would change the same row twice.
    co_return co_await CloudBatchWriter::insert(
        db, schema, ledgerSpec(), CloudBatchWriter::dedupeBy(std::move(rows), QStringLiteral("ledger_guid")));
}

// Passes the work straight on instead of being a coroutine itself, so the arguments are moved into
// the task it returns. Unlike syncLedgers it does not stop at empty rows: a ledger whose last
// contact was removed has no rows to send, yet its old ones must still be deleted by way of
// parentGuids.
QCoro::Task<CloudWriteResult> LedgerWriter::syncChildren(CloudDatabase &db, Child child,
                                                         std::vector<CloudRow> rows, CompanySchema schema,
                                                         QStringList parentGuids)
{
    return CloudBatchWriter::replaceChildren(db, std::move(schema), childSpec(child),
                                             QStringLiteral("ledger_guid"), std::move(rows),
                                             std::move(parentGuids));
}

QCoro::Task<CloudWriteResult> LedgerWriter::syncLedgerModels(CloudDatabase &db, std::vector<Ledger> ledgers,
                                                             QString companyGuid)
{
    // Leaves before the schema is readied, so an empty push costs no database work.
    if (ledgers.empty())
        co_return CloudWriteResult();
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    // This has to happen before the child rows are built. The dedupe in syncLedgers covers ledger
    // rows only, so a ledger listed twice with three contacts would otherwise send six.
    ledgers = dedupeRecords(std::move(ledgers), [](const auto &r) { return r.guid; });
    std::vector<CloudRow> rows, contacts, bills, mailing, gst, closings;
    QStringList guids;
    for (const Ledger &l : ledgers) {
        rows.push_back(_ledgerToMap(l, companyGuid));
        // Only real guids name the parents whose child rows are replaced; a ledger with an empty
        // guid still gets its row built.
        if (!l.guid.isEmpty())
            guids << l.guid;
        // Adds the two keys to a child row, so the lists below hold just the table's own columns.
        // It refers to the current ledger and is used only within this turn of the loop.
        auto child = [&](std::vector<CloudRow> &list, CloudRow row) {
            row.set(QStringLiteral("ledger_guid"), l.guid);
            row.set(QStringLiteral("company_guid"), companyGuid);
            list.push_back(std::move(row));
        };
        for (const auto &c : l.contacts)
            child(contacts, {{QStringLiteral("name"), c.name},
                             {QStringLiteral("phone_number"), c.phone_number},
                             {QStringLiteral("country_isd_code"), c.country_isd_code},
                             {QStringLiteral("is_default_whatsapp_num"), flagOf(c.is_default_whatsapp_num)}});
        // The record's bill_amount goes into the column opening_amount; the names differ on
        // purpose of the table, so match them by this line.
        for (const auto &b : l.bill_allocations)
            child(bills, {{QStringLiteral("bill_name"), b.bill_name},
                          {QStringLiteral("opening_amount"), CloudValue(b.bill_amount)},
                          {QStringLiteral("bill_date"), b.bill_date}});
        for (const auto &m : l.mailing_details)
            child(mailing, {{QStringLiteral("applicable_from"), m.applicable_from},
                            {QStringLiteral("mailing_name"), m.mailing_name},
                            {QStringLiteral("state"), m.state},
                            {QStringLiteral("country"), m.country},
                            {QStringLiteral("pincode"), m.pincode},
                            {QStringLiteral("address"), jsonText(m.address)}});
        for (const auto &g : l.gst_registrations)
            child(gst,
                  {{QStringLiteral("applicable_from"), g.applicable_from},
                   {QStringLiteral("gst_registration_type"), g.gst_registration_type},
                   {QStringLiteral("place_of_supply"), g.place_of_supply},
                   {QStringLiteral("gstin"), g.gstin},
                   {QStringLiteral("transporter_id"), g.transporter_id},
                   {QStringLiteral("is_oth_territory_assessee"), flagOf(g.is_oth_territory_assessee)},
                   {QStringLiteral("consider_purchase_for_export"), flagOf(g.consider_purchase_for_export)},
                   {QStringLiteral("is_transporter"), flagOf(g.is_transporter)}});
        // Every dated value is kept here, while the ledger row holds only the newest.
        for (const auto &c : l.closing_balances)
            child(closings, {{QStringLiteral("closing_date"), c.date}, {QStringLiteral("amount"), c.amount}});
    }
    // Ledgers go first so that a new ledger's row exists before child rows refer to it. Each write
    // is awaited before the next begins, and the results are added into one.
    CloudWriteResult result = co_await syncLedgers(db, std::move(rows), schema);
    // The same guids go to all five child tables, so a ledger that sends nothing for one of them
    // still has its earlier rows there removed.
    result += co_await syncChildren(db, Child::Contacts, std::move(contacts), schema, guids);
    result += co_await syncChildren(db, Child::BillAllocations, std::move(bills), schema, guids);
    result += co_await syncChildren(db, Child::MailingDetails, std::move(mailing), schema, guids);
    result += co_await syncChildren(db, Child::GstRegistrations, std::move(gst), schema, guids);
    result += co_await syncChildren(db, Child::ClosingBalances, std::move(closings), schema, guids);
    // Runs after the writes because the upsert has just set parent_guid to null, and because a
    // parent may stand later in the batch than its child.
    co_await ReferenceLinker::resolve(db, schema);
    co_return result;
}

} // namespace zuvo
