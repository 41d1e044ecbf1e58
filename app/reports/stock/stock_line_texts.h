#pragma once
// The texts of a pass's movement lines, each made once: most of a line's texts (its item, godown,
// voucher type, day, tracking) repeat over the pass, and the lines of one voucher repeat its GUID
// and number. Decoding and allocating them again for every line was most of the pass's own cost.

#include <QString>
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zuvo {

class StockLineTexts
{
public:
    // A line's text columns. Each gives its last text back for the same bytes (a day's lines, a
    // voucher's); past that, a voucher's GUID and number are made anew, the others shared.
    enum class Column
    {
        item,
        voucherGuid,
        voucherDate,
        voucherNumber,
        godown,
        voucherType,
        batch,
        tracking,
        count
    };

    // The text of these UTF-8 bytes, shared with every earlier one of the same bytes.
    const QString &text(std::string_view bytes);
    const QString &text(Column column, std::string_view bytes);
    // A number read from a text by `parse`, read once for each text.
    double number(std::string_view bytes, const std::function<double(const QString &)> &parse);

private:
    struct Hash
    {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename V> using Seen = std::unordered_map<std::string, V, Hash, std::equal_to<>>;
    struct Last
    {
        std::string bytes;
        QString text;
        bool set = false;
    };
    // Past this many a text is made anew, so a column of unique texts cannot grow the cache unbounded.
    static constexpr size_t kMostKept = 1 << 16;
    Seen<QString> m_texts;
    Seen<double> m_numbers;
    QString m_made; // a text made past the bound, valid until the next call
    std::array<Last, size_t(Column::count)> m_last;
};

} // namespace zuvo
