#pragma once
// What the tests of the phone's voucher screens over the simulator company share: the phone queues
// into the company's cloud queue as a stored user of its own with a selected membership, and the
// desktop inbox posts what it queued.

#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "support/voucher_sim_posts.h"

#include <QString>
#include <QStringList>

namespace zuvo::test {

class PhoneQueueSimBooksTest : public RoundOffSimBooksTest
{
protected:
    // The queue's own connection to the test cluster, fresh for each test, with its table made; an
    // empty queue; the owner stored and selected.
    void SetUp() override;
    void TearDown() override;

    // The world's workspace as the phone's selected membership, in that role.
    void selectRole(const QString &role);
    // The columns of the queued row by remote id; null when there is none.
    Json queueRow(const QString &remoteId, const QString &columns) const;
    // How many rows of the company's queue carry the remote id.
    size_t queuedRows(const QString &remoteId) const;

    struct InboxRun
    {
        FetchResult fetched;
        WriteResult written;
    };
    // The desktop, signed in as the same owner, claims the user's queued vouchers and posts them.
    InboxRun postAsDesktop() const;

    // The stored user's id, a decimal text no other test uses.
    QString m_userId;
};

} // namespace zuvo::test
