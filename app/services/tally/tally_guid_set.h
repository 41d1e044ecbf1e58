#pragma once
// A large company's voucher GUIDs held compactly, for comparing Tally's list with the cloud's: a
// GUID of the usual forms (a UUID, or a UUID followed by "-" and up to 14 hexadecimal digits, the
// object's master id, in one letter case) is kept as a 24-byte key of its hexadecimal digits, any
// other text as it is. Sorted once filled; a key decodes back to the very text it came from.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace zuvo {

class TallyGuidSet
{
public:
    using Key = std::array<uint8_t, 24>;

    // The GUID's text as it is (the caller trims it); an empty one is left out.
    void add(QByteArrayView utf8);
    void add(const QString &guid);
    void reserve(qsizetype n) { m_keys.reserve(size_t(n)); }
    // Sorts and drops repeats; the queries below need it, and an add after it needs it again.
    void seal();

    qsizetype size() const { return qsizetype(m_keys.size() + m_other.size()); }
    bool contains(QByteArrayView utf8) const;
    // The GUIDs held here and not in `other`, in key order (both sealed).
    QStringList notIn(const TallyGuidSet &other) const;
    // The memory the set holds, roughly.
    qsizetype bytes() const;

    // The key of a GUID of the usual forms; none for any other text.
    static std::optional<Key> encode(QByteArrayView text);
    static QByteArray decode(const Key &key);

private:
    std::vector<Key> m_keys;
    std::vector<QByteArray> m_other;
    bool m_sealed = true;
};

} // namespace zuvo
