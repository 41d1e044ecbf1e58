#pragma once
// The phone form's sentence fill: the sentence is parsed on the device over the form's masters,
// confirmed in the "Confirm fill" sheet, and written into the form without asking: the fields the
// draft names are replaced, the rest stays.

#include "screens/vouchers/voucher_prompt_review.h"

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

struct MobileFormCore;
class MobileFormEntriesState;
class MobileFormInvoiceState;

class MobileFormPromptState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form holds its sentence fill")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString result READ result NOTIFY changed)
    Q_PROPERTY(bool clearable READ clearable NOTIFY changed)
    Q_PROPERTY(VoucherPromptReview *review READ review NOTIFY changed)

public:
    MobileFormPromptState(MobileFormCore &form, MobileFormEntriesState &entries,
                          MobileFormInvoiceState &invoice);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QString result() const { return m_result.value_or(QString()); }
    bool clearable() const { return !m_text.trimmed().isEmpty() || m_result.has_value(); }
    VoucherPromptReview *review() const { return m_review; }

    // "Fill": the warning for a blank sentence, the error for one without anything usable, else the
    // review sheet.
    Q_INVOKABLE void run();
    // The sheet closed: with "Apply" the reviewed draft fills the form.
    Q_INVOKABLE void finishReview(bool apply);
    Q_INVOKABLE void clear();

    void apply(const VoucherPromptDraft &draft);
    // "Filled Sales - Party - Item - Rs 500", or "Filled from prompt".
    QString summaryOf(const VoucherPromptDraft &draft) const;
    // Two decimals, ".00" dropped: 28, 280.50.
    static QString shortNumber(double value);

signals:
    void changed();

private:
    void applyGeneric(const VoucherPromptDraft &draft);
    void applyInventory(const VoucherPromptDraft &draft);
    void setLine(int row, const std::optional<voucher_entry::LedgerRow> &ledger, double amount);
    void closeReview();

    MobileFormCore &m_form;
    MobileFormEntriesState &m_entries;
    MobileFormInvoiceState &m_invoice;
    QString m_text;
    std::optional<QString> m_result;
    VoucherPromptReview *m_review = nullptr;
};

} // namespace zuvo
