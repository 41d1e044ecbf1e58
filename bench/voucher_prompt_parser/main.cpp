// The voucher sentence parser over a large company: masters of the given size, ten typical
// sentences, each parsed by a parser built for it (as a fill does). The reference is one pass that
// normalises every master name, the least any match over the masters must do.
//
//   bench_voucher_prompt_parser [--ledgers 20000] [--items 5000] [--runs 5]

#include "services/voucher_prompt_parser/voucher_prompt_parser.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace zuvo;

namespace {

// Sixteen words, combined in pairs by build(). The pairs repeat after 256 ledgers, so in large
// masters many names differ only in their number.
const char *const kWords[] = {"Sharma", "Patel",       "Rao",     "Mehta",  "Kulkarni", "Reddy",
                              "Bhat",   "Menon",       "Traders", "Stores", "Agencies", "Wholesale",
                              "Mart",   "Enterprises", "Sons",    "Retail"};
const char *const kItems[] = {"Rice", "Dal", "Sugar", "Oil",     "Atta",
                              "Salt", "Tea", "Soap",  "Biscuit", "Ghee"};

// The four lists in the order the parser's constructor takes them.
struct Masters
{
    QList<VoucherPromptVoucherType> types;
    QList<VoucherPromptLedger> ledgers;
    QList<VoucherPromptStockItem> items;
    QList<VoucherPromptGodown> godowns;
};

// Gives the same masters for the same sizes, with nothing random, so runs can be compared. The
// five fixed ledgers are added even when fewer are asked for.
Masters build(int ledgers, int items)
{
    Masters m;
    for (const char *t :
         {"Sales", "Purchase", "Payment", "Receipt", "Journal", "Contra", "Credit Note", "Debit Note"})
        m.types.append({QStringLiteral("vt-") + QLatin1String(t), QLatin1String(t), QLatin1String(t)});
    // The fixed ledgers come first and give the sentences about rent, cash and the bank something
    // to match by name.
    m.ledgers.append({"l-cash", "Cash", "Cash-in-Hand", "Cash-in-Hand", "Cash-in-Hand"});
    m.ledgers.append({"l-hdfc", "HDFC Bank", "Bank Accounts", "Bank Accounts", "Bank Accounts"});
    m.ledgers.append({"l-sales", "Sales Account", "Sales Accounts", "Sales Accounts", "Sales Accounts"});
    m.ledgers.append(
        {"l-purchase", "Purchase Account", "Purchase Accounts", "Purchase Accounts", "Purchase Accounts"});
    m.ledgers.append({"l-rent", "Rent", "Indirect Expenses", "Indirect Expenses", "Indirect Expenses"});
    const int n = int(std::size(kWords));
    // Starts after the fixed ledgers, so i is also the ledger's position in the list. Ledger 20
    // takes word 20 % 16 = 4 and word 20 / 16 = 1 and becomes "Kulkarni Patel 20"; as 20 % 3 is 2,
    // it is a debtor. Every third one is a creditor.
    for (int i = m.ledgers.size(); i < ledgers; ++i) {
        const bool debtor = i % 3 != 0;
        const QString name =
            QStringLiteral("%1 %2 %3")
                .arg(QLatin1String(kWords[i % n]), QLatin1String(kWords[(i / n) % n]), QString::number(i));
        const QString group = debtor ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
        m.ledgers.append({QStringLiteral("l-%1").arg(i), name, group, group, group});
    }
    for (int i = 0; i < items; ++i)
        m.items.append(
            {QStringLiteral("s-%1").arg(i),
             QStringLiteral("%1 %2").arg(QLatin1String(kItems[i % std::size(kItems)]), QString::number(i))});
    m.godowns = {{"gd-main", "Main Location"}, {"gd-2", "Peenya Warehouse"}};
    return m;
}

// %1 names a party of the masters, %2 a stock item.
const char *const kSentences[] = {
    "paid rent 25000 by bank yesterday",  "sold 10 pcs %2 to %1 @ 50",
    "received rs 12,500 from %1 in cash", "bought 25 kg %2 from %1 qty 25 rate 42.5",
    "sales return from %1 of 3 pcs %2",   "paid %1 rs 2.5 lakh by cheque no 004512",
    "journal adjustment %1 for 1200",     "bank transfer 50000 from hdfc bank to cash",
    "invoice to %1 for rs 8,400 on 12/5", "purchase of 100 units %2 at 120 from %1",
};

// Fills the markers with names spread evenly over the lists, so a search that stops early gains no
// steady advantage. With 20000 ledgers and 5000 items the second sentence (k = 2) takes ledger
// 3636 and item 909: "sold 10 pcs ghee 909 to kulkarni mehta 3636 @ 50".
QStringList sentencesFor(const Masters &m)
{
    QStringList out;
    int k = 0;
    for (const char *s : kSentences) {
        ++k;
        // k runs from 1 to 10 and the divisor is 11, so the index stays below the list's size.
        // Lower case makes the text differ from the master's spelling, as typed text often does.
        const QString party = m.ledgers[(m.ledgers.size() * k) / 11].name.toLower();
        const QString item =
            m.items.isEmpty() ? QStringLiteral("rice") : m.items[(m.items.size() * k) / 11].name;
        // Plain replacement rather than arg(), because some sentences have only one of the markers
        // or neither.
        out.append(QString::fromLatin1(s)
                       .replace(QStringLiteral("%1"), party)
                       .replace(QStringLiteral("%2"), item.toLower()));
    }
    return out;
}

// Needs at least one run, since the middle element is read without a check. For an even count it
// takes the upper of the two middle timings: the third of four.
template <typename Step> double medianMs(int runs, Step step)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Times the voucher sentence parser over large masters."));
    cli.addHelpOption();
    cli.addOption({QStringLiteral("ledgers"), QStringLiteral("ledgers in the masters"), QStringLiteral("N"),
                   QStringLiteral("20000")});
    cli.addOption({QStringLiteral("items"), QStringLiteral("stock items in the masters"), QStringLiteral("M"),
                   QStringLiteral("5000")});
    cli.addOption({QStringLiteral("runs"), QStringLiteral("timed runs; the median is printed"),
                   QStringLiteral("R"), QStringLiteral("5")});
    cli.process(app);
    // toInt() gives 0 for text that is not a number, so these floors also catch bad input. Five is
    // the number of fixed ledgers, which keeps the printed count equal to the real one.
    const int ledgers = std::max(5, cli.value(QStringLiteral("ledgers")).toInt());
    const int items = std::max(0, cli.value(QStringLiteral("items")).toInt());
    const int runs = std::max(1, cli.value(QStringLiteral("runs")).toInt());
    const Masters m = build(ledgers, items);
    const QStringList texts = sentencesFor(m);
    const int sentences = int(texts.size());

    int filled = 0;
    const auto parseAll = [&] {
        // Reset in every run, so the printed count is that of one pass over the sentences and not
        // the sum of all runs.
        filled = 0;
        for (const QString &s : texts) {
            // Built inside the loop on purpose: the cost of preparing the masters belongs to this
            // figure.
            const VoucherPromptParser parser(m.types, m.ledgers, m.items, m.godowns);
            filled += parser.parse(s).partyLedgerGuid ? 1 : 0;
        }
    };
    // One timed step handles all the sentences, so the median is divided by their number.
    const double parse = medianMs(runs, parseAll) / sentences;

    // Built before the clock starts. The gap between the parse figure and this one is therefore
    // roughly what building a parser costs.
    const VoucherPromptParser shared(m.types, m.ledgers, m.items, m.godowns);
    const auto matchAll = [&] {
        for (const QString &s : texts)
            shared.parse(s);
    };
    const double matchOnly = medianMs(runs, matchAll) / sentences;

    qsizetype chars = 0;
    const double baseline = medianMs(runs, [&] {
        // Starts again at zero in each run for the same reason as filled. Printing the sum also
        // keeps the normalising from being work without a result.
        chars = 0;
        for (const VoucherPromptLedger &l : m.ledgers)
            chars += VoucherPromptParser::_normalise(l.name).size();
        for (const VoucherPromptStockItem &s : m.items)
            chars += VoucherPromptParser::_normalise(s.name).size();
    });

    std::printf("masters: %d ledgers, %d stock items; %d sentences, %d with a party picked\n", ledgers, items,
                sentences, filled);
    std::printf("parse: %.2f ms per sentence\n", parse);
    std::printf("of which matching: %.2f ms per sentence (the parser built once)\n", matchOnly);
    std::printf("baseline: %.2f ms (normalising every master name once, %lld characters)\n", baseline,
                static_cast<long long>(chars));
    // Compares one sentence with one full normalising pass: 30 ms against 20 ms prints 1.50. A
    // baseline of zero prints 0.00 instead of dividing by it.
    std::printf("ratio: %.2f\n", baseline > 0 ? parse / baseline : 0.0);
    return 0;
}
