/*
 * Turns the wizard's draft into display text for the frame and the basics, party and dispatch
 * steps, and turns user input back into draft edits. The four part objects hold no data of their
 * own, only a reference to the screen state that must outlive them. Getters work their result out
 * afresh from the draft and the masters on each call, while setters go through the screen state's
 * update, which changes the draft, tidies step and flags and emits the signal that makes bindings
 * read again. Pickers work in pairs: one method lists the choices, and another takes the index
 * chosen and builds the same list again to resolve it.
 */
#include "screens/vouchers/add_voucher_wizard_parts.h"

#include "screens/vouchers/add_voucher_wizard_screen_state.h"
#include "screens/vouchers/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "services/voucher_entry/wizard_categories.h"
#include "widgets/message_helper.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

const VoucherEntryPolicy &partsPolicy()
{
    return VoucherEntryPolicy::desktopWizard();
}

// The C locale keeps month names in English whatever the system language. An invalid date gives an
// empty string.
QString wizardDayText(const QDate &date)
{
    return QLocale::c().toString(date, u"dd-MMM-yyyy"_s);
}

QVariantMap footerFigure(const QString &caption, double value)
{
    return {{u"caption"_s, caption}, {u"value"_s, money(value)}};
}

// The two lists run in parallel: entry i of each describes the same row, and i is the index that
// the matching pick method expects back.
QVariantMap sheetChoices(const QStringList &labels, const QStringList &subtitles)
{
    return {{u"labels"_s, labels}, {u"subtitles"_s, subtitles}};
}

// Shared by partyChoices and pickParty so that both see the same filter and the same order. The
// rules take the draft as well as the masters, so an index holds only as long as neither has
// changed since the list was shown.
QList<LedgerRow> invoicePartyLedgers(const WizardDraft &draft, const VoucherMasterSet &masters)
{
    const VoucherLedgerRules rules(draft, partsPolicy());
    QList<LedgerRow> out;
    for (const LedgerRow &l : masters.ledgers)
        if (rules.isInvoicePartyLedger(l))
            out << l;
    return out;
}

// A missing text and one of blanks alone both become a dash; other text is returned untrimmed.
QString wizardOrDash(const OptText &text)
{
    return text && !text->trimmed().isEmpty() ? *text : u"—"_s;
}

} // namespace

// ---- frame

WizardFrameState::WizardFrameState(AddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

// The chosen type gives, for example, "SALES · EXPORT" from primary type Sales and name Export.
// Without a type the category stands alone.
QString WizardFrameState::badgeText() const
{
    const WizardDraft &d = m_wizard.draft();
    if (d.voucherType)
        return (d.voucherType->primaryType + u" · "_s + d.voucherType->name).toUpper();
    return d.category.toUpper();
}

QString WizardFrameState::companyText() const
{
    return m_wizard.draft().companyName.value_or(u"—"_s) + u"   ·   "_s +
           fyLabel(m_wizard.draft().date.date());
}

// Steps count from zero inside, so index 1 of 5 reads "2 OF 5". The total includes a dispatch step
// that is being passed over.
QString WizardFrameState::railHeading() const
{
    return u"STEPS  ·  "_s + QString::number(m_wizard.step() + 1) + u" OF "_s +
           QString::number(m_wizard.steps().size());
}

QVariantList WizardFrameState::figures() const
{
    const WizardDraft &d = m_wizard.draft();
    if (m_wizard.inventory()) {
        // The totals are computed on every call, so the footer follows each draft edit. The last
        // figure is the rounded total and may differ from the sum of the first two.
        const VoucherTotals t(d, partsPolicy());
        return {footerFigure(u"Taxable"_s, t.taxableTotal()), footerFigure(u"GST"_s, t.gstTotal()),
                footerFigure(u"Invoice total"_s, t.roundedTotal())};
    }
    const LedgerLineTotals t = ledgerLineTotals(d.entries);
    return {footerFigure(u"Debit"_s, t.dr), footerFigure(u"Credit"_s, t.cr),
            footerFigure(u"Difference"_s, t.diff())};
}

// Names the step that the button leads to. It asks stepAfter rather than adding one, so a dispatch
// step that is passed over is not announced.
QString WizardFrameState::primaryText() const
{
    if (m_wizard.posting())
        return u"Posting…"_s;
    const QVariantList steps = m_wizard.steps();
    const int next = m_wizard.stepAfter(m_wizard.step(), 1);
    if (next >= steps.size())
        return u"Post to Tally"_s;
    const QString title = steps.at(next).toMap().value(u"title"_s).toString();
    // Just the first word of the title is used, in lower case: "Party Details" would give
    // "Continue to party".
    return u"Continue to "_s + title.section(u' ', 0, 0).toLower();
}

// Same test as in goNext: the last index posts, earlier ones move on. With 5 steps, index 4 shows
// the send icon and index 3 the arrow.
QString WizardFrameState::primaryIcon() const
{
    return m_wizard.step() + 1 >= m_wizard.steps().size() ? u"send"_s : u"arrow_forward"_s;
}

bool WizardFrameState::skipShown() const
{
    const QVariantList steps = m_wizard.steps();
    // The bounds check comes first because at() must not be called past the end. The step is
    // recognised by its id, so renaming that id in the step definitions would hide the button.
    return m_wizard.step() < steps.size() &&
           steps.at(m_wizard.step()).toMap().value(u"id"_s).toString() == u"dispatch";
}

bool WizardFrameState::firstStep() const
{
    return m_wizard.step() == 0;
}

// ---- basics

WizardBasicsState::WizardBasicsState(AddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

QVariantList WizardBasicsState::categories() const
{
    QVariantList out;
    for (const QString &c : wizardCategories(m_wizard.masters().voucherTypes))
        out << QVariantMap{
            {u"name"_s, c}, {u"icon"_s, categoryIcon(c)}, {u"selected"_s, c == m_wizard.draft().category}};
    return out;
}

QString WizardBasicsState::voucherTypeText() const
{
    const auto &type = m_wizard.draft().voucherType;
    return type ? type->name : u"Not selected"_s;
}

// Only the exact text "Manual" asks for a number. While no type is chosen the hint says automatic.
QString WizardBasicsState::voucherNoHint() const
{
    const auto &type = m_wizard.draft().voucherType;
    return type && type->numberingMethod == u"Manual" ? u"Required — manual numbering"_s
                                                      : u"Automatic — Tally will number it"_s;
}

QString WizardBasicsState::dateText() const
{
    return wizardDayText(m_wizard.draft().date.date());
}

QDate WizardBasicsState::date() const
{
    return m_wizard.draft().date.date();
}

// Changing category also replaces the voucher type, since the old one may belong to another
// category. All of it happens in one update, so bindings see a single change and no half-switched
// draft.
void WizardBasicsState::chooseCategory(const QString &category)
{
    const VoucherMasterSet &m = m_wizard.masters();
    m_wizard.update([&](WizardDraft &d) {
        d.category = category;
        d.voucherType = preferredVoucherType(m.voucherTypes, category);
        // Built after category and type are set, because the inventory mode and the sales or
        // purchase side must be judged for the new type.
        const VoucherTotals totals(d, partsPolicy());
        // A ledger already chosen stays, whatever its group.
        if (totals.isInventoryMode() && !d.salesLedger)
            d.salesLedger = onlyLedgerUnder(
                m.ledgers, totals.isSalesType() ? u"Sales Accounts"_s : u"Purchase Accounts"_s,
                partsPolicy());
    });
}

QVariantMap WizardBasicsState::voucherTypeChoices() const
{
    const QString category = m_wizard.draft().category;
    const QList<VoucherTypeRow> types = voucherTypesOf(m_wizard.masters().voucherTypes, category);
    // The warning is shown from the getter itself, so calling this just to test for choices would
    // also raise the message.
    if (types.isEmpty()) {
        MessageHelper::showWarning(u"No "_s + category + u" voucher type found in this company."_s);
        return {};
    }
    QStringList labels, subtitles;
    for (const VoucherTypeRow &t : types) {
        labels << t.name;
        subtitles << t.primaryType + u" · "_s + t.numberingMethod + u" numbering"_s;
    }
    return sheetChoices(labels, subtitles);
}

// Resolves the index against a freshly built list for the current category. An index outside it,
// such as -1 for nothing chosen, leaves the draft as it is.
void WizardBasicsState::pickVoucherType(int choice)
{
    const QList<VoucherTypeRow> types =
        voucherTypesOf(m_wizard.masters().voucherTypes, m_wizard.draft().category);
    if (choice < 0 || choice >= types.size())
        return;
    m_wizard.update([&](WizardDraft &d) { d.voucherType = types.at(choice); });
}

void WizardBasicsState::setDate(const QDate &date)
{
    if (!date.isValid())
        return;
    // Replaces the day alone; the time of day stored in the draft stays.
    m_wizard.update([&](WizardDraft &d) { d.date.setDate(date); });
}

QString WizardBasicsState::taxNote() const
{
    const WizardDraft &d = m_wizard.draft();
    return d.partyLedger ? voucher_prompt_fill::taxRouteNote(d, partsPolicy(), d.prompt) : QString();
}

// Nothing in the draft changes unless the sentence yields at least one detail: a blank sentence
// and an unreadable one both return before update.
void WizardBasicsState::runPromptFill()
{
    const QString sentence = m_wizard.draft().prompt.trimmed();
    if (sentence.isEmpty()) {
        MessageHelper::showWarning(u"Write a voucher sentence first."_s);
        return;
    }
    const VoucherMasterSet &m = m_wizard.masters();
    const VoucherPromptDraft parsed = voucher_prompt_fill::parserFor(m).parse(sentence);
    if (!parsed.hasAnySignal()) {
        MessageHelper::showError(u"Could not read voucher details from this sentence."_s);
        return;
    }
    QString message;
    // The lambda fills message while update runs, so the text is ready for the line below. By then
    // the draft has changed and the bindings have been told.
    m_wizard.update(
        [&](WizardDraft &d) { message = voucher_prompt_fill::applyToWizard(d, m, partsPolicy(), parsed); });
    MessageHelper::showSuccess(message);
}

// ---- party

WizardPartyState::WizardPartyState(AddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

QString WizardPartyState::partyLabel() const
{
    // Any type that is not on the sales side shows creditors, including when no type is chosen and
    // the totals do not count it as sales.
    const bool sales = VoucherTotals(m_wizard.draft(), partsPolicy()).isSalesType();
    return u"Party ledger  ·  "_s + (sales ? u"Sundry Debtors"_s : u"Sundry Creditors"_s);
}

QString WizardPartyState::partyName() const
{
    const auto &party = m_wizard.draft().partyLedger;
    return party ? party->name : QString();
}

bool WizardPartyState::billWise() const
{
    const auto &party = m_wizard.draft().partyLedger;
    return party && party->billWise;
}

// The ledger's own registration type wins over the draft's. The draft's value shows only when no
// party is chosen or its ledger has none; an empty text on the ledger still counts as present.
QString WizardPartyState::regBadge() const
{
    const auto &party = m_wizard.draft().partyLedger;
    const OptText own = party ? party->gstRegistrationType : std::nullopt;
    return own.value_or(m_wizard.draft().gstRegType).toUpper();
}

QVariantList WizardPartyState::meta() const
{
    const auto &party = m_wizard.draft().partyLedger;
    const auto col = [](const QString &caption, const QString &value, bool mono) {
        return QVariantMap{{u"caption"_s, caption}, {u"value"_s, value}, {u"mono"_s, mono}};
    };
    // The group is a plain string, so it is wrapped in OptText to give both branches of the
    // conditional one type.
    return {col(u"GSTIN"_s, wizardOrDash(party ? party->gstin : std::nullopt), true),
            col(u"STATE"_s, wizardOrDash(party ? party->mailingState : std::nullopt), false),
            col(u"LEDGER GROUP"_s, wizardOrDash(party ? OptText(party->parent) : std::nullopt), false)};
}

QString WizardPartyState::placeOfSupply() const
{
    return m_wizard.draft().placeOfSupply.value_or(QString());
}

QString WizardPartyState::gstRegType() const
{
    return m_wizard.draft().gstRegType;
}

QString WizardPartyState::billType() const
{
    return m_wizard.draft().billType;
}

bool WizardPartyState::shipSame() const
{
    return m_wizard.draft().shipToSameAsBuyer;
}

// The second line grows with what the ledger has: the group, then the bill-wise mark, then the
// GSTIN, as in "Sundry Debtors · bill-wise" for a ledger without one.
QVariantMap WizardPartyState::partyChoices() const
{
    QStringList labels, subtitles;
    for (const LedgerRow &l : invoicePartyLedgers(m_wizard.draft(), m_wizard.masters())) {
        labels << l.name;
        QString second = l.parent;
        if (l.billWise)
            second += u" · bill-wise"_s;
        if (l.gstin)
            second += u" · "_s + *l.gstin;
        subtitles << second;
    }
    return sheetChoices(labels, subtitles);
}

// The index refers to the order of partyChoices. A valid pick hands the whole ledger row to
// applyWizardParty, the helper for putting a party into the draft; an index out of range does
// nothing.
void WizardPartyState::pickParty(int choice)
{
    const QList<LedgerRow> ledgers = invoicePartyLedgers(m_wizard.draft(), m_wizard.masters());
    if (choice < 0 || choice >= ledgers.size())
        return;
    m_wizard.update([&](WizardDraft &d) { voucher_prompt_fill::applyWizardParty(d, ledgers.at(choice)); });
}

QStringList WizardPartyState::placesOfSupply() const
{
    // The namespace prefix is needed: without it the name would find this method and call itself
    // without end.
    return voucher_entry::placesOfSupply();
}

QStringList WizardPartyState::gstRegTypes() const
{
    return partsPolicy().gstRegistrationTypes;
}

void WizardPartyState::setPlaceOfSupply(const QString &state)
{
    m_wizard.update([&](WizardDraft &d) { d.placeOfSupply = state; });
}

void WizardPartyState::setGstRegType(const QString &type)
{
    m_wizard.update([&](WizardDraft &d) { d.gstRegType = type; });
}

void WizardPartyState::setBillType(const QString &type)
{
    m_wizard.update([&](WizardDraft &d) { d.billType = type; });
}

void WizardPartyState::setShipSame(bool same)
{
    m_wizard.update([&](WizardDraft &d) {
        d.shipToSameAsBuyer = same;
        // Ticking copies the buyer once; unticking keeps what the consignee fields hold.
        if (same && d.partyLedger) {
            // Name and address come from the draft's buyer fields, the GSTIN from the party
            // ledger. A ledger without one empties the consignee's GSTIN, so that no earlier
            // party's number is left behind.
            d.shipToName = d.buyerName;
            d.shipToAddress = d.buyerAddress;
            d.shipToGstin = d.partyLedger->gstin.value_or(QString());
        }
    });
}

// ---- dispatch

WizardDispatchState::WizardDispatchState(AddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

QString WizardDispatchState::blDateText() const
{
    const auto &date = m_wizard.draft().billOfLadingDate;
    return date ? wizardDayText(*date) : u"Not set"_s;
}

bool WizardDispatchState::hasBlDate() const
{
    return m_wizard.draft().billOfLadingDate.has_value();
}

// Opens on the voucher date while no bill of lading date is set. This is only a starting point and
// stores nothing; hasBlDate tells the two cases apart.
QDate WizardDispatchState::blPickerStart() const
{
    return m_wizard.draft().billOfLadingDate.value_or(m_wizard.draft().date.date());
}

bool WizardDispatchState::ewayRequired() const
{
    // Qualified because the member of the same name hides the free function.
    return voucher_entry::ewayRequired(m_wizard.draft(), partsPolicy());
}

void WizardDispatchState::setBlDate(const QDate &date)
{
    // An invalid date is ignored, so a date once set can be replaced through here but not cleared.
    if (!date.isValid())
        return;
    m_wizard.update([&](WizardDraft &d) { d.billOfLadingDate = date; });
}

} // namespace zuvo
