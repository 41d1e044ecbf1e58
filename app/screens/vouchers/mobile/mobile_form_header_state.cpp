/*
 * Turns the head of the draft into texts for the phone form and writes the user's edits back. The
 * getters read the draft on each call, so the only state kept here is whether the narration was
 * opened by hand. The text setters return early when nothing changed. Where another part of the
 * draft depends on the new value, the form is asked to follow it before touch(), so that listeners
 * find the draft complete.
 */
#include "screens/vouchers/mobile/mobile_form_header_state.h"

#include "screens/vouchers/mobile/mobile_form_core.h"
#include "state/app_state.h"
#include "utils/clock.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

MobileFormHeaderState::MobileFormHeaderState(MobileFormCore &form) : m_form(form) {}

QStringList MobileFormHeaderState::voucherTypeNames() const
{
    QStringList names;
    for (const VoucherTypeRow &row : m_form.masters.voucherTypes)
        names << row.name;
    return names;
}

// Matches by guid, not by name. It gives -1 both when no type is picked and when the picked one is
// not in the masters.
int MobileFormHeaderState::voucherTypeIndex() const
{
    if (!m_form.draft.voucherType)
        return -1;
    const QList<VoucherTypeRow> &rows = m_form.masters.voucherTypes;
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].voucherTypeGuid == m_form.draft.voucherType->voucherTypeGuid)
            return i;
    return -1;
}

QString MobileFormHeaderState::subtitle() const
{
    const FormDraft &d = m_form.draft;
    const QString number = d.voucherNo.trimmed();
    return (d.voucherType ? d.voucherType->name : u"Pick type"_s) + u" · "_s +
           (number.isEmpty() ? u"auto"_s : number);
}

QString MobileFormHeaderState::dateText() const
{
    return m_form.draft.date.date().toString(u"dd-MM-yyyy"_s);
}

// Returns at most one warning, the books' end before the future date. The last day of the books
// itself passes. With no company selected, only the future check applies.
QString MobileFormHeaderState::dateWarning() const
{
    const QDate date = m_form.draft.date.date();
    const std::optional<Company> &company = AppState::selectedCompany();
    QDate booksEnd;
    // The text is cut to the length of each format, so a time after the date does no harm.
    // "2025-03-31T00:00:00" fails as yyyyMMdd on "2025-03-" and is then read from its first ten
    // characters. If neither format fits, booksEnd stays invalid and its check is skipped.
    if (company)
        for (const QString &format : {u"yyyyMMdd"_s, u"yyyy-MM-dd"_s})
            if (!booksEnd.isValid())
                booksEnd = QDate::fromString(company->ending_at.left(format.size()), format);
    if (booksEnd.isValid() && date > booksEnd)
        return u"The voucher date "_s + dateText() + u" is after the books' end ("_s +
               booksEnd.toString(u"dd-MM-yyyy"_s) + u")."_s;
    // One day of leeway: on 10 May a voucher dated 11 May passes and one dated 12 May is warned
    // about.
    if (date > Clock::instance().now().toLocalTime().date().addDays(1))
        return u"The voucher date "_s + dateText() + u" is in the future."_s;
    return {};
}

QDate MobileFormHeaderState::date() const
{
    return m_form.draft.date.date();
}

QString MobileFormHeaderState::voucherNo() const
{
    return m_form.draft.voucherNo;
}

void MobileFormHeaderState::setVoucherNo(const QString &text)
{
    if (text == m_form.draft.voucherNo)
        return;
    m_form.draft.voucherNo = text;
    // Must come after the new number is stored, because the default bill name is derived from it.
    m_form.followDefaultBillName();
    m_form.touch();
}

QString MobileFormHeaderState::voucherNoLabel() const
{
    const auto &type = m_form.draft.voucherType;
    return type && type->numberingMethod == u"Manual"_s ? u"Vch no. (required)"_s : u"Vch no. (auto)"_s;
}

QString MobileFormHeaderState::reference() const
{
    return m_form.draft.reference;
}

void MobileFormHeaderState::setReference(const QString &text)
{
    if (text == m_form.draft.reference)
        return;
    m_form.draft.reference = text;
    m_form.touch();
}

QString MobileFormHeaderState::narration() const
{
    return m_form.draft.narration;
}

void MobileFormHeaderState::setNarration(const QString &text)
{
    if (text == m_form.draft.narration)
        return;
    m_form.draft.narration = text;
    m_form.touch();
}

// A narration with text stays visible whatever the toggle says, so toggling can hide only a blank
// one.
bool MobileFormHeaderState::narrationShown() const
{
    return m_narrationOpen || !m_form.draft.narration.trimmed().isEmpty();
}

QString MobileFormHeaderState::narrationLine() const
{
    const QString text = m_form.draft.narration.trimmed();
    return text.isEmpty() ? u"Add narration"_s : text;
}

void MobileFormHeaderState::toggleNarration()
{
    m_narrationOpen = !m_narrationOpen;
    m_form.touch();
}

bool MobileFormHeaderState::partyBillWise() const
{
    return m_form.draft.partyLedger && m_form.draft.partyLedger->billWise;
}

QStringList MobileFormHeaderState::billRefTypes()
{
    return {u"New Ref"_s, u"Agst Ref"_s, u"Advance"_s, u"On Account"_s};
}

QString MobileFormHeaderState::billRefType() const
{
    return m_form.draft.billType;
}

void MobileFormHeaderState::setBillRefType(const QString &type)
{
    if (type == m_form.draft.billType || !billRefTypes().contains(type))
        return;
    m_form.draft.billType = type;
    m_form.touch();
}

QString MobileFormHeaderState::billRefName() const
{
    return m_form.draft.billName;
}

void MobileFormHeaderState::setBillRefName(const QString &text)
{
    FormDraft &d = m_form.draft;
    if (text == d.billName)
        return;
    d.billName = text;
    // Compared with the default rather than just set to true: typing the default name again clears
    // the mark.
    d.billNameEdited = text != defaultBillRefName(d);
    emit changed();
}

void MobileFormHeaderState::selectVoucherType(int index)
{
    const QList<VoucherTypeRow> &rows = m_form.masters.voucherTypes;
    if (index < 0 || index >= rows.size())
        return;
    m_form.draft.voucherType = rows[index];
    // Needs the new type already in the draft.
    m_form.followTypeSide();
    m_form.touch();
}

void MobileFormHeaderState::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    // Replaces only the day and keeps the time of day held in the draft.
    m_form.draft.date.setDate(date);
    m_form.touch();
    // dateWarning() reads the draft, so it is asked after the date is stored. The warning does not
    // undo the change.
    if (const QString warning = dateWarning(); !warning.isEmpty())
        MessageHelper::showWarning(warning);
}

} // namespace zuvo
