/*
 * Turns raw fuzzer bytes into typed values, taking them from the front through one position that
 * the readers advance. The order of reads thus decides what each byte means, and restAsText
 * belongs last because it uses up the remainder. Running out is no error: later reads give zeros,
 * empty texts or short views.
 */
#include "fuzz_input.h"

#include <QStringList>

#include <cstdio>
#include <cstring>
#include <cstdlib>

namespace zavrin::fuzz {

std::uint8_t FuzzInput::byte()
{
    return _at < _size ? _data[_at++] : 0;
}

QByteArrayView FuzzInput::bytes(std::size_t n)
{
    const std::size_t take = std::min(n, remaining());
    const QByteArrayView view(reinterpret_cast<const char *>(_data + _at), qsizetype(take));
    _at += take;
    return view;
}

QByteArrayView FuzzInput::field()
{
    std::size_t end = _at;
    while (end < _size && _data[end] != 0xFF)
        ++end;
    const QByteArrayView view(reinterpret_cast<const char *>(_data + _at), qsizetype(end - _at));
    // Steps over the separator: 41 FF 42 gives "A", then "B".
    _at = end < _size ? end + 1 : end;
    return view;
}

QString FuzzInput::restAsText()
{
    const bool utf16 = byte() & 1;
    const QByteArrayView rest = bytes(remaining());
    return utf16 ? textFromUtf16Bytes(rest) : QString::fromUtf8(rest);
}

QVariant FuzzInput::storedValue(int maxListSize)
{
    switch (choose(6)) {
    case 0: return QString::fromUtf8(field());
    case 1: {
        // Zeroed first because fewer than eight bytes may be left to copy.
        qint64 v = 0;
        const QByteArrayView b = bytes(8);
        std::memcpy(&v, b.data(), size_t(b.size()));
        return QVariant::fromValue(v);
    }
    case 2: return bool(byte() & 1);
    case 3: {
        QStringList list;
        // choose divides by maxListSize, so it must not be zero.
        for (int n = choose(maxListSize); n > 0; --n)
            list << QString::fromUtf8(field());
        return list;
    }
    case 4: return double(byte()) / 3.0;
    default: return {};
    }
}

QString textFromUtf16Bytes(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    // Low byte first: 3D D8 becomes U+D83D. The quint8 cast keeps D8 from being sign-extended.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8)));
    return text;
}

void fail(const char *property, QStringView input)
{
    QString shown;
    for (const QChar c : input) {
        const char16_t u = c.unicode();
        shown += u >= 0x20 && u < 0x7F ? QString(c) : QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    std::fprintf(stderr, "fuzz check failed: %s\ninput: \"%s\"\n", property, shown.toUtf8().constData());
    std::abort();
}

} // namespace zavrin::fuzz
