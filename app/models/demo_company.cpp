/*
 * Keeps the sample companies as a fixed table and turns an entry into a map of named values. The
 * table is built in memory on the first call of all() and handed out by reference, so callers
 * share one read-only list. A caller picks an entry and calls toVariantMap() to pass it to code
 * that reads values by string key. The counts and the turnover are constants written here, not
 * worked out from any books, so they change only when a row is edited.
 */
#include "models/demo_company.h"

namespace zuvo {

// The list lives until the program ends, so a caller may hold the reference without copying. It is
// const, so an entry can be altered only on a copy.
const QList<DemoCompany> &DemoCompany::all()
{
    // A row fills the struct by position and must follow the member order in the header. The five
    // leading texts share one type and so do the two counts, so swapped values would still
    // compile. In the first row 9740 becomes voucherCount, 43 becomes findingCount, and "₹21.5 cr"
    // stays display text that cannot be added up or sorted as a number. The language initialises a
    // local static once, even if several threads make the first call together.
    static const QList<DemoCompany> companies = {
        {QStringLiteral("keystone-trading"), QStringLiteral("5b24d52f-d7d9-4af3-ad0a-f54aefdaa527"),
         QStringLiteral("Keystone Trading Pvt Ltd"), QStringLiteral("Trading / Distribution"),
         QStringLiteral(
             "Hardware distributor. The most common Tally profile in India — heavy bill-wise ageing, "
             "moderate SKU count, no manufacturing."),
         9740, 43, QStringLiteral("₹21.5 cr")},
        {QStringLiteral("brightforge-engineering"), QStringLiteral("73c16734-9f19-4525-a068-1e80bf96f431"),
         QStringLiteral("Brightforge Engineering Works Pvt Ltd"), QStringLiteral("SME Manufacturing"),
         QStringLiteral(
             "Precision components. Raw material / WIP / finished goods, job work, cost centres per "
             "machine, term loan with stock statements."),
         12113, 43, QStringLiteral("₹34.0 cr")},
        {QStringLiteral("larkspur-consulting"), QStringLiteral("49f430d4-3a89-4a57-bf7f-fba967e71e5c"),
         QStringLiteral("Larkspur Consulting LLP"), QStringLiteral("Services / Professional"),
         QStringLiteral(
             "IT consultancy. No inventory at all, expenses dominate the P&L, and 194J deducted by "
             "clients makes 26AS the headline issue."),
         2463, 42, QStringLiteral("₹6.8 cr")},
        {QStringLiteral("dawnmart-retail"), QStringLiteral("0ccbe57c-e131-4fa8-ba9b-007e56ca52ed"),
         QStringLiteral("Dawnmart Retail Pvt Ltd"), QStringLiteral("Retail / Consumer-facing"),
         QStringLiteral(
             "Three-store supermarket chain. The volume test — cash-heavy, mostly B2C with no party "
             "ledger, high SKU count with batches."),
         32200, 43, QStringLiteral("₹28.0 cr")},
        {QStringLiteral("stonebridge-infra"), QStringLiteral("feffb4a6-2b46-4051-bb65-f043bb883637"),
         QStringLiteral("Stonebridge Infraprojects Pvt Ltd"), QStringLiteral("Construction / Infrastructure"),
         QStringLiteral(
             "Civil contractor running four sites. Cost centres are mandatory, retention money and "
             "mobilisation advances sit on the balance sheet."),
         6428, 43, QStringLiteral("₹47.0 cr")},
        {QStringLiteral("loomcraft-fabrics"), QStringLiteral("792eb0b3-34de-4992-b933-867451dbe7cc"),
         QStringLiteral("Loomcraft Fabrics Pvt Ltd"), QStringLiteral("Textiles / Job-work chain"),
         QStringLiteral(
             "Surat grey-to-processed unit. Job work dominates, 90-180 day ageing is normal, narrations "
             "mix English and Gujarati."),
         10511, 43, QStringLiteral("₹19.0 cr")},
        {QStringLiteral("tilecrest-overseas"), QStringLiteral("71add0ab-a34d-4f28-964a-a78551120dd9"),
         QStringLiteral("Tilecrest Overseas Pvt Ltd"), QStringLiteral("Exporter / Importer"),
         QStringLiteral(
             "Morbi ceramic-tile exporter. Multi-currency, LUT zero-rated sales, packing credit, ageing "
             "tested against the FEMA 9-month rule."),
         5783, 43, QStringLiteral("₹52.0 cr")},
        {QStringLiteral("milestone-roadlines"), QStringLiteral("e1d39334-d409-44ad-8df5-87ce1561ce72"),
         QStringLiteral("Milestone Roadlines Pvt Ltd"), QStringLiteral("Transport / Logistics"),
         QStringLiteral(
             "Fleet operator and GTA. Reverse charge on freight, vehicle-wise cost centres, driver cash "
             "advances, heavy vehicle depreciation."),
         9011, 42, QStringLiteral("₹16.5 cr")},
        {QStringLiteral("fairway-finlease"), QStringLiteral("2c04e134-74f0-47bb-936c-226466de0f54"),
         QStringLiteral("Fairway Finlease Pvt Ltd"), QStringLiteral("NBFC / Lending"),
         QStringLiteral(
             "Small NBFC doing vehicle and business loans. Interest accruals, bulk EMI receipts, NPA "
             "classification and RBI provisioning."),
         8151, 42, QStringLiteral("₹11.0 cr")},
        {QStringLiteral("lantern-trust"), QStringLiteral("bb36cd24-5adf-46c6-bd2e-da233fcf8850"),
         QStringLiteral("Lantern Charitable Trust"), QStringLiteral("Trust / NGO / Education"),
         QStringLiteral(
             "Registered trust running a school. Receipts-and-payments mindset, corpus versus revenue "
             "donations, 12A/80G and Form 10B."),
         1502, 38, QStringLiteral("₹3.2 cr")},
    };
    return companies;
}

// The keys repeat the member names as text, so renaming one here breaks its readers at run time
// and not at compile time.
QVariantMap DemoCompany::toVariantMap() const
{
    // A QVariantMap is sorted by key, so iterating it yields businessType first, whatever order is
    // written here. The two counts stay 64-bit integers inside their QVariant and nothing is
    // formatted.
    return {
        {QStringLiteral("key"), key},
        {QStringLiteral("companyGuid"), companyGuid},
        {QStringLiteral("name"), name},
        {QStringLiteral("businessType"), businessType},
        {QStringLiteral("description"), description},
        {QStringLiteral("voucherCount"), voucherCount},
        {QStringLiteral("findingCount"), findingCount},
        {QStringLiteral("turnover"), turnover},
    };
}

} // namespace zuvo
