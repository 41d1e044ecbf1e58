// Vouchers with their ledger, bill, bank, inventory and batch lines, and the user-defined fields of
// vouchers and masters.

#include "services/tally/parser/tally_drop_log.h"
#include "services/tally/parser/tally_reply_chunks.h"
#include "services/tally/parser/tally_udf_collector.h"
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/parser/tally_xml_values.h"
#include "utils/tally_dates.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace zuvo {

namespace {

using V = TallyXmlValues;

// A missing tag and a blank one both come back as an empty string, so callers test isEmpty() to
// cover the two cases at once.
QString text(const pugi::xml_node &node, const char *tag)
{
    return V::getElementText(node, tag);
}

// Blank text becomes nullopt too, so an optional field filled from here holds either nothing or
// real text, never an empty string.
std::optional<QString> textOrNull(const pugi::xml_node &node, const char *tag)
{
    return V::getElementTextOrNull(node, tag);
}

// A bill without the flag counts as live.
bool isCancelled(const pugi::xml_node &bill)
{
    const QString flag = text(bill, "ISCANCELLED").toLower();
    return flag == QLatin1String("yes") || flag == QLatin1String("true");
}

// The last e-way bill with a number that is not cancelled; else the last one with a number.
pugi::xml_node ewayBillDetails(const pugi::xml_node &voucher)
{
    // Both handles are overwritten as the loop goes on, so document order decides. With A live, B
    // cancelled and C without a number, last ends at B and lastValid at A, and A is returned. If
    // no bill has a number, the result is a null node, which header() tests before reading it.
    pugi::xml_node last;
    pugi::xml_node lastValid;
    for (const pugi::xml_node &bill : V::children(voucher, "EWAYBILLDETAILS.LIST")) {
        if (text(bill, "BILLNUMBER").isEmpty())
            continue;
        last = bill;
        if (!isCancelled(bill))
            lastValid = bill;
    }
    return lastValid ? lastValid : last;
}

// Keeps the bills in document order, which matters because ledgerEntry() copies the first one into
// the line's own bill fields. A bill without a name is skipped, while a named one whose amount
// cannot be read stays, with a null amount.
std::vector<BillAllocation> billAllocations(const pugi::xml_node &line)
{
    std::vector<BillAllocation> out;
    for (const pugi::xml_node &bill : V::all(line, "BILLALLOCATIONS.LIST")) {
        const QString name = text(bill, "NAME");
        if (name.isEmpty())
            continue;
        // The braces fill BillAllocation by position. The bill type and the credit period are both
        // optional strings, so swapping them would still compile and store each under the other's
        // field.
        out.push_back({name, V::parseTallyAmountOrNull(textOrNull(bill, "AMOUNT")),
                       textOrNull(bill, "BILLDATE").value_or(QString()), textOrNull(bill, "BILLTYPE"),
                       textOrNull(bill, "BILLCREDITPERIOD")});
    }
    return out;
}

// One cost centre is stored on its line; several cannot be held by one name and amount, so the line
// keeps none and the reply's drop line counts it.
void costCentre(const pugi::xml_node &line, LedgerEntry &e, tally_parse::DropLog &drops)
{
    // Centres are gathered across the line's categories before they are counted, so two categories
    // with one named centre each make two and neither is stored.
    std::vector<pugi::xml_node> centres;
    for (const pugi::xml_node &category : V::all(line, "CATEGORYALLOCATIONS.LIST"))
        for (const pugi::xml_node &centre : V::all(category, "COSTCENTREALLOCATIONS.LIST"))
            if (!text(centre, "NAME").isEmpty())
                centres.push_back(centre);
    // With no named centre, neither branch runs and the entry's cost-centre fields stay as they
    // were constructed.
    if (centres.size() == 1) {
        e.cost_center_name = text(centres.front(), "NAME");
        e.cost_center_amount = V::parseTallyAmountOrNull(textOrNull(centres.front(), "AMOUNT"));
    } else if (centres.size() > 1) {
        drops.notStored(
            QStringLiteral("ledger lines with several cost-centre allocations: centres not stored"));
    }
}

// Builds an entry both for a voucher's own ledger lines and for the accounting allocations under
// stock lines; accountingAllocation tells the two apart afterwards. The caller has already checked
// that name is not empty.
LedgerEntry ledgerEntry(const pugi::xml_node &line, const QString &name, bool accountingAllocation,
                        tally_parse::DropLog &drops)
{
    LedgerEntry e;
    e.ledger_name = name;
    // A missing or unreadable amount becomes 0 here, not null, so the entry can be added up in
    // sumOf() without a test.
    e.amount = V::parseFormattedNumber(textOrNull(line, "AMOUNT"));
    e.is_party_ledger = V::parseBool(textOrNull(line, "ISPARTYLEDGER"));
    e.is_deemed_positive = V::parseBoolOrNull(textOrNull(line, "ISDEEMEDPOSITIVE"));
    e.is_accounting_allocation = accountingAllocation;
    e.bill_allocations = billAllocations(line);
    // The flat bill fields mirror the first allocation only; the full list stays in
    // bill_allocations. A line with no named bill leaves them unset.
    if (!e.bill_allocations.empty()) {
        const BillAllocation &first = e.bill_allocations.front();
        e.bill_name = first.bill_name;
        e.bill_amount = first.bill_amount;
        e.bill_date = first.bill_date;
        e.bill_type = first.bill_type;
    }
    // Only the first bank allocation is read, since the entry has room for one instrument.
    const std::vector<pugi::xml_node> banks = V::all(line, "BANKALLOCATIONS.LIST");
    if (!banks.empty()) {
        e.instrument_number = textOrNull(banks.front(), "INSTRUMENTNUMBER");
        e.instrument_date = textOrNull(banks.front(), "INSTRUMENTDATE");
        e.transaction_type = textOrNull(banks.front(), "TRANSACTIONTYPE");
    }
    costCentre(line, e, drops);
    return e;
}

// lineAmount and lineQty come in as absolute values and lineRate as the number before the unit,
// with 0 meaning not known. An amount worked out here is therefore not negative unless the rate
// is, and the direction is carried by inward, the flag of the stock line.
BatchAllocation batchAllocation(const pugi::xml_node &batch, double lineRate, double lineAmount,
                                double lineQty, std::optional<bool> inward)
{
    BatchAllocation b;
    b.godown_name = V::getReference(batch, "GODOWNNAME");
    b.tracking_number = V::getReferenceOrNull(batch, "TRACKINGNUMBER");
    b.batch_name = V::getReference(batch, "BATCHNAME");
    b.actual_qty = text(batch, "ACTUALQTY");
    b.billed_qty = text(batch, "BILLEDQTY");
    b.amount = V::parseFormattedNumber(textOrNull(batch, "AMOUNT"));
    // Zero stands for a missing amount, an unreadable one and a written zero alike, and each is
    // filled in from the line where possible.
    if (b.amount == 0) {
        // The batch's share of the line: by quantity, else quantity times the rate.
        const double qty = std::abs(V::parseQuantity(b.actual_qty));
        // The line's amount is preferred to its rate because the shares then add up to what the
        // line was posted for. On a line of 10 Nos worth 500, a batch of 4 Nos gets 4 / 10 * 500 =
        // 200. The test on lineQty also keeps the division from a zero divisor.
        if (lineAmount != 0 && lineQty != 0)
            b.amount = qty / lineQty * lineAmount;
        else if (lineRate != 0)
            b.amount = qty * lineRate;
    }
    b.batch_rate = V::parseTallyAmountOrNull(textOrNull(batch, "BATCHRATE"));
    // A missing or zero batch rate takes the rate of the line. When the line has none either, the
    // value read from the batch stays, null or zero.
    if ((!b.batch_rate || *b.batch_rate == 0) && lineRate != 0)
        b.batch_rate = lineRate;
    b.destination_godown_name = V::getReferenceOrNull(batch, "DESTINATIONGODOWNNAME");
    b.mfg_date = textOrNull(batch, "MFGDATE");
    b.expiry_date = textOrNull(batch, "EXPIRYDATE");
    b.order_number = V::getReferenceOrNull(batch, "ORDERNO");
    // The due date is brought to yyyymmdd, or null if its form is not recognised, whereas the
    // manufacturing and expiry dates above are kept as written.
    b.order_due_date = TallyXmlParser::orderDueDateYmd(textOrNull(batch, "ORDERDUEDATE"));
    b.is_deemed_positive = inward;
    return b;
}

// Tally writes a voucher's lines in one of two forms: the ALL- lists, or the invoice view's
// LEDGERENTRIES.LIST / INVENTORYENTRIES.LIST. One form is read, never both: the ALL- one when it has
// a named line, else the other. The same posting is thus never read twice.
std::vector<pugi::xml_node> linesOf(const pugi::xml_node &voucher, const char *allForm, const char *viewForm,
                                    const char *nameTag)
{
    // The whole list is returned, unnamed lines included, so that the callers can count those as
    // dropped. A single named line is enough to choose a form.
    std::vector<pugi::xml_node> all = V::all(voucher, allForm);
    for (const pugi::xml_node &line : all)
        if (!text(line, nameTag).isEmpty())
            return all;
    std::vector<pugi::xml_node> view = V::all(voucher, viewForm);
    for (const pugi::xml_node &line : view)
        if (!text(line, nameTag).isEmpty())
            return view;
    // Neither form has a named line, so nothing will be stored; the lines of the ALL- form still
    // go back to be counted.
    return all;
}

// Amounts keep their signs, so debits and credits cancel out and a balanced set of lines sums to
// about zero.
double sumOf(const std::vector<LedgerEntry> &lines, size_t from = 0)
{
    double sum = 0;
    for (size_t i = from; i < lines.size(); ++i)
        sum += lines[i].amount;
    return sum;
}

// One voucher: its lines in the order they are stored, and the stored position of each line
// element, by which user-defined fields point at their row.
class VoucherReader
{
public:
    // The node is only a handle and the drop log is held by reference, so the parsed document and
    // the log must both outlive the reader. The members gather state for a single voucher, which
    // is why a new reader is made for each one.
    VoucherReader(const pugi::xml_node &node, tally_parse::DropLog &drops) : m_node(node), m_drops(drops) {}

    // The order of the steps matters. The header supplies the GUID that names dropped lines in the
    // log; the stock lines fill m_allocations, which can be weighed only once the voucher's own
    // ledger lines are known; and the user-defined fields come last because they need the finished
    // positions in m_seqs.
    Voucher read()
    {
        Voucher v = header();
        m_who = QStringLiteral("GUID ") + v.voucher_guid;
        readLedgerLines(v);
        readInventoryLines(v);
        addAccountingAllocations(v);
        v.udf_values = TallyUdfCollector::collect(m_node, QStringLiteral("vouchers"),
                                                  QStringLiteral("VOUCHER"), &m_seqs);
        return v;
    }

private:
    Voucher header() const;

    // Elements that DropLog regards as scaffold are passed over silently, so the drop counts cover
    // only lines that count as data.
    void dropLine(const pugi::xml_node &line, const char *reason)
    {
        if (!tally_parse::DropLog::isScaffold(line))
            m_drops.dropped(m_who, QString::fromLatin1(reason));
    }

    void readLedgerLines(Voucher &v)
    {
        for (const pugi::xml_node &line :
             linesOf(m_node, "ALLLEDGERENTRIES.LIST", "LEDGERENTRIES.LIST", "LEDGERNAME")) {
            const QString name = text(line, "LEDGERNAME");
            if (name.isEmpty()) {
                dropLine(line, "a ledger line without LEDGERNAME");
                continue;
            }
            // The position is the size before the push, so this line has to come first. Dropped
            // lines get no position and leave no gap: if the first of three lines has no name, the
            // other two are stored at 0 and 1.
            m_seqs.insert(line.internal_object(), qint64(v.ledger_entries.size()));
            v.ledger_entries.push_back(ledgerEntry(line, name, false, m_drops));
        }
    }

    void readInventoryLines(Voucher &v)
    {
        for (const pugi::xml_node &line :
             linesOf(m_node, "ALLINVENTORYENTRIES.LIST", "INVENTORYENTRIES.LIST", "STOCKITEMNAME")) {
            InventoryEntry e;
            e.stock_item_name = text(line, "STOCKITEMNAME");
            if (e.stock_item_name.isEmpty()) {
                dropLine(line, "a stock line without STOCKITEMNAME");
                continue;
            }
            // The rate and quantities are stored as text with their units; the numbers parsed from
            // them below serve only to fill in the batches.
            e.rate = text(line, "RATE");
            e.amount = V::parseFormattedNumber(textOrNull(line, "AMOUNT"));
            e.actual_qty = text(line, "ACTUALQTY");
            e.billed_qty = text(line, "BILLEDQTY");
            e.discount = V::parseTallyAmountOrNull(textOrNull(line, "DISCOUNT"));
            e.hsn_code = textOrNull(line, "GSTHSNNAME");
            e.hsn_description = textOrNull(line, "GSTHSNDESCRIPTION");
            e.is_deemed_positive = V::parseBoolOrNull(textOrNull(line, "ISDEEMEDPOSITIVE"));
            const double lineRate = V::parseRate(e.rate);
            // Signs are removed from both amount and quantity, so that a batch's share depends on
            // proportion alone and not on how an outward line is signed.
            const double lineAmount = std::abs(e.amount);
            const double lineQty = std::abs(V::parseQuantity(e.actual_qty));
            for (const pugi::xml_node &batch : V::all(line, "BATCHALLOCATIONS.LIST")) {
                // Batches are numbered through the whole voucher, not per stock line. If the first
                // line has two batches they get 0 and 1, and the first batch of the next line gets
                // 2. Resetting the counter would give two batches the same position.
                m_seqs.insert(batch.internal_object(), m_batches++);
                e.batch_allocations.push_back(
                    batchAllocation(batch, lineRate, lineAmount, lineQty, e.is_deemed_positive));
            }
            // Allocations are set aside instead of being added to the ledger entries at once,
            // because whether they count as postings depends on the totals of the complete
            // voucher.
            for (const pugi::xml_node &allocation : V::all(line, "ACCOUNTINGALLOCATIONS.LIST")) {
                const QString name = text(allocation, "LEDGERNAME");
                if (name.isEmpty())
                    dropLine(allocation, "an accounting allocation without LEDGERNAME");
                else
                    m_allocations.push_back({allocation, ledgerEntry(allocation, name, true, m_drops)});
            }
            // Taken before the push, as for ledger lines. Ledger, stock and batch positions each
            // start at 0 but share one map without clashing, since the key is the element itself.
            m_seqs.insert(line.internal_object(), qint64(v.inventory_entries.size()));
            v.inventory_entries.push_back(std::move(e));
        }
    }

    // The sales or purchase ledger's share of each stock line is a posting of the voucher, after its
    // own lines. Where those already balance, the allocations repeat postings read there.
    void addAccountingAllocations(Voucher &v)
    {
        if (m_allocations.empty())
            return;
        // Both totals are taken before anything is appended; the voucher's own lines must be
        // summed without the allocations.
        const size_t own = v.ledger_entries.size();
        double allocated = 0;
        for (const auto &[node, entry] : m_allocations)
            allocated += entry.amount;
        // Own lines of -1180, 1000 and 180 sum to 0, so an allocation of 1000 is left out. Own
        // lines of -1180 and 180 leave -1000, and the allocation of 1000 is added to close the
        // gap. The test on own is needed because no lines at all also sum to 0. Allocations that
        // themselves net to zero are added in either case, as they do not disturb the balance.
        if (own > 0 && std::abs(sumOf(v.ledger_entries)) < kPaisa && std::abs(allocated) >= kPaisa)
            return;
        for (auto &[node, entry] : m_allocations) {
            // Numbering continues after the own lines, so with two of them the first allocation is
            // stored at 2. Allocations left out above get no position in the map.
            m_seqs.insert(node.internal_object(), qint64(v.ledger_entries.size()));
            v.ledger_entries.push_back(std::move(entry));
        }
    }

    // Sums are compared with a tolerance because decimal amounts are not exact in a double: 0.1 +
    // 0.2 - 0.3 does not come out as 0.
    static constexpr double kPaisa = 0.005;

    const pugi::xml_node m_node;
    tally_parse::DropLog &m_drops;
    // Names the voucher in drop messages; read() sets it before any line is looked at.
    QString m_who;
    // Maps each stored line's element to its position. The keys are pugixml's internal pointers,
    // valid only while the document lives.
    TallyUdfCollector::LineSeqs m_seqs;
    qint64 m_batches = 0;
    // Each allocation keeps its element beside the finished entry, because its position is not
    // known until addAccountingAllocations() runs.
    std::vector<std::pair<pugi::xml_node, LedgerEntry>> m_allocations;
};

// Fields read through getReference or getReferenceOrNull treat Tally's marked "Not Applicable" as
// no value, while those read through text or textOrNull would keep those words.
Voucher VoucherReader::header() const
{
    const pugi::xml_node &node = m_node;
    Voucher v;
    v.voucher_guid = text(node, "GUID");
    // The two ids fall back to 0 and accept digit grouping, so "1,234" reads as 1234. The voucher
    // keys below stay null when missing, and also when they are written with commas.
    v.master_id = V::parseInt(textOrNull(node, "MASTERID"));
    v.alter_id = V::parseInt(textOrNull(node, "ALTERID"));
    v.voucher_key = V::parseIntOrNull(textOrNull(node, "VOUCHERKEY"));
    v.voucher_retain_key = V::parseIntOrNull(textOrNull(node, "VOUCHERRETAINKEY"));
    v.date = text(node, "DATE");
    v.effective_date = textOrNull(node, "EFFECTIVEDATE");
    v.voucher_type = text(node, "VOUCHERTYPENAME");
    v.voucher_number = V::getReference(node, "VOUCHERNUMBER");
    v.voucher_number_series = textOrNull(node, "VOUCHERNUMBERSERIES");
    v.persisted_view = textOrNull(node, "PERSISTEDVIEW");
    v.party_ledger_name = V::getReferenceOrNull(node, "PARTYLEDGERNAME");
    v.party_pincode = V::getReferenceOrNull(node, "PARTYPINCODE");
    v.party_gstin = V::getReferenceOrNull(node, "PARTYGSTIN");
    v.consignee_ledger_name = V::getReferenceOrNull(node, "CONSIGNEEMAILINGNAME");
    v.consignee_pincode = V::getReferenceOrNull(node, "CONSIGNEEPINCODE");
    v.consignee_gstin = V::getReferenceOrNull(node, "CONSIGNEEGSTIN");
    v.is_delivery_same_consignee = V::parseBoolOrNull(textOrNull(node, "ISDELIVERYSAMEASCONSIGNEE"));
    v.is_dispatch_same_consignor = V::parseBoolOrNull(textOrNull(node, "ISDISPATCHSAMEASCONSIGNOR"));
    v.narration = textOrNull(node, "NARRATION");
    v.reference = V::getReferenceOrNull(node, "REFERENCE");
    v.gst_registration_type = textOrNull(node, "GSTREGISTRATIONTYPE");
    v.place_of_supply = textOrNull(node, "PLACEOFSUPPLY");
    v.state_name = textOrNull(node, "STATENAME");
    v.country_of_residence = textOrNull(node, "COUNTRYOFRESIDENCE");
    // The null node returned when no e-way bill has a number tests false, which leaves both e-way
    // fields unset.
    if (const pugi::xml_node bill = ewayBillDetails(node)) {
        v.e_way_bill_no = V::getReferenceOrNull(bill, "BILLNUMBER");
        v.e_way_bill_date = textOrNull(bill, "BILLDATE");
    }
    // For these three flags a missing tag means false; the ones read with parseBoolOrNull keep
    // "not stated" apart from "no".
    v.is_deleted = V::parseBool(textOrNull(node, "ISDELETED"));
    v.is_cancelled = V::parseBool(textOrNull(node, "ISCANCELLED"));
    v.is_invoice = V::parseBool(textOrNull(node, "ISINVOICE"));
    v.is_optional = V::parseBoolOrNull(textOrNull(node, "ISOPTIONAL"));
    v.has_discounts = V::parseBoolOrNull(textOrNull(node, "HASDISCOUNTS"));
    v.is_deemed_positive = V::parseBoolOrNull(textOrNull(node, "ISDEEMEDPOSITIVE"));
    return v;
}

} // namespace

std::vector<Voucher> TallyXmlParser::parseVouchers(const TallyXmlReply &reply)
{
    // A month of vouchers runs to hundreds of megabytes: it is read a chunk of whole vouchers at a
    // time, one chunk's document alive per thread, never the whole reply's.
    constexpr qsizetype kChunkBytes = 1 << 20;
    constexpr int kParseThreads = 4;
    // The chunks are views into the reply's own bytes, which is what lets an error be placed by
    // pointer difference further down.
    const TallyReplyChunks::Split split = TallyReplyChunks::split(reply.bytes(), "VOUCHER", kChunkBytes);
    const QString what = QStringLiteral("vouchers");
    // Nothing has been parsed yet at this point, so a reply the splitter cannot follow is refused
    // before any record is allocated.
    if (!split.wellFormed)
        throw TallyXmlParseException(
            V::malformedText(what, QString::fromStdString(split.broken), qint64(split.brokenAt))
                .toStdString());
    {
        // The rest of the reply must be well-formed too; it may be nothing but a record or a prolog.
        pugi::xml_document skeleton;
        // The skeleton is what remains once the vouchers are taken out, and it is parsed only to
        // prove it well-formed; the tree is discarded at the end of this block.
        const pugi::xml_parse_result result =
            skeleton.load_buffer(split.skeleton.constData(), size_t(split.skeleton.size()),
                                 pugi::parse_default, pugi::encoding_utf8);
        // A missing document element is accepted only when there are chunks, since then the
        // vouchers may have been the entire content. With no chunks either, the reply holds
        // nothing and is refused.
        if (!result && (result.status != pugi::status_no_document_element || split.chunks.empty()))
            throw TallyXmlParseException(V::malformedText(what,
                                                          QString::fromUtf8(result.description()) +
                                                              QStringLiteral(" outside its vouchers"),
                                                          result.offset)
                                             .toStdString());
    }
    // The chunks are read side by side, each into its own stretch of the records (as many as the
    // scan counted in it) with its own drop counts; then the stretches close up in the reply's order.
    struct ChunkRecords
    {
        size_t first = 0;            // where its stretch starts
        size_t filled = 0;           // records placed in it
        std::vector<Voucher> beyond; // any past the stretch: nested VOUCHER elements the scan skips
        tally_parse::DropLog drops{QStringLiteral("vouchers")};
    };
    std::vector<ChunkRecords> chunks(split.chunks.size());
    // Running totals of the counts: chunks with 3, 2 and 4 records start at 0, 3 and 5.
    for (size_t i = 1; i < chunks.size(); ++i)
        chunks[i].first = chunks[i - 1].first + split.chunkRecords[i - 1];
    // All slots exist before the threads start and the vector is not resized while they run. Each
    // chunk writes only from its own first slot onward, so no lock is needed and the reply's order
    // is kept.
    std::vector<Voucher> out(split.records);
    const int threads = std::min(kParseThreads, QThread::idealThreadCount());
    TallyReplyChunks::readAll(split, threads, [&](size_t i, std::string &buffer) {
        ChunkRecords &records = chunks[i];
        pugi::xml_document document;
        // The chunk is parsed inside its own buffer, so the tree points into it and neither may be
        // used after this call ends.
        if (const pugi::xml_parse_result result = V::loadInPlace(document, buffer.data(), buffer.size());
            !result) {
            // The offset in the reply: the chunk's place, less the root the wrap put around it.
            const qint64 at = qint64(split.chunks[i].data() - reply.bytes().data()) + result.offset -
                              qint64(std::strlen("<CHUNK>"));
            // The offset is held at 0 or above, because an error within the added root tag of a
            // chunk at the very start would come out negative.
            throw TallyXmlParseException(
                V::malformedText(what, QString::fromUtf8(result.description()), std::max<qint64>(at, 0))
                    .toStdString());
        }
        for (const pugi::xml_node &node : V::allInData(document, "VOUCHER")) {
            // The GUID identifies the stored voucher, so one without it is not kept. The voucher
            // number goes into the message, where there is one, to help find it in Tally.
            if (text(node, "GUID").isEmpty()) {
                if (!tally_parse::DropLog::isScaffold(node)) {
                    const QString number = text(node, "VOUCHERNUMBER");
                    records.drops.dropped(number.isEmpty() ? QStringLiteral("no GUID")
                                                           : QStringLiteral("no GUID, number ") + number,
                                          QStringLiteral("a voucher without GUID"));
                }
                continue;
            }
            Voucher v = VoucherReader(node, records.drops).read();
            // A voucher dropped above does not advance filled, so the free slots gather at the end
            // of the stretch. The check keeps a chunk that yields more vouchers than were counted
            // from writing into its neighbour's slots.
            if (records.filled < split.chunkRecords[i])
                out[records.first + records.filled++] = std::move(v);
            else
                records.beyond.push_back(std::move(v));
            records.drops.parsed();
        }
        return true;
    });
    tally_parse::DropLog drops(QStringLiteral("vouchers"));
    // Decides between two ways of joining: closing up the slots in place, or, when some chunk has
    // extra vouchers to fit in between, building a second vector.
    const bool anyBeyond =
        std::any_of(chunks.begin(), chunks.end(), [](const ChunkRecords &c) { return !c.beyond.empty(); });
    std::vector<Voucher> joined;
    if (anyBeyond)
        joined.reserve(out.size());
    size_t kept = 0;
    for (ChunkRecords &records : chunks) {
        drops.append(records.drops);
        // With starts 0, 3, 5 and filled counts 3, 1, 4, the record at 5 moves down to 4, the next
        // from 6 to 5, and so on. kept never passes k, so a record still to be read is not
        // overwritten, and the inequality test avoids moving a voucher onto itself.
        for (size_t k = records.first; k < records.first + records.filled; ++k) {
            if (anyBeyond)
                joined.push_back(std::move(out[k]));
            else if (k != kept)
                out[kept] = std::move(out[k]);
            ++kept;
        }
        // The extras follow directly after their own chunk's records, before those of the next
        // chunk.
        std::move(records.beyond.begin(), records.beyond.end(), std::back_inserter(joined));
    }
    // In the in-place case the slots from kept onward are either unfilled or already moved from,
    // and are cut off.
    if (anyBeyond)
        out = std::move(joined);
    else
        out.erase(out.begin() + qsizetype(kept), out.end());
    // Reported once, after the chunk counts have been merged, so the log speaks of the reply as a
    // whole.
    drops.report();
    return out;
}

// Returns one JSON row per user-defined value of each master element named tag. The document is
// loaded whole, not in chunks, and parentTable also names the reply in the error thrown if it
// cannot be loaded. Elements without a GUID are passed over, since their rows would have no parent
// to point to.
std::vector<Json> TallyXmlParser::parseEntityUdfs(const TallyXmlReply &reply, const QString &tag,
                                                  const QString &parentTable, const QString &companyGuid)
{
    std::vector<Json> rows;
    pugi::xml_document document;
    V::loadOrThrow(document, reply.bytes(), parentTable);
    // The search uses the tag exactly as given, and element names are matched case-sensitively;
    // only the collector receives the upper-case form.
    const QByteArray tagName = tag.toUtf8();
    const QString rootTag = tag.toUpper();
    const std::string company = companyGuid.toStdString();
    const std::string table = parentTable.toStdString();
    for (const pugi::xml_node &node : V::allInData(document, tagName.constData())) {
        const QString guid = V::innerText(node.child("GUID")).trimmed();
        if (!node.child("GUID") || guid.isEmpty())
            continue;
        const std::string parent = guid.toStdString();
        for (const UdfValue &v : TallyUdfCollector::collect(node, parentTable, rootTag)) {
            Json row = Json::object();
            row["company_guid"] = company;
            // A value may belong to another table than the master's own, so the value's table is
            // what is written; the string converted beforehand merely saves repeating the
            // conversion in the usual case.
            row["parent_table"] = v.parent_table == parentTable ? table : v.parent_table.toStdString();
            row["parent_guid"] = parent;
            row["udf_name"] = v.udf_name.toStdString();
            row["udf_value"] = v.udf_value.toStdString();
            // A value without an index is written as an explicit JSON null, so every row has the
            // same keys.
            row["udf_index"] = v.udf_index ? Json(*v.udf_index) : Json(nullptr);
            row["value_seq"] = v.value_seq;
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Accepts eight digits, or day, month and year joined by hyphens, and returns yyyymmdd; other
// forms give nullopt. "5-Apr-24" becomes day "05", month 4 and year "2024", hence "20240405".
std::optional<QString> TallyXmlParser::orderDueDateYmd(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression eightDigits(QStringLiteral("^\\d{8}$"));
    if (eightDigits.match(t).hasMatch())
        return t;
    const QStringList pieces = t.split(QLatin1Char('-'));
    if (pieces.size() != 3)
        return std::nullopt;
    // Padding only lengthens: "5" becomes "05", but a longer piece keeps its length and is refused
    // by the size check below.
    const QString day = pieces[0].trimmed().rightJustified(2, QLatin1Char('0'));
    const std::optional<int> month = tally_dates::monthNumber(pieces[1].trimmed());
    if (!month)
        return std::nullopt;
    QString year = pieces[2].trimmed();
    // Two-digit years are always placed in the 2000s, so "99" means 2099.
    if (year.size() == 2)
        year.prepend(QStringLiteral("20"));
    // This also turns away dates written year first: "2024-04-05" would have "2024" as its day.
    if (year.size() != 4 || day.size() != 2)
        return std::nullopt;
    return year + QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0')) + day;
}

} // namespace zuvo
