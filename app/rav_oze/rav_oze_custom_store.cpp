/*
 * Keeps the user's own questions as one JSON array in the preferences and turns them into runnable
 * catalogue questions. Reading goes through all(), which forgives bad data, and a change reads the
 * whole list, edits it and writes the whole list back. Records have no id: they are told apart by
 * the values of their fields alone.
 */
#include "rav_oze/rav_oze_custom_store.h"

#include "rav_oze/ask_pref_json.h"

#include <algorithm>

namespace zuvo {

namespace {
QString customTextOrEmpty(const Json &object, const char *key)
{
    const auto it = object.find(key);
    // Missing and null both give an empty text; other values that are not strings go through their
    // text form.
    return it == object.end() || it->is_null() ? QString() : json::textForm(*it);
}
} // namespace

RavOzeCustomQuestion RavOzeCustomQuestion::fromJson(const Json &object)
{
    RavOzeCustomQuestion q;
    q.capabilityId = customTextOrEmpty(object, "capabilityId");
    q.reportKey = customTextOrEmpty(object, "reportKey");
    q.label = customTextOrEmpty(object, "label");
    q.basis = customTextOrEmpty(object, "basis");
    // A topN that is not an integer stays unset, which includes the null that toJson writes for an
    // unset one, so the two methods round-trip.
    if (const auto top = object.find("topN"); top != object.end() && top->is_number_integer())
        q.topN = top->get<qint64>();
    return q;
}

Json RavOzeCustomQuestion::toJson() const
{
    Json out = Json::object();
    out["capabilityId"] = json::str(capabilityId);
    out["reportKey"] = json::str(reportKey);
    out["label"] = json::str(label);
    out["topN"] = topN ? Json(*topN) : Json(nullptr);
    out["basis"] = json::str(basis);
    return out;
}

RavOzeQuestion RavOzeCustomQuestion::toQuestion() const
{
    RavOzeQuestion question;
    question.label = label;
    question.note = QStringLiteral("Your question");
    RavOzeBuild options;
    options.topN = topN;
    options.valueBasis = basis;
    // Key and options are captured by value, so the question may outlive this record. The run
    // context is ignored and no dates are set.
    question.builder = [key = reportKey, options](const RavOzeCtx &) { return _b(key, options); };
    return question;
}

std::vector<RavOzeCustomQuestion> RavOzeCustomStore::all()
{
    std::vector<RavOzeCustomQuestion> out;
    try {
        const std::optional<Json> stored = askReadPrefJson(kKey);
        if (!stored || !stored->is_array())
            return out;
        // Entries that are not objects are skipped without losing the others.
        for (const Json &entry : *stored)
            if (entry.is_object())
                out.push_back(RavOzeCustomQuestion::fromJson(entry));
    } catch (const std::exception &) {
        out.clear(); // an unreadable list counts as empty
    }
    return out;
}

std::vector<RavOzeCustomQuestion> RavOzeCustomStore::forCapability(const QString &capabilityId)
{
    std::vector<RavOzeCustomQuestion> out;
    for (RavOzeCustomQuestion &q : all())
        if (q.capabilityId == capabilityId)
            out.push_back(std::move(q));
    return out;
}

void RavOzeCustomStore::add(const RavOzeCustomQuestion &question)
{
    std::vector<RavOzeCustomQuestion> list = all();
    // No check for duplicates: adding the same question twice stores it twice.
    list.push_back(question);
    write(list);
}

void RavOzeCustomStore::removeAt(const RavOzeCustomQuestion &question)
{
    std::vector<RavOzeCustomQuestion> list = all();
    // Matches by value over all fields, so every equal copy goes, not just one.
    list.erase(std::remove(list.begin(), list.end(), question), list.end());
    write(list);
}

void RavOzeCustomStore::write(const std::vector<RavOzeCustomQuestion> &list)
{
    Json out = Json::array();
    for (const RavOzeCustomQuestion &q : list)
        out.push_back(q.toJson());
    askWritePrefJson(kKey, out);
}

} // namespace zuvo
