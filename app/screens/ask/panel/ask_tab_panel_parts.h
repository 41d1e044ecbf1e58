#pragma once
// The ask panel's parts that bind on their own (panel.historyPage, panel.rowActions,
// panel.composer, panel.scroll). Each reads and acts on AskTabPanelState, which keeps the
// conversation; the composer and the scroll also carry the signals their views follow.

#include "screens/ask/panel/ask_history_list_model.h"
#include "utils/json.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

class AskTabPanelState;

// The history page: the remembered questions, one opened (replayed or put in the input box), all
// cleared.
class AskHistoryPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask panel owns its history page.")
    Q_PROPERTY(AskHistoryListModel *history READ history CONSTANT)

public:
    explicit AskHistoryPageState(AskTabPanelState &panel);

    AskHistoryListModel *history();

    Q_INVOKABLE void loadHistory();
    // Closes nothing itself: a replayable row reruns its answer, any other fills the input box.
    Q_INVOKABLE void openHistoryRow(int row);
    Q_INVOKABLE void clearAllHistory();
    void replayFromHistory(const QString &question, const Json &storedJson);

private:
    AskTabPanelState &m_panel;
};

// What a row of the thread offers: its options, the expand tap, the answer's digest and title,
// the thumbs verdict, the drift card's two answers and the full answer page.
class AskRowActionsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask panel owns its rows' actions.")

public:
    explicit AskRowActionsState(AskTabPanelState &panel);

    Q_INVOKABLE void tapOption(int row, int option);
    Q_INVOKABLE void expand(int row);
    Q_INVOKABLE void setDigest(int row, const QString &digest);
    // The row's answer has drawn its body.
    Q_INVOKABLE void answerShown(int row);
    Q_INVOKABLE void retitle(int row, const QString &title);
    Q_INVOKABLE void recordVerdict(int row, const QString &note, const QString &reason,
                                   const QString &verdict);
    Q_INVOKABLE void driftContinue(int row);
    Q_INVOKABLE void driftNewChat(int row);
    Q_INVOKABLE bool canOpenFull(int row) const;

private:
    AskTabPanelState &m_panel;
};

// The input box: its text, whether it may be sent now, the send, and the cursor's move to the end
// when a question is put in it.
class AskComposerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask panel owns its input box.")
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)

public:
    explicit AskComposerState(AskTabPanelState &panel);

    QString inputText() const;
    void setInputText(const QString &text);
    bool canSend() const;

    Q_INVOKABLE void submit();

signals:
    void changed(); // the text, or the panel's busy flag that the send button follows
    void inputCursorToEnd();

private:
    AskTabPanelState &m_panel;
};

// Where the thread scrolls: whether it follows its end, and the moves the panel asks for.
class AskThreadScrollState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask panel owns its scrolling.")
    Q_PROPERTY(bool followBottom READ followBottom WRITE setFollowBottom NOTIFY followBottomChanged)

public:
    // Whether a new turn scrolls the thread to its end; the user scrolling up turns it off.
    bool followBottom() const { return m_followBottom; }
    void setFollowBottom(bool follow);

signals:
    void followBottomChanged();
    // The view moves: to the end of the thread, or the top of an answer.
    void scrollToEnd(bool animated);
    void scrollToAnswer(int row);

private:
    bool m_followBottom = true;
};

} // namespace zuvo
