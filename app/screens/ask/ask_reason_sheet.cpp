/*
 * Runs a reason sheet from opening to result. showAskReasonSheet makes a state, has the
 * AskReasonSheets singleton signal it to the registered hosts, then suspends until closed fires.
 * Send, skip and dismiss all end in finish, which stores the result before that signal so the
 * resumed coroutine can read it. A host has to be registered before the sheet is asked for,
 * otherwise the coroutine returns none straight away.
 */
#include "screens/ask/ask_reason_sheet.h"

#include "utils/log.h"

#include <QCoroSignal>
#include <QJSEngine>
#include <QVariantMap>

namespace zuvo {

AskReasonSheetState::AskReasonSheetState(QObject *parent) : QObject(parent) {}

const std::vector<std::pair<QString, QString>> &AskReasonSheetState::reasonList()
{
    static const std::vector<std::pair<QString, QString>> reasons = {
        {"wrong_number", "The number is wrong"},
        {"wrong_period", "Wrong period / dates"},
        {"wrong_party_or_item", "Wrong party or item"},
        {"rows_missing", "Rows are missing"},
        {"misunderstood_question", "It misunderstood my question"},
        {"right_but_not_what_i_wanted", "Correct, but not what I wanted"},
        {"too_slow", "Too slow"},
        {"other", "Something else"}};
    return reasons;
}

QVariantList AskReasonSheetState::reasons() const
{
    QVariantList out;
    for (const auto &[id, label] : reasonList())
        out << QVariantMap{{"id", id}, {"label", label}};
    return out;
}

void AskReasonSheetState::setNote(const QString &note)
{
    // A pasted text of 405 characters keeps its first 400; when those equal the stored note, the
    // state is unchanged although the field still holds 405.
    const QString kept = note.left(maxNoteLength());
    if (kept == m_note) {
        if (kept != note)
            emit changed(); // the field shows the kept text again
        return;
    }
    m_note = kept;
    emit changed();
}

void AskReasonSheetState::toggle(const QString &reasonId)
{
    m_selected = m_selected == reasonId ? QString() : reasonId;
    emit changed();
}

void AskReasonSheetState::send()
{
    finish(AskReasonRecord{m_note.trimmed(), m_selected});
}

void AskReasonSheetState::skip()
{
    finish(std::nullopt);
}

void AskReasonSheetState::dismiss()
{
    finish(std::nullopt);
}

void AskReasonSheetState::finish(std::optional<AskReasonRecord> result)
{
    // The first ending wins: a dismiss that follows send can neither replace the record with none
    // nor emit closed again.
    if (m_finished)
        return;
    m_finished = true;
    m_result = std::move(result);
    emit finishedChanged();
    emit closed();
}

AskReasonSheets *AskReasonSheets::instance()
{
    static AskReasonSheets *one = [] {
        auto *s = new AskReasonSheets;
        // create hands this parentless object to the QML engine; C++ ownership keeps the engine
        // from deleting it.
        QJSEngine::setObjectOwnership(s, QJSEngine::CppOwnership);
        return s;
    }();
    return one;
}

AskReasonSheets *AskReasonSheets::create(QQmlEngine *, QJSEngine *)
{
    return instance();
}

void AskReasonSheets::registerHost(QObject *host)
{
    m_hosts.append(QPointer<QObject>(host));
}

void AskReasonSheets::unregisterHost(QObject *host)
{
    m_hosts.removeAll(QPointer<QObject>(host));
}

bool AskReasonSheets::hasHost() const
{
    // A host destroyed without unregistering leaves a null pointer in the list, which doesn't
    // count as a host.
    return std::any_of(m_hosts.begin(), m_hosts.end(),
                       [](const QPointer<QObject> &h) { return !h.isNull(); });
}

bool AskReasonSheets::present(AskReasonSheetState *sheet)
{
    if (!hasHost())
        return false;
    QJSEngine::setObjectOwnership(sheet, QJSEngine::CppOwnership);
    emit sheetRequested(sheet);
    return true;
}

QCoro::Task<std::optional<AskReasonRecord>> showAskReasonSheet()
{
    auto *sheet = new AskReasonSheetState;
    QPointer<AskReasonSheetState> guard(sheet);
    if (!AskReasonSheets::instance()->present(sheet)) {
        log::line(log::kAskZuvo,
                  QStringLiteral("no reason sheet host on screen; the verdict goes without a reason"));
        delete sheet;
        co_return std::nullopt;
    }
    // A host may finish the sheet while present is still emitting. closed has then already fired,
    // and waiting for it would never end.
    if (guard && !guard->isFinished())
        co_await qCoro(guard.data(), &AskReasonSheetState::closed);
    // The sheet on screen owns the state from here and releases it when it goes.
    std::optional<AskReasonRecord> result;
    // The guard is null if the state was destroyed during the wait, and the result is then none.
    if (guard)
        result = guard->result();
    co_return result;
}

} // namespace zuvo
