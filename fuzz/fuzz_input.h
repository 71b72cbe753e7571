#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <cstddef>
#include <cstdint>

// What every fuzzer needs: the fuzzer's bytes read as the inputs Zavrin's code takes, and a
// check that stops the run loudly when a property does not hold.
namespace zavrin::fuzz {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : _data(data), _size(size) {}

    bool atEnd() const { return _at >= _size; }
    std::size_t remaining() const { return _size - _at; }

    // The next byte, 0 once the input is used up.
    std::uint8_t byte();
    // A number in [0, bound), from one byte.
    int choose(int bound) { return int(byte() % unsigned(bound)); }
    // The next n bytes (fewer at the end).
    QByteArrayView bytes(std::size_t n);
    // A text of the next bytes up to a 0xFF byte or the end.
    QByteArrayView field();

    // The rest of the input as text: one byte chooses whether as UTF-8 (invalid sequences
    // become U+FFFD, as QString::fromUtf8 reads them) or as raw UTF-16 units, which can hold
    // unpaired surrogates that no UTF-8 input can.
    QString restAsText();

    // A value as the preferences store hands one to App: text, a 64-bit integer, a bool, a
    // list of fewer than maxListSize texts, a real number (a type no store writes) or nothing.
    QVariant storedValue(int maxListSize);

private:
    const std::uint8_t *_data;
    std::size_t _size;
    std::size_t _at = 0;
};

// UTF-16 units from bytes, two by two (a last odd byte is dropped).
QString textFromUtf16Bytes(QByteArrayView bytes);

// The input shown escaped on stderr, then abort(): libFuzzer records the crash and its input.
[[noreturn]] void fail(const char *property, QStringView input);

} // namespace zavrin::fuzz

#define FUZZ_CHECK(condition, input)                                                                               \
    do {                                                                                                           \
        if (!(condition))                                                                                          \
            ::zavrin::fuzz::fail(#condition, input);                                                               \
    } while (false)
