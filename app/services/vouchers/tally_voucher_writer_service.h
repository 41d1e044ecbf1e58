#pragma once
// The one component that writes into Tally: a voucher given by names becomes an import envelope,
// is posted to Tally's XML server and Tally's reply becomes a TallyWriteResult. Every post prints
// its request and reply on the console and keeps them in two files of the per-user application
// folder, for diagnosis. Failures are results, never exceptions.

#include "services/vouchers/tally_invoice_records.h"

#include <QCoroTask>
#include <QString>
#include <chrono>

namespace zuvo {

class TallyVoucherWriterService
{
public:
    using VoucherPayload = voucher_writer::VoucherPayload;
    using SalesVoucherPayload = voucher_writer::SalesVoucherPayload;
    using TallyWriteResult = voucher_writer::TallyWriteResult;

    static constexpr const char *kRequestFileName = "zuvo_last_tally_request.xml";
    static constexpr const char *kResponseFileName = "zuvo_last_tally_response.xml";

    TallyVoucherWriterService(QString tallyUrl, std::chrono::milliseconds timeout)
        : m_tallyUrl(std::move(tallyUrl)), m_timeout(timeout)
    {
    }

    // An accounting voucher ("Accounting Voucher View").
    QCoro::Task<TallyWriteResult> postVoucher(VoucherPayload payload) const;
    // An invoice with stock lines; without any it goes through postVoucher.
    QCoro::Task<TallyWriteResult> postSalesVoucher(SalesVoucherPayload payload) const;

    // A new version-4 UUID in canonical lower-case form.
    static QString generateRemoteId();

    // An envelope as posted (the golden files pin them), and the characters left out of it.
    struct Envelope
    {
        QString xml;
        QString dropped; // "U+0001, U+001B"; empty when nothing was left out
    };
    static Envelope _writeEnvelope(const VoucherPayload &payload);
    static Envelope _writeSalesEnvelope(const SalesVoucherPayload &payload);
    static QString _buildEnvelope(const VoucherPayload &payload) { return _writeEnvelope(payload).xml; }
    static QString _buildSalesEnvelope(const SalesVoucherPayload &payload)
    {
        return _writeSalesEnvelope(payload).xml;
    }
    // The voucher's warning for characters left out of its envelope.
    static QString droppedWarning(const QString &dropped);

private:
    QCoro::Task<TallyWriteResult> _send(Envelope envelope) const;
    QCoro::Task<TallyWriteResult> _sendAndParse(QString xml) const;
    static TallyWriteResult _parseResponse(const QString &requestXml, const QString &body);
    static void _printRawRequestXml(const QString &folder, const QString &xml);
    static void _writeRawRequestXmlFile(const QString &folder, const QString &xml);
    static void _printRawResponseXml(const QString &folder, int status, const QString &body);

    QString m_tallyUrl;
    std::chrono::milliseconds m_timeout;
};

} // namespace zuvo
