/*
 * Turns the raw bytes of movement rows into texts and numbers, trying a column's last bytes first
 * and the shared map next. A full map still answers for what it holds but takes in nothing new.
 */
#include "reports/stock/stock_line_texts.h"

namespace zuvo {

namespace {

QString decoded(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

} // namespace

const QString &StockLineTexts::text(std::string_view bytes)
{
    const auto it = m_texts.find(bytes);
    if (it != m_texts.end())
        return it->second;
    if (m_texts.size() >= kMostKept) {
        m_made = decoded(bytes);
        return m_made;
    }
    return m_texts.emplace(std::string(bytes), decoded(bytes)).first->second;
}

const QString &StockLineTexts::text(Column column, std::string_view bytes)
{
    Last &last = m_last[size_t(column)];
    if (!last.set || last.bytes != bytes) {
        last.bytes.assign(bytes);
        const bool unique = column == Column::voucherGuid || column == Column::voucherNumber;
        // Kept as the column's own text, so the reference returned holds until this column gets
        // other bytes, even if m_made is overwritten meanwhile.
        last.text = unique ? decoded(bytes) : text(bytes);
        last.set = true;
    }
    return last.text;
}

double StockLineTexts::number(std::string_view bytes, const std::function<double(const QString &)> &parse)
{
    const auto it = m_numbers.find(bytes);
    if (it != m_numbers.end())
        return it->second;
    const double v = parse(decoded(bytes));
    if (m_numbers.size() < kMostKept)
        m_numbers.emplace(std::string(bytes), v);
    return v;
}

} // namespace zuvo
