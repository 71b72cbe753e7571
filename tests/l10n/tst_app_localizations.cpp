/*
 * Checks the translations from two sides: the JSON files in the source directory are inspected
 * directly, and loaded AppLocalizations objects are asked for texts, numbers, dates and plurals.
 * checkTextFile gathers the problems of one file and measures its texts against the English file,
 * the reference for keys, placeholders and arrows. The tables at the top say which regional files
 * may exist and what they may hold, so a new region or override has to be entered there too. Later
 * tests turn a tag into a locale, load it and compare the result with literals or with the source
 * files.
 */
#include "l10n/app_localizations.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTest>
#include <QJsonObject>

#include <map>

using namespace zavrin;

namespace {

// The build passes the directory as a macro, which must expand to a string literal for
// QStringLiteral. It is used without a trailing slash; the callers add one.
const QString sourceDir = QStringLiteral(ZAVRIN_L10N_SOURCE_DIR);

// Regional implementations. Most word nothing differently; Portugal and Brazil override the
// texts named here; the Chinese ones reword freely (traditional characters, Hong Kong usage).
const QStringList regionalImplementations = {
    QStringLiteral("en_AU"),  QStringLiteral("en_GB"), QStringLiteral("en_US"),   QStringLiteral("es_419"),
    QStringLiteral("es_ES"),  QStringLiteral("es_MX"), QStringLiteral("fr_CA"),   QStringLiteral("fr_FR"),
    QStringLiteral("pt_BR"),  QStringLiteral("pt_PT"), QStringLiteral("zh_Hans"), QStringLiteral("zh_Hant"),
    QStringLiteral("zh_Hant_HK"),
};
// A region listed here must hold exactly these keys: checkTextFile reports extra ones as well as
// absent ones. A region in neither this map nor freelyRewordingRegionals may hold no text at all,
// so a file such as en_GB has to be an empty object.
const std::map<QString, QStringList> regionalOverrideKeys = {
    // Brazil saves ("salvar") files ("arquivo") where Portugal keeps ("guardar") "ficheiros".
    {QStringLiteral("pt_BR"),
     {QStringLiteral("operatingSystem"), QStringLiteral("screen"),
      QStringLiteral("bandFilter"), QStringLiteral("saveAudio"), QStringLiteral("saveAudioCancel"),
      QStringLiteral("saveAudioCancelled"), QStringLiteral("saveAudioDialogTitle"), QStringLiteral("saveAudioDiskFull"),
      QStringLiteral("saveAudioFailed"), QStringLiteral("saveAudioFolderMissing"), QStringLiteral("saveAudioLesson"),
      QStringLiteral("saveAudioNotWritable"), QStringLiteral("saveAudioReplaceText"), QStringLiteral("saveAudioReplaceTitle"),
      QStringLiteral("saveAudioSave"), QStringLiteral("saveAudioSavedTo"),
      QStringLiteral("saveAudioSaving"), QStringLiteral("saveAudioTooLongForWav")}},
    {QStringLiteral("pt_PT"),
     {QStringLiteral("aboutBody"), QStringLiteral("manualKeyGuideHoldDash"), QStringLiteral("welcomeFeedbackBody")}},
};
// For these only the general checks apply: their keys must be known ones, but no list says which.
const QStringList freelyRewordingRegionals = {QStringLiteral("zh_Hant"), QStringLiteral("zh_Hant_HK")};

// Must stay in sorted order, because englishMessagesMatchReference compares it with a sorted list.
// Plural texts do not belong here even though they hold a placeholder; they are found by their
// prefixes.
const QStringList messageKeys = {
    QStringLiteral("currentFeedbackSemanticsLabel"), QStringLiteral("dailyGoal"),
    QStringLiteral("goalProgress"),       QStringLiteral("lastPractice"),
    QStringLiteral("percentCorrect"),     QStringLiteral("removeMorseCodeSet"),
    QStringLiteral("resetListeningStats"), QStringLiteral("resetTapStats"),
    QStringLiteral("saveAudioSavedTo"),   QStringLiteral("todaySummary"),
    QStringLiteral("typingTiming"),       QStringLiteral("useMorseCodeSet"),
    QStringLiteral("weakSymbolSummary"),  QStringLiteral("wpmValue"),
};
// A plural key is this prefix plus a category, such as answerCount_few. It has a name of its own
// because the plural tests build keys from it.
const QString pluralPrefix = QStringLiteral("answerCount_");
// Every text with plural forms, by the prefix its forms share.
const QStringList pluralPrefixes = {pluralPrefix, QStringLiteral("extraWordSpaceUnits_")};

// The prefix of the plural text the key is a form of; empty for any other key.
QString pluralPrefixOf(const QString &key)
{
    for (const QString &prefix : pluralPrefixes) {
        // Only the start is compared, so a form the language does not use still counts as plural,
        // and checkTextFile can answer with the forms it does use.
        if (key.startsWith(prefix))
            return prefix;
    }
    return {};
}

// A file that cannot be opened or parsed gives an empty object, just like a file without texts.
// Callers for which that matters have to check for it.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Read on first use and kept for the run. Returning a reference matters: the loops take begin()
// and end() from separate calls, and both must belong to the same object.
const QJsonObject &english()
{
    static const QJsonObject texts = readJson(sourceDir + QStringLiteral("/en.json"));
    return texts;
}

// The {name} placeholders of a text, sorted, repeats kept.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("\\{([^{}]*)\\}"));
    QStringList names;
    for (auto it = re.globalMatch(text); it.hasNext();)
        names.append(it.next().captured(1));
    // Sorting lets a translation move its placeholders: "{goal} {count}" and "{count} {goal}" both
    // give count, goal. A placeholder used twice in one text and once in the other still differs.
    names.sort();
    return names;
}

// Every key a file of this implementation may hold: English's texts with the plural forms of
// the implementation's own rules.
QSet<QString> keysFor(const QString &name)
{
    QSet<QString> keys;
    for (auto it = english().begin(); it != english().end(); ++it) {
        // English's own plural keys are left out here and rebuilt below from the categories of the
        // implementation, since the sets differ: Arabic has a "two", while Japanese uses "other"
        // even for 1.
        if (pluralPrefixOf(it.key()).isEmpty())
            keys.insert(it.key());
    }
    for (const QString &prefix : pluralPrefixes) {
        for (const QString &category : l10n::pluralCategories(name))
            keys.insert(prefix + category);
    }
    return keys;
}

// A QSet has no fixed order. Sorting keeps the reports stable from run to run and lets two sets be
// compared as lists, which shows the first difference on failure.
QStringList sorted(const QSet<QString> &set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// The problems of one text file, each naming the file and the key.
QStringList checkTextFile(const QString &name)
{
    const QString file = name + QStringLiteral(".json");
    QStringList problems;
    // With a key the line reads "de.json: cancel: missing", without one "de.json: no final
    // newline".
    const auto problem = [&](const QString &key, const QString &what) {
        problems.append(key.isEmpty() ? file + QStringLiteral(": ") + what
                                      : file + QStringLiteral(": ") + key + QStringLiteral(": ") + what);
    };

    const bool isLanguage = AppLocalizations::supportedLanguages().contains(name);
    // Stops before the file is opened, because the key rules below depend on the name being a
    // language or a known region.
    if (!isLanguage && !regionalImplementations.contains(name)) {
        problem({}, QStringLiteral("not a supported language or regional implementation"));
        return problems;
    }

    QFile f(sourceDir + u'/' + file);
    // Reached for a supported language without a file. Other names come from the directory
    // listing, so their files exist.
    if (!f.open(QIODevice::ReadOnly)) {
        problem({}, QStringLiteral("missing"));
        return problems;
    }
    const QByteArray bytes = f.readAll();

    QStringDecoder decoder(QStringDecoder::Utf8);
    // The decoder returns a proxy that converts only when it is turned into a QString. The
    // explicit type therefore matters: with auto, hasError() below would be asked before anything
    // had been decoded.
    const QString raw = decoder(bytes);
    if (decoder.hasError())
        problem({}, QStringLiteral("not valid UTF-8"));
    // Has to look at the raw text, as the parser resolves the escapes and leaves no trace of them.
    if (raw.contains(QStringLiteral("\\u")))
        problem({}, QStringLiteral("uses \\u escapes; write the characters themselves"));
    if (!raw.endsWith(u'\n'))
        problem({}, QStringLiteral("no final newline"));

    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const qsizetype line = bytes.left(error.offset).count('\n') + 1;
        problem({}, QStringLiteral("not a valid JSON object (line %1: %2)").arg(line).arg(error.errorString()));
        return problems;
    }
    const QJsonObject texts = doc.object();

    // Layout: one "  "key": text" line per key, in sorted order (this also catches a key
    // written twice, which the parser would silently collapse).
    static const QRegularExpression keyLine(QStringLiteral("^  \"([^\"]+)\": \""));
    // Skipping empty parts drops the piece after the final newline, so in a well laid out file the
    // last entry is the closing brace.
    const QStringList lines = raw.split(u'\n', Qt::SkipEmptyParts);
    QString previous;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QRegularExpressionMatch m = keyLine.match(lines[i]);
        if (!m.hasMatch()) {
            problem({}, QStringLiteral("line %1 is not a two-space indented \"key\": \"text\" line").arg(i + 1));
            continue;
        }
        const QString key = m.captured(1);
        // Keys must rise strictly, so an equal key is a repeat. The order is that of QString's
        // operator, by character code, which puts capitals before small letters.
        if (!previous.isEmpty() && key <= previous)
            problem(key, QStringLiteral("out of order or repeated (after %1)").arg(previous));
        // Moves on even after a problem, so for b, a, c only a is reported: c is compared with a
        // and passes.
        previous = key;
    }

    // An arrow between words points the way they are read, from the source to the target.
    const bool rightToLeft = QLocale(name).textDirection() == Qt::RightToLeft;
    const QString englishArrow = QStringLiteral("→");
    // Text layout does not mirror arrows in right-to-left text, so those files must hold the other
    // character. For Arabic "←" is expected and "→" is wrong; for German it is the other way
    // round.
    const QString arrow = rightToLeft ? QStringLiteral("←") : englishArrow;
    const QString wrongArrow = rightToLeft ? englishArrow : QStringLiteral("←");

    const QSet<QString> allowed = keysFor(name);
    QSet<QString> present;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        present.insert(it.key());
    // Keys the implementation may not have. A plural form gets its own message listing the valid
    // forms, since it is often right in another language: "few" fits Russian but not Japanese.
    for (const QString &key : sorted(present - allowed)) {
        problem(key, !pluralPrefixOf(key).isEmpty()
                         ? QStringLiteral("plural form not used by this language (its forms: %1)")
                               .arg(l10n::pluralCategories(name).join(u", "))
                         : QStringLiteral("unknown key"));
    }
    // A language must be complete. A region holds only what it words differently and inherits the
    // rest, so absent keys are no problem there unless regionalOverrideKeys names them.
    if (isLanguage) {
        for (const QString &key : sorted(allowed - present))
            problem(key, QStringLiteral("missing"));
    } else {
        const auto named = regionalOverrideKeys.find(name);
        if (named != regionalOverrideKeys.end()) {
            const QSet<QString> expected(named->second.begin(), named->second.end());
            for (const QString &key : sorted(present - expected))
                problem(key, QStringLiteral("not one of the texts this region overrides"));
            for (const QString &key : sorted(expected - present))
                problem(key, QStringLiteral("missing override"));
        } else if (!freelyRewordingRegionals.contains(name)) {
            // Each key in such a file is reported, even one whose text differs from the
            // language's: the table has to change first.
            for (const QString &key : sorted(present))
                problem(key, QStringLiteral("this region words nothing differently from its language"));
        }
    }

    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const QString &key = it.key();
        // Skipped after the report, because toString() would give an empty text and raise further
        // problems that only repeat this one.
        if (!it->isString()) {
            problem(key, QStringLiteral("not a string"));
            continue;
        }
        const QString text = it->toString();
        if (text.trimmed().isEmpty() || text.trimmed() != text)
            problem(key, QStringLiteral("empty or padded with spaces"));
        const QString prefix = pluralPrefixOf(key);
        // Plural forms are measured against the English "other" form, since English has no
        // counterpart for some: answerCount_few is compared with answerCount_other. As a result a
        // "one" form has to keep {count} as well.
        const QString reference = english().value(prefix.isEmpty() ? key : prefix + QStringLiteral("other")).toString();
        if (placeholders(text) != placeholders(reference)) {
            problem(key, QStringLiteral("placeholders {%1}, expected {%2}")
                             .arg(placeholders(text).join(u"} {"), placeholders(reference).join(u"} {")));
        }
        // The bullet and the app name must occur as often as in the English text, wherever the
        // translation puts them.
        for (const QString &kept : {QStringLiteral("•"), QStringLiteral("Zavrin")}) {
            if (text.count(kept) != reference.count(kept))
                problem(key, QStringLiteral("must keep \"%1\" as the English text does").arg(kept));
        }
        // Two conditions: the count catches a lost or added arrow, and the second one catches an
        // arrow of the wrong direction standing beside the right ones.
        if (text.count(arrow) != reference.count(englishArrow) || text.contains(wrongArrow)) {
            problem(key, QStringLiteral("must have \"%1\" where the English text has \"%2\" (this language is "
                                        "read %3), and no \"%4\"")
                             .arg(arrow, englishArrow, rightToLeft ? QStringLiteral("right to left")
                                                                   : QStringLiteral("left to right"),
                                  wrongArrow));
        }
    }
    // Tested apart from the loop, which only compares counts with English. For en.json that means
    // comparing the file with itself, so this line is what pins the title down.
    if (texts.contains(QStringLiteral("appTitle")) && texts.value(QStringLiteral("appTitle")).toString() != u"Zavrin")
        problem(QStringLiteral("appTitle"), QStringLiteral("must be \"Zavrin\""));
    return problems;
}

QStringList jsonFilesIn(const QString &dir)
{
    QStringList names;
    // QDir sorts by name unless told otherwise, so lists from two directories can be compared
    // directly. The five characters cut off are ".json". A directory that does not exist gives an
    // empty list.
    for (const QString &entry : QDir(dir).entryList({QStringLiteral("*.json")}, QDir::Files))
        names.append(entry.chopped(5));
    return names;
}

} // namespace

// The class has no fields, and the tests load their own objects, so they do not depend on one
// another. A slot ending in _data supplies the rows for the slot it is named after.
class TestAppLocalizations : public QObject {
    Q_OBJECT

private slots:
    // Every supported language and every file present: complete, well formed, placeholders kept.
    void textFile_data()
    {
        QTest::addColumn<QString>("name");
        QStringList names = AppLocalizations::supportedLanguages();
        // The supported languages come first, so one without a file still gets a row and fails.
        // Adding the remaining files gives regional ones a row, and a stray file too, which is
        // then reported as unsupported.
        for (const QString &name : jsonFilesIn(sourceDir)) {
            if (!names.contains(name))
                names.append(name);
        }
        for (const QString &name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void textFile()
    {
        QFETCH(QString, name);
        const QStringList problems = checkTextFile(name);
        // The row fails once and prints all the problems found, one to a line, below the row's
        // name.
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("\n") + problems.join(u'\n')));
    }

    // One digit style per language: counts, percentages and dates on one screen agree, in the
    // digits the language's dates use (Arabic-Indic in Arabic).
    void oneDigitStylePerLanguage_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : AppLocalizations::supportedLanguages())
            QTest::newRow(qPrintable(name)) << name;
    }
    void oneDigitStylePerLanguage()
    {
        QFETCH(QString, name);
        const auto texts = AppLocalizations::load(AppLocale::fromTag(name));
        const QDate day(2026, 3, 15);
        // Mixes the ways a number reaches the screen: placeholders in messages, plural texts, the
        // plain number formatter and dates. The number 1234567890 brings in all ten digits.
        const QStringList shown = {texts->goalProgress(5, 20), texts->dailyGoal(7, 20), texts->percentCorrect(79),
                                   texts->todaySummary(19, 79), texts->weakSymbolSummary(3, 25),
                                   texts->answerCount(13), texts->number(1234567890),
                                   texts->longDateLabel(day), texts->shortDateLabel(day), texts->monthLabel(day)};
        QSet<char16_t> zeros;
        for (const QString &text : shown) {
            for (const QChar c : text) {
                // A digit's code minus its value is the zero of its own digit block: for "7" that
                // is U+0037 minus 7, so U+0030, and for "٧" U+0667 minus 7, so U+0660. Characters
                // that are not digits have the value -1 and are passed over.
                if (c.digitValue() >= 0)
                    zeros.insert(char16_t(c.unicode() - c.digitValue()));
            }
        }
        // Two digit styles would give two zeros. Texts without a digit would give none, which
        // fails as well.
        QVERIFY2(zeros.size() == 1, qPrintable(shown.join(u" | ")));
        if (name == u"ar")
            QCOMPARE(texts->number(2026), QStringLiteral("٢٠٢٦"));
    }

    void everyTextFileIsCompiledIn()
    {
        // Compares names only, in both directions: a file left out of the resources fails, and so
        // does one compiled in without a source. The contents are not looked at.
        QCOMPARE(jsonFilesIn(AppLocalizations::textResourceDirectory()), jsonFilesIn(sourceDir));
    }

    // Every plain text of the reference file is one property whose getter returns it, and
    // nothing else is: the properties are generated from en.json, so a text added there must
    // appear here without further changes.
    void englishGettersMatchReference()
    {
        const auto en = AppLocalizations::load(AppLocale::fromTag(u"en"));
        // Left out of the comparison below, so none of these may be a plain key in en.json: it
        // would be expected but not collected. The two labels have their own rows in
        // englishMessages_data.
        const QStringList handWritten = {QStringLiteral("localeName"), QStringLiteral("morseInputLabel"),
                                         QStringLiteral("textInputLabel")};
        QSet<QString> expected;
        for (auto it = english().begin(); it != english().end(); ++it) {
            if (pluralPrefixOf(it.key()).isEmpty() && placeholders(it->toString()).isEmpty())
                expected.insert(it.key());
        }
        QSet<QString> properties;
        const QMetaObject *meta = en->metaObject();
        // Starting at the offset skips what is inherited, such as QObject's objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QString name = QString::fromLatin1(property.name());
            // The texts of a loaded object do not change, so the properties carry no change signal
            // and must be marked constant for QML bindings.
            QVERIFY2(property.isConstant(), qPrintable(name));
            if (handWritten.contains(name))
                continue;
            QVERIFY2(english().contains(name), qPrintable(name + QStringLiteral(" is not in en.json")));
            QCOMPARE(property.read(en.get()).toString(), english().value(name).toString());
            properties.insert(name);
        }
        // An unreadable en.json yields no keys, and two empty lists would compare as equal.
        QVERIFY(!expected.isEmpty());
        // The loop has shown that the properties are known keys; this also finds a key that got no
        // property.
        QCOMPARE(sorted(properties), sorted(expected));
    }

    // The texts with placeholders are exactly the hand-written messages, each callable from QML.
    void englishMessagesMatchReference()
    {
        QSet<QString> withPlaceholders;
        for (auto it = english().begin(); it != english().end(); ++it) {
            if (pluralPrefixOf(it.key()).isEmpty() && !placeholders(it->toString()).isEmpty())
                withPlaceholders.insert(it.key());
        }
        QCOMPARE(sorted(withPlaceholders), QStringList(messageKeys));
        // The static meta-object is enough, as only the declarations are examined and no text is
        // loaded.
        const QMetaObject &meta = AppLocalizations::staticMetaObject;
        for (const QString &key : messageKeys) {
            bool invokable = false;
            // Only signals, slots and invokable methods are in the meta-object, so a plain member
            // function would not be found. The name alone is compared; the arguments are not.
            for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
                invokable = invokable || QString::fromLatin1(meta.method(i).name()) == key;
            QVERIFY2(invokable, qPrintable(key));
        }
    }

    // The code fields keep the codes of the tag, tidied only in case and separators. Replacing
    // outdated codes is left to canonicalName(): "iw-IL" keeps "iw" as its language but is named
    // he_IL.
    void fromTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("canonicalName");
        QTest::newRow("language") << "de" << "de" << "" << "" << "de";
        // Case is normalised by part: small letters for the language, a capital first letter for
        // the script and capitals for the region.
        QTest::newRow("underscores-any-case") << "zh_hant_hk" << "zh" << "Hant" << "HK" << "zh_Hant_HK";
        QTest::newRow("numeric-region") << "es-419" << "es" << "" << "419" << "es_419";
        QTest::newRow("old-hebrew-code") << "iw-IL" << "iw" << "" << "IL" << "he_IL";
        QTest::newRow("old-region-code") << "fr-FX" << "fr" << "" << "FX" << "fr_FR";
        QTest::newRow("variant-ignored") << "ca-ES-valencia" << "ca" << "" << "ES" << "ca_ES";
    }
    void fromTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, country);
        QFETCH(QString, canonicalName);
        const AppLocale locale = AppLocale::fromTag(tag);
        QCOMPARE(locale.languageCode, language);
        QCOMPARE(locale.scriptCode, script);
        QCOMPARE(locale.countryCode, country);
        QCOMPARE(locale.canonicalName(), canonicalName);
    }

    void isSupported_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("supported");
        // The language decides: de-AT counts as supported although there is no de_AT
        // implementation.
        QTest::newRow("german") << "de-AT" << true;
        QTest::newRow("old-hebrew") << "iw" << true;
        QTest::newRow("old-indonesian") << "in-ID" << true;
        QTest::newRow("moldavian-is-romanian") << "mo" << true;
        // Norwegian is supported as "no", but "nb" is not mapped to it, unlike the outdated codes
        // in the rows above.
        QTest::newRow("bokmal-is-not-norwegian") << "nb" << false;
        QTest::newRow("unknown") << "xx" << false;
        // An empty tag is refused and does not stand for a default language.
        QTest::newRow("empty") << "" << false;
    }
    void isSupported()
    {
        QFETCH(QString, tag);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizations::isSupported(AppLocale::fromTag(tag)), supported);
    }

    // The name of the loaded object shows which implementation was chosen: the most specific one
    // that exists, otherwise the language itself.
    void lookup_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("localeName");
        QTest::newRow("portuguese") << "pt" << "pt";
        QTest::newRow("portuguese-portugal") << "pt-PT" << "pt_PT";
        QTest::newRow("portuguese-angola") << "pt-AO" << "pt";
        QTest::newRow("portuguese-brazil") << "pt-BR" << "pt_BR";
        // Only the region is dropped when there is no zh_Hant_TW; the script still counts.
        QTest::newRow("chinese-traditional-taiwan") << "zh-Hant-TW" << "zh_Hant";
        QTest::newRow("chinese-traditional-hong-kong") << "zh-Hant-HK" << "zh_Hant_HK";
        QTest::newRow("chinese-simplified") << "zh-Hans-CN" << "zh_Hans";
        QTest::newRow("chinese-china-no-script") << "zh-CN" << "zh";
        // A region does not imply a script: zh-HK gets the plain Chinese texts, while zh-Hant-HK
        // above gets the Hong Kong ones.
        QTest::newRow("chinese-hong-kong-no-script") << "zh-HK" << "zh";
        QTest::newRow("old-hebrew-code") << "iw" << "he";
        // Two steps: "iw" is replaced by "he", then the region is dropped because there is no
        // he_IL.
        QTest::newRow("old-hebrew-code-israel") << "iw-IL" << "he";
        QTest::newRow("latin-american-spanish") << "es-419" << "es_419";
        QTest::newRow("argentinian-spanish") << "es-AR" << "es";
        QTest::newRow("old-region-code") << "fr-FX" << "fr_FR";
        QTest::newRow("english-new-zealand") << "en-NZ" << "en";
        QTest::newRow("english-us") << "en-US" << "en_US";
        QTest::newRow("norwegian") << "no" << "no";
    }
    void lookup()
    {
        QFETCH(QString, tag);
        QFETCH(QString, localeName);
        QCOMPARE(AppLocalizations::load(AppLocale::fromTag(tag))->localeName(), localeName);
    }

    // Portugal's own wording wins; Angola reads the language's texts.
    void portugueseRegionalTexts_data()
    {
        // The file column names the source the wording has to come from: the region's own file for
        // an override, the language's file for an inherited text.
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::newRow("portugal-override") << "pt-PT" << "pt_PT" << "welcomeFeedbackBody";
        QTest::newRow("portugal-inherits") << "pt-PT" << "pt" << "operatingSystem";
        QTest::newRow("angola") << "pt-AO" << "pt" << "welcomeFeedbackBody";
        QTest::newRow("brazil-override") << "pt-BR" << "pt_BR" << "screen";
        QTest::newRow("brazil-inherits") << "pt-BR" << "pt" << "aboutBody";
    }
    void portugueseRegionalTexts()
    {
        QFETCH(QString, tag);
        QFETCH(QString, file);
        QFETCH(QString, key);
        const QString expected = readJson(sourceDir + u'/' + file + QStringLiteral(".json")).value(key).toString();
        // Tells a missing file or a renamed key apart from a wrong text, which the comparison
        // below is about.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(AppLocalizations::load(AppLocale::fromTag(tag))->text(key), expected);
    }

    void unsupportedLocaleFails()
    {
        // Written as a try block, because the message is checked as well as the type. Without an
        // exception QFAIL ends the test; an exception of another type is not caught here.
        try {
            AppLocalizations::load(AppLocale::fromTag(u"xx-YY"));
            QFAIL("no error for an unsupported locale");
        } catch (const UnsupportedLocaleError &e) {
            const QString what = QString::fromUtf8(e.what());
            QVERIFY2(what.startsWith(u"AppLocalizations.delegate failed to load unsupported locale"), e.what());
            // The message names the locale with an underscore, although the tag was given with a
            // hyphen.
            QVERIFY2(what.contains(u"xx_YY"), e.what());
        }
    }

    // The translator's title names the source first and the target second, with an arrow that
    // points the way the language is read: "→" left to right, "←" right to left.
    void translatorTitles_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("textToMorse");
        QTest::addColumn<QString>("morseToText");
        QTest::newRow("english") << "en" << "Text → Morse" << "Morse → Text";
        QTest::newRow("german") << "de" << "Text → Morse" << "Morse → Text";
        QTest::newRow("japanese") << "ja" << "テキスト → モールス" << "モールス → テキスト";
        QTest::newRow("chinese-hong-kong") << "zh-Hant-HK" << "文字 → 摩斯碼" << "摩斯碼 → 文字";
        // The strings are stored in reading order, source first, like the left-to-right rows. An
        // editor that lays out right-to-left text may show the words the other way round.
        QTest::newRow("arabic") << "ar" << "النص ← مورس" << "مورس ← النص";
        QTest::newRow("arabic-egypt") << "ar-EG" << "النص ← مورس" << "مورس ← النص";
        QTest::newRow("hebrew") << "he" << "טקסט ← מורס" << "מורס ← טקסט";
        QTest::newRow("hebrew-old-code") << "iw-IL" << "טקסט ← מורס" << "מורס ← טקסט";
    }
    void translatorTitles()
    {
        QFETCH(QString, tag);
        QFETCH(QString, textToMorse);
        QFETCH(QString, morseToText);
        const auto texts = AppLocalizations::load(AppLocale::fromTag(tag));
        QCOMPARE(texts->translatorTitleTextToMorse(), textToMorse);
        QCOMPARE(texts->translatorTitleMorseToText(), morseToText);
    }

    // In every implementation the two titles are the same two words around one arrow, and the
    // text-to-Morse title starts from the translator's text label.
    void translatorTitlesSwapTheirWords_data()
    {
        QTest::addColumn<QString>("name");
        // Includes the regional implementations, so an override of one title without the other is
        // found.
        for (const QString &name : AppLocalizations::supportedLanguages() + regionalImplementations)
            QTest::newRow(qPrintable(name)) << name;
    }
    void translatorTitlesSwapTheirWords()
    {
        QFETCH(QString, name);
        const auto texts = AppLocalizations::load(AppLocale::fromTag(name));
        // The spaces belong to the separator, so the pieces can be compared with the label without
        // trimming.
        const QString arrow = QLocale(name).textDirection() == Qt::RightToLeft ? QStringLiteral(" ← ")
                                                                               : QStringLiteral(" → ");
        const QStringList textToMorse = texts->translatorTitleTextToMorse().split(arrow);
        const QStringList morseToText = texts->translatorTitleMorseToText().split(arrow);
        // A title without the expected arrow is not split and gives one piece, so this fails
        // before the pieces are compared. A second arrow would give three.
        QCOMPARE(textToMorse.size(), 2);
        QCOMPARE(morseToText.size(), 2);
        QCOMPARE(textToMorse.front(), texts->translatorTextLabel());
        QCOMPARE(morseToText.back(), textToMorse.front());
        QCOMPARE(morseToText.front(), textToMorse.back());
    }

    void englishMessages_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The texts are made while the rows are built, and the rows keep their own strings, so the
        // object may end with this function.
        const auto en = AppLocalizations::load(AppLocale::fromTag(u"en"));
        // English counts zero as plural; only 1 takes the singular.
        QTest::newRow("answers-zero") << en->answerCount(0) << "0 answers";
        QTest::newRow("answers-one") << en->answerCount(1) << "1 answer";
        QTest::newRow("answers-two") << en->answerCount(2) << "2 answers";
        QTest::newRow("current-feedback") << en->currentFeedbackSemanticsLabel(en->feedbackSound())
                                          << "Current feedback: Sound";
        QTest::newRow("daily-goal") << en->dailyGoal(7, 20) << "Daily goal: 7/20 answers";
        QTest::newRow("goal-progress") << en->goalProgress(7, 20) << "Goal 7/20";
        QTest::newRow("last-practice") << en->lastPractice(QStringLiteral("Dec 15, 2026"))
                                       << "Last practice: Dec 15, 2026";
        QTest::newRow("percent-correct") << en->percentCorrect(71) << "71% correct";
        QTest::newRow("remove-set") << en->removeMorseCodeSet(en->greekMorseSet()) << "Remove Greek Morse";
        QTest::newRow("reset-listening") << en->resetListeningStats(en->practiceModeAll())
                                         << "This clears your listening practice stats in the “All” mode. "
                                            "Other modes and tap practice keep theirs.";
        QTest::newRow("reset-tap") << en->resetTapStats(en->practiceModeLetters())
                                   << "This clears your tap practice stats in the “Letters” mode. "
                                      "Other modes and listening practice keep theirs.";
        // The summary contains the counted text, so its wording follows the plural rule too: "1
        // answer" here, "7 answers" in the next row.
        QTest::newRow("today-one") << en->todaySummary(1, 100) << "Today: 1 answer • 100% correct";
        QTest::newRow("today-many") << en->todaySummary(7, 71) << "Today: 7 answers • 71% correct";
        QTest::newRow("typing-timing") << en->typingTiming(en->timingGood(), 92) << "Timing: Good - 92%";
        QTest::newRow("use-set") << en->useMorseCodeSet(en->koreanSkatsSet()) << "Use Korean SKATS";
        QTest::newRow("weak-symbol") << en->weakSymbolSummary(3, 40) << "3 wrong • 40% correct";
        QTest::newRow("wpm-value") << en->wpmValue(25) << "25 WPM";
        QTest::newRow("units-zero") << en->extraWordSpaceUnits(0) << "0 units";
        QTest::newRow("units-one") << en->extraWordSpaceUnits(1) << "1 unit";
        // An argument that looks like a placeholder must come out unchanged, so inserted text may
        // not be searched for placeholders again.
        QTest::newRow("argument-with-braces-kept") << en->useMorseCodeSet(QStringLiteral("{name}")) << "Use {name}";
        QTest::newRow("morse-input-label") << en->morseInputLabel() << "Morse code";
        QTest::newRow("text-input-label") << en->textInputLabel() << "Text";
    }
    void englishMessages()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The category comes from the language's plural rules, and each counted text uses that form.
    void pluralForms_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("category");
        QTest::newRow("ru-1") << "ru" << 1 << "one";
        QTest::newRow("ru-2") << "ru" << 2 << "few";
        QTest::newRow("ru-5") << "ru" << 5 << "many";
        // Russian goes by the last digit except for 11 to 14: 1 and 21 are "one", 22 is "few", but
        // 11 is "many".
        QTest::newRow("ru-11") << "ru" << 11 << "many";
        QTest::newRow("ru-21") << "ru" << 21 << "one";
        QTest::newRow("ru-22") << "ru" << 22 << "few";
        QTest::newRow("ar-0") << "ar" << 0 << "zero";
        QTest::newRow("ar-1") << "ar" << 1 << "one";
        QTest::newRow("ar-2") << "ar" << 2 << "two";
        QTest::newRow("ar-3") << "ar" << 3 << "few";
        QTest::newRow("ar-11") << "ar" << 11 << "many";
        // Arabic looks at the last two digits above 2: 3 is "few", 11 is "many", and 100, which
        // ends in 00, is "other".
        QTest::newRow("ar-100") << "ar" << 100 << "other";
        // In Polish only 1 itself is "one", unlike Russian. 2 and 22 are "few", while 12 is
        // "many".
        QTest::newRow("pl-1") << "pl" << 1 << "one";
        QTest::newRow("pl-2") << "pl" << 2 << "few";
        QTest::newRow("pl-5") << "pl" << 5 << "many";
        QTest::newRow("pl-12") << "pl" << 12 << "many";
        QTest::newRow("pl-22") << "pl" << 22 << "few";
        QTest::newRow("ja-0") << "ja" << 0 << "other";
        QTest::newRow("ja-1") << "ja" << 1 << "other";
        // Portuguese counts 0 as "one" but Portugal as "other", so the rules must be looked up by
        // the full implementation name and not by the language alone.
        QTest::newRow("pt-0-is-one") << "pt" << 0 << "one";
        QTest::newRow("pt-PT-0-is-other") << "pt-PT" << 0 << "other";
        QTest::newRow("fr-0-is-one") << "fr" << 0 << "one";
    }
    void pluralForms()
    {
        QFETCH(QString, tag);
        QFETCH(int, count);
        QFETCH(QString, category);
        const auto texts = AppLocalizations::load(AppLocale::fromTag(tag));
        // Asks with the name of the loaded implementation, not the tag, since that is the form
        // l10n::pluralCategory is given elsewhere in terms of names such as pt_PT.
        QCOMPARE(l10n::pluralCategory(texts->localeName(), count), category);
        const QString number = texts->number(count);
        const QString form = texts->text(pluralPrefix + category);
        // text() answers an unknown key with the key itself. That has no {count}, so a missing
        // form fails here with a clear message.
        QVERIFY2(form.contains(u"{count}"), qPrintable(form));
        // Works on a copy because replace() changes the string in place. The number comes from
        // number(), so Arabic counts are compared in Arabic digits.
        QCOMPARE(texts->answerCount(count), QString(form).replace(QStringLiteral("{count}"), number));
        const QString units = texts->text(QStringLiteral("extraWordSpaceUnits_") + category);
        QCOMPARE(texts->extraWordSpaceUnits(count), QString(units).replace(QStringLiteral("{count}"), number));
    }

    // A text a language lacks is the English one; a plural form it lacks is its "other".
    void missingTextsFallBack()
    {
        // Built directly from one JSON object instead of the compiled-in files, so that the gaps
        // are known.
        const AppLocalizations partial(QStringLiteral("ru"),
                                       {QJsonObject{{QStringLiteral("cancel"), QStringLiteral("Отмена")},
                                                    {pluralPrefix + QStringLiteral("other"), QStringLiteral("{count} ответа")}}});
        QCOMPARE(partial.cancel(), QStringLiteral("Отмена"));
        QCOMPARE(partial.copy(), QStringLiteral("Copy"));
        // In Russian 5 is "many". The object has no such form, so its "other" is used.
        QCOMPARE(partial.answerCount(5), QStringLiteral("5 ответа"));
        // In Russian 1 is "one", which the object lacks as well, but the expected result is the
        // English singular and not the Russian "other".
        QCOMPARE(partial.answerCount(1), QStringLiteral("1 answer"));
        // A key that English lacks too is returned as it is.
        QCOMPARE(partial.text(QStringLiteral("noSuchKey")), QStringLiteral("noSuchKey"));
    }

    // Traditional Chinese shows traditional characters for every text, also those it does not
    // reword; Hong Kong builds on it.
    void traditionalChineseTexts()
    {
        QCOMPARE(l10n::toTraditionalChinese(QStringLiteral("音频设置")), QStringLiteral("音頻設置"));
        const QJsonObject zh = readJson(sourceDir + QStringLiteral("/zh.json"));
        const QJsonObject hant = readJson(sourceDir + QStringLiteral("/zh_Hant.json"));
        const QJsonObject hk = readJson(sourceDir + QStringLiteral("/zh_Hant_HK.json"));
        // readJson gives an empty object for a missing file. Without these two there is nothing to
        // compare, whereas an empty Hong Kong file just means that all of its texts are inherited.
        if (zh.isEmpty() || hant.isEmpty())
            QSKIP("the Chinese text files are not written yet");
        // There is no implementation for Taiwan, so this tag yields the general Traditional
        // Chinese one.
        const auto taiwan = AppLocalizations::load(AppLocale::fromTag(u"zh-Hant-TW"));
        const auto hongKong = AppLocalizations::load(AppLocale::fromTag(u"zh-Hant-HK"));
        for (auto it = zh.begin(); it != zh.end(); ++it) {
            // A reworded text is taken as written in its file; the other ones are the Simplified
            // Chinese text converted character by character or phrase by phrase through
            // l10n::toTraditionalChinese.
            const QString expected = hant.contains(it.key()) ? hant.value(it.key()).toString()
                                                             : l10n::toTraditionalChinese(it->toString());
            QCOMPARE(taiwan->text(it.key()), expected);
            // Texts Hong Kong words itself are left out. The rest must equal the Traditional
            // Chinese result, including its rewordings, and not a fresh conversion of the
            // simplified text.
            if (!hk.contains(it.key()))
                QCOMPARE(hongKong->text(it.key()), expected);
        }
    }

    void dateLabels_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("longDate");
        QTest::addColumn<QString>("shortDate");
        QTest::newRow("english") << "en" << QDate(2026, 12, 15) << "December 2026" << "Dec 15, 2026" << "Dec 15";
        // The order of the parts and the punctuation come from the language, and the day has no
        // leading zero.
        QTest::newRow("german") << "de" << QDate(2026, 3, 1) << "März 2026" << "1. März 2026" << "1. März";
        QTest::newRow("chinese") << "zh" << QDate(2026, 12, 15) << "2026年12月" << "2026年12月15日" << "12月15日";
        // 2028 is a leap year. In another year this date would be invalid and the labels empty, as
        // in the next row.
        QTest::newRow("leap-day") << "en" << QDate(2028, 2, 29) << "February 2028" << "Feb 29, 2028" << "Feb 29";
        // An invalid date gives empty labels instead of an error.
        QTest::newRow("invalid") << "en" << QDate() << "" << "" << "";
    }
    void dateLabels()
    {
        QFETCH(QString, tag);
        QFETCH(QDate, date);
        QFETCH(QString, month);
        QFETCH(QString, longDate);
        QFETCH(QString, shortDate);
        const auto texts = AppLocalizations::load(AppLocale::fromTag(tag));
        QCOMPARE(texts->monthLabel(date), month);
        QCOMPARE(texts->longDateLabel(date), longDate);
        QCOMPARE(texts->shortDateLabel(date), shortDate);
    }
};

// No window system is needed, since texts, resources and locale data work with a core application
// alone.
QTEST_GUILESS_MAIN(TestAppLocalizations)
#include "tst_app_localizations.moc"
