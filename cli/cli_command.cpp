/*
 * Keeps the list of commands and supplies the argument, input and output steps that the commands
 * share. Commands enter the list through CommandRegistration objects, and help and usage messages
 * look them up there. A command passes its raw arguments to parseArguments, then gives the result
 * to the option and argument readers, which check ranges, code set names, UTF-8 and pattern
 * characters. A reader that refuses its input has already printed the reason on stderr when it
 * returns nullopt, so the caller only has to return an exit status; codeSetByUserName is the
 * exception and stays silent.
 */
#include "cli_command.h"

#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zavrin::cli {

namespace {
// The list is a static inside a function because registrations are built during static
// initialization, in an order C++ does not fix across source files. The first append creates the
// list, whichever file it comes from. A plain global could still be unconstructed at that moment.
QList<Command> &registry()
{
    static QList<Command> list;
    return list;
}

// Alias names are compared as they stand with a key that comparableName has already reduced, so an
// entry with a capital letter, a hyphen or a space would never match.
struct CodeSetAlias {
    const char16_t *name; // lower case, no separators
    MorseCodeSetId set;
};

// What users call the sets besides their stored names.
constexpr CodeSetAlias codeSetAliases[] = {
    {u"intl", MorseCodeSetId::international},      {u"itu", MorseCodeSetId::international},
    {u"wabun", MorseCodeSetId::japaneseWabun},     {u"japanese", MorseCodeSetId::japaneseWabun},
    {u"russian", MorseCodeSetId::cyrillic},        {u"telex", MorseCodeSetId::vietnameseTelex},
    {u"vietnamese", MorseCodeSetId::vietnameseTelex}, {u"skats", MorseCodeSetId::koreanSkats},
    {u"korean", MorseCodeSetId::koreanSkats},
};

// Lower case without the separators users put between words.
QString comparableName(QStringView name)
{
    // "Japanese-Wabun" and "japanese wabun" both come out as "japanesewabun". A name made of
    // separators alone comes out empty, which codeSetByUserName has to catch.
    QString out;
    for (const QChar c : name) {
        if (c != u'-' && c != u'_' && c != u' ')
            out.append(c.toLower());
    }
    return out;
}

// Converts and writes one piece at a time, so the UTF-8 copy in memory covers at most 65536 UTF-16
// units however long the text is. Empty text writes nothing.
void writeUtf8(std::FILE *to, QStringView text)
{
    // Pieces of 64 K units, never ending between the two halves of a surrogate pair.
    constexpr qsizetype piece = 1 << 16;
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype n = std::min(piece, text.size() - at);
        // A pair cut in two would be converted as two lone surrogates and come out as replacement
        // characters. The high half is left for the next piece instead. The test applies only when
        // text remains, so n is then the full 65536 and taking one off still leaves progress.
        if (at + n < text.size() && text[at + n - 1].isHighSurrogate())
            --n;
        const QByteArray bytes = text.sliced(at, n).toUtf8();
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), to);
        at += n;
    }
}
} // namespace

CommandRegistration::CommandRegistration(const char *name, const char *usage, const char *summary,
                                         const char *details, CommandFunction run)
{
    registry().append({QString::fromUtf8(name), QString::fromUtf8(usage), QString::fromUtf8(summary),
                       QString::fromUtf8(details), run});
}

// The order is that in which the registrations ran, which is not fixed between source files, so
// nothing should depend on it.
const QList<Command> &commands()
{
    return registry();
}

// The match is exact, including letter case. The pointer refers to an element of the registry
// list, so an append made later could leave it dangling; registrations belong in static
// initialization, before any lookup.
const Command *findCommand(QStringView name)
{
    for (const Command &c : commands()) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

QString commandHelp(const Command &command)
{
    QString text = QStringLiteral("usage: zavrin-morse %1\n\n%2\n").arg(command.usage, command.summary);
    if (!command.details.isEmpty())
        text += u'\n' + command.details;
    // Details may come with or without a final line break; either way the help ends with one.
    if (!text.endsWith(u'\n'))
        text += u'\n';
    return text;
}

QString codeSetHelp()
{
    QString text = QStringLiteral("code sets (--set NAME; any letter case, \"-\", \"_\" and spaces ignored):\n");
    // Goes through the sets rather than the aliases, so a set without an alias is still listed and
    // several aliases of one set share its line.
    for (MorseCodeSetId set : allMorseCodeSets) {
        QStringList aliases;
        for (const CodeSetAlias &alias : codeSetAliases) {
            if (alias.set == set)
                aliases.append(QString::fromUtf16(alias.name));
        }
        QString line = QStringLiteral("  ") + morseCodeSetName(set);
        // The width of -19 pads the name, indent included, on the right to 19 characters, which
        // lines up the "also" column. A longer name is not cut; it only pushes its own "also" to
        // the right.
        if (!aliases.isEmpty())
            line = QStringLiteral("%1 also %2").arg(line, -19).arg(aliases.join(u", "));
        text += line + u'\n';
    }
    return text;
}

// Returns the exit status so that a command can print and leave in one statement, as in "return
// usageError(...)". Readers that return an optional ignore the value and return nullopt.
int usageError(const QString &command, const QString &message)
{
    const Command *c = findCommand(command);
    // A command name that is not registered gives no Command, and the name itself then stands in
    // for the usage line. The three texts go in with a single arg call, so a "%1" typed by the
    // user inside the message is not taken for a placeholder.
    writeErr(QStringLiteral("zavrin-morse %1: %2\nusage: zavrin-morse %3\n")
                 .arg(command, message, c ? c->usage : command));
    return exitUsage;
}

// Knows only the options it is handed: those in valueOptions take a value, those in flagOptions
// take none, and any other word starting with "--" is an error. Values are kept as text, and the
// typed readers below check them later.
std::optional<ParsedArguments> parseArguments(const QString &command, const QStringList &args,
                                              const QStringList &valueOptions, const QStringList &flagOptions)
{
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || arg == u"-" || !arg.startsWith(u"--")) {
            // A lone "-" is standard input; anything else not starting with "--" is an argument,
            // so a pattern such as "-.-" needs no "--" in front of it.
            parsed.positional.append(arg);
            continue;
        }
        if (arg == u"--") {
            optionsEnded = true;
            continue;
        }
        QString name = arg;
        std::optional<QString> inlineValue;
        // Splits at the first "=", so "--text=a=b" gives the name "--text" and the value "a=b".
        // "--text=" gives an empty value, which is not the same as a missing one.
        if (const qsizetype eq = arg.indexOf(u'='); eq > 0) {
            name = arg.left(eq);
            inlineValue = arg.mid(eq + 1);
        }
        if (valueOptions.contains(name)) {
            if (inlineValue) {
                parsed.values.insert(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                // The next argument is taken whatever it looks like, so "--text --json" makes
                // "--json" the text. The increment keeps the loop from reading it again. When an
                // option is repeated, insert replaces the earlier value and the last one counts.
                parsed.values.insert(name, args[++i]);
            } else {
                usageError(command, QStringLiteral("option %1 needs a value").arg(name));
                return std::nullopt;
            }
        } else if (flagOptions.contains(name) && !inlineValue) {
            parsed.flags.insert(name);
        } else {
            // A known flag written with a value, such as "--json=1", also ends here, and the
            // message shows the argument as typed.
            usageError(command, QStringLiteral("unknown option %1").arg(arg));
            return std::nullopt;
        }
    }
    return parsed;
}

std::optional<MorseCodeSetId> codeSetByUserName(QStringView name)
{
    const QString key = comparableName(name);
    if (key.isEmpty())
        return std::nullopt;
    // Stored names are tried before the aliases, so an alias equal to a stored name could never
    // redirect it to another set.
    for (MorseCodeSetId set : allMorseCodeSets) {
        if (comparableName(morseCodeSetName(set)) == key)
            return set;
    }
    for (const CodeSetAlias &alias : codeSetAliases) {
        if (key == QStringView(alias.name))
            return alias.set;
    }
    return std::nullopt;
}

std::optional<MorseCodeSetId> codeSetOption(const ParsedArguments &parsed)
{
    const auto it = parsed.values.constFind(QStringLiteral("--set"));
    if (it == parsed.values.constEnd())
        return MorseCodeSetId::international;
    if (const auto set = codeSetByUserName(*it))
        return set;
    // The valid names are collected from the same table the lookup uses, so a set added there
    // shows up in this message without further work.
    QStringList names;
    for (MorseCodeSetId set : allMorseCodeSets)
        names.append(morseCodeSetName(set));
    writeErr(QStringLiteral("zavrin-morse: unknown code set \"%1\"; valid names: %2 (see zavrin-morse --help)\n")
                 .arg(*it, names.join(u", ")));
    return std::nullopt;
}

// Checks the raw bytes because QString::fromUtf8 would quietly put replacement characters where
// the input is broken. The offset returned is that of the sequence's first byte: for 41 C3 28 it
// is 1, the place of C3, although 28 is the byte that does not fit.
std::optional<qsizetype> firstInvalidUtf8Byte(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        // ASCII eight bytes at a time: most input is.
        while (i + 8 <= n) {
            // Copied with memcpy because s + i need not be aligned for a 64-bit read.
            quint64 word;
            std::memcpy(&word, s + i, 8);
            // The mask picks the top bit of each of the eight bytes, which ASCII leaves clear. It
            // is the same for every byte, so the machine's byte order does not matter. A hit only
            // says that some byte is not ASCII; the code below then steps up to it one byte at a
            // time.
            if (word & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char b = s[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        // The well-formed sequences: lead byte, the range of the second byte, length.
        int length = 0;
        unsigned char secondMin = 0x80;
        unsigned char secondMax = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0)
                secondMin = 0xA0; // no overlong forms
            else if (b == 0xED)
                secondMax = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0)
                secondMin = 0x90;
            else if (b == 0xF4)
                secondMax = 0x8F; // nothing past U+10FFFF
        } else {
            // Bytes that cannot begin a sequence: continuation bytes 80 to BF, C0 and C1, which
            // could only start overlong forms, and F5 upwards, which would pass U+10FFFF.
            return i;
        }
        // The length test comes first, so a sequence cut off by the end of the input is reported
        // at its lead byte and nothing is read past the end.
        if (i + 1 >= n || s[i + 1] < secondMin || s[i + 1] > secondMax)
            return i;
        for (int k = 2; k < length; ++k) {
            if (i + k >= n || s[i + k] < 0x80 || s[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return std::nullopt;
}

std::optional<QByteArray> readStandardInput(const QString &command)
{
    QByteArray bytes;
    qsizetype used = 0;
    bytes.resize(1 << 16);
    while (true) {
        // Growing a full buffer before each read keeps the requested count above zero, so a result
        // of 0 from fread can only mean end of input or an error. A short read does not end the
        // loop.
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2); // doubling: reading stays linear in the input
        const size_t n = std::fread(bytes.data() + used, 1, size_t(bytes.size() - used), stdin);
        used += qsizetype(n);
        if (n == 0)
            break;
    }
    // Both end of input and a failed read leave the loop with 0 bytes, and only ferror tells them
    // apart. Without this test a broken read would pass for shorter input.
    if (std::ferror(stdin)) {
        writeErr(QStringLiteral("zavrin-morse %1: cannot read standard input: %2\n")
                     .arg(command, QString::fromLocal8Bit(std::strerror(errno))));
        return std::nullopt;
    }
    // Drops the unused tail of the buffer, which would otherwise count as input.
    bytes.truncate(used);
    return bytes;
}

std::optional<QString> textArgument(const QString &command, const QString &arg)
{
    if (arg != u"-")
        return arg; // arguments were checked when the program started
    std::optional<QByteArray> bytes = readStandardInput(command);
    if (!bytes)
        return std::nullopt;
    if (const auto bad = firstInvalidUtf8Byte(*bytes)) {
        writeErr(QStringLiteral("zavrin-morse %1: standard input is not valid UTF-8: invalid byte 0x%2 at offset %3\n")
                     .arg(command)
                     .arg(uint(static_cast<unsigned char>(bytes->at(*bad))), 2, 16, QLatin1Char('0'))
                     .arg(*bad));
        return std::nullopt;
    }
    QString text = QString::fromUtf8(*bytes);
    bytes.reset(); // the bytes are not needed beside the text
    return text;
}

std::optional<QString> singleTextArgument(const QString &command, const ParsedArguments &parsed)
{
    if (parsed.positional.size() != 1) {
        usageError(command, parsed.positional.isEmpty() ? QStringLiteral("missing argument")
                                                        : QStringLiteral("too many arguments"));
        return std::nullopt;
    }
    return textArgument(command, parsed.positional.first());
}

std::optional<QString> onlyTextArgument(const QString &command, const QStringList &args)
{
    const auto parsed = parseArguments(command, args, {}, {});
    if (!parsed)
        return std::nullopt;
    return singleTextArgument(command, *parsed);
}

// Both i and position move forward, but i counts UTF-16 units while position counts code points,
// so a character outside the basic plane moves the reported place by one and not by two. For "-.x"
// the result is position 3.
std::optional<NonMorseCharacter> firstNonMorseCharacter(QStringView pattern)
{
    qsizetype position = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const char32_t c = text::nextCodePoint(pattern, i);
        ++position;
        switch (c) {
        case U'.':
        case U'-':
        case U'/':
        case U'|':
        case U'?':
        case U'\u00B7':
        case U'\u2022':
        case U'\u2013':
        case U'\u2014':
            // This continues the while loop, not the switch: the character is allowed and the next
            // one is read.
            continue;
        default:
            if (!text::isWhitespace(c))
                return NonMorseCharacter{position, c};
        }
    }
    return std::nullopt;
}

std::optional<QString> singlePatternArgument(const QString &command, const ParsedArguments &parsed)
{
    std::optional<QString> pattern = singleTextArgument(command, parsed);
    if (!pattern)
        return std::nullopt;
    if (const auto bad = firstNonMorseCharacter(*pattern)) {
        // The code point always shows; the character itself only when it prints.
        QString character = QStringLiteral("U+%1").arg(QString::number(uint(bad->character), 16).toUpper(), 4, u'0');
        // A control character written raw could disturb the terminal, so it shows as its code
        // point alone. An "x" shows as "x" in quotes followed by (U+0078).
        if (QChar::isPrint(bad->character))
            character = QStringLiteral("\"%1\" (%2)").arg(text::fromCodePoint(bad->character), character);
        usageError(command, QStringLiteral("character %1, %2, is not Morse: a pattern is made of \".\" and \"-\", "
                                           "spaces between symbols, and \"/\" or three spaces between words")
                                .arg(bad->position)
                                .arg(character));
        return std::nullopt;
    }
    return pattern;
}

void writeOut(QStringView text)
{
    writeUtf8(stdout, text);
}

void writeErr(QStringView text)
{
    writeUtf8(stderr, text);
}

std::optional<int> intOption(const QString &command, const ParsedArguments &parsed, const QString &name, int fallback,
                             int min, int max, const QString &what)
{
    const auto it = parsed.values.constFind(name);
    // The fallback is returned without a range check, so the caller must pass one that fits.
    if (it == parsed.values.constEnd())
        return fallback;
    bool ok = false;
    const int value = it->toInt(&ok);
    // Both ends are included. toInt clears ok for text such as "20.5" or "abc" and for numbers too
    // large for an int, so these get the same message as a value out of range.
    if (ok && value >= min && value <= max)
        return value;
    usageError(command, QStringLiteral("%1 must be %2, not \"%3\"").arg(name, what, *it));
    return std::nullopt;
}


std::optional<QString> soundPatternArgument(const QString &command, const ParsedArguments &parsed)
{
    const auto text = parsed.values.constFind(QStringLiteral("--text"));
    if (text == parsed.values.constEnd()) {
        // A pattern is already Morse and no code set could change it, so the option is refused
        // rather than silently ignored.
        if (parsed.values.contains(QStringLiteral("--set"))) {
            usageError(command, QStringLiteral("--set applies to --text only"));
            return std::nullopt;
        }
        std::optional<QString> pattern = singlePatternArgument(command, parsed);
        if (!pattern)
            return std::nullopt;
        return MorseCodec::normalizeMorseSpacing(*pattern);
    }
    // Tested before textArgument runs, so a mix of the two is refused without waiting for standard
    // input.
    if (!parsed.positional.isEmpty()) {
        usageError(command, QStringLiteral("give either --text or a pattern, not both"));
        return std::nullopt;
    }
    const auto set = codeSetOption(parsed);
    if (!set)
        return std::nullopt;
    const std::optional<QString> source = textArgument(command, *text);
    if (!source)
        return std::nullopt;
    return MorseCodec().encodeMorse(*source, *set);
}

std::optional<MorseAudioSettings> soundSettingsOptions(const QString &command, const ParsedArguments &parsed)
{
    using Limits = MorseAudioSettings;
    // The character speed is read first because it sets both the default and the upper limit of
    // the effective speed.
    const auto wpm = intOption(command, parsed, QStringLiteral("--wpm"), Limits::defaultWpm, Limits::minWpm, Limits::maxWpm,
                               QStringLiteral("a whole number of words per minute from %1 to %2")
                                   .arg(Limits::minWpm)
                                   .arg(Limits::maxWpm));
    if (!wpm)
        return std::nullopt;
    // The effective speed may stretch the gaps, never squeeze them: at most the character speed.
    const auto effectiveWpm =
        intOption(command, parsed, QStringLiteral("--effective-wpm"), *wpm, Limits::minWpm, *wpm,
                  *wpm == Limits::minWpm
                      ? QStringLiteral("%1 like --wpm").arg(*wpm)
                      : QStringLiteral("a whole number of words per minute from %1 to %2 (at most --wpm)")
                            .arg(Limits::minWpm)
                            .arg(*wpm));
    // With --wpm 12, an --effective-wpm of 13 is refused and leaving it out gives 12. When --wpm
    // is at its minimum only one value remains, so the message names that value instead of a
    // range.
    if (!effectiveWpm)
        return std::nullopt;
    const auto extraWordSpace =
        intOption(command, parsed, QStringLiteral("--extra-word-space"), 0, 0, Limits::maxExtraWordSpace,
                  QStringLiteral("a whole number of units from 0 to %1").arg(Limits::maxExtraWordSpace));
    if (!extraWordSpace)
        return std::nullopt;
    const auto frequencyHz = intOption(command, parsed, QStringLiteral("--freq"), Limits::defaultFrequencyHz, 400, 1000,
                                       QStringLiteral("a whole number of hertz from 400 to 1000"));
    if (!frequencyHz)
        return std::nullopt;
    // The constructor takes the frequency second, unlike the order in which the options were read.
    // All four are plain ints, so the compiler would not notice a swap.
    return MorseAudioSettings(*wpm, *frequencyHz, *effectiveWpm, *extraWordSpace);
}

} // namespace zavrin::cli
