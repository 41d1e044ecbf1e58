#pragma once
// One answer of a decoded question: the period it runs, the server id it goes under, the run
// through the server runner and the composed answer the view shows (caption, figure, headline,
// meaning lines, notes and the rows).

#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "screens/ask/rav_oze_answer_taps.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace zuvo {

class RavOzeAnswerViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant decoded READ decodedVariant WRITE setDecodedVariant NOTIFY inputsChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY inputsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY inputsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY answerChanged)
    Q_PROPERTY(QString error READ error NOTIFY answerChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY answerChanged)
    Q_PROPERTY(QString hero READ hero NOTIFY answerChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY answerChanged)
    Q_PROPERTY(QStringList meaning READ meaning NOTIFY answerChanged)
    Q_PROPERTY(QStringList notes READ notes NOTIFY answerChanged)
    Q_PROPERTY(QStringList columns READ columns NOTIFY answerChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY answerChanged)
    // Per row, per shown column: whether a tap on the cell opens a drill-down.
    Q_PROPERTY(QVariantList links READ links NOTIFY answerChanged)

public:
    explicit RavOzeAnswerViewState(QObject *parent = nullptr);

    QVariant decodedVariant() const;
    void setDecodedVariant(const QVariant &decoded);
    void setDecoded(const AskZuvoDecoded &decoded);
    QVariantMap context() const;
    void setContext(const QVariantMap &context);
    void setCtx(const RavOzeCtx &ctx);
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    QString error() const { return m_error; }
    QString caption() const { return m_answer.caption; }
    QString hero() const { return m_answer.hero; }
    QString headline() const { return m_answer.headline; }
    QStringList meaning() const { return m_answer.meaning; }
    QStringList notes() const { return m_answer.notes; }
    QStringList columns() const { return m_columns; }
    QVariantList rows() const { return m_rows; }
    QVariantList links() const { return m_links; }
    const ComposedAnswer &answer() const { return m_answer; }
    const std::optional<AskZuvoResult> &result() const { return m_result; }

    Q_INVOKABLE void run();
    // Opens what the cell of the shown row and column opens; false when it opens nothing.
    Q_INVOKABLE bool openCell(int row, int column);

    // The period a question runs: its own dates or the context's, a start after the end moved to
    // the start of the end's financial year.
    static AskZuvoDecoded effectiveQuestion(const AskZuvoDecoded &decoded, const RavOzeCtx &ctx);
    static ComposeContext composeContextFor(const AskZuvoDecoded &effective, const RavOzeCtx &ctx,
                                            const QString &title);
    // The labels of the first rows in rank order, for the next question's prompt.
    static QString digestOf(const AskZuvoResult &result);

    static inline const QString kNotReadyText =
        QStringLiteral("This view is not ready yet. Pick another question from the list — the rest of the "
                       "report still works.");
    static inline const QString kFetchFailedText =
        QStringLiteral("We could not fetch this answer just now. Check your internet and try again.");

signals:
    void inputsChanged();
    void answerChanged();
    void digested(const QString &digest);
    void retitled(const QString &title);

private:
    void show(const RavOzeAwsAttempt &attempt, const AskZuvoDecoded &effective);

    std::optional<AskZuvoDecoded> m_decoded;
    RavOzeCtx m_ctx;
    QString m_title;
    bool m_loading = false;
    QString m_error;
    ComposedAnswer m_answer;
    std::optional<AskZuvoResult> m_result;
    QStringList m_columns;
    QVariantList m_rows;
    QVariantList m_links;
    std::vector<std::vector<AnswerCellTap>> m_taps;
};

} // namespace zuvo
