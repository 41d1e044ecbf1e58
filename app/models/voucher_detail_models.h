#pragma once
// One voucher, ready to show: every text already formatted. Built only by VoucherDetailService;
// read by the voucher modal and the voucher PDF.

#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

enum class VoucherKind
{
    salesInvoice,
    purchaseInvoice,
    debitNote,
    creditNote,
    stockJournal,
    receipt,
    payment,
    contra,
    salesOrder,
    purchaseOrder,
    deliveryNote,
    receiptNote,
    journal,
};

// The tone a status chip, a summary cell or an info row carries; the modal draws all alike.
enum class VoucherTone
{
    neutral,
    positive,
    danger,
    accent,
};

// "VoucherKind.salesInvoice", "VoucherTone.danger".
QString printed(VoucherKind kind);
QString printed(VoucherTone tone);

struct VoucherChip
{
    QString label;
    VoucherTone tone = VoucherTone::neutral;
};

struct VoucherIdField
{
    QString label;
    QString value;
};

struct VoucherSummaryCell
{
    QString label;
    QString value;
    bool highlighted = false;
    VoucherTone tone = VoucherTone::neutral;
};

struct VoucherInfoRow
{
    QString label;
    QString value;
    bool fixedWidth = false;
    VoucherTone tone = VoucherTone::neutral;
};

struct VoucherInfoBlock
{
    QString title;
    QList<VoucherInfoRow> rows;
};

struct VoucherTaxLine
{
    QString label;
    QString amount;
    bool subtotal = false;
    bool total = false;
};

struct VoucherItem
{
    QString name;
    std::optional<QString> hsnDescription;
    std::optional<QString> hsnCode;
    std::optional<QString> godown;
    std::optional<QString> batch;
    std::optional<QString> quantity;
    std::optional<QString> unit;
    std::optional<QString> rate;
    QString amount;
};

struct VoucherParty
{
    QString roleLabel;
    QString name;
    std::optional<QString> address;
    QList<VoucherIdField> identifiers;
};

struct VoucherLedgerLine
{
    QString side; // "Dr" or "Cr"
    QString ledgerName;
    QString amount;
};

struct VoucherAction
{
    QString label;
    QString icon; // a MaterialIcon name
};

// A kind's colours: ink for text and rules, soft for the type chip's fill, line for borders.
struct VoucherAccent
{
    QString ink;
    QString soft;
    QString line;

    bool operator==(const VoucherAccent &) const = default;
};

// Every kind, and a kind outside the table, has the same slate accent.
VoucherAccent accentFor(VoucherKind kind);

struct VoucherDetail
{
    VoucherKind kind = VoucherKind::journal;
    QString number;
    QList<VoucherChip> statusChips;
    QString originText;
    QString subtitle;
    QList<VoucherIdField> identifiers;
    QList<VoucherSummaryCell> summary;
    QList<VoucherParty> parties;
    QList<VoucherItem> items;
    QList<VoucherTaxLine> taxLines;
    QList<VoucherLedgerLine> ledgerLines;
    QList<VoucherInfoBlock> infoBlocks;
    std::optional<QString> narration;
    QString footnote;
    std::optional<QString> syncStamp;
    QList<VoucherAction> actions;
    QString voucherGuid;

    QString typeLabel() const;
    VoucherAccent accent() const;

    static QString labelOf(VoucherKind kind);
    static const QString kFootnote;
};

} // namespace zuvo
