/*
 * Builds the inputs of composeAnswer for the tests from as few arguments as possible, with
 * defaults for the rest. The builders for question, settings and result each start from a
 * default-made struct and set only what they are given, so a test shows just the facts it depends
 * on. Results come either from inline rows or from a stored file, and both ways end in the same
 * builder. Nothing is shared between calls.
 */
#pragma once
// Small results for composer tests: rows in column order, display settings and meta, built inline or
// read from tests/fixtures/composer.

#include "rav_oze/composer/compose_answer.h"
#include "support/test_env.h"
#include "utils/json.h"

#include <QFile>
#include <gtest/gtest.h>

namespace zuvo::composer_test {

inline QString S(const char *text)
{
    return QString::fromUtf8(text);
}

inline ComposeContext context(QString toYmd = QStringLiteral("20250331"),
                              QString today = QStringLiteral("20250610"), QString booksEnd = {})
{
    // Same positional order as ComposeContext. By default today, 10 June 2025, lies after the
    // period's end, 31 March 2025.
    return {QStringLiteral("20240401"), toYmd, today, booksEnd, QStringLiteral("Sales by customer"), {}};
}

inline AskZuvoDecoded decoded(const Json &binds = Json::object(), const QString &reportKey = {})
{
    AskZuvoDecoded d;
    d.binds = binds;
    d.builtin.reportKey = reportKey;
    return d;
}

inline AskZuvoResult result(const Json &rows, AskZuvoUiSpec ui = {}, const Json &meta = Json::object())
{
    AskZuvoResult r;
    r.rows = rows;
    r.ui = std::move(ui);
    r.meta = meta;
    return r;
}

inline AskZuvoUiSpec ui(QStringList valueColumns, QString rowNoun = {},
                        QString format = QStringLiteral("table"))
{
    AskZuvoUiSpec spec;
    spec.valueColumns = std::move(valueColumns);
    spec.rowNoun = std::move(rowNoun);
    spec.format = std::move(format);
    return spec;
}

// A result file: {"ui": {format, x, valueColumns}, "meta": {...}, "rows": [...]}.
inline AskZuvoResult fixtureResult(const char *name)
{
    QFile file(test::fixturePath(QStringLiteral("composer/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    // The file must hold ui, meta and rows: doc is const, so looking up a missing member does not
    // create it.
    const Json doc = json::parse(file.readAll());
    AskZuvoUiSpec spec;
    spec.format = json::text(doc["ui"], "format");
    spec.x = json::text(doc["ui"], "x");
    spec.valueColumns = json::textList(doc["ui"], "valueColumns");
    return result(doc["rows"], spec, doc["meta"]);
}

inline QStringList kpiLabels(const ComposedAnswer &answer)
{
    QStringList labels;
    // The note of a KPI is left out of the text.
    for (const ComposedKpi &kpi : answer.kpis)
        labels << kpi.label + QStringLiteral("=") + kpi.value;
    return labels;
}

} // namespace zuvo::composer_test
