/*
 * Loads the masters of the selected company and prepares them for a voucher draft. Control runs
 * from the company's GUID through the fetched reply and, if the policy wants it, the local company
 * record, to the building of rows and default ledgers. Each way out of a load gives either the
 * masters or a sentence for the user, and an exception on the way becomes such a sentence too.
 * Applying the result to a draft is a separate step that leaves ledgers already chosen as they
 * are.
 */
#include "services/voucher_entry/voucher_masters_loader.h"

#include "database/database_helper.h"
#include "services/api/voucher_masters_api.h"
#include "services/session/secure_storage.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "utils/user_messages.h"

namespace zuvo::voucher_entry {

namespace {

// The order is the order of preference, for the reply and for the local record alike.
const char *const kCompanyGstinKeys[] = {"gsttin", "gstin", "company_gstin"};

// A value already in the field is kept; when nothing was found either, the field stays unset.
// Serves the place of supply as well as the ledgers.
template <class T> void fillUnsetLedger(std::optional<T> &field, const std::optional<T> &found)
{
    if (!field)
        field = found;
}

MastersLoadResult mastersLoadFailed(const QString &sentence)
{
    return MastersLoadResult{std::nullopt, sentence};
}

MastersLoadResult mastersLoaded(LoadedMasters masters)
{
    return MastersLoadResult{std::move(masters), QString()};
}

} // namespace

// Each port reaches its source only when it is called, so making the set touches neither storage
// nor network.
VoucherMastersLoader::Ports VoucherMastersLoader::Ports::real()
{
    return {[] { return SecureStorage::getSelectedCompanyGuid(); },
            [](QString guid) { return VoucherMastersApi::instance().fetch(guid); },
            [](QString guid) { return DatabaseHelper::instance().getCompanyByGuid(guid); }};
}

VoucherMastersLoader::VoucherMastersLoader(Ports ports) : m_ports(std::move(ports)) {}

// The policy is taken by value because the coroutine still reads it after its waits, when a
// caller's object might be gone. The loader itself must outlive the task, since the ports are used
// after the first wait.
QCoro::Task<MastersLoadResult> VoucherMastersLoader::load(VoucherEntryPolicy policy)
{
    std::exception_ptr error;
    try {
        const std::optional<QString> guid = co_await m_ports.selectedCompanyGuid();
        if (!guid || guid->isEmpty())
            co_return mastersLoadFailed(policy.noCompanyMessage);
        const VoucherMasters reply = co_await m_ports.fetchMasters(*guid);
        // An empty company object ends the load before any row is built, so an unknown company
        // does not show up as one with empty lists.
        if (reply.company.empty())
            co_return mastersLoadFailed(policy.companyNotFoundText);
        std::optional<SqlRow> local;
        if (policy.companyGstinFromLocal)
            local = co_await m_ports.localCompany(*guid);
        // Building stays inside the try block: a member of the wrong type in the reply ends as a
        // failed load, not as half a set of masters.
        LoadedMasters masters = build(reply, local, policy);
        masters.companyGuid = *guid;
        co_return mastersLoaded(std::move(masters));
    } catch (...) {
        error = std::current_exception();
    }
    co_return mastersLoadFailed(UserMessages::friendly(error, QStringLiteral("load this")));
}

// The first key with a non-null value settles the answer, even if cleaning then leaves nothing.
// The local record is asked only when the reply has no such key.
OptText VoucherMastersLoader::companyGstin(const Json &company, const std::optional<SqlRow> &local)
{
    for (const char *key : kCompanyGstinKeys) {
        const auto it = company.find(key);
        if (it != company.end() && !it->is_null())
            return cleanString(json::textForm(*it));
    }
    if (local)
        for (const char *key : kCompanyGstinKeys) {
            const QVariant value = local->value(QString::fromLatin1(key));
            if (value.isValid() && !value.isNull())
                return cleanString(value.toString());
        }
    return std::nullopt;
}

DefaultLedgers VoucherMastersLoader::findDefaults(const QList<LedgerRow> &ledgers,
                                                  const VoucherEntryPolicy &policy)
{
    DefaultLedgers d;
    const QString sales = QStringLiteral("Sales Accounts");
    // With two ledgers under Sales Accounts, OnlyUnder leaves the default open for the user to
    // pick, while the other choice takes the first in the reply's order.
    d.salesLedger = policy.salesDefault == VoucherEntryPolicy::SalesDefault::OnlyUnder
                        ? onlyLedgerUnder(ledgers, sales, policy)
                        : firstLedgerUnder(ledgers, sales, policy);
    d.cgstLedger = ledgerByNameHint(ledgers, {QStringLiteral("CGST")});
    d.sgstLedger = ledgerByNameHint(ledgers, {QStringLiteral("SGST")});
    d.igstLedger = ledgerByNameHint(ledgers, {QStringLiteral("IGST")});
    // The first spelling is tried on all ledgers before the second, so a "Round Off" late in the
    // list wins over an earlier "Round-off".
    d.roundOffLedger = ledgerByNameHint(ledgers, {QStringLiteral("Round Off"), QStringLiteral("Round-off")});
    return d;
}

LoadedMasters VoucherMastersLoader::build(const VoucherMasters &reply, const std::optional<SqlRow> &local,
                                          const VoucherEntryPolicy &policy)
{
    LoadedMasters m;
    m.companyGstin = companyGstin(reply.company, local);
    m.rows.voucherTypes = buildVoucherTypes(reply.voucherTypes, policy);
    // Without the group tree the map is empty, so ledgers get no root group or path and only the
    // parent name they were sent with is left to judge them by. The map is needed no longer than
    // this function, as ledgers copy the names.
    const GroupMap groups = policy.groupTree ? buildGroups(reply.groups) : GroupMap();
    m.rows.ledgers = buildLedgers(reply.ledgers, groups, policy);
    m.rows.stockItems = buildStockItems(reply.stockItems, policy);
    m.rows.godowns = buildGodowns(reply.godowns, policy);
    if (json::has(reply.company, "company_name"))
        m.companyName = json::text(reply.company, "company_name");
    if (json::has(reply.company, "state"))
        m.companyState = json::text(reply.company, "state").trimmed();
    // Must follow the building of the ledgers, because the defaults are picked from the finished
    // rows.
    m.defaults = findDefaults(m.rows.ledgers, policy);
    return m;
}

// Company name, state and GSTIN are overwritten on each call, but the GSTIN text, the ledgers and
// the place of supply are filled only where still empty, so applying a fresh load keeps what the
// user has entered.
void LoadedMasters::applyTo(VoucherFields &draft, const VoucherEntryPolicy &policy) const
{
    draft.companyName = companyName;
    draft.companyState = companyState;
    draft.companyGstin = companyGstin;
    if (companyGstin && draft.companyGstinText.trimmed().isEmpty())
        draft.companyGstinText = *companyGstin;
    fillUnsetLedger(draft.salesLedger, defaults.salesLedger);
    fillUnsetLedger(draft.cgstLedger, defaults.cgstLedger);
    fillUnsetLedger(draft.sgstLedger, defaults.sgstLedger);
    fillUnsetLedger(draft.igstLedger, defaults.igstLedger);
    fillUnsetLedger(draft.roundOffLedger, defaults.roundOffLedger);
    // Without a Round Off ledger in the books the switch starts off: on, the first Queue is refused.
    if (!draft.roundOffLedger)
        draft.roundOff = false;
    if (policy.placeOfSupplyFromCompany)
        fillUnsetLedger(draft.placeOfSupply, companyState);
}

} // namespace zuvo::voucher_entry
