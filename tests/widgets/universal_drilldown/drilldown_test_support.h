#pragma once
// What the drill-down's tests share: a scripted backend signed in as a test user, a books copy that
// never reaches a source, rows written straight into the copy, and small request makers.

#include "config/deployment_settings.h"
#include "database/books_row_source.h"
#include "database/local_books_copy.h"
#include "services/api/session_port.h"
#include "support/scripted_http_server.h"
#include "utils/wait_for.h"
#include "widgets/universal_drilldown/universal_drilldown_models.h"

#include <QProcess>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace zuvo::test {

inline const QString kDdCompany = QStringLiteral("dd-co");

// The copy stands as the test wrote it: every refresh finds the source away.
class DdAwaySource : public BooksRowSource
{
public:
    QCoro::Task<Json> read(QString, QString, Json) override
    {
        throw BooksSourceUnavailable("no source in this test");
        co_return Json();
    }
};

// Installs the away source for its own life and gives the copy back its usual source after.
struct AwayBooksSource
{
    AwayBooksSource() { LocalBooksCopy::instance().setSource(std::make_shared<DdAwaySource>()); }
    ~AwayBooksSource() { LocalBooksCopy::instance().setSource(nullptr); }
    AwayBooksSource(const AwayBooksSource &) = delete;
    AwayBooksSource &operator=(const AwayBooksSource &) = delete;
};

// Runs statements against the copy's own file (its tables as the copy creates them).
inline void booksSql(const QStringList &statements)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    auto job = db->withConnection<int>([statements](SqliteConnection &c) {
        for (const QString &s : statements)
            c.execute(s);
        return 0;
    });
    zuvo::waitFor(std::move(job));
}

inline void scriptBackend(ScriptedHttpServer &server)
{
    DeploymentSettings::setOverride(settings::kBackendUrl, server.origin());
    SessionPort::instance().freshAccessToken = []() -> QCoro::Task<std::optional<QString>> {
        co_return QStringLiteral("drilldown-test-token");
    };
}

inline UniversalDrilldownPeriodRef ddPeriod(const QString &from = QStringLiteral("20240401"),
                                            const QString &to = QStringLiteral("20250331"))
{
    return std::make_shared<const UniversalDrilldownPeriod>(
        UniversalDrilldownPeriod{from, to, QStringLiteral("01-Apr-2024 to 31-Mar-2025")});
}

inline UniversalStockItemRequest stockRequest(const QString &name, const QString &guid = {},
                                              UniversalDrilldownPeriodRef period = ddPeriod())
{
    return {kDdCompany,        QStringLiteral("Dd Traders"),   guid, name,
            std::move(period), QStringLiteral("Question Bank")};
}

// The text of each page of a PDF, through pdftotext; empty when it cannot be read.
inline QStringList ddPdfPages(const QByteArray &pdf)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf);
    file.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file.fileName(), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace zuvo::test
