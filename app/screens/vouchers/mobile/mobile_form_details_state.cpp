/*
 * Feeds the details part of the phone voucher form: tax rows, dispatch and party text fields,
 * place of supply and registration type. The values it shows come from the draft shared through
 * the form core, and tax figures are worked out afresh from that draft on each call. A setter
 * writes the draft first and then calls touch(), which runs the form's changed callback. That
 * callback has to be wired before the first edit, because calling an empty std::function throws.
 */
#include "screens/vouchers/mobile/mobile_form_details_state.h"

#include "screens/vouchers/mobile/mobile_form_core.h"
#include "screens/vouchers/mobile/mobile_form_invoice_state.h"
#include "services/voucher_entry/voucher_totals.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

QVariantMap taxRow(const QString &label, double value, bool bold = false, bool tax = false)
{
    return {{u"label"_s, label},
            {u"value"_s, rupeeText(groupedMoney(value))},
            {u"bold"_s, bold},
            {u"tax"_s, tax}};
}

// Pairs a key with a pointer to a draft member, so one table serves both reading and writing by
// key.
struct FieldKey
{
    const char *key;
    QString VoucherFields::*text;
};

// The keys are the contract with callers and can differ from the member names: "via" reaches
// dispatchedThrough. A row added here appears in fields() and becomes writable through setField()
// with no other change.
constexpr FieldKey kFieldKeys[] = {
    {"deliveryNote", &VoucherFields::deliveryNote},  {"dispatchDoc", &VoucherFields::dispatchDoc},
    {"via", &VoucherFields::dispatchedThrough},      {"destination", &VoucherFields::destination},
    {"carrier", &VoucherFields::carrierName},        {"ladingNo", &VoucherFields::billOfLadingNo},
    {"vehicleNo", &VoucherFields::vehicleNo},        {"buyerName", &VoucherFields::buyerName},
    {"buyerAddress", &VoucherFields::buyerAddress},  {"buyerGstin", &VoucherFields::buyerGstin},
    {"consigneeName", &VoucherFields::shipToName},   {"consigneeAddress", &VoucherFields::shipToAddress},
    {"consigneeGstin", &VoucherFields::shipToGstin},
};

} // namespace

MobileFormDetailsState::MobileFormDetailsState(MobileFormCore &form, MobileFormInvoiceState &invoice)
    : m_form(form), m_invoice(invoice)
{
}

QVariantList MobileFormDetailsState::taxRows() const
{
    const VoucherTotals t = m_form.totals();
    QVariantList rows{taxRow(u"Items subtotal"_s, t.subtotalItems())};
    // Post-tax charges get a row but stay out of the base. With items of 1000, taxable charges of
    // 100 and post-tax charges of 50, the taxable base reads 1100.
    if (!m_form.draft.chargeLines.isEmpty()) {
        rows << taxRow(u"Charges (taxable)"_s, t.taxableCharges());
        rows << taxRow(u"Charges (post-tax)"_s, t.nonTaxableCharges());
    }
    rows << taxRow(u"Taxable base"_s, t.subtotalItems() + t.taxableCharges(), true);
    if (t.isIntraState()) {
        rows << taxRow(u"CGST"_s, t.cgstTotal(), false, true);
        rows << taxRow(u"SGST"_s, t.sgstTotal(), false, true);
    } else {
        rows << taxRow(u"IGST"_s, t.igstTotal(), false, true);
    }
    return rows;
}

bool MobileFormDetailsState::intraState() const
{
    return m_form.totals().isIntraState();
}

QString MobileFormDetailsState::placeTag() const
{
    return u"PoS: "_s + m_form.draft.placeOfSupply.value_or(u"—"_s);
}

bool MobileFormDetailsState::roundOff() const
{
    return m_form.draft.roundOff;
}

void MobileFormDetailsState::setRoundOff(bool on)
{
    if (on == m_form.draft.roundOff)
        return;
    m_form.draft.roundOff = on;
    m_form.touch();
}

QString MobileFormDetailsState::taxSubtitle() const
{
    const VoucherTotals t = m_form.totals();
    if (t.isIntraState())
        return u"CGST "_s + rupeeText(groupedMoney(t.cgstTotal())) + u" + SGST "_s +
               rupeeText(groupedMoney(t.sgstTotal()));
    return u"IGST "_s + rupeeText(groupedMoney(t.igstTotal()));
}

// Can hand out a writable pointer from a const method because the draft belongs to the referenced
// core, not to this object. An unknown key gives nullptr, which callers must check.
QString *MobileFormDetailsState::field(const QString &key) const
{
    for (const FieldKey &f : kFieldKeys)
        if (key == QLatin1String(f.key))
            return &(m_form.draft.*f.text);
    return nullptr;
}

QVariantMap MobileFormDetailsState::fields() const
{
    QVariantMap map;
    for (const FieldKey &f : kFieldKeys)
        map.insert(QString::fromLatin1(f.key), m_form.draft.*f.text);
    return map;
}

void MobileFormDetailsState::setField(const QString &key, const QString &text)
{
    QString *target = field(key);
    // Unknown keys are ignored, and unchanged text raises no change signal.
    if (!target || *target == text)
        return;
    *target = text;
    m_form.touch();
}

QString MobileFormDetailsState::lrDateText() const
{
    const auto &date = m_form.draft.billOfLadingDate;
    return date ? date->toString(u"dd-MM-yyyy"_s) : u"LR date (optional)"_s;
}

bool MobileFormDetailsState::hasLrDate() const
{
    return m_form.draft.billOfLadingDate.has_value();
}

QDate MobileFormDetailsState::lrPickerStart() const
{
    // With no LR date yet, the picker opens on the voucher's own date.
    return m_form.draft.billOfLadingDate.value_or(m_form.draft.date.date());
}

void MobileFormDetailsState::setLrDate(const QDate &date)
{
    // An invalid date leaves the stored one alone; emptying it goes through clearLrDate().
    if (!date.isValid())
        return;
    m_form.draft.billOfLadingDate = date;
    m_form.touch();
}

void MobileFormDetailsState::clearLrDate()
{
    m_form.draft.billOfLadingDate.reset();
    m_form.touch();
}

QString MobileFormDetailsState::dispatchSubtitle() const
{
    // Blank parts drop out: vehicle "AB12" and destination "Pune" give "AB12 · → Pune", while the
    // destination alone gives "→ Pune".
    QStringList parts;
    if (const QString vehicle = m_form.draft.vehicleNo.trimmed(); !vehicle.isEmpty())
        parts << vehicle;
    if (const QString to = m_form.draft.destination.trimmed(); !to.isEmpty())
        parts << u"→ "_s + to;
    return parts.isEmpty() ? u"Optional"_s : parts.join(u" · "_s);
}

QStringList MobileFormDetailsState::gstRegTypes() const
{
    QStringList types = m_form.policy.gstRegistrationTypes;
    // A draft value outside the policy's list is appended to this copy, so the current choice can
    // still be shown.
    if (!types.contains(m_form.draft.gstRegType))
        types << m_form.draft.gstRegType;
    return types;
}

QString MobileFormDetailsState::gstRegType() const
{
    return m_form.draft.gstRegType;
}

void MobileFormDetailsState::setGstRegType(const QString &type)
{
    const QString value = type.isEmpty() ? u"Regular"_s : type;
    if (value == m_form.draft.gstRegType)
        return;
    m_form.draft.gstRegType = value;
    m_form.touch();
}

QStringList MobileFormDetailsState::placeOptions() const
{
    QStringList places = placesOfSupply();
    const QString current = m_form.draft.placeOfSupply.value_or(QString());
    if (!current.isEmpty() && !places.contains(current))
        places << current;
    return places;
}

int MobileFormDetailsState::placeIndex() const
{
    const QString current = m_form.draft.placeOfSupply.value_or(QString());
    // -1 means nothing is chosen. Otherwise the search succeeds, since placeOptions() appends a
    // current place missing from the standard list.
    return current.isEmpty() ? -1 : int(placeOptions().indexOf(current));
}

void MobileFormDetailsState::setPlaceOfSupply(const QString &place)
{
    if (place.isEmpty() || m_form.draft.placeOfSupply == place)
        return;
    m_form.draft.placeOfSupply = place;
    // The invoice part is called before touch(), so its work is done when the form's changed
    // callback runs.
    m_invoice.touchedAll();
    m_form.touch();
}

bool MobileFormDetailsState::shipSameAsBill() const
{
    return m_form.draft.shipToSameAsBuyer;
}

void MobileFormDetailsState::setShipSameAsBill(bool same)
{
    FormDraft &d = m_form.draft;
    d.shipToSameAsBuyer = same;
    // Switching on overwrites the consignee fields with the buyer's; switching off keeps the
    // copied text as a starting point for edits.
    if (same) {
        d.shipToName = d.buyerName;
        d.shipToAddress = d.buyerAddress;
        d.shipToGstin = d.buyerGstin;
    }
    m_form.touch();
}

QString MobileFormDetailsState::partySubtitle() const
{
    const FormDraft &d = m_form.draft;
    if (!d.partyLedger)
        return u"Auto from party"_s;
    return d.placeOfSupply.value_or(u"—"_s) + u" · "_s + d.gstRegType;
}

} // namespace zuvo
