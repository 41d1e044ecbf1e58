#include "services/tally/tally_guid_set.h"

#include <algorithm>

namespace zuvo {

namespace {

// Key byte 0: the suffix's digit count (0: no suffix) and whether the letters are upper case;
// bytes 1..16 the UUID's 32 digits, bytes 17..23 the suffix's up to 14 digits, two to a byte.
constexpr uint8_t kUpper = 0x80;
constexpr int kUuidDigits = 32;
constexpr int kSuffixDigits = 14;
constexpr int kDashes[] = {8, 13, 18, 23}; // in the UUID's 36 characters

int digitOf(char c, int &cases)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f') {
        cases |= 1;
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        cases |= 2;
        return c - 'A' + 10;
    }
    return -1;
}

void putDigit(TallyGuidSet::Key &key, int at, int digit)
{
    uint8_t &b = key[size_t(1 + at / 2)];
    b = uint8_t(at % 2 == 0 ? (b & 0x0F) | (digit << 4) : (b & 0xF0) | digit);
}

int digitAt(const TallyGuidSet::Key &key, int at)
{
    const uint8_t b = key[size_t(1 + at / 2)];
    return at % 2 == 0 ? b >> 4 : b & 0x0F;
}

bool keyLess(const TallyGuidSet::Key &a, const TallyGuidSet::Key &b)
{
    return a < b;
}

} // namespace

std::optional<TallyGuidSet::Key> TallyGuidSet::encode(QByteArrayView text)
{
    if (text.size() != 36 && (text.size() < 38 || text.size() > 37 + kSuffixDigits))
        return std::nullopt;
    Key key{};
    int cases = 0;
    int digits = 0;
    for (qsizetype i = 0; i < 36; ++i) {
        if (std::find(std::begin(kDashes), std::end(kDashes), int(i)) != std::end(kDashes)) {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int d = digitOf(text[i], cases);
        if (d < 0)
            return std::nullopt;
        putDigit(key, digits++, d);
    }
    int suffix = 0;
    if (text.size() > 36) {
        if (text[36] != '-')
            return std::nullopt;
        for (qsizetype i = 37; i < text.size(); ++i) {
            const int d = digitOf(text[i], cases);
            if (d < 0)
                return std::nullopt;
            putDigit(key, kUuidDigits + suffix++, d);
        }
    }
    if (cases == 3) // both letter cases: kept as text, so it reads back as it came
        return std::nullopt;
    key[0] = uint8_t(suffix | (cases == 2 ? kUpper : 0));
    return key;
}

QByteArray TallyGuidSet::decode(const Key &key)
{
    static const char lower[] = "0123456789abcdef";
    static const char upper[] = "0123456789ABCDEF";
    const char *hex = (key[0] & kUpper) ? upper : lower;
    const int suffix = key[0] & 0x0F;
    QByteArray out;
    out.reserve(36 + (suffix ? 1 + suffix : 0));
    int digit = 0;
    for (int i = 0; i < 36; ++i) {
        if (std::find(std::begin(kDashes), std::end(kDashes), i) != std::end(kDashes))
            out += '-';
        else
            out += hex[digitAt(key, digit++)];
    }
    if (suffix > 0) {
        out += '-';
        for (int i = 0; i < suffix; ++i)
            out += hex[digitAt(key, kUuidDigits + i)];
    }
    return out;
}

void TallyGuidSet::add(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return;
    if (const std::optional<Key> key = encode(utf8))
        m_keys.push_back(*key);
    else
        m_other.push_back(utf8.toByteArray());
    m_sealed = false;
}

void TallyGuidSet::add(const QString &guid)
{
    // The usual forms are ASCII: encoded without a UTF-8 copy.
    char ascii[37 + kSuffixDigits];
    const bool plain = guid.size() <= qsizetype(sizeof ascii) &&
                       std::all_of(guid.begin(), guid.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (plain) {
        for (qsizetype i = 0; i < guid.size(); ++i)
            ascii[i] = char(guid[i].unicode());
        add(QByteArrayView(ascii, guid.size()));
    } else {
        add(QByteArrayView(guid.toUtf8()));
    }
}

void TallyGuidSet::seal()
{
    if (m_sealed)
        return;
    std::sort(m_keys.begin(), m_keys.end(), keyLess);
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
    m_keys.shrink_to_fit();
    std::sort(m_other.begin(), m_other.end());
    m_other.erase(std::unique(m_other.begin(), m_other.end()), m_other.end());
    m_sealed = true;
}

bool TallyGuidSet::contains(QByteArrayView utf8) const
{
    if (const std::optional<Key> key = encode(utf8))
        return std::binary_search(m_keys.begin(), m_keys.end(), *key, keyLess);
    return std::binary_search(m_other.begin(), m_other.end(), utf8.toByteArray());
}

QStringList TallyGuidSet::notIn(const TallyGuidSet &other) const
{
    // The same text always takes the same side (a key or kept as text): each side is compared alone.
    QStringList out;
    auto theirs = other.m_keys.begin();
    for (const Key &key : m_keys) {
        theirs = std::lower_bound(theirs, other.m_keys.end(), key, keyLess);
        if (theirs == other.m_keys.end() || *theirs != key)
            out << QString::fromLatin1(decode(key));
    }
    for (const QByteArray &text : m_other)
        if (!std::binary_search(other.m_other.begin(), other.m_other.end(), text))
            out << QString::fromUtf8(text);
    return out;
}

qsizetype TallyGuidSet::bytes() const
{
    qsizetype n = qsizetype(m_keys.capacity() * sizeof(Key));
    for (const QByteArray &text : m_other)
        n += text.capacity() + qsizetype(sizeof(QByteArray));
    return n;
}

} // namespace zuvo
