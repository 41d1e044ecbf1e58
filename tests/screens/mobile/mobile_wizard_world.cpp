/*
 * Feeds a phone voucher wizard from canned replies and drives it through a sale. The constructor
 * loads the masters fixture, ports() wraps the world in coroutine lambdas, and the helpers below
 * act on a wizard that already holds its masters. A test fills the sale first and then jumps to
 * the review step.
 */
#include "mobile_wizard_world.h"

#include "support/build_paths.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvo::test::mobile_wizard {

WizardWorld::WizardWorld()
{
    QFile f(fixturesDir() + u"/voucher_entry/sim_company_masters.json"_s);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("no simulator masters fixture");
    masters = json::parse(f.readAll());
}

// Masters and role are copied here, so a test changes them before calling this. Company, queue and
// failure flag are captured as shared pointers, so a later change to them reaches a wizard already
// built, and the queue outlives the world if need be.
MobileAddVoucherWizardScreenState::Ports WizardWorld::ports() const
{
    MobileAddVoucherWizardScreenState::Ports p;
    const Json reply = masters;
    const auto selected = company;
    p.masters.selectedCompanyGuid = [selected]() -> QCoro::Task<std::optional<QString>> {
        co_return *selected;
    };
    p.masters.fetchMasters = [reply](QString) -> QCoro::Task<VoucherMasters> {
        co_return VoucherMasters::fromJson(reply);
    };
    p.masters.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> { co_return std::nullopt; };
    const QString user = QString::fromUtf8(json::dump(Json{{"user_id", 4242},
                                                           {"email", "owner@firm.example"},
                                                           {"full_name", "Asha Rao"},
                                                           {"created_at", "2025-01-02T03:04:05.000Z"}}));
    p.storedUser = [user]() -> QCoro::Task<std::optional<QString>> { co_return user; };
    const QString r = role;
    p.selectedAccount = [r]() -> QCoro::Task<std::optional<AccountMembership>> {
        AccountMembership m;
        m.accountId = u"acc-1"_s;
        m.role = r;
        m.status = u"active"_s;
        co_return m;
    };
    const auto sink = queued;
    const auto fails = queueFails;
    // No lambda here awaits, so its captures are read before the call returns. One that suspended
    // would need its state as parameters, because captures live in the lambda object and not in
    // the coroutine frame.
    p.enqueue = [sink, fails](PendingVoucher v) -> QCoro::Task<QString> {
        if (*fails)
            throw std::runtime_error("connection refused");
        sink->push_back(v);
        co_return v.remote_id;
    };
    return p;
}

namespace {

// The first debtor of the company's state (Karnataka, 29) or of another, by its GSTIN's state code.
void fillSale(MobileAddVoucherWizardScreenState &w, const std::vector<WizardLine> &lines, bool intraState)
{
    w.chooseCategory(u"Sales"_s);
    const auto &ledgers = w.masters().ledgers;
    MobileWizardSheet *sheet = w.sheet();
    sheet->openFor(u"party"_s);
    const QVariantList rows = sheet->rows();
    // A debtor without a GSTIN also lacks " · 29", so the inter-state pick needs this second test:
    // " · 27A" passes it, a subtitle with no state code does not.
    static const QRegularExpression gstin(u" · \\d{2}[A-Z]"_s);
    int pick = -1;
    for (int i = 0; i < rows.size() && pick < 0; ++i) {
        const QString subtitle = rows[i].toMap().value(u"subtitle"_s).toString();
        if (subtitle.contains(u" · 29"_s) == intraState && subtitle.contains(gstin))
            pick = i;
    }
    // A failed ASSERT leaves only this helper; the calling test runs on with an unfinished sale.
    ASSERT_GE(pick, 0) << "no debtor " << (intraState ? "of" : "outside") << " the state among "
                       << ledgers.size() << " ledgers";
    sheet->pick(pick);
    for (const WizardLine &l : lines) {
        w.lines()->openItemSheet(-1);
        w.lines()->pickItemSheetStock(l.stock);
        w.lines()->setItemSheetGodown(w.masters().godowns.first().godownGuid);
        w.lines()->setItemSheetText(u"quantity"_s, QString::fromLatin1(l.qty));
        w.lines()->setItemSheetText(u"rate"_s, QString::fromLatin1(l.rate));
        ASSERT_TRUE(w.lines()->saveItemSheet());
    }
    // A sales ledger already in the draft is kept; the first row is taken only when there is none.
    if (!w.draft().salesLedger) {
        sheet->openFor(u"salesLedger"_s);
        sheet->pick(0);
    }
}

} // namespace

void fillIntraStateSale(MobileAddVoucherWizardScreenState &w, const std::vector<WizardLine> &lines)
{
    fillSale(w, lines, true);
}

void fillInterStateSale(MobileAddVoucherWizardScreenState &w, const std::vector<WizardLine> &lines)
{
    fillSale(w, lines, false);
}

void jumpToReview(MobileAddVoucherWizardScreenState &w)
{
    const int last = w.frame().value(u"shortTitles"_s).toStringList().size() - 1;
    w.jumpTo(last);
    // The wizard may stop at an earlier step, so the message names that step and the keys it
    // flagged.
    ASSERT_EQ(w.step(), last) << "stopped at " << w.step() << ": "
                              << w.flaggedKeys().join(u", ").toStdString();
}

} // namespace zuvo::test::mobile_wizard
