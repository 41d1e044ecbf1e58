#pragma once
// One typed sentence ("paid rent 25000 by bank yesterday") read into a voucher draft: the Tally
// primary type by a table of phrases, the amount, quantity, rate, date and reference by patterns,
// and every master slot filled from ranked candidates scored against the sentence. Pure and
// synchronous: built over the masters of one fill, it reads nothing else but today's date.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo {

struct VoucherPromptVoucherType
{
    QString voucherTypeGuid;
    QString name;
    QString primaryType; // may be empty
};

struct VoucherPromptLedger
{
    QString ledgerGuid;
    QString name;
    QString parent;
    QString rootGroup; // may be empty (the phone form passes none)
    QString groupPath; // may be empty

    QString groupLabel() const { return rootGroup.trimmed().isEmpty() ? parent : rootGroup; }
};

struct VoucherPromptStockItem
{
    QString stockItemGuid;
    QString name;
};

struct VoucherPromptGodown
{
    QString godownGuid;
    QString name;
};

struct VoucherPromptCandidate
{
    QString id; // the master's GUID
    QString title;
    QString subtitle;
    double score = 0; // 0 to 1

    bool operator==(const VoucherPromptCandidate &) const = default;
};

// One item the sentence names with its own quantity and rate: "10 kg Basmati Rice at 95".
struct VoucherPromptItemLine
{
    QString stockItemGuid;
    double quantity = 1;
    double rate = 0;

    bool operator==(const VoucherPromptItemLine &) const = default;
};

struct VoucherPromptDraft
{
    QString sentence;
    std::optional<QString> primaryType;
    std::optional<QString> voucherTypeGuid;
    std::optional<QString> partyLedgerGuid;
    std::optional<QString> counterLedgerGuid;
    std::optional<QString> lineLedgerGuid;
    std::optional<QString> stockItemGuid;
    std::optional<QString> godownGuid;
    std::optional<double> amount;
    double quantity = 1;
    std::optional<double> rate;
    std::optional<QDate> date;
    std::optional<QString> reference;
    // Every "quantity, item, at rate" phrase whose item is a known stock item, in the sentence's
    // order; the first also fills stockItemGuid, quantity and rate.
    QList<VoucherPromptItemLine> itemLines;
    QList<VoucherPromptCandidate> voucherTypeOptions; // in full
    QList<VoucherPromptCandidate> partyOptions;       // each at most 20, best first
    QList<VoucherPromptCandidate> counterOptions;
    QList<VoucherPromptCandidate> lineLedgerOptions;
    QList<VoucherPromptCandidate> stockItemOptions;
    QList<VoucherPromptCandidate> godownOptions;

    bool hasAnySignal() const;
};

class VoucherPromptParser
{
public:
    VoucherPromptParser(QList<VoucherPromptVoucherType> voucherTypes, QList<VoucherPromptLedger> ledgers,
                        QList<VoucherPromptStockItem> stockItems, QList<VoucherPromptGodown> godowns);

    VoucherPromptDraft parse(const QString &sentence) const;
    // With "today" given, for the relative dates.
    VoucherPromptDraft parse(const QString &sentence, const QDate &today) const;

    // The readers, each over the sentence as the parse hands it (see parse).
    static QString _normalise(const QString &text);
    static QStringList _tokens(const QString &normalised);
    static bool _isUsefulToken(const QString &token);
    static std::optional<QString> _inferPrimaryType(const QString &normalised);
    static std::optional<double> _extractAmount(const QString &trimmed);
    static std::optional<double> _extractRate(const QString &lowered);
    static std::optional<double> _extractQuantity(const QString &lowered);
    static std::optional<QDate> _extractDate(const QString &lowered, const QDate &today);
    static std::optional<QString> _extractReference(const QString &trimmed);
    static bool _containsAny(const QString &normalised, const QStringList &phrases);

    // Matching (voucher_prompt_matching.cpp).
    static double _score(const QString &candidate, const QString &sentence);
    static int _levenshtein(const QString &a, const QString &b);

    // A master's search text, made ready once per parser.
    struct Searchable
    {
        QString text;
        QStringList tokens; // useful ones
    };
    struct LedgerSearch
    {
        Searchable name;
        Searchable line; // the name with the words a sales or purchase account is asked by
        QString normalisedName;
        unsigned policies = 0; // bit i: allowed by ledger policy i
        int counterPreference = 2;
        QString subtitle;
    };

private:
    struct Sentence;
    QList<VoucherPromptCandidate> rankVoucherTypes(const Sentence &s) const;
    void matchVoucherType(const Sentence &s, const std::optional<QString> &inferred,
                          VoucherPromptDraft &d) const;
    void matchLedgers(const Sentence &s, VoucherPromptDraft &d) const;
    void matchStock(const Sentence &s, int stockPolicy, VoucherPromptDraft &d) const;
    // The stock items ranked for a text: a name held whole first (the longer first), then by score.
    QList<VoucherPromptCandidate> rankStock(const Sentence &s) const;
    void matchItemLines(const QString &lowered, VoucherPromptDraft &d) const;

    QList<VoucherPromptVoucherType> m_voucherTypes;
    QList<VoucherPromptLedger> m_ledgers;
    QList<VoucherPromptStockItem> m_stockItems;
    QList<VoucherPromptGodown> m_godowns;
    std::vector<Searchable> m_typeSearch, m_stockSearch, m_godownSearch;
    std::vector<LedgerSearch> m_ledgerSearch;
};

} // namespace zuvo
