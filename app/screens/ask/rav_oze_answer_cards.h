#pragma once
// The answer screen's cards that say what the answer is and how the run went (state.cards): the
// headline with its hero figure and KPI tiles, "WHAT THIS MEANS FOR YOU", the tie badge of one
// party's bills, the verdict card, the error card and the empty-answer card.

#include "models/ask/ask_zuvo_result.h"
#include "utils/json.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

struct RavOzeAnswerCore;

// The hero figure's pure rules: its three spans and the count-up's frames.
class RavOzeHeroNumber
{
public:
    // Sign, figure and rest; without a match the whole text is the figure.
    static QStringList _split(const QString &text);
};

// Whether the platform asks for reduced motion: the desktop's published setting, or a test's.
class RavOzeReducedMotion
{
public:
    static bool active();
    static void _setForTests(std::optional<bool> value) { s_override = value; }

private:
    static inline std::optional<bool> s_override;
};

class RavOzeAnswerCardsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its cards.")
    Q_PROPERTY(bool showHeadline READ showHeadline NOTIFY changed)
    Q_PROPERTY(bool showKpis READ showKpis NOTIFY changed)
    Q_PROPERTY(QVariantMap headline READ headline NOTIFY
                   changed) // {heroLabel, hero, heroUnit, heroValue, headline, kpis}
    Q_PROPERTY(bool showMeaning READ showMeaning NOTIFY changed)
    Q_PROPERTY(QStringList meaning READ meaning NOTIFY changed)
    Q_PROPERTY(QStringList notes READ notes NOTIFY changed)
    Q_PROPERTY(QVariantMap tieBadge READ tieBadge NOTIFY changed)   // {} or {text, red}
    Q_PROPERTY(QString verdictLook READ verdictLook NOTIFY changed) // "", "ask", "helpful", "inaccurate"
    Q_PROPERTY(bool asking READ asking NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed) // as shown, cut at 500
    Q_PROPERTY(bool errorCopy READ errorCopy NOTIFY changed)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool tryLastFyOffered READ tryLastFyOffered NOTIFY changed)
    Q_PROPERTY(bool reducedMotion READ reducedMotion CONSTANT)

public:
    explicit RavOzeAnswerCardsState(RavOzeAnswerCore &core);

    bool showHeadline() const;
    bool showKpis() const;
    QVariantMap headline() const;
    bool showMeaning() const;
    QStringList meaning() const;
    QStringList notes() const;
    QVariantMap tieBadge() const;
    QString verdictLook() const;
    bool asking() const { return m_asking; }
    QString errorMessage() const; // uncut
    QString errorText() const;
    bool errorCopy() const;
    bool showEmpty() const;
    QString emptyText() const;
    bool tryLastFyOffered() const;
    bool reducedMotion() const { return RavOzeReducedMotion::active(); }

    // The bills of a one-party ageing list of two or more; none otherwise.
    std::optional<Json> _singlePartyAgeBills() const;
    static QVariantMap _tieBadge(const AskZuvoResult &result, const Json &bills, const QString &view);
    static QString _shownError(const QString &message);

    Q_INVOKABLE static QStringList heroSplit(const QString &text) { return RavOzeHeroNumber::_split(text); }
    Q_INVOKABLE static QString heroFrame(double value); // a count-up frame in abbreviated rupees
    void _recordVerdict(const QString &note, const QString &reason, const QString &verdict);
    Q_INVOKABLE void sayHelpful();
    Q_INVOKABLE void sayInaccurate(); // asks why first
    Q_INVOKABLE void copyError();
    Q_INVOKABLE void tryLastFy();

    static inline const QString kThanksHelpful = QStringLiteral("Thanks — noted as correct.");
    static inline const QString kThanksFlagged = QStringLiteral("Noted. This answer is flagged for review.");

signals:
    void changed();

private:
    void setAsking(bool asking);
    RavOzeAnswerCore &m_c;
    bool m_asking = false;
};

} // namespace zuvo
