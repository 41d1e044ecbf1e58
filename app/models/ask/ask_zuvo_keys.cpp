/*
 * Reads a question's knobs out of its JSON binds. The readers all go through value(), which folds
 * binds that are not an object, an absent key and a null into one null pointer, so each has a
 * single missing case to handle before it converts.
 */
#include "models/ask/ask_zuvo_keys.h"

#include <cmath>

namespace zuvo::ask_keys {

namespace {

const Json *value(const Json &binds, const char *key)
{
    if (!binds.is_object())
        return nullptr;
    const auto it = binds.find(key);
    return it == binds.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

QString bindText(const Json &binds, const char *key, const QString &fallback)
{
    const Json *v = value(binds, key);
    if (!v)
        return fallback;
    // Emptiness is tested after trimming, so a text of blanks also gives the fallback, which is
    // returned as passed, not lower-cased.
    const QString text = json::textForm(*v).trimmed().toLower();
    return text.isEmpty() ? fallback : text;
}

qint64 bindInt(const Json &binds, const char *key, qint64 fallback)
{
    const Json *v = value(binds, key);
    // Integers are taken before the double path, because a double holds whole numbers exactly only
    // up to 2^53.
    if (v && v->is_number_integer())
        return v->get<qint64>();
    if (v && v->is_number()) {
        const double d = v->get<double>();
        // NaN and infinity give the fallback; 2.5 becomes 3 and -2.5 becomes -3.
        return std::isfinite(d) ? qint64(std::round(d)) : fallback;
    }
    // A missing bind is parsed as an empty text, which fails and gives the fallback. The text
    // "2.5" fails too, since toLongLong takes whole numbers only.
    bool ok = false;
    const qint64 parsed = (v ? json::textForm(*v) : QString()).trimmed().toLongLong(&ok);
    return ok ? parsed : fallback;
}

bool bindFlag(const Json &binds, const char *key)
{
    const Json *v = value(binds, key);
    if (!v)
        return false;
    if (v->is_boolean())
        return v->get<bool>();
    // A number is no flag: 1 gives false.
    return v->is_string() && QString::fromStdString(v->get<std::string>()).trimmed().toLower() == "true";
}

QStringList bindNames(const Json &binds, const char *key)
{
    QStringList out;
    const Json *v = value(binds, key);
    if (!v || !v->is_array())
        return out;
    for (const Json &e : *v) {
        const QString name = json::textForm(e).trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

} // namespace zuvo::ask_keys
