#pragma once
// The sample companies' books in the test cluster, which every test program shares: a lock that the
// programs hold while they seed them again or rely on them staying as they are, and one seeding run.

#include <QLockFile>
#include <QProcess>
#include <QString>
#include <memory>

namespace zuvo::test {

// Held by every suite that seeds or reads the sample companies, while it runs. Seedings take turns
// and swap whole books in, so nobody reads them half-seeded; the lock keeps the books at what the
// suite expects: one suite drops them all and seeds them at its own size, others check the figures
// of another size, and test cases run as processes side by side. One lock per test cluster; a lock
// whose process died is taken over.
class SampleBooksLock
{
public:
    SampleBooksLock();
    bool held() const { return m_file && m_file->isLocked(); }

private:
    std::unique_ptr<QLockFile> m_file;
};

// zuvo-demo-seed over the sample company `key` at `vouchers`, started (`force`: complete books are
// seeded again); its log goes to `channels`.
std::unique_ptr<QProcess>
startSampleBooksSeeding(const QString &key, int vouchers, const QString &booksFrom, bool force,
                        QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel);
// Seeds the sample company `key` through the app's own pipeline (zuvo-demo-seed) at `vouchers`;
// `force` seeds complete books again. Empty when it ran to its end; otherwise why not.
QString seedSampleBooks(const QString &key, int vouchers, const QString &booksFrom, bool force);

} // namespace zuvo::test
