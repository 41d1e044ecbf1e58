#pragma once
// The "Review prompt matches" dialog's state, alive while the dialog is open: the parsed draft,
// one selection per master slot over the parser's ranked candidates, and the quantity, rate,
// amount and reference texts. The chosen voucher type decides which slots the dialog shows;
// selections of slots it hides are kept. `result` is the reviewed draft that "Apply matches" hands
// to the form.

#include "services/voucher_entry/voucher_master_rows.h"
#include "services/voucher_prompt_parser/voucher_prompt_parser.h"

#include <QAbstractListModel>
#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

// One drop-down's entries: "Not detected" first on an optional slot (or one without candidates),
// then the candidates with their score.
class VoucherPromptCandidatesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The review holds the candidates")
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY selectionChanged)

public:
    enum Role
    {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        SubtitleRole,
        ScoreTextRole, // "87%"; empty for "Not detected"
    };

    VoucherPromptCandidatesModel(QList<VoucherPromptCandidate> candidates, bool optional, QString selected,
                                 QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QString &selected() const { return m_selected; }
    // The entry showing the selection, -1 when the selection is no entry's value.
    int selectedRow() const;
    QString selectedText() const;
    void select(int row);
    bool has(const QString &id) const;

signals:
    void selectionChanged();

private:
    QList<VoucherPromptCandidate> m_rows;
    QString m_selected;
};

class VoucherPromptReview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form opens the review")
    Q_PROPERTY(QString sentence READ sentence CONSTANT)
    Q_PROPERTY(bool invoice READ invoice NOTIFY changed)
    Q_PROPERTY(QString lineLedgerLabel READ lineLedgerLabel NOTIFY changed)
    Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY changed)
    Q_PROPERTY(QString quantityText READ quantityText NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString referenceText READ referenceText WRITE setReferenceText NOTIFY changed)
    Q_PROPERTY(VoucherPromptCandidatesModel *voucherTypes READ voucherTypes CONSTANT)
    Q_PROPERTY(VoucherPromptCandidatesModel *parties READ parties CONSTANT)
    Q_PROPERTY(VoucherPromptCandidatesModel *counters READ counters CONSTANT)
    Q_PROPERTY(VoucherPromptCandidatesModel *lineLedgers READ lineLedgers CONSTANT)
    Q_PROPERTY(VoucherPromptCandidatesModel *stockItems READ stockItems CONSTANT)
    Q_PROPERTY(VoucherPromptCandidatesModel *godowns READ godowns CONSTANT)

public:
    // The phone's review starts every slot at its first candidate when the draft's choice is none
    // of them, names the other ledger "Cash / bank ledger" always, keeps the typed amount, and
    // falls back to the draft's kind for its layout.
    VoucherPromptReview(VoucherPromptDraft draft, QList<voucher_entry::VoucherTypeRow> types,
                        QObject *parent = nullptr, bool phone = false);

    QString sentence() const { return m_draft.sentence; }
    bool invoice() const;
    QString lineLedgerLabel() const;
    QString counterLabel() const;
    QString quantityText() const { return m_quantity; }
    QString rateText() const { return m_rate; }
    QString amountText() const { return m_amount; }
    QString referenceText() const { return m_reference; }
    void setReferenceText(const QString &text);
    VoucherPromptCandidatesModel *voucherTypes() { return &m_voucherTypes; }
    VoucherPromptCandidatesModel *parties() { return &m_parties; }
    VoucherPromptCandidatesModel *counters() { return &m_counters; }
    VoucherPromptCandidatesModel *lineLedgers() { return &m_lineLedgers; }
    VoucherPromptCandidatesModel *stockItems() { return &m_stockItems; }
    VoucherPromptCandidatesModel *godowns() { return &m_godowns; }

    // One of "voucherType", "party", "counter", "lineLedger", "stockItem", "godown".
    Q_INVOKABLE void choose(const QString &slot, int row);
    // Each returns what its field keeps of the typed text; quantity and rate recompute the amount.
    Q_INVOKABLE QString setQuantityText(const QString &typed);
    Q_INVOKABLE QString setRateText(const QString &typed);
    Q_INVOKABLE QString setAmountText(const QString &typed);

    VoucherPromptDraft result() const;

    // The label of the counter slot for a primary type: "Cash / bank ledger" or "Other ledger".
    static QString counterLabelFor(const QString &primaryType);

signals:
    void changed();

private:
    QString chosenPrimary() const;
    void recomputeAmount();

    VoucherPromptDraft m_draft;
    bool m_phone = false;
    QList<voucher_entry::VoucherTypeRow> m_types;
    VoucherPromptCandidatesModel m_voucherTypes, m_parties, m_counters, m_lineLedgers, m_stockItems,
        m_godowns;
    QString m_quantity, m_rate, m_amount, m_reference;
};

} // namespace zuvo
