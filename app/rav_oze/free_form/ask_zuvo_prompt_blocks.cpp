/*
 * Produces the texts that go to the model around a question. The two system prompts come from Qt
 * resources and are loaded once, while the remaining blocks are built afresh from the arguments,
 * so nothing here remembers a conversation. Messages first go through _priorTurns, and its result
 * feeds both the conversation block and the previous-answer block, the latter adding a short
 * digest of the rows on screen. A block with nothing to say comes back as an empty string, but a
 * prompt that cannot be opened throws.
 */
#include "rav_oze/free_form/ask_zuvo_prompt_blocks.h"

#include "rav_oze/ask_history.h"

#include <QFile>

namespace zuvo::free_form {

namespace {

// Throws when the resource cannot be opened, so a question is never sent with an empty system
// prompt. Outer whitespace is trimmed, so blocks appended later must bring their own line breaks.
QString promptResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("free-form prompt missing: " + path.toStdString());
    return QString::fromUtf8(file.readAll()).trimmed();
}

QString ymd(int year, int month, int day)
{
    // Month and day are padded to two digits so that the text has eight characters and sorts like
    // a date: 2024, 4, 1 gives 20240401.
    return QStringLiteral("%1%2%3")
        .arg(year)
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

const QString &AskZuvoPromptBlocks::sqlPrompt()
{
    // Read on the first call and kept for the life of the process. If the read throws, the static
    // stays uninitialised and the next call tries again.
    static const QString text = promptResource(QStringLiteral(":/Zuvo/assets/prompts/free_form_sql.txt"));
    return text;
}

const QString &AskZuvoPromptBlocks::stockPrompt()
{
    static const QString text = promptResource(QStringLiteral(":/Zuvo/assets/prompts/free_form_stock.txt"));
    return text;
}

// The caller passes the clock in, so the same moment gives the same text. The leading blank line
// separates the block from whatever it is appended to.
QString AskZuvoPromptBlocks::_runtimeContext(const QDateTime &now)
{
    const QDate today = now.date();
    // The financial year starts on 1 April, and y is the calendar year it starts in. On 15
    // February 2025 y is 2024, so the current year is 20240401 .. 20250331 and the last completed
    // one 20230401 .. 20240331.
    const int y = today.month() < 4 ? today.year() - 1 : today.year();
    QString text =
        QStringLiteral("\n\nRUNTIME CONTEXT — resolve every relative period from these exact YYYYMMDD "
                       "values.\nDo NOT derive the financial year from company.ending_at.\n");
    text += QStringLiteral("- TODAY = ") + ymd(today.year(), today.month(), today.day()) + QLatin1Char('\n');
    text += QStringLiteral("- CURRENT (in-progress) FINANCIAL YEAR = ") + ymd(y, 4, 1) +
            QStringLiteral(" .. ") + ymd(y + 1, 3, 31) + QLatin1Char('\n');
    text += QStringLiteral("- LAST COMPLETED FINANCIAL YEAR = ") + ymd(y - 1, 4, 1) + QStringLiteral(" .. ") +
            ymd(y, 3, 31) + QLatin1Char('\n');
    text += QStringLiteral(
        "\"this / current financial year\" means the CURRENT FINANCIAL YEAR above; \"last / previous "
        "financial "
        "year\" means the LAST COMPLETED FINANCIAL YEAR. An explicit year the user states (\"FY 25-26\", "
        "\"2024-25\") is that exact April..March range, written as YYYYMMDD literals. Compare with "
        "vouchers.date "
        "/ effective_date; strip the dashes of companies.starting_from / ending_at with REPLACE first.\n\n"
        "PERIOD ONLY WHEN ASKED: add a date filter only when the user states a period or asks for a trend or "
        "a "
        "monthly breakdown. Plain lookups and lists (which vendors, to whom the company sells, who buys an "
        "item, lists of parties or customers) get NO date filter and consider all available data.\n");
    return text;
}

std::vector<AskZuvoMsg> AskZuvoPromptBlocks::_priorTurns(const std::vector<AskZuvoMsg> &messages)
{
    // Steps back over the user messages at the end, which have no reply yet, so the question being
    // asked is not repeated as history. With user messages only, the result is empty.
    auto last = messages.end();
    while (last != messages.begin() && std::prev(last)->role == AskZuvoRole::user)
        --last;
    return {messages.begin(), last};
}

QString AskZuvoPromptBlocks::_conversationBlock(const std::vector<AskZuvoMsg> &priorTurns)
{
    // Only user and answer messages become turns; other roles are skipped. An answer is reduced to
    // its title, without rows or SQL.
    std::vector<AskTurnRecord> turns;
    for (const AskZuvoMsg &m : priorTurns) {
        if (m.role == AskZuvoRole::user)
            turns.push_back({QStringLiteral("user"), m.text, {}, std::nullopt, {}, {}, 0});
        else if (m.role == AskZuvoRole::answer)
            turns.push_back(
                {QStringLiteral("answer"), {}, m.ui ? m.ui->title : QString(), std::nullopt, {}, {}, 0});
    }
    return askConversationContext(turns);
}

QString AskZuvoPromptBlocks::_previousAnswerBlock(const std::vector<AskZuvoMsg> &priorTurns)
{
    // Searches from the end for the newest answer. If that one carries no decoded request or no
    // SQL, the block is empty; an older answer is not used instead, because it is not the latest
    // one the user saw.
    const auto answer = std::find_if(priorTurns.rbegin(), priorTurns.rend(),
                                     [](const AskZuvoMsg &m) { return m.role == AskZuvoRole::answer; });
    if (answer == priorTurns.rend() || !answer->decoded)
        return {};
    const QString sql = answer->decoded->sql.trimmed();
    if (sql.isEmpty())
        return {};
    QString block = QStringLiteral(
        "PREVIOUS ANSWER (already on the user's screen; use ONLY when the new question modifies it):\n");
    block += QStringLiteral("title: ") + (answer->ui ? answer->ui->title : QString()) + QLatin1Char('\n');
    block += QStringLiteral("sql: ") + sql + QLatin1Char('\n');
    // This is a copy, so removing company_guid keeps it out of the prompt without changing the
    // stored message.
    Json binds = answer->decoded->binds.is_object() ? answer->decoded->binds : Json::object();
    binds.erase("company_guid");
    // The replace handler substitutes invalid UTF-8; the default handler would throw and lose the
    // whole block.
    if (!binds.empty())
        block += QStringLiteral("binds: ") +
                 QString::fromStdString(binds.dump(-1, ' ', false, Json::error_handler_t::replace)) +
                 QLatin1Char('\n');
    if (const QString digest = _rowDigest(*answer); !digest.isEmpty())
        block += QStringLiteral("rows: ") + digest + QLatin1Char('\n');
    return block;
}

QString AskZuvoPromptBlocks::_rowDigest(const AskZuvoMsg &answer)
{
    // The label column is chosen from the first row, so that row must be an object with at least
    // one key.
    if (!answer.rows.is_array() || answer.rows.empty() || !answer.rows[0].is_object() ||
        answer.rows[0].empty())
        return {};
    const Json &first = answer.rows[0];
    const AskZuvoUiSpec ui = answer.ui.value_or(AskZuvoUiSpec());
    std::string label;
    // The label is the x column if the first row has it, otherwise the first column that is not a
    // value column, otherwise simply the first column.
    if (ui.x && first.contains(ui.x->toStdString())) {
        label = ui.x->toStdString();
    } else {
        for (auto it = first.begin(); it != first.end() && label.empty(); ++it)
            if (!ui.valueColumns.contains(QString::fromStdString(it.key())))
                label = it.key();
        if (label.empty())
            label = first.begin().key();
    }
    QStringList parts;
    // The number is the row's position, not a running count, so a blank label leaves a gap: "1
    // Cash · 3 Bank" when the second row has none. This keeps references such as "the third one"
    // correct.
    for (size_t i = 0; i < answer.rows.size() && i < size_t(kDigestRows); ++i) {
        const QString value = textOf(answer.rows[i], label).trimmed();
        if (!value.isEmpty())
            parts << QString::number(i + 1) + QLatin1Char(' ') + value;
    }
    return parts.join(QStringLiteral(" · "));
}

// The database error is inserted word for word, since the model needs its exact wording to avoid
// repeating it.
QString AskZuvoPromptBlocks::selfCorrection(const QString &runError)
{
    return QStringLiteral("SELF-CORRECTION: your previous SQL FAILED with this database error: ") + runError +
           QStringLiteral(". Return corrected read-only PostgreSQL that avoids this exact error. Never "
                          "reference a SELECT "
                          "alias inside another expression (for example ORDER BY ABS(\"Closing Balance\") "
                          "fails): repeat the "
                          "full expression instead. Only use columns that exist; emit NO SQL comments. If "
                          "the query cannot "
                          "be fixed, set needs_clarification=true with 2 to 4 \"Did you mean\" options.");
}

// Asks for the same JSON format as a normal reply, so the options can be decoded in the same way
// as any other clarification.
QString AskZuvoPromptBlocks::optionsRequest(const QString &question)
{
    return QStringLiteral("The user asked: \"") + question +
           QStringLiteral(
               "\". We could not run a query for it. Answer in the same JSON format with "
               "needs_clarification=true, empty \"sql\" and \"error\", the clarification question "
               "\"Did you mean:\" and 2 to 4 complete, answerable, standalone questions as options. "
               "Nothing else.");
}

} // namespace zuvo::free_form
