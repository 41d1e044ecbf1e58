#pragma once
// The capability page of one report family: its description, what it shows and how it is broken
// down, its builder cards and questions, and the ask panel for the families that take questions in
// the user's own words, beside the list or in its place. The page loads the selected company's run
// context unless it was given one.

#include "rav_oze/rav_oze_ctx.h"
#include "screens/ask/rav_oze_capability_questions.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zuvo {

class RavOzeCapabilityPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capabilityId READ capabilityId WRITE setCapabilityId NOTIFY capabilityChanged)
    Q_PROPERTY(QString capabilityTitle READ capabilityTitle NOTIFY capabilityChanged)
    Q_PROPERTY(QString description READ description NOTIFY capabilityChanged)
    Q_PROPERTY(QString measure READ measure NOTIFY capabilityChanged)
    Q_PROPERTY(QString dimensions READ dimensions NOTIFY capabilityChanged)
    Q_PROPERTY(bool hasAdapter READ hasAdapter NOTIFY capabilityChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)
    Q_PROPERTY(bool hasContext READ hasContext NOTIFY contextChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ error NOTIFY contextChanged)
    Q_PROPERTY(QString seedQuestion READ seedQuestion WRITE setSeedQuestion NOTIFY seedChanged)
    // Without an ask panel: this report's ready questions that answer the seed, best first, each
    // {"index", "label"}; empty with a panel or without a seed.
    Q_PROPERTY(QVariantList seedMatches READ seedMatches NOTIFY seedMatchesChanged)
    Q_PROPERTY(bool askOpen READ askOpen WRITE setAskOpen NOTIFY askOpenChanged)
    Q_PROPERTY(zuvo::RavOzeCapabilityQuestions *questions READ questions CONSTANT)
    // The width of the page's body, and where the ask panel goes in it (askWrap).
    Q_PROPERTY(double bodyWidth READ bodyWidth WRITE setBodyWidth NOTIFY askOpenChanged)
    Q_PROPERTY(QString askPlacement READ askPlacement NOTIFY askOpenChanged)

public:
    explicit RavOzeCapabilityPageState(QObject *parent = nullptr);

    QString capabilityId() const { return m_capabilityId; }
    void setCapabilityId(const QString &id);
    QString capabilityTitle() const;
    QString description() const;
    QString measure() const;
    QString dimensions() const;
    bool hasAdapter() const;
    QVariantMap context() const;
    void setContext(const QVariantMap &context);
    bool hasContext() const { return m_ctx.has_value(); }
    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString seedQuestion() const { return m_seed; }
    void setSeedQuestion(const QString &seed);
    QVariantList seedMatches() const { return m_seedMatches; }
    static constexpr int kSeedMatches = 3;
    bool askOpen() const { return m_askOpen; }
    void setAskOpen(bool open);

    RavOzeCapabilityQuestions *questions() const { return m_questions; }

    // Where the ask panel goes at a body width: "list" (closed), "panel" (in place of the list,
    // below 720) or "split" (beside the list, each half).
    Q_INVOKABLE QString askWrap(double width) const;
    double bodyWidth() const { return m_bodyWidth; }
    void setBodyWidth(double width);
    QString askPlacement() const { return askWrap(m_bodyWidth); }
    static constexpr double kSplitWidth = 720;

    // Loads the selected company's context when none was given.
    Q_INVOKABLE void load();
    // The seed is asked once.
    Q_INVOKABLE void consumeSeed() { setSeedQuestion(QString()); }
    // A question that belongs to another family: that family's conversation starts afresh and its
    // page opens, seeded when it takes questions in the user's own words. False for an unknown id.
    Q_INVOKABLE bool drift(const QString &capabilityId, const QString &question);
    // Opens a capability's page over `context` (the five values of context()) with `question` put
    // in its ask panel, in a fresh thread; a capability without an ask panel opens on the ready
    // questions that answer it.
    static void openWithQuestion(const QString &capabilityId, const QVariantMap &context,
                                 const QString &question);

    static inline const QString kNoCompanyText =
        QStringLiteral("Pick a company first — Ask Zuvo answers from its books.");

signals:
    void capabilityChanged();
    void contextChanged();
    void loadingChanged();
    void seedChanged();
    void seedMatchesChanged();
    void askOpenChanged();

private:
    void updateSeedMatches();
    QString m_capabilityId;
    std::optional<RavOzeCtx> m_ctx;
    bool m_loading = false;
    QString m_error;
    QString m_seed;
    QVariantList m_seedMatches;
    bool m_askOpen = true;
    RavOzeCapabilityQuestions *m_questions;
    double m_bodyWidth = 0;
};

} // namespace zuvo
