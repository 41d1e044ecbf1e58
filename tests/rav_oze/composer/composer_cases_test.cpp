// Every case table of tests/fixtures/composer (a file with "cases") runs through composeAnswer, so routing is
// checked with each answer. Each case pins only the fields it names; every case is also composed
// with each column's cells broken, and must still give an answer.

#include "composer_fixture.h"
#include "rav_oze/composer/answer_shape.h"
#include "rav_oze/composer/compose_helpers.h"
#include "support/test_env.h"

#include <QDir>

namespace zuvo::composer_test {
namespace {

// One parameter of the suite. family is the base name of the table file, name becomes the suffix
// of the gtest name, and spec holds the whole case with its "context" already merged by loadCases,
// so the tests read spec["context"] without a check.
struct ComposerCase
{
    std::string family;
    std::string name;
    Json spec;
};

// gtest finds this by argument lookup and prints the case name in failure messages in place of the
// whole struct.
void PrintTo(const ComposerCase &c, std::ostream *os)
{
    *os << c.name;
}

// Keeps "not named in the case" apart from a text that is named but empty: a missing key gives
// nullopt.
OptionalText optionalText(const Json &object, const char *key)
{
    return json::has(object, key) ? OptionalText(json::text(object, key)) : std::nullopt;
}

AskZuvoUiSpec uiOf(const Json &j)
{
    AskZuvoUiSpec ui;
    // A case without a format keeps the default that AskZuvoUiSpec starts with.
    if (json::has(j, "format"))
        ui.format = json::text(j, "format");
    ui.family = json::text(j, "family");
    // The JSON name differs from the field here: a case sets rowNoun by writing "entity".
    ui.rowNoun = json::text(j, "entity");
    ui.x = optionalText(j, "x");
    ui.y = json::textList(j, "y");
    ui.valueColumns = json::textList(j, "valueColumns");
    ui.kpiColumns = json::textList(j, "kpiColumns");
    return ui;
}

// The rows, the whole list written "repeatRows" times when a case asks for a long list.
Json rowsOf(const Json &j)
{
    const Json once = json::list(j, "rows");
    Json rows = Json::array();
    // The list is repeated as a block: rows A, B with repeatRows 3 give A, B, A, B, A, B. A count
    // of zero or less gives no rows at all.
    for (qint64 i = 0, n = json::has(j, "repeatRows") ? json::integer(j, "repeatRows") : 1; i < n; ++i)
        rows.insert(rows.end(), once.begin(), once.end());
    return rows;
}

AskZuvoResult resultOf(const Json &j)
{
    AskZuvoResult r = result(rowsOf(j), uiOf(json::object(j, "ui")), json::object(j, "meta"));
    // result() takes only rows, ui and meta, so the error is set afterwards.
    r.error = optionalText(j, "error");
    return r;
}

AskZuvoDecoded questionOf(const Json &j)
{
    const Json builtin = json::object(j, "builtin");
    AskZuvoDecoded d = decoded(json::object(j, "binds"), json::text(builtin, "reportKey"));
    d.builtin.compareToDate = optionalText(builtin, "compareToDate");
    // The receipt spec is assigned only when the case names one; other cases keep the default
    // state of the builtin, which composeAnswer sees as it would for an ordinary question.
    if (json::has(builtin, "paymentReceipt")) {
        const Json pr = json::object(builtin, "paymentReceipt");
        AskZuvoPaymentReceiptSpec spec;
        spec.type = json::text(pr, "type");
        spec.view = json::text(pr, "view");
        spec.groupBy = json::text(pr, "groupBy");
        d.builtin.paymentReceipt = spec;
    }
    return d;
}

ComposeContext contextOf(const Json &j)
{
    // Filled by position, in the member order of ComposeContext: from, to, today, booksEnd, title,
    // basis. All six come from the same reader, so a swapped pair would still compile and only
    // show up as wrong answers.
    return {json::text(j, "from"),     json::text(j, "to"),    json::text(j, "today"),
            json::text(j, "booksEnd"), json::text(j, "title"), json::text(j, "basis")};
}

// The file's context with the case's own members laid over it.
Json mergedContext(const Json &file, const Json &kase)
{
    Json ctx = json::object(file, "context");
    // Held in a named variable because items() refers to the object it is called on; a temporary
    // inside the loop header could be gone before the first step.
    const Json own = json::object(kase, "context");
    // The merge is one level deep. A file context of from and today with a case context of only
    // today keeps the file's from and takes the case's today; a member that is itself a map is
    // replaced whole.
    for (const auto &[key, value] : own.items())
        ctx[key] = value;
    return ctx;
}

// Runs while gtest registers the suite, before any test body, and once more from
// EveryFamilyHasCases. No test is active the first time, so a file that cannot be opened is passed
// over here and shows up only as a missing family there.
std::vector<ComposerCase> loadCases()
{
    std::vector<ComposerCase> cases;
    const QDir dir(test::fixturePath(QStringLiteral("composer")));
    // Sorted by name, so cases come in the same order whatever order the file system lists them
    // in.
    for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const Json doc = json::parse(f.readAll());
        if (!doc.contains("cases"))
            continue; // a single result, read by name elsewhere
        const std::string family = QFileInfo(file).completeBaseName().toStdString();
        // Taken by value because the merged context is written into the case.
        for (Json kase : json::list(doc, "cases")) {
            kase["context"] = mergedContext(doc, kase);
            // The gtest name is family, underscore, case name: "top" in ranked.json becomes
            // ranked_top. gtest accepts only letters, digits and underscores and refuses
            // duplicates, so two cases without a name in one file would collide on "unnamed".
            cases.push_back({family, family + "_" + kase.value("name", std::string("unnamed")), kase});
        }
    }
    return cases;
}

QStringList texts(const Json &list)
{
    QStringList out;
    for (const Json &item : list)
        out << valueText(item);
    return out;
}

QStringList kpisOf(const ComposedAnswer &a)
{
    // A case writes each KPI as one "label=value" text, the form kpiLabels builds; the notes of
    // the KPIs are pinned apart, under "kpiNotes".
    return kpiLabels(a);
}

QStringList actionLabels(const ComposedAnswer &a)
{
    QStringList out;
    for (const ComposedAction &action : a.actions)
        out << action.label;
    return out;
}

// Json equal whatever the order of object members.
bool sameJson(const Json &a, const Json &b)
{
    // Reparsing into plain nlohmann::json sorts the members by key, so {"a":1,"b":2} equals
    // {"b":2,"a":1}. Lists keep their order: [1,2] still differs from [2,1].
    return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

// A drill as the case tables write it; "plain" is a fresh question with no view, entity or SQL.
Json drillJson(const AskZuvoDecoded &q)
{
    // An absent date becomes JSON null, so a case can pin "from": null to demand that the drill
    // carries none.
    const auto optional = [](const OptionalText &t) { return t ? Json(t->toStdString()) : Json(); };
    // Binds and the builtin's own fields do not count against "plain"; they have members of their
    // own in this object.
    const bool plain = q.ui == AskZuvoUiSpec{} && q.entities.empty() && q.assumptions.isEmpty() &&
                       q.sql.isEmpty() && q.clarification.isEmpty() && q.error.isEmpty();
    return {{"binds", q.binds},
            {"reportKey", q.builtin.reportKey.toStdString()},
            {"scope", q.builtin.entityKey.toStdString()},
            {"title", q.builtin.title.toStdString()},
            {"from", optional(q.builtin.fromDate)},
            {"to", optional(q.builtin.toDate)},
            {"plain", plain}};
}

Json actionJson(const ComposedAction &action)
{
    // An action without a question gets a null drill, so "drill": null in a case pins that there
    // is none. A case may name only the members written here and in drillJson, since the lookup in
    // expectActionDetails does not create missing ones.
    return {{"label", action.label.toStdString()},
            {"share", action.share},
            {"emailPdf", action.emailPdf},
            {"openLedger", action.openLedger},
            {"ledger", action.ledger.toStdString()},
            {"drill", action.question ? drillJson(*action.question) : Json()}};
}

// Each action pins the members it names; a drill object pins its own members one by one.
void expectActionDetails(const ComposedAnswer &a, const Json &details)
{
    // The sizes must agree before the loop, which indexes both lists with i. A failed ASSERT
    // leaves only this helper; the calling test goes on with its remaining checks.
    ASSERT_EQ(a.actions.size(), details.size()) << "actions";
    for (std::size_t i = 0; i < details.size(); ++i) {
        const Json got = actionJson(a.actions[i]);
        for (const auto &[key, wanted] : details[i].items()) {
            // Compared member by member only when both sides are maps, so a case may name just
            // reportKey and ignore the rest. When a drill is wanted but the action has none, the
            // other branch fails once on the whole value.
            if (key == "drill" && wanted.is_object() && got["drill"].is_object()) {
                for (const auto &[member, value] : wanted.items())
                    EXPECT_TRUE(sameJson(got["drill"][member], value))
                        << "action " << i << " drill " << member << ": " << got["drill"][member].dump();
            } else {
                EXPECT_TRUE(sameJson(got[key], wanted))
                    << "action " << i << " " << key << ": " << got[key].dump();
            }
        }
    }
}

void expectShareEnding(const ComposedAnswer &a)
{
    // An answer may have no share text; the ending is demanded only where there is one.
    if (a.shareText.isEmpty())
        return;
    EXPECT_FALSE(a.shareText.endsWith(QLatin1Char('\n'))) << a.shareText.toStdString();
    // The closing words stand on a line of their own, or close the footer line after " · ".
    EXPECT_TRUE(a.shareText.endsWith(QStringLiteral("\nFrom the Tally books")) ||
                a.shareText.endsWith(QStringLiteral(" · From the Tally books")))
        << a.shareText.toStdString();
}

class ComposerCasesTest : public ::testing::TestWithParam<ComposerCase>
{
};

TEST_P(ComposerCasesTest, ComposesTheExpectedAnswer)
{
    const Json &spec = GetParam().spec;
    const Json in = json::object(spec, "result");
    const AskZuvoResult r = resultOf(in);
    const ComposedAnswer a =
        composeAnswer(r, questionOf(json::object(spec, "question")), contextOf(spec["context"]));
    const Json expect = json::object(spec, "expect");
    // Without this, a case with a missing or empty "expect" would pass with nothing compared.
    ASSERT_FALSE(expect.empty()) << "a case pins at least one field";
    const auto text = [&expect](const char *key) { return json::text(expect, key); };
    const auto pins = [&expect](const char *key) { return expect.contains(key); };

    if (pins("shape")) {
        // The shape is worked out afresh from the same ui and rows rather than read from the
        // answer, so a routing change fails here even when the wording stays the same.
        EXPECT_EQ(_shapeOf(r.ui, _visibleCols(r.rows)), text("shape"));
    }
    const std::pair<const char *, const QString *> fields[] = {
        {"kind", &a.kind},           {"caption", &a.caption}, {"hero", &a.hero},
        {"heroUnit", &a.heroUnit},   {"method", &a.method},   {"headline", &a.headline},
        {"shareText", &a.shareText}, {"body", &a.body}};
    for (const auto &[key, got] : fields) {
        if (pins(key)) {
            EXPECT_EQ(*got, text(key)) << key;
        }
    }
    // Three states: key left out pins nothing, null demands that there be no value, a number
    // demands exactly that double, with no tolerance for rounding.
    if (pins("heroValue")) {
        const Json &value = expect["heroValue"];
        const std::optional<double> wanted =
            value.is_null() ? std::nullopt : std::optional<double>(value.get<double>());
        EXPECT_EQ(a.heroValue, wanted) << "heroValue";
    }
    const std::pair<const char *, QStringList> lists[] = {
        {"kpis", kpisOf(a)}, {"meaning", a.meaning}, {"notes", a.notes}, {"actions", actionLabels(a)}};
    // Each list is compared whole, so order and length count as well as the words.
    for (const auto &[key, got] : lists) {
        if (pins(key)) {
            EXPECT_EQ(got, texts(expect[key])) << key;
        }
    }
    // Named members of the position block, each compared whole.
    const Json position = json::object(expect, "positionHas");
    // A missing member reads as null here, so a wanted null passes for both an absent and a null
    // member. The values are compared directly, without the reordering that sameJson does for
    // "position".
    for (const auto &[key, value] : position.items()) {
        EXPECT_EQ(a.position.value(key, Json()), value) << "position " << key;
    }
    for (const QString &line : texts(json::list(expect, "shareHas"))) {
        EXPECT_TRUE(a.shareText.contains(line)) << line.toStdString() << "\n" << a.shareText.toStdString();
    }
    // Words that no text of the answer may carry.
    const QString everything =
        QStringList{a.caption, a.headline, a.shareText, a.meaning.join('\n')}.join('\n');
    // The search covers caption, headline, share text and meaning, and is case-sensitive; hero,
    // body, notes and KPIs are not looked through.
    for (const QString &words : texts(json::list(expect, "nowhere"))) {
        EXPECT_FALSE(everything.contains(words)) << words.toStdString();
    }
    // One entry per KPI in KPI order, so a KPI without a note still takes up an empty place in the
    // wanted list.
    if (pins("kpiNotes")) {
        QStringList notes;
        for (const ComposedKpi &kpi : a.kpis)
            notes << kpi.note;
        EXPECT_EQ(notes, texts(expect["kpiNotes"])) << "kpiNotes";
    }
    if (pins("position")) {
        EXPECT_TRUE(sameJson(a.position, expect["position"])) << "position: " << a.position.dump();
    }
    if (pins("actionDetails"))
        expectActionDetails(a, expect["actionDetails"]);
    // Checked for each case, pinned or not.
    expectShareEnding(a);
}

// Every column's cells as null, as a word, as a list and left out: always an answer, never a throw.
TEST_P(ComposerCasesTest, AnswersWhateverTheCellsHold)
{
    const Json &spec = GetParam().spec;
    Json in = json::object(spec, "result");
    // The repetition is written out once and its key removed, because resultOf calls rowsOf again:
    // two rows with repeatRows 3 would otherwise grow to 6 here and to 18 there.
    in["rows"] = rowsOf(in);
    in.erase("repeatRows");
    const AskZuvoDecoded d = questionOf(json::object(spec, "question"));
    const ComposeContext ctx = contextOf(spec["context"]);
    QStringList columns;
    // Columns are gathered from all rows, not just the first, so one that appears only further
    // down is broken too.
    for (const Json &row : json::list(in, "rows"))
        for (const auto &[key, value] : row.items())
            if (!columns.contains(QString::fromStdString(key)))
                columns << QString::fromStdString(key);
    // The empty map is a marker, not a cell value: it means the column is erased from each row.
    // The other three are written into the cells as they stand.
    const Json breaks[] = {Json(), Json("abc"), Json::array({1, "x"}), Json::object()};
    // Four answers are composed per column, so a table of five columns composes twenty, each from
    // a fresh copy with just one column broken.
    for (const QString &column : columns)
        for (const Json &broken : breaks) {
            Json mutated = in;
            for (Json &row : mutated["rows"]) {
                if (!row.is_object())
                    continue;
                if (broken.is_object())
                    row.erase(column.toStdString());
                else
                    row[column.toStdString()] = broken;
            }
            ComposedAnswer a;
            // resultOf runs inside the macro as well, so a throw while reading the broken rows is
            // reported with the column and value that caused it.
            EXPECT_NO_THROW(a = composeAnswer(resultOf(mutated), d, ctx))
                << column.toStdString() << " as " << broken.dump();
            EXPECT_FALSE(a.kind.isEmpty());
            expectShareEnding(a);
        }
}

// Every meta member as null, as a word, as a list and as a map, and the meta itself not a map.
TEST_P(ComposerCasesTest, AnswersWhateverTheMetaHolds)
{
    const Json &spec = GetParam().spec;
    const Json in = json::object(spec, "result");
    const AskZuvoDecoded d = questionOf(json::object(spec, "question"));
    const ComposeContext ctx = contextOf(spec["context"]);
    // Unlike in the cell test, the map here is a real value that is put in place of the member.
    const Json breaks[] = {Json(), Json("abc"), Json::array({1, "x"}), Json::object({{"a", 1}})};
    std::vector<Json> metas = {Json::array({1}), Json("meta"), Json()};
    const Json given = json::object(in, "meta");
    // One member is broken at a time and the others keep the given values. A meta of two members
    // gives 2 × 4 variants plus the three that are no map, 11 in all.
    for (const auto &[key, value] : given.items())
        for (const Json &broken : breaks) {
            Json meta = given;
            meta[key] = broken;
            metas.push_back(meta);
        }
    for (const Json &meta : metas) {
        Json mutated = in;
        mutated.erase("meta"); // the case reader insists on a map
        AskZuvoResult r = resultOf(mutated);
        r.meta = meta;
        ComposedAnswer a;
        EXPECT_NO_THROW(a = composeAnswer(r, d, ctx)) << meta.dump();
        EXPECT_FALSE(a.kind.isEmpty());
        expectShareEnding(a);
    }
}

// The generator is evaluated at registration, so cases added to a table become tests without a
// change here.
INSTANTIATE_TEST_SUITE_P(ComposerCases, ComposerCasesTest, ::testing::ValuesIn(loadCases()),
                         [](const auto &info) { return info.param.name; });

// Guards against tables that vanish quietly: a renamed, unreadable or empty file only makes the
// suite smaller, and no parameterised test would fail. A new table is covered here only once its
// base name is added to a list.
TEST(ComposerCasesFilesTest, EveryFamilyHasCases)
{
    QStringList families;
    for (const ComposerCase &c : loadCases())
        families << QString::fromStdString(c.family);
    for (const char *family :
         {"shape", "headlines", "ranked", "trend", "compare", "in_out", "breakdown", "ledger_lens",
          "rate_lens", "pulse", "cash_flow", "salary", "customer_book", "gst_books"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
    for (const char *family : {"ageing_sub_answers", "ageing_spotlight", "ageing_single_party",
                               "ageing_party_buckets", "trade_position", "on_account"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
}

} // namespace
} // namespace zuvo::composer_test
