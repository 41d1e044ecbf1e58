/*
 * Splits the panel's surface into small objects that QML can bind to separately, while the state
 * stays in AskTabPanelState. The history, row and composer parts hold a reference to the panel and
 * pass calls straight on, so the panel must outlive them and any checks on rows or text are the
 * panel's. The scroll part is the exception: it keeps its own flag and needs no panel.
 */
#include "screens/ask/panel/ask_tab_panel_parts.h"

#include "screens/ask/panel/ask_tab_panel_state.h"

namespace zuvo {

AskHistoryPageState::AskHistoryPageState(AskTabPanelState &panel) : m_panel(panel) {}

AskHistoryListModel *AskHistoryPageState::history()
{
    // The address of a member of the panel, so it stays the same for the panel's life, as the
    // CONSTANT property requires.
    return &m_panel.m_history;
}
void AskHistoryPageState::loadHistory()
{
    m_panel.loadHistory();
}
void AskHistoryPageState::openHistoryRow(int row)
{
    m_panel.openHistoryRow(row);
}
void AskHistoryPageState::clearAllHistory()
{
    m_panel.clearAllHistory();
}
void AskHistoryPageState::replayFromHistory(const QString &question, const Json &storedJson)
{
    m_panel.replayFromHistory(question, storedJson);
}

AskRowActionsState::AskRowActionsState(AskTabPanelState &panel) : m_panel(panel) {}

void AskRowActionsState::tapOption(int row, int option)
{
    m_panel.tapOption(row, option);
}
void AskRowActionsState::expand(int row)
{
    m_panel.expand(row);
}
void AskRowActionsState::setDigest(int row, const QString &digest)
{
    m_panel.setDigest(row, digest);
}
void AskRowActionsState::answerShown(int row)
{
    m_panel.answerShown(row);
}
void AskRowActionsState::retitle(int row, const QString &title)
{
    m_panel.retitle(row, title);
}
void AskRowActionsState::recordVerdict(int row, const QString &note, const QString &reason,
                                       const QString &verdict)
{
    m_panel.recordVerdict(row, note, reason, verdict);
}
void AskRowActionsState::driftContinue(int row)
{
    m_panel.driftContinue(row);
}
void AskRowActionsState::driftNewChat(int row)
{
    m_panel.driftNewChat(row);
}
bool AskRowActionsState::canOpenFull(int row) const
{
    return m_panel.canOpenFull(row);
}

AskComposerState::AskComposerState(AskTabPanelState &panel) : m_panel(panel) {}

QString AskComposerState::inputText() const
{
    return m_panel.inputText();
}
void AskComposerState::setInputText(const QString &text)
{
    // The composer emits nothing here: the panel emits this object's changed() itself, and only
    // when the text differs.
    m_panel.setInputText(text);
}
bool AskComposerState::canSend() const
{
    return m_panel.canSend();
}
void AskComposerState::submit()
{
    m_panel.submit();
}

void AskThreadScrollState::setFollowBottom(bool follow)
{
    // Without this check a two-way binding would be notified again for a value it has just
    // written.
    if (m_followBottom == follow)
        return;
    m_followBottom = follow;
    emit followBottomChanged();
}

} // namespace zuvo
