#pragma once
// The sheet that waits for companies to be loaded in Tally before their vouchers are posted: one row
// per missing company, Tally asked again every 3 seconds, a row the user may skip, and an outcome of
// the companies that may be posted now (or a cancellation).

#include "services/tally/preflight/preflight_result.h"
#include "utils/clock.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class CompanyPreflightSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // {"guid", "name"} maps, set once before open().
    Q_PROPERTY(QVariantList loaded READ loaded WRITE setLoaded NOTIFY changed)
    Q_PROPERTY(QVariantList missing READ missing WRITE setMissing NOTIFY changed)
    // One map per missing company: guid, name, state ("notLoaded", "loaded", "skipped"), badge, note,
    // stepsShown.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString loadedText READ loadedText NOTIFY changed)
    Q_PROPERTY(QString introText READ introText NOTIFY changed)
    Q_PROPERTY(QString footerText READ footerText NOTIFY changed)
    Q_PROPERTY(bool canProceed READ canProceed NOTIFY changed)

public:
    static constexpr std::chrono::milliseconds kPollInterval{3000};
    static constexpr std::chrono::milliseconds kTimeout{5000};

    enum class RowState
    {
        notLoaded,
        loaded,
        skipped
    };

    using Check = std::function<QCoro::Task<PreflightResult>(std::vector<TargetCompany> targets)>;
    static Check defaultCheck();
    static void setCheckForTest(std::optional<Check> check);

    explicit CompanyPreflightSheetState(QObject *parent = nullptr);
    ~CompanyPreflightSheetState() override;

    QVariantList loaded() const { return m_loadedMaps; }
    void setLoaded(const QVariantList &loaded);
    QVariantList missing() const { return m_missingMaps; }
    void setMissing(const QVariantList &missing);
    QVariantList rows() const;
    QString loadedText() const;
    QString introText() const;
    QString footerText() const;
    bool canProceed() const;

    // The sheet is shown: builds the rows and starts polling.
    Q_INVOKABLE void open();
    Q_INVOKABLE void skip(const QString &guid);
    Q_INVOKABLE void toggleManual(const QString &guid);
    // "Write to Tally": the already-loaded companies and the rows now loaded.
    Q_INVOKABLE void confirm();
    // The close icon: a cancellation.
    Q_INVOKABLE void cancel();
    // The sheet went away (any way): polling stops and late answers are ignored.
    Q_INVOKABLE void close();

    // Public for tests: one poll of Tally for the rows still not loaded.
    void _repoll();

signals:
    void changed();
    void finished(const QStringList &companyGuids, bool cancelled);

private:
    struct Row
    {
        TargetCompany company;
        RowState state = RowState::notLoaded;
        QString note;
        bool stepsShown = false;
    };
    Row *row(const QString &guid);
    void pollAnswered(const PreflightResult &result);

    Check m_check;
    QVariantList m_loadedMaps;
    QVariantList m_missingMaps;
    std::vector<TargetCompany> m_alreadyLoaded;
    std::vector<Row> m_rows;
    std::unique_ptr<RepeatingTimer> m_timer;
    bool m_open = false;
};

} // namespace zuvo
