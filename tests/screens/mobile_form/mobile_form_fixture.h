/*
 * Stands in for everything the form asks of the outside world: SetUp hands the form a set of
 * lambdas that read this fixture's fields, so a test steers the load and the queue by changing a
 * field. What the load reads, such as the masters reply or the stored user, has to be changed
 * before loaded() builds the form. The role and the enqueue failure matter at submit and can
 * change on a form already open. Vouchers that reach the queue end up in two lists, one for every
 * attempt and one for those accepted.
 */
#pragma once
// The phone voucher form over the small masters fixture: a stored user, the selected company, the
// masters reply, the membership and a recording queue, each replaceable per test.

#include "screens/vouchers/mobile/mobile_add_voucher_screen_state.h"
#include "support/build_paths.h"
#include "support/wait_until.h"
#include "utils/json.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

namespace zuvo::test::mobile_form {

using State = zuvo::MobileAddVoucherScreenState;

inline Json mobileMasters(const char *file = "masters.json")
{
    // A missing file throws instead of asserting, because the function has a value to return;
    // thrown from SetUp, it fails the test before its body runs.
    QFile f(test::fixturesDir() + QStringLiteral("/mobile_form/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return json::parse(f.readAll());
}

class MobileFormFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reply = mobileMasters();
        State::Ports ports;
        // Copies: co_return would move a member away.
        ports.getUser = [this]() -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> user = storedUser;
            co_return user;
        };
        ports.masters.selectedCompanyGuid = [this]() -> QCoro::Task<std::optional<QString>> {
            std::optional<QString> guid = companyGuid;
            co_return guid;
        };
        ports.masters.fetchMasters = [this](QString) -> QCoro::Task<VoucherMasters> {
            // The throw comes out where the task is awaited, as a dropped connection would.
            if (failLoad)
                throw std::runtime_error("connection refused");
            co_return VoucherMasters::fromJson(reply);
        };
        ports.masters.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> {
            co_return std::nullopt;
        };
        ports.membership = [this]() -> QCoro::Task<std::optional<AccountMembership>> {
            // An empty role stands for a user with no membership at all, not for a role with an
            // empty name.
            if (role.isEmpty())
                co_return std::nullopt;
            const Json member{
                {"account_id", "acc-1"}, {"account_name", "Demo"}, {"role", role.toStdString()}};
            co_return AccountMembership::fromJson(member);
        };
        ports.enqueue = [this](PendingVoucher voucher) -> QCoro::Task<QString> {
            // Noted before the failure is raised, so a refused call still counts as an attempt but
            // never reaches queued.
            attempts.append(voucher);
            if (failEnqueue)
                throw std::runtime_error("could not connect to server");
            queued.append(voucher);
            co_return voucher.remote_id;
        };
        State::setPortsForTest(ports);
    }
    // The ports are static and their lambdas hold this fixture's address, so they must go before
    // the fixture does.
    void TearDown() override { State::setPortsForTest(std::nullopt); }

    std::unique_ptr<State> loaded()
    {
        auto s = std::make_unique<State>();
        // A failed load ends the loading as well, so tests of load errors come through here too
        // and read loadError() afterwards.
        EXPECT_TRUE(waitUntil([&] { return !s->loading(); }, std::chrono::seconds(30)));
        return s;
    }
    static int typeIndex(State &s, const QString &name)
    {
        const int i = int(s.header()->voucherTypeNames().indexOf(name));
        EXPECT_GE(i, 0) << name.toStdString();
        return i;
    }
    static void chooseType(State &s, const QString &name)
    {
        s.header()->selectVoucherType(typeIndex(s, name));
    }
    // Picks through the ledger sheet, as a tap does.
    static void pick(State &s, const QString &slot, const QString &ledger)
    {
        // The filter only narrows the list; the exact name decides, and the index passed on is a
        // row of the filtered list.
        s.openLedgerSheet(slot);
        s.ledgerSheet()->filter(ledger);
        for (int i = 0; i < s.ledgerSheet()->shown()->rowCount(); ++i)
            if (s.ledgerSheet()->at(i)->name == ledger) {
                s.pickLedger(i);
                return;
            }
        ADD_FAILURE() << "no ledger " << ledger.toStdString();
    }
    static void pickStock(State &s, int line, const QString &item)
    {
        s.invoice()->openStockSheet(line);
        s.stockSheet()->filter(item);
        ASSERT_GT(s.stockSheet()->shown()->rowCount(), 0) << item.toStdString();
        // Takes the first row left by the filter, so the text given must single out the item.
        s.invoice()->pickStock(0);
    }
    bool waitQueued(int n) const
    {
        return waitUntil([&] { return queued.size() >= n; }, std::chrono::seconds(30));
    }

    Json reply;
    std::optional<QString> storedUser =
        QStringLiteral(R"({"user_id": 42, "email": "asha@firm.example", "full_name": "Asha Rao",
                                                               "created_at": "2025-01-02T03:04:05.000Z"})");
    std::optional<QString> companyGuid = QStringLiteral("co-1");
    QString role = QStringLiteral("owner");
    bool failLoad = false;
    bool failEnqueue = false;
    QList<PendingVoucher> attempts;
    QList<PendingVoucher> queued;
};

} // namespace zuvo::test::mobile_form
