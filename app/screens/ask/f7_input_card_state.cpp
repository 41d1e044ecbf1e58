/*
 * Keeps the comparison card's period, dates and picks, and fetches what its picker sheet can
 * offer. _openPicker() loads the offer asynchronously and emits pickerReady with it and the
 * current picks; takePicks() later brings the sheet's result back. Picks cross to QML as maps,
 * converted both ways by F7PickerSheetState.
 */
#include "screens/ask/f7_input_card_state.h"

#include "reports/sql_fmt.h"
#include "screens/ask/f7_picker_sheet_state.h"
#include "screens/ask/rav_oze_card_kit.h"
#include "utils/screen_task.h"

namespace zuvo {

namespace {

QCoro::Task<std::vector<_F7Pick>> loadStubPicks()
{
    // The source lives in this coroutine's frame, so it outlasts the co_await; load() is a member
    // coroutine and needs its object alive until it finishes.
    _F7PickSourceStub source;
    std::vector<_F7Pick> picks = co_await source.load();
    co_return picks;
}

} // namespace

F7InputCardState::F7InputCardState(QObject *parent) : QObject(parent) {}

void F7InputCardState::setContext(const QVariantMap &context)
{
    setCtx(RavOzeCtx::fromVariant(context));
}

void F7InputCardState::setCtx(const RavOzeCtx &ctx)
{
    if (cardAssign(m_ctx, ctx))
        emit contextChanged();
}

void F7InputCardState::setLoading(bool loading)
{
    if (cardAssign(m_loading, loading))
        emit changed();
}

QString F7InputCardState::fromText() const
{
    return SqlFmt::date(m_from);
}

QString F7InputCardState::toText() const
{
    return SqlFmt::date(m_to);
}

QVariantList F7InputCardState::picks() const
{
    QVariantList out;
    for (const _F7Pick &p : m_picks)
        out.append(F7PickerSheetState::toVariant(p));
    return out;
}

QVariantList F7InputCardState::periodChips() const
{
    return cardOptions({{"this_fy", "This FY"},
                        {"this_quarter", "This quarter"},
                        {"this_month", "This month"},
                        {"custom", "Custom"}});
}

void F7InputCardState::start()
{
    m_from = m_ctx.fyStartYmd;
    m_to = m_ctx.referenceYmd;
    emit changed();
}

void F7InputCardState::choosePeriod(const QString &period)
{
    // The period is fixed while picks load; a chip tapped then is dropped, not queued.
    if (m_loading)
        return;
    m_period = period;
    // "custom" keeps the present dates as the starting point for the user's own. A preset replaces
    // them, and changed() is then emitted twice.
    if (period != QLatin1String("custom"))
        _applyPeriod();
    emit changed();
}

void F7InputCardState::_applyPeriod()
{
    cardApplyPeriod(m_period, m_ctx, m_from, m_to);
    emit changed();
}

QDate F7InputCardState::pickerDate(bool isFrom) const
{
    return ravOzePickerDate(isFrom ? m_from : m_to);
}

void F7InputCardState::pickDate(bool isFrom, const QDate &day)
{
    // An invalid day leaves the existing date in place.
    if (!day.isValid())
        return;
    (isFrom ? m_from : m_to) = day.toString(QStringLiteral("yyyyMMdd"));
    emit changed();
}

void F7InputCardState::_openPicker()
{
    // Stops a second tap from starting another load and emitting pickerReady twice.
    if (m_loading)
        return;
    setLoading(true);
    runScreenTask<F7InputCardState, std::vector<_F7Pick>>(
        this, loadStubPicks(),
        [](F7InputCardState &s, std::vector<_F7Pick> offered) {
            QVariantList rows;
            for (const _F7Pick &p : offered)
                rows.append(F7PickerSheetState::toVariant(p));
            // Sends the card's picks at the moment of the reply, so the sheet can start from the
            // current selection.
            emit s.pickerReady(rows, s.picks());
        },
        [](F7InputCardState &, ScreenTaskError error) {
            // A failed load is only logged: pickerReady is not emitted and the card's picks stay
            // as they were.
            log::line(QStringLiteral("The comparison picks did not load: ") + log::errorText(error));
        });
}

void F7InputCardState::takePicks(const QVariantList &picks)
{
    // Replaces rather than merges, so a pick removed in the sheet disappears here and an empty
    // list clears the card.
    m_picks.clear();
    for (const QVariant &p : picks)
        m_picks.push_back(F7PickerSheetState::fromVariant(p));
    emit changed();
}

} // namespace zuvo
