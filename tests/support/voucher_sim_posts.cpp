/*
 * Prepares the Tally simulator for tests that post vouchers, and reads back what it booked. One
 * fixture gets its simulator from its base class; the other asks SimBooksWorld for one by the
 * flags of its reply form, then loads the company's masters. The free functions pick ledgers and
 * stock lines out of those masters or check the import list, and the second fixture's row helpers
 * forward to them.
 */
#include "support/voucher_sim_posts.h"

#include "services/api/voucher_masters_api.h"
#include "utils/wait_for.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

using namespace zuvo::voucher_entry;

QStringList RoundOffSimBooksTest::simFlags() const
{
    return {QStringLiteral("--round-off-ledger"), QStringLiteral("Round Off")};
}

void RoundOffSimBooksTest::SetUp()
{
    SimBooksTest::SetUp();
    // A skip or fatal failure in the base SetUp() returns only from that function, so it has to be
    // looked for here before the world is used.
    if (IsSkipped() || HasFatalFailure())
        return;
    world().simControl("DELETE", "/_sim/faults");
    world().simControl("DELETE", "/_sim/import-replies");
}

const std::vector<SimReplyForm> &simReplyForms()
{
    static const std::vector<SimReplyForm> forms{{"Flat", {}},
                                                 {"Envelope", {QStringLiteral("--import-envelope")}},
                                                 {"Utf16", {QStringLiteral("--utf16")}}};
    return forms;
}

void SimReplyFormTest::SetUp()
{
    const QStringList flags =
        GetParam().flags + QStringList{QStringLiteral("--round-off-ledger"), QStringLiteral("Round Off")};
    m_world = SimBooksWorld::get(flags);
    if (!m_world) {
        const SimBooksWorld::Problem p = SimBooksWorld::problem(flags);
        // The reason kept for the same flags decides between skip and failure. Both macros return
        // from SetUp(), so m_world is set from here on.
        if (p.skip)
            GTEST_SKIP() << p.reason.toStdString();
        FAIL() << p.reason.toStdString();
    }
    m_world->signIn();
    world().simControl("DELETE", "/_sim/faults");
    world().simControl("DELETE", "/_sim/import-replies");
    const VoucherMasters reply = zuvo::waitFor(VoucherMastersApi::instance().fetch(world().companyGuid()));
    masters = VoucherMastersLoader::build(reply, std::nullopt, m_policy);
}

LedgerRow SimReplyFormTest::named(const char *name) const
{
    return simLedgerNamed(masters, name);
}

LedgerRow SimReplyFormTest::partyUnder(const char *group, bool sameState) const
{
    return simPartyUnder(masters, group, sameState);
}

ItemLine SimReplyFormTest::itemLine(int index, const char *qty, const char *rate) const
{
    return simItemLine(masters, index, qty, rate);
}

qint64 simPaise(const Json &amount)
{
    const double value = amount.is_string() ? QString::fromStdString(amount.get<std::string>()).toDouble()
                                            : amount.get<double>();
    // Rounding matters: 1.15 * 100.0 is just under 115 in a double, and a plain cast would give
    // 114. Text that is not a number counts as 0.
    return std::llround(value * 100.0);
}

Json simImportsOf(const SimBooksWorld &world, const QString &remoteId)
{
    Json out = Json::array();
    const Json all = world.simControl("GET", "/_sim/imports")["imports"];
    for (const Json &v : all)
        if (v["remote_id"] == remoteId.toStdString())
            out.push_back(v);
    return out;
}

void expectBookedOnceBalanced(const SimBooksWorld &world, const QString &remoteId, const char *what)
{
    const Json booked = simImportsOf(world, remoteId);
    // Guards booked[0] below. It ends only this function, so the calling test runs on after the
    // failure.
    ASSERT_EQ(booked.size(), 1u) << what;
    // Whole paise add exactly, so no tolerance is needed: -118.00, 100.00 and 18.00 give -11800 +
    // 10000 + 1800 = 0.
    qint64 sum = 0;
    for (const Json &l : booked[0]["ledger_lines"])
        sum += simPaise(l["amount"]);
    for (const Json &s : booked[0]["inventory_lines"])
        sum += simPaise(s["amount"]);
    EXPECT_EQ(sum, 0) << what << " does not balance as booked: " << booked[0].dump();
}

LedgerRow simLedgerNamed(const LoadedMasters &masters, const char *name)
{
    for (const LedgerRow &l : masters.rows.ledgers)
        if (l.name == QLatin1String(name))
            return l;
    ADD_FAILURE() << "no ledger " << name;
    return {};
}

LedgerRow simPartyUnder(const LoadedMasters &masters, const char *group, bool sameState)
{
    // States are compared trimmed and in lower case, and a missing one counts as empty. So a
    // ledger without a state is "other" for a company that has one, and "same" for a company that
    // has none.
    const QString company = masters.companyState.value_or(QString()).trimmed().toLower();
    for (const LedgerRow &l : masters.rows.ledgers) {
        const bool here = l.mailingState.value_or(QString()).trimmed().toLower() == company;
        if (l.parent == QLatin1String(group) && l.billWise && here == sameState)
            return l;
    }
    ADD_FAILURE() << "no bill-wise ledger under " << group;
    return {};
}

ItemLine simItemLine(const LoadedMasters &masters, int index, const char *qty, const char *rate)
{
    // The index must lie within the stock items, and the masters need at least one godown for
    // first() below.
    const StockRow &s = masters.rows.stockItems.at(index);
    ItemLine l;
    l.stockItemGuid = s.stockItemGuid;
    l.stockItemName = s.name;
    l.unit = s.unit;
    l.hsn = s.hsn.value_or(QString());
    l.cgstRate = s.cgstRate;
    l.sgstRate = s.sgstRate;
    l.igstRate = s.igstRate;
    l.godownGuid = masters.rows.godowns.first().godownGuid;
    // Quantity and rate stay text, so a test chooses the exact spelling that is parsed later.
    l.quantityText = QString::fromLatin1(qty);
    l.rateText = QString::fromLatin1(rate);
    return l;
}

} // namespace zuvo::test
