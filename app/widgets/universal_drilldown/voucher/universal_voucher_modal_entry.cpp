/*
 * Takes a voucher reference to an open modal, and from there to a shared PDF.
 * showUniversalVoucherDrilldown loads the detail through VoucherDetailService and hands a found
 * one to showVoucherModal, which creates a VoucherModalState, presents it and waits for its closed
 * signal before releasing it. The state turns the VoucherDetail into maps and lists for QML, and
 * its share actions run the stored PDF builder. Errors from the load and from the builder are
 * caught here, because nobody waits for either to report them.
 */
#include "widgets/universal_drilldown/voucher/universal_voucher_modal_entry.h"

#include "rav_oze/rav_oze_db.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "utils/log.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"
#include "widgets/universal_drilldown/universal_drilldown.h"
#include "widgets/universal_drilldown/universal_drilldown_share.h"
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include <QCoroSignal>
#include <QDebug>

namespace zuvo {

namespace {

// QML receives these strings in place of the enum, so they must match what the views compare
// against. A tone without a case of its own reads as neutral.
QString toneName(VoucherTone tone)
{
    switch (tone) {
    case VoucherTone::accent:
        return QStringLiteral("accent");
    case VoucherTone::positive:
        return QStringLiteral("positive");
    case VoucherTone::danger:
        return QStringLiteral("danger");
    default:
        return QStringLiteral("neutral");
    }
}

QVariantList fields(const QList<VoucherIdField> &list)
{
    QVariantList out;
    for (const VoucherIdField &f : list)
        out << QVariantMap{{QStringLiteral("label"), f.label}, {QStringLiteral("value"), f.value}};
    return out;
}

// The default builder of a VoucherModalState. The arguments are taken by value so that they live
// in the coroutine's frame across the wait. It never returns an empty optional itself: a failure
// reaches shareVoucher as an exception.
QCoro::Task<std::optional<VlPdfDoc>> buildVoucherPdf(VoucherDetail detail, QString companyGuid,
                                                     QString companyLabel)
{
    VoucherLedgerPdf pdf(RavOzeDb::instance());
    VlPdfDoc built = co_await pdf.voucherPdf(companyGuid, companyLabel, detail);
    co_return built;
}

// Owns copies of everything it uses, because sharePdf drops the returned task and the modal may be
// closed and deleted while the PDF is still being built.
QCoro::Task<> shareVoucher(VoucherPdfBuilder build, VoucherDetail detail, QString companyGuid,
                           QString companyLabel)
{
    // Shown before the first suspension, so the user gets an answer to the tap while the builder
    // works.
    MessageHelper::replaceWith(SnackBarQueue::Plain, QStringLiteral("Preparing PDF…"),
                               std::chrono::seconds(1));
    std::optional<VlPdfDoc> doc;
    try {
        doc = co_await build(detail, companyGuid, companyLabel);
    } catch (...) {
        // Logged as the application's last-resort handler logs what reaches it; the user hears
        // of it below, as of a PDF that did not come.
        qCritical().noquote() << "Uncaught zone error"
                              << log::redact(UserMessages::errorText(std::current_exception()));
        doc.reset();
    }
    const QString failure = QStringLiteral("Could not build the PDF from the synced books.");
    // Reached after a failure too. An empty doc and the failure text travel together, so a builder
    // that returned nothing and one that threw end the same way.
    co_await shareBuiltPdf(std::move(doc), failure);
}

} // namespace

// The state counts as shown from construction, which showVoucherModal relies on when it checks
// whether to wait. The builder starts as buildVoucherPdf and stays so unless setPdfBuilder
// replaces it before a share.
VoucherModalState::VoucherModalState(VoucherDetail detail, QString companyGuid, QString companyLabel,
                                     QObject *parent)
    : QObject(parent), m_detail(std::move(detail)), m_companyGuid(std::move(companyGuid)),
      m_companyLabel(std::move(companyLabel)), m_builder(&buildVoucherPdf)
{
}

QVariantList VoucherModalState::actions() const
{
    QVariantList out;
    for (const VoucherAction &a : m_detail.actions)
        out << QVariantMap{{QStringLiteral("label"), a.label}, {QStringLiteral("icon"), a.icon}};
    return out;
}

// The match is exact and case-sensitive against the labels that VoucherDetailService::fromReply
// puts into the actions. "Excel" falls through and gives "Excel export is not wired yet — PDF is."
void VoucherModalState::onAction(const QString &label)
{
    if (label == QLatin1String("PDF") || label == QLatin1String("WhatsApp") ||
        label == QLatin1String("Email")) {
        sharePdf();
        return;
    }
    MessageHelper::replaceWithPlain(label + QStringLiteral(" export is not wired yet — PDF is."));
}

// Builds the whole map anew on each call from m_detail, which does not change after construction,
// so the property can be CONSTANT. Optional texts become empty strings, which spares QML a check
// for missing values. The keys are the contract with the QML side.
QVariantMap VoucherModalState::detailMap() const
{
    const VoucherDetail &d = m_detail;
    QVariantList chips, summary, parties, items, taxes, ledgers, blocks;
    for (const VoucherChip &c : d.statusChips)
        chips << QVariantMap{{QStringLiteral("label"), c.label}, {QStringLiteral("tone"), toneName(c.tone)}};
    for (const VoucherSummaryCell &c : d.summary)
        summary << QVariantMap{{QStringLiteral("label"), c.label},
                               {QStringLiteral("value"), c.value},
                               {QStringLiteral("highlighted"), c.highlighted},
                               {QStringLiteral("tone"), toneName(c.tone)}};
    for (const VoucherParty &p : d.parties)
        parties << QVariantMap{{QStringLiteral("role"), p.roleLabel},
                               {QStringLiteral("name"), p.name},
                               {QStringLiteral("address"), p.address.value_or(QString())},
                               {QStringLiteral("identifiers"), fields(p.identifiers)}};
    for (const VoucherItem &i : d.items) {
        // Only the parts that are present are joined, so no stray separators appear. Quantity
        // "10", unit "Nos" and rate "50" without the rest give "Qty 10 Nos  ·  Rate ₹50". The unit
        // appears only along with a quantity.
        QStringList parts;
        if (i.hsnCode)
            parts << QStringLiteral("HSN ") + *i.hsnCode;
        if (i.quantity)
            parts << QStringLiteral("Qty ") + *i.quantity + (i.unit ? QLatin1Char(' ') + *i.unit : QString());
        if (i.rate)
            parts << QStringLiteral("Rate ₹") + *i.rate;
        if (i.godown)
            parts << QStringLiteral("Godown ") + *i.godown;
        if (i.batch)
            parts << QStringLiteral("Batch ") + *i.batch;
        items << QVariantMap{{QStringLiteral("name"), i.name},
                             {QStringLiteral("detail"), parts.join(QStringLiteral("  ·  "))},
                             {QStringLiteral("description"), i.hsnDescription.value_or(QString())},
                             {QStringLiteral("amount"), i.amount}};
    }
    // A line flagged as both subtotal and total is drawn as the total only, so "strong" and
    // "total" are never both true.
    for (const VoucherTaxLine &t : d.taxLines)
        taxes << QVariantMap{{QStringLiteral("label"), t.label},
                             {QStringLiteral("amount"), t.amount},
                             {QStringLiteral("strong"), t.subtotal && !t.total},
                             {QStringLiteral("total"), t.total}};
    for (const VoucherLedgerLine &l : d.ledgerLines)
        ledgers << QVariantMap{{QStringLiteral("side"), l.side},
                               {QStringLiteral("ledger"), l.ledgerName},
                               {QStringLiteral("amount"), l.amount}};
    for (const VoucherInfoBlock &b : d.infoBlocks) {
        QVariantList rows;
        for (const VoucherInfoRow &r : b.rows)
            rows << QVariantMap{{QStringLiteral("label"), r.label},
                                {QStringLiteral("value"), r.value},
                                {QStringLiteral("fixedWidth"), r.fixedWidth}};
        blocks << QVariantMap{{QStringLiteral("title"), b.title}, {QStringLiteral("rows"), rows}};
    }
    const VoucherAccent accent = d.accent();
    return {{QStringLiteral("typeLabel"), d.typeLabel()},
            {QStringLiteral("number"), d.number},
            {QStringLiteral("chips"), chips},
            {QStringLiteral("originText"), d.originText},
            {QStringLiteral("subtitle"), d.subtitle},
            {QStringLiteral("identifiers"), fields(d.identifiers)},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("parties"), parties},
            {QStringLiteral("items"), items},
            {QStringLiteral("taxLines"), taxes},
            {QStringLiteral("ledgerLines"), ledgers},
            {QStringLiteral("blocks"), blocks},
            {QStringLiteral("narration"), d.narration.value_or(QString())},
            {QStringLiteral("footnote"), d.footnote},
            {QStringLiteral("syncStamp"), d.syncStamp.value_or(QString())},
            {QStringLiteral("accentInk"), accent.ink},
            {QStringLiteral("accentSoft"), accent.soft},
            {QStringLiteral("accentLine"), accent.line}};
}

// The members are copied into the coroutine's parameters, and the task runs on without being
// awaited. A second call starts a separate share.
void VoucherModalState::sharePdf()
{
    shareVoucher(m_builder, m_detail, m_companyGuid, m_companyLabel);
}

// Emits closed at most once, since m_shown never returns to true. The flag is cleared before the
// signals, so a handler that reads shown() sees the final state and a nested close() returns at
// once.
void VoucherModalState::close()
{
    if (!m_shown)
        return;
    m_shown = false;
    emit shownChanged();
    emit closed();
}

QCoro::Task<> showVoucherModal(VoucherDetail detail, QString companyGuid, QString companyLabel)
{
    auto *modal = new VoucherModalState(std::move(detail), std::move(companyGuid), std::move(companyLabel));
    // The modal can be destroyed by others while this coroutine is suspended, so every use after
    // present() goes through the guard.
    QPointer<VoucherModalState> guard(modal);
    if (!UniversalDrilldown::instance()->present(modal)) {
        log::line(log::kDrilldown,
                  QStringLiteral("no drill-down layer on screen; the voucher modal did not open"));
        // The state was created without a parent and no layer took it, so it is released here.
        delete modal;
        co_return;
    }
    // If the modal was already closed during present(), its closed signal has passed and waiting
    // for it would never end.
    if (guard && guard->shown())
        co_await qCoro(guard.data(), &VoucherModalState::closed);
    // The coroutine may resume from inside the emission of closed, so the sender has to outlive
    // this call; deleteLater puts off the deletion until the event loop runs.
    if (guard)
        guard->deleteLater();
}

QCoro::Task<> showUniversalVoucherDrilldown(QPointer<QObject> context, UniversalVoucherRequest request)
{
    std::optional<VoucherDetail> detail;
    // The error is kept rather than handled in the catch block, so that the check of the context
    // comes first and decides whether the user hears of it.
    std::exception_ptr error;
    try {
        detail = co_await VoucherDetailService::instance().fromDb(request);
    } catch (...) {
        error = std::current_exception();
    }
    // The context is looked at only after the load. A null one means the screen is gone: an error
    // goes to the log alone, and a loaded voucher is dropped.
    if (!context) {
        if (error)
            log::line(log::kDrilldown,
                      QStringLiteral("a voucher for a closed screen failed: ") + log::errorText(error));
        co_return;
    }
    if (error) {
        // Both callers start this without waiting, so the user hears of a failure here.
        log::line(log::kDrilldown, QStringLiteral("voucher load failed: ") + log::errorText(error));
        UserMessages::showError(error, QStringLiteral("open this voucher"));
        co_return;
    }
    // Empty both when the backend answers "voucher_not_found" and when its reply carries no
    // voucher map.
    if (!detail) {
        MessageHelper::replaceWithPlain(
            QStringLiteral("This voucher is not in the synced books — re-sync from Tally and try again."));
        co_return;
    }
    co_await showVoucherModal(std::move(*detail), request.companyGuid, request.companyLabel);
}

} // namespace zuvo
