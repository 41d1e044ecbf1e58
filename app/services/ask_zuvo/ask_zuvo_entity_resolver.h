#pragma once
// Checks every name the model took from the question against the company's books before a request
// runs: binds the one matching name (noting it when it differs from what was typed), leaves a name
// that matches nothing with a note, and asks the user when a name is ambiguous or belongs to another
// kind of master. The five catalogues are loaded once per company.

#include "services/ask_zuvo/ask_zuvo_records.h"
#include "services/ask_zuvo/ask_zuvo_sql_runner.h"

#include <QCoroTask>
#include <map>

namespace zuvo::free_form {

enum class EntityResolutionKind
{
    resolved,
    clarify
};

struct EntityResolution
{
    EntityResolutionKind kind = EntityResolutionKind::resolved;
    AskZuvoDecoded decoded;
    QString bindName;
    QString catalogKey;
    QString rawName;
    QString question;
    std::vector<AskZuvoOption> options;

    static EntityResolution resolved(AskZuvoDecoded decoded);
};

struct _Cand
{
    QString catalog;
    QString name;
    bool operator==(const _Cand &) const = default;
};

class AskZuvoEntityResolver
{
public:
    explicit AskZuvoEntityResolver(AskZuvoReadQuery readQuery = defaultAskZuvoReadQuery());

    // `settledBind`: the bind an entity pick settled; it is neither searched again nor noted.
    QCoro::Task<EntityResolution> resolve(AskZuvoDecoded decoded, QString companyGuid,
                                          QString settledBind = {});

    // The catalogue keys, in the order they are always handled.
    static const QStringList &catalogKeys();
    static QString _catalogKey(const QString &entityType);
    static QString _prettyCatalog(const QString &catalog);
    static QString _normalize(const QString &text);
    static QStringList _tokens(const QString &text);
    static int _commonPrefix(const QString &a, const QString &b);
    // Highest score first, at most 15.
    std::vector<_Cand> _search(const QString &typed) const;

    // The separator of an option id: catalogue key, U+0001, name.
    static constexpr char16_t kIdSeparator = u'\u0001';
    static constexpr int kMaxCandidates = 15;

    void setCatalogsForTest(QString companyGuid, std::map<QString, QStringList> catalogs);

private:
    static QCoro::Task<std::map<QString, QStringList>> loadCatalogs(AskZuvoReadQuery readQuery,
                                                                    QString companyGuid);
    static EntityResolution _clarify(const AskZuvoDecoded &decoded, const AskZuvoEntity &entity,
                                     const QString &key, const QString &typed,
                                     const std::vector<_Cand> &candidates, const Json &binds,
                                     const QStringList &notes);

    AskZuvoReadQuery m_readQuery;
    QString m_companyGuid;
    std::map<QString, QStringList> m_catalogs;
};

} // namespace zuvo::free_form
