// The share file of a drill-down document is the user's alone: written into a folder of its own
// that no other user can guess or enter, never through a link planted in the shared temporary
// folder, and gone once the share plug-in has its copy.

#include "platform/plugin_channels.h"
#include "support/fake_plugins.h"
#include "support/test_env.h"
#include "utils/wait_for.h"
#include "widgets/universal_drilldown/universal_drilldown_share.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Points the temporary folder at one inside the test home, plants links there, and lets a fake
// share plug-in record each file while it still exists. The tests then compare that record with
// what is left on disk afterwards.
class DrilldownShare : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tmp = test::home() + QStringLiteral("/tmp");
        // The old shared folder has to exist already, or the first link below could not be placed
        // in it.
        ASSERT_TRUE(QDir().mkpath(m_tmp + QStringLiteral("/zuvo-share")));
        m_savedTmp = qgetenv("TMPDIR");
        // Qt takes its temporary path from TMPDIR on Unix, so this moves the share folder under
        // m_tmp. The former value is kept for TearDown.
        qputenv("TMPDIR", m_tmp.toUtf8());
        m_victim = test::home() + QStringLiteral("/victim.txt");
        QFile victim(m_victim);
        ASSERT_TRUE(victim.open(QIODevice::WriteOnly));
        victim.write("the victim's own file");
        victim.close();
        // Another local user's links, where the program used to write.
        QFile::link(m_victim, m_tmp + QStringLiteral("/zuvo-share/Ledger.pdf"));
        // The second link covers a flat name with the same prefix, directly in the temporary
        // folder.
        QFile::link(m_victim, m_tmp + QStringLiteral("/zuvo-share-Ledger.pdf"));
        // Modes, bytes and link state have to be read inside this answer, because the file is
        // removed once the hand-over ends.
        m_registry.channel(QString::fromLatin1(channels::kShare))
            .answerWith(QStringLiteral("shareFiles"), [this](const QVariant &arguments) {
                for (const QString &path : arguments.toMap().value(QStringLiteral("paths")).toStringList()) {
                    QFile file(path);
                    m_seen.push_back({path, test::fileMode(path),
                                      test::fileMode(QFileInfo(path).absolutePath()),
                                      file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(),
                                      QFileInfo(path).isSymLink()});
                }
                return QVariant(true);
            });
    }

    void TearDown() override
    {
        // An empty saved value counts as not set, so the variable is removed instead of being left
        // as an empty string.
        if (m_savedTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_savedTmp);
    }

    // The handler in SetUp fills this by position, so the order of the fields matters.
    struct Seen
    {
        QString path;
        int fileMode, folderMode;
        QByteArray bytes;
        bool link;
    };

    // An unreadable file gives an empty string, which differs from the expected text, so a deleted
    // victim fails the comparison too.
    QString victimText() const
    {
        QFile f(m_victim);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    test::FakePluginRegistry m_registry;
    QString m_tmp, m_victim;
    QByteArray m_savedTmp;
    std::vector<Seen> m_seen;
};

TEST_F(DrilldownShare, TheFileIsPrivateNeverFollowsAPlantedLinkAndIsRemovedAfterTheHandOver)
{
    struct Case
    {
        const char *what;
        QString fileName, expectedName;
    };
    // Seen from a sibling folder in m_tmp, the second name leads back to the planted link. Only
    // its last part, Ledger.pdf, may survive.
    const Case cases[] = {
        {"the name a link waits at", QStringLiteral("Ledger.pdf"), QStringLiteral("Ledger.pdf")},
        {"a name that climbs out", QStringLiteral("../zuvo-share/Ledger.pdf"), QStringLiteral("Ledger.pdf")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        m_seen.clear();
        const QByteArray pdf = QByteArrayLiteral("%PDF-1.4 books of the month");
        zuvo::waitFor(shareDrilldownDocument(pdf, c.fileName));
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_EQ(m_seen.size(), 1u);
        const Seen &seen = m_seen.front();
        EXPECT_EQ(QFileInfo(seen.path).fileName(), c.expectedName);
        EXPECT_TRUE(seen.path.startsWith(m_tmp + QStringLiteral("/zuvo-share-"))) << seen.path.toStdString();
        EXPECT_NE(QFileInfo(seen.path).absolutePath(), m_tmp + QStringLiteral("/zuvo-share"));
        // Octal modes as recorded during the hand-over: the owner alone may read and write the
        // file, and the owner alone may enter its folder.
        EXPECT_EQ(seen.fileMode, 0600);
        EXPECT_EQ(seen.folderMode, 0700);
        EXPECT_FALSE(seen.link);
        EXPECT_EQ(seen.bytes, pdf);
        // Handed over: nothing of it is left behind.
        EXPECT_FALSE(QFileInfo::exists(seen.path));
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(seen.path).absolutePath()));
        // Had the write gone through either link, this text would have been replaced.
        EXPECT_EQ(victimText(), QStringLiteral("the victim's own file"));
    }
}

TEST_F(DrilldownShare, AFailedHandOverStillRemovesTheFile)
{
    // Takes the place of the successful answer set up for the same method, so the share ends in an
    // exception.
    m_registry.channel(QString::fromLatin1(channels::kShare))
        .failWith(QStringLiteral("shareFiles"), QStringLiteral("no share sheet"));
    EXPECT_ANY_THROW(
        zuvo::waitFor(shareDrilldownDocument(QByteArrayLiteral("%PDF"), QStringLiteral("A.pdf"))));
    // Lists folders only, which leaves out the flat link because it points at a file. A share
    // folder left behind would appear as a second entry.
    const QStringList left = QDir(m_tmp).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("zuvo-share")}); // only the planted folder
}

} // namespace
