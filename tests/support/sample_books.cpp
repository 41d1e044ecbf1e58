#include "support/sample_books.h"

#include "support/build_paths.h"
#include "support/child_process.h"
#include "support/test_env.h"

#include <QCryptographicHash>
#include <QDir>
#include <QProcess>

namespace zuvo::test {

SampleBooksLock::SampleBooksLock()
{
    const QByteArray cluster =
        QCryptographicHash::hash(pgDsn().toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_file = std::make_unique<QLockFile>(QDir::tempPath() + QStringLiteral("/zuvo-sample-books-") +
                                         QString::fromLatin1(cluster) + QStringLiteral(".lock"));
    m_file->setStaleLockTime(0); // only a dead holder's lock is stale: a seeding may take minutes
    // The bound only catches a holder that hangs.
    m_file->tryLock(20 * 60 * 1000);
}

std::unique_ptr<QProcess> startSampleBooksSeeding(const QString &key, int vouchers, const QString &booksFrom,
                                                  bool force, QProcess::ProcessChannelMode channels)
{
    auto seed = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZUVO_BACKEND_DSN"), pgDsn());
    seed->setProcessEnvironment(env);
    seed->setProcessChannelMode(channels);
    endWithTest(*seed);
    QStringList args{QStringLiteral("--company"),         key,
                     QStringLiteral("--demo-vouchers"),   QString::number(vouchers),
                     QStringLiteral("--demo-books-from"), booksFrom};
    if (force)
        args << QStringLiteral("--force");
    seed->start(binPath("zuvo-demo-seed"), args);
    return seed;
}

QString seedSampleBooks(const QString &key, int vouchers, const QString &booksFrom, bool force)
{
    const std::unique_ptr<QProcess> seed = startSampleBooksSeeding(key, vouchers, booksFrom, force);
    // A sync of the sample books, which may first wait for a run under way elsewhere: the bound
    // only catches a run that hangs.
    if (!seed->waitForFinished(int(kSyncCeiling.count())) || seed->exitStatus() != QProcess::NormalExit ||
        seed->exitCode() != 0)
        return QStringLiteral("the sample company ") + key + QStringLiteral(" could not be seeded");
    return QString();
}

} // namespace zuvo::test
