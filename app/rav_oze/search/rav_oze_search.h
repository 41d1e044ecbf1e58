#pragma once
// The question bank's search: a local ranking over a text index of the catalogue, run on every
// keystroke. Every query word must be found somewhere in an entry; hits in its own label weigh most,
// and a label that equals or begins with the whole query goes to the top.

#include "rav_oze/rav_oze_question.h"

#include <QHash>

namespace zuvo {

struct RavOzeHit
{
    const RavOzeCapability *capability = nullptr;
    const RavOzeQuestion *question = nullptr; // null for a capability hit
    int index = -1;                           // position in the capability's questions; -1 for a capability
    int score = 0;
};

struct RavOzeSearchResults
{
    std::vector<RavOzeHit> capabilities;
    std::vector<RavOzeHit> questions;
    bool isEmpty() const { return capabilities.empty() && questions.empty(); }
};

// Capability id to its question-bank section; a capability without one is listed under "More".
const QHash<QString, QString> &kRavOzeGroups();
// The sections in the order the question bank lists them.
const QStringList &kRavOzeGroupOrder();

RavOzeSearchResults ravOzeSearch(const QString &query);
QString ravOzeNormalize(const QString &text);
QStringList ravOzeQueryTerms(const QString &query);

struct _Term
{
    QStringList forms; // the word, then its singular forms

    static _Term of(const QString &word);
    bool inside(const QString &text) const;
    bool wholeIn(const QString &text) const;
};

bool _matches(const QString &text, const QString &form);
bool _wholeWord(const QString &text, const QString &form);

} // namespace zuvo
