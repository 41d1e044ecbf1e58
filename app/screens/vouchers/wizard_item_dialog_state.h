#pragma once
// The wizard's item line dialog: a search over the stock items until one is chosen, then its
// godown, quantity and rate with the line amount. It works on its own copy of the line; only a
// confirmed dialog is written into the draft, and every opening starts from the line (or empty).

#include "screens/vouchers/wizard_search_sheet_state.h"
#include "services/voucher_entry/voucher_draft.h"

#include <QObject>
#include <QStringList>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class WizardItemDialogState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard opens its item dialog")
    Q_PROPERTY(bool editing READ editing NOTIFY changed)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(WizardSearchMatchesModel *matches READ matches CONSTANT)
    Q_PROPERTY(bool hasMatches READ hasMatches NOTIFY changed)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY changed)
    Q_PROPERTY(bool itemChosen READ itemChosen NOTIFY changed)
    Q_PROPERTY(QString itemName READ itemName NOTIFY changed)
    Q_PROPERTY(QString itemDetail READ itemDetail NOTIFY changed)
    Q_PROPERTY(QString godownName READ godownName NOTIFY changed)
    Q_PROPERTY(QStringList godownNames READ godownNames NOTIFY changed)
    Q_PROPERTY(QString qtyText READ qtyText WRITE setQtyText NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText WRITE setRateText NOTIFY changed)
    Q_PROPERTY(QString qtyLabel READ qtyLabel NOTIFY changed)
    Q_PROPERTY(QString lineAmountFormula READ lineAmountFormula NOTIFY changed)
    Q_PROPERTY(QString lineAmount READ lineAmount NOTIFY changed)

public:
    explicit WizardItemDialogState(QObject *parent = nullptr);

    // Starts an opening over the masters: `index` edits that line, -1 adds one.
    void open(const voucher_entry::WizardDraft &draft, const voucher_entry::VoucherMasterSet &masters,
              bool intraState, int index);
    // Writes the confirmed dialog into the draft: the edited line, or a new one at the end.
    void writeInto(voucher_entry::WizardDraft &draft) const;

    bool editing() const { return m_index >= 0; }
    int index() const { return m_index; }
    QString searchText() const { return m_search; }
    void setSearchText(const QString &text);
    WizardSearchMatchesModel *matches() { return &m_matches; }
    bool hasMatches() const { return m_matches.rowCount() > 0; }
    QString noMatchText() const;
    bool itemChosen() const { return m_stock.has_value(); }
    QString itemName() const;
    QString itemDetail() const;
    QString godownName() const;
    QStringList godownNames() const;
    QString qtyText() const { return m_qty; }
    void setQtyText(const QString &text);
    QString rateText() const { return m_rate; }
    void setRateText(const QString &text);
    QString qtyLabel() const;
    QString lineAmountFormula() const;
    QString lineAmount() const;

    Q_INVOKABLE void chooseMatch(int match);
    // Back to the search; quantity and rate stay.
    Q_INVOKABLE void changeItem();
    Q_INVOKABLE void chooseGodown(int godown);
    // The first failing check's message, or empty when the dialog may close with the line.
    Q_INVOKABLE QString confirm() const;

signals:
    void changed();

private:
    void filter();
    double gstRateOf(const voucher_entry::StockRow &row) const;

    QList<voucher_entry::StockRow> m_stockItems;
    QList<voucher_entry::GodownRow> m_godowns;
    bool m_intra = true;
    int m_index = -1;
    std::optional<voucher_entry::StockRow> m_stock;
    QString m_godownGuid;
    QString m_search, m_qty, m_rate;
    WizardSearchMatchesModel m_matches;
};

} // namespace zuvo
