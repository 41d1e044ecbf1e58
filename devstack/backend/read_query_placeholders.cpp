/*
 * Rewrites a statement's "?" placeholders as PostgreSQL's $1, $2 in one left-to-right pass. Each
 * step takes one token, finds its end and copies it unchanged, so a "?" inside a literal, quoted
 * name or comment is never counted. The helpers return one past the token's end, or the text's end
 * when it is unterminated. The placeholder count is then checked against the arguments, and the
 * entry point taking JSON turns a mismatch into a thrown refusal.
 */
#include "read_query_placeholders.h"

#include "rpc.h"

#include <cctype>

namespace backend {

namespace {

bool identStart(char c)
{
    // Bytes from 0x80 up count as letters, so a UTF-8 name stays one token. The cast matters
    // because isalpha is undefined for negative chars.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool identChar(char c)
{
    return identStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}

// The end (one past) of a quoted run that opened at `open`, with the quote doubled inside it; a
// backslash escapes in E'' strings. An unterminated run ends with the text.
size_t quotedEnd(std::string_view sql, size_t open, char quote, bool backslashes)
{
    for (size_t i = open + 1; i < sql.size(); ++i) {
        if (backslashes && sql[i] == '\\') {
            ++i;
        } else if (sql[i] == quote) {
            if (i + 1 < sql.size() && sql[i + 1] == quote)
                ++i;
            else
                return i + 1;
        }
    }
    return sql.size();
}

size_t blockCommentEnd(std::string_view sql, size_t open)
{
    int depth = 0;
    for (size_t i = open; i + 1 < sql.size(); ++i) {
        if (sql[i] == '/' && sql[i + 1] == '*') {
            ++depth;
            ++i;
        } else if (sql[i] == '*' && sql[i + 1] == '/') {
            ++i;
            if (--depth == 0)
                return i + 1;
        }
    }
    return sql.size();
}

// $tag$ at `open` (tag empty or an identifier without $): the end of its dollar-quoted string, or
// npos when this $ opens no such string.
size_t dollarQuoteEnd(std::string_view sql, size_t open)
{
    size_t i = open + 1;
    // A tag cannot start with a digit.
    if (i < sql.size() && identStart(sql[i]))
        while (i < sql.size() && identChar(sql[i]) && sql[i] != '$')
            ++i;
    if (i >= sql.size() || sql[i] != '$')
        return std::string_view::npos;
    const std::string_view tag = sql.substr(open, i - open + 1);
    const size_t close = sql.find(tag, i + 1);
    return close == std::string_view::npos ? sql.size() : close + tag.size();
}

} // namespace

PositionalStatement positionalStatement(std::string_view sql, std::size_t argCount)
{
    PositionalStatement out;
    out.sql.reserve(sql.size() + 16);
    size_t questions = 0, highestDollar = 0;
    size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        size_t end = i + 1;
        if (c == '\'') {
            // The E must stand alone: in date'x' it ends a longer name, so backslashes there are
            // ordinary characters.
            const bool escapes =
                i > 0 && (sql[i - 1] == 'E' || sql[i - 1] == 'e') && (i < 2 || !identChar(sql[i - 2]));
            end = quotedEnd(sql, i, '\'', escapes);
        } else if (c == '"') {
            end = quotedEnd(sql, i, '"', false);
        } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            end = sql.find('\n', i);
            end = end == std::string_view::npos ? sql.size() : end;
        } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            end = blockCommentEnd(sql, i);
        } else if (identStart(c)) {
            while (end < sql.size() && identChar(sql[end]))
                ++end; // a $ inside a name is part of it
        } else if (c == '$' && i + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[i + 1]))) {
            size_t n = 0;
            // The bound keeps n from overflowing. Digits left over are copied by the next rounds,
            // so the text is still unchanged.
            while (end < sql.size() && std::isdigit(static_cast<unsigned char>(sql[end])) && n < 100000)
                n = n * 10 + size_t(sql[end++] - '0');
            highestDollar = std::max(highestDollar, n);
        } else if (c == '$') {
            const size_t quoted = dollarQuoteEnd(sql, i);
            // Otherwise the $ is copied alone and scanning resumes right after it.
            if (quoted != std::string_view::npos)
                end = quoted;
        } else if (c == '?') {
            out.sql += '$';
            out.sql += std::to_string(++questions);
            i = end;
            continue;
        }
        out.sql.append(sql.substr(i, end - i));
        i = end;
    }
    // Past this test at least one of the two is zero, so max picks the style in use. For $n the
    // highest number counts, not the uses: $1, $1, $3 needs three arguments.
    if (questions > 0 && highestDollar > 0)
        out.error = "The statement mixes ? and $n placeholders";
    else if (std::max(questions, highestDollar) != argCount)
        out.error = "The statement has " + std::to_string(std::max(questions, highestDollar)) +
                    " placeholders but " + std::to_string(argCount) + " arguments were given";
    return out;
}

std::string positionalSqlOrRefuse(const std::string &sql, const nlohmann::ordered_json &params)
{
    const auto args = params.find("args");
    // Absent or non-array args count as zero, which a statement without placeholders passes.
    const size_t count = args != params.end() && args->is_array() ? args->size() : 0;
    PositionalStatement s = positionalStatement(sql, count);
    if (!s.error.empty())
        throw RpcError(400, "bad_request", s.error);
    return std::move(s.sql);
}

} // namespace backend
