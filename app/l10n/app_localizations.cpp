/*
 * Loads the interface texts for a locale and fills in their counts, numbers and dates with the
 * help of ICU. load() picks an implementation name, overlaysFor() collects the text files along
 * its chain of parents, and the constructor merges them into one map, so that a later lookup needs
 * no fallback chain. Messages with placeholders go through _message, and counted ones first choose
 * a plural form in _countMessage. Local digits and date formats are created on first use inside
 * const methods without a lock, so one instance belongs to one thread at a time.
 */
#include "l10n/app_localizations.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>
#include <QMutex>

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numsys.h>
#include <unicode/plurrule.h>
#include <unicode/smpdtfmt.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/translit.h>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcL10n, "zavrin.l10n")

namespace zavrin {

namespace {

constexpr QStringView englishName = u"en";

// Regional implementations and the implementation each takes its other texts from. Hong Kong
// builds on traditional Chinese rather than on the simplified base, so that a text it does
// not reword is still shown in traditional characters.
struct Regional {
    QStringView name;
    QStringView parent;
};
// The table serves as the chain of parents and as the list of regions implementationFor accepts. A
// row added here makes its region selectable even without a text file, and the texts then come
// from the parents.
constexpr std::array<Regional, 13> regionals = {{
    {u"en_AU", u"en"},
    {u"en_GB", u"en"},
    {u"en_US", u"en"},
    {u"es_419", u"es"},
    {u"es_ES", u"es"},
    {u"es_MX", u"es"},
    {u"fr_CA", u"fr"},
    {u"fr_FR", u"fr"},
    {u"pt_BR", u"pt"},
    {u"pt_PT", u"pt"},
    {u"zh_Hans", u"zh"},
    {u"zh_Hant", u"zh"},
    {u"zh_Hant_HK", u"zh_Hant"},
}};

QString parentOf(const QString &name)
{
    for (const Regional &r : regionals) {
        if (r.name == name)
            return r.parent.toString();
    }
    // A name outside the table inherits from English, and English ends the chain. zh_Hant_HK thus
    // leads to zh_Hant, zh, en and then an empty name.
    return name == englishName ? QString() : englishName.toString();
}

bool isRegional(const QString &name)
{
    return std::any_of(regionals.begin(), regionals.end(), [&](const Regional &r) { return r.name == name; });
}

bool isTraditionalChinese(const QString &name)
{
    return name.startsWith(u"zh_Hant");
}

QJsonObject readTextFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcL10n) << "Cannot read" << path;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // Valid JSON whose top level is not an object is refused too. The empty result makes its texts
    // fall back to the parents' instead of failing the load.
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcL10n) << "Ignoring" << path << error.errorString();
        return {};
    }
    return doc.object();
}

// The text file of one implementation, read the first time it is asked for: the app starts in
// one language, so reading all of them would only delay its first frame.
QJsonObject textFile(const QString &name)
{
    static QMutex mutex;
    static QHash<QString, QJsonObject> files;
    // Held while the file is read, so two threads asking for the same name cannot both load it.
    const QMutexLocker lock(&mutex);
    const auto found = files.constFind(name);
    if (found != files.cend())
        return *found;
    const QString path = QDir(AppLocalizations::textResourceDirectory()).filePath(name + QStringLiteral(".json"));
    // An implementation may have no file of its own, so that case gives no warning. Empty results
    // are cached as well, which means a broken file is read and reported once.
    QJsonObject texts = QFile::exists(path) ? readTextFile(path) : QJsonObject();
    files.insert(name, texts);
    return texts;
}

// The Chinese texts in traditional characters; the traditional implementations override only
// where the wording differs, so everything else is converted once from the simplified file.
const QJsonObject &traditionalChineseBase()
{
    static const QJsonObject converted = [] {
        // A copy of the cached object. Changing it leaves the simplified texts in the cache as
        // they are.
        QJsonObject result = textFile(QStringLiteral("zh"));
        for (auto it = result.begin(); it != result.end(); ++it) {
            if (it->isString())
                *it = l10n::toTraditionalChinese(it->toString());
        }
        return result;
    }();
    return converted;
}

// The texts of an implementation and those it inherits, most specific first, English left out.
QList<QJsonObject> overlaysFor(const QString &name)
{
    QList<QJsonObject> overlays;
    // For zh_Hant_HK this collects its own file, the zh_Hant file and the converted Chinese base.
    // For zh_Hans it collects the zh_Hans file and zh unconverted. The test looks at the requested
    // name because n is "zh" in both cases.
    for (QString n = name; !n.isEmpty() && n != englishName; n = parentOf(n)) {
        if (n == u"zh" && isTraditionalChinese(name))
            overlays.append(traditionalChineseBase());
        else
            overlays.append(textFile(n));
    }
    return overlays;
}

// The implementation the lookup selects, or an empty name.
QString implementationFor(const AppLocale &locale)
{
    const QString language = locale.canonicalLanguageCode();
    // Has to come before the script test, which would settle for zh_Hant and lose the Hong Kong
    // wording.
    if (locale.canonicalName() == u"zh_Hant_HK")
        return QStringLiteral("zh_Hant_HK");
    // The script outranks the region, so "zh-Hant-TW" gives zh_Hant. Without a script nothing is
    // inferred: "zh-HK" is not in the table and ends at plain zh.
    if (language == u"zh" && (locale.scriptCode == u"Hans" || locale.scriptCode == u"Hant"))
        return language + u'_' + locale.scriptCode;
    const QString country = locale.canonicalCountryCode();
    // A region without its own row falls through to the language, as "en-NZ" does to en.
    if (!country.isEmpty() && isRegional(language + u'_' + country))
        return language + u'_' + country;
    if (AppLocalizations::supportedLanguages().contains(language))
        return language;
    return {};
}

icu::Locale icuLocale(const QString &localeName, const char *keywords = "")
{
    return icu::Locale::createFromName((localeName.toUtf8() + keywords).constData());
}

QString fromIcu(const icu::UnicodeString &s)
{
    // ICU and Qt both hold UTF-16, so the units can be taken over directly. The constructor copies
    // them, and the result does not depend on s afterwards.
    return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
}

icu::UnicodeString toIcu(const QString &s)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(s.utf16()), int32_t(s.size()));
}

// The Julian day number of 1970-01-01, where ICU counts its dates from.
constexpr qint64 unixEpochJulianDay = 2440588;
constexpr double msPerDay = 86400000.0;

} // namespace

// The position in the array is the number that monthLabel, longDateLabel and shortDateLabel pass
// to _formatDate, and it must match the order of the skeletons there.
struct AppLocalizations::DateFormats {
    // Month and year, abbreviated month with day and year, abbreviated month with day.
    std::array<std::unique_ptr<icu::SimpleDateFormat>, 3> formats;
};

AppLocalizations::AppLocalizations(const QString &localeName, const QList<QJsonObject> &overlays, QObject *parent)
    : QObject(parent)
    , _localeName(localeName)
{
    const auto take = [this](const QJsonObject &texts) {
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            // Values that are not strings are skipped, so a text of that key from a more general
            // file stays in force.
            if (it->isString())
                _texts.insert(it.key(), it->toString());
        }
    };
    take(textFile(englishName.toString()));
    // The overlays come most specific first and a later insert replaces an earlier one, so they
    // are taken from the back. For zh_Hant_HK the order is en, converted zh, zh_Hant, zh_Hant_HK.
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it)
        take(*it);
}

// Defined here because deleting the date formats needs the complete DateFormats type.
AppLocalizations::~AppLocalizations() = default;

const QStringList &AppLocalizations::supportedLanguages()
{
    // Language codes without regions, in their current form. Lookups pass the canonical code, so a
    // withdrawn one such as "iw" would never be matched here.
    static const QStringList languages = {
        QStringLiteral("ar"), QStringLiteral("bg"), QStringLiteral("ca"), QStringLiteral("cs"),
        QStringLiteral("da"), QStringLiteral("de"), QStringLiteral("el"), QStringLiteral("en"),
        QStringLiteral("es"), QStringLiteral("fi"), QStringLiteral("fr"), QStringLiteral("he"),
        QStringLiteral("hi"), QStringLiteral("hr"), QStringLiteral("hu"), QStringLiteral("id"),
        QStringLiteral("it"), QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("ms"),
        QStringLiteral("nl"), QStringLiteral("no"), QStringLiteral("pl"), QStringLiteral("pt"),
        QStringLiteral("ro"), QStringLiteral("ru"), QStringLiteral("sk"), QStringLiteral("sr"),
        QStringLiteral("sv"), QStringLiteral("th"), QStringLiteral("tr"), QStringLiteral("uk"),
        QStringLiteral("vi"), QStringLiteral("zh"),
    };
    return languages;
}

QString AppLocalizations::textResourceDirectory()
{
    return QStringLiteral(":/zavrin/l10n");
}

bool AppLocalizations::isSupported(const AppLocale &locale)
{
    // Looking at the language is enough to agree with load(): the languages of the regional
    // implementations are all in this list, so a name is found exactly when this is true.
    return supportedLanguages().contains(locale.canonicalLanguageCode());
}

std::unique_ptr<AppLocalizations> AppLocalizations::load(const AppLocale &locale)
{
    const QString name = implementationFor(locale);
    if (name.isEmpty()) {
        throw UnsupportedLocaleError(
            QStringLiteral("AppLocalizations.delegate failed to load unsupported locale \"%1\".")
                .arg(locale.canonicalName())
                .toStdString());
    }
    return std::make_unique<AppLocalizations>(name, overlaysFor(name));
}

QString AppLocalizations::text(const QString &key) const
{
    // A missing text shows its key, which keeps the gap visible on screen.
    return _texts.value(key, key);
}

#include "l10n/app_localizations_text_getters.inc"

// Fills the {name} placeholders in one pass, so a value that itself contains braces (a code
// set's name, say) is never filled in again.
QString AppLocalizations::_message(const QString &key,
                                   std::initializer_list<std::pair<QStringView, QString>> values) const
{
    const QString pattern = text(key);
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype i = 0;
    while (i < pattern.size()) {
        // With "{count} of {goal}", 3 and 10, the first round finds braces at 0 and 6, writes "3"
        // and goes on at 7. The next copies " of " and writes "10".
        const qsizetype open = pattern.indexOf(u'{', i);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open + 1);
        // No complete placeholder is left, so the rest is copied as it stands, including a brace
        // that is never closed.
        if (close < 0) {
            out += QStringView(pattern).sliced(i);
            break;
        }
        out += QStringView(pattern).sliced(i, open - i);
        const QStringView name = QStringView(pattern).sliced(open + 1, close - open - 1);
        // Values are found by name, so a translation may use them in any order, repeat them or
        // leave them out. An unknown name stays in the text with its braces.
        const auto value = std::find_if(values.begin(), values.end(), [&](const auto &v) { return v.first == name; });
        if (value != values.end())
            out += value->second;
        else
            out += QStringView(pattern).sliced(open, close - open + 1);
        i = close + 1;
    }
    return out;
}

QString AppLocalizations::_countMessage(const QString &base, int count) const
{
    // In English a count of 1 asks for "answerCount_one" and 5 for "answerCount_other". A
    // translation that lacks the exact form uses its "_other" text.
    QString key = base + u'_' + l10n::pluralCategory(_localeName, count);
    if (!_texts.contains(key))
        key = base + QStringLiteral("_other");
    return _message(key, {{u"count", number(count)}});
}

QString AppLocalizations::number(qint64 value) const
{
    QString text = QString::number(value);
    const QString &digits = _digits();
    if (!digits.isEmpty()) {
        // Digits alone are swapped, so a minus sign stays as it is, and no grouping separators are
        // added.
        for (QChar &c : text) {
            if (c >= u'0' && c <= u'9')
                c = digits[c.unicode() - u'0'];
        }
    }
    return text;
}

const QString &AppLocalizations::_digits() const
{
    // Unset means not yet asked. An empty string means the plain digits 0 to 9 are kept, so that
    // answer is remembered too.
    if (!_localDigits) {
        // The locale's default numbering system: the one ICU writes its dates in.
        UErrorCode status = U_ZERO_ERROR;
        const std::unique_ptr<icu::NumberingSystem> system(
            icu::NumberingSystem::createInstance(icuLocale(_localeName, "@calendar=gregorian"), status));
        QString digits;
        // An algorithmic system is described by rules instead of a row of digits, so its
        // description could not be indexed by digit value.
        if (U_SUCCESS(status) && system && !system->isAlgorithmic() && system->getRadix() == 10)
            digits = fromIcu(system->getDescription());
        // Only digits of one UTF-16 unit each replace 0-9 one for one.
        if (digits.size() != 10 || digits == u"0123456789")
            digits.clear();
        _localDigits = digits;
    }
    return *_localDigits;
}

QString AppLocalizations::answerCount(int count) const
{
    return _countMessage(QStringLiteral("answerCount"), count);
}

QString AppLocalizations::extraWordSpaceUnits(int count) const
{
    return _countMessage(QStringLiteral("extraWordSpaceUnits"), count);
}

QString AppLocalizations::wpmValue(int wpm) const
{
    return _message(QStringLiteral("wpmValue"), {{u"wpm", number(wpm)}});
}

QString AppLocalizations::currentFeedbackSemanticsLabel(const QString &mode) const
{
    return _message(QStringLiteral("currentFeedbackSemanticsLabel"), {{u"mode", mode}});
}

QString AppLocalizations::dailyGoal(int count, int goal) const
{
    return _message(QStringLiteral("dailyGoal"), {{u"count", number(count)}, {u"goal", number(goal)}});
}

QString AppLocalizations::goalProgress(int count, int goal) const
{
    return _message(QStringLiteral("goalProgress"), {{u"count", number(count)}, {u"goal", number(goal)}});
}

QString AppLocalizations::lastPractice(const QString &date) const
{
    return _message(QStringLiteral("lastPractice"), {{u"date", date}});
}

QString AppLocalizations::percentCorrect(int percent) const
{
    return _message(QStringLiteral("percentCorrect"), {{u"percent", number(percent)}});
}

QString AppLocalizations::saveAudioSavedTo(const QString &path) const
{
    // The two characters are Unicode's first strong isolate and pop directional isolate. They keep
    // the path in its own reading direction inside right-to-left text such as Arabic or Hebrew.
    return _message(QStringLiteral("saveAudioSavedTo"), {{u"path", QChar(0x2068) + path + QChar(0x2069)}});
}

QString AppLocalizations::removeMorseCodeSet(const QString &name) const
{
    return _message(QStringLiteral("removeMorseCodeSet"), {{u"name", name}});
}

QString AppLocalizations::resetListeningStats(const QString &mode) const
{
    return _message(QStringLiteral("resetListeningStats"), {{u"mode", mode}});
}

QString AppLocalizations::resetTapStats(const QString &mode) const
{
    return _message(QStringLiteral("resetTapStats"), {{u"mode", mode}});
}

QString AppLocalizations::todaySummary(int count, int percent) const
{
    // The answers arrive as a finished phrase with its own plural form, so this message needs no
    // plural variants.
    return _message(QStringLiteral("todaySummary"),
                    {{u"answers", answerCount(count)}, {u"percent", number(percent)}});
}

QString AppLocalizations::typingTiming(const QString &pace, int percent) const
{
    return _message(QStringLiteral("typingTiming"), {{u"pace", pace}, {u"percent", number(percent)}});
}

QString AppLocalizations::useMorseCodeSet(const QString &name) const
{
    return _message(QStringLiteral("useMorseCodeSet"), {{u"name", name}});
}

QString AppLocalizations::weakSymbolSummary(int wrong, int percent) const
{
    return _message(QStringLiteral("weakSymbolSummary"),
                    {{u"wrong", number(wrong)}, {u"percent", number(percent)}});
}

QString AppLocalizations::monthLabel(QDate date) const
{
    return _formatDate(date, 0);
}

QString AppLocalizations::longDateLabel(QDate date) const
{
    return _formatDate(date, 1);
}

QString AppLocalizations::shortDateLabel(QDate date) const
{
    return _formatDate(date, 2);
}

QString AppLocalizations::_formatDate(QDate date, int which) const
{
    if (!date.isValid())
        return {};
    if (!_dateFormats) {
        // Gregorian whatever the locale's customary calendar: practice days are calendar days.
        const icu::Locale locale = icuLocale(_localeName, "@calendar=gregorian");
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(locale, status));
        // Set before the formats are made, so a failure is not tried again at each call. Slots
        // that stay empty lead to the ISO date below.
        _dateFormats = std::make_unique<DateFormats>();
        // A skeleton names the fields to show, not their order. The generator picks the locale's
        // own pattern, so year, short month and day can become month first in American English and
        // day first in British.
        const std::array<const char16_t *, 3> skeletons = {u"yMMMM", u"yMMMd", u"MMMd"};
        // If the generator could not be created, the failed status keeps the loop from running and
        // from using it. A failure further on leaves the remaining slots empty.
        for (std::size_t i = 0; i < skeletons.size() && U_SUCCESS(status); ++i) {
            const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(skeletons[i]), status);
            auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
            if (U_SUCCESS(status)) {
                // The date is a calendar day; formatting it at UTC midnight keeps that day.
                format->setTimeZone(*icu::TimeZone::getGMT());
                _dateFormats->formats[i] = std::move(format);
            }
        }
        if (U_FAILURE(status))
            qCWarning(lcL10n) << "No date formats for" << _localeName << u_errorName(status);
    }
    const auto &format = _dateFormats->formats[std::size_t(which)];
    if (!format)
        return date.toString(Qt::ISODate);
    // For 2000-01-01 the Julian day is 2451545. Less 2440588 that is 10957 days, or 946684800000
    // milliseconds, which is midnight UTC of that day.
    const double udate = double(date.toJulianDay() - unixEpochJulianDay) * msPerDay;
    icu::UnicodeString out;
    format->format(udate, out);
    return fromIcu(out);
}

namespace l10n {

QString pluralCategory(const QString &localeName, qint64 count)
{
    UErrorCode status = U_ZERO_ERROR;
    // Takes the full name, so a regional implementation gets its own region's rules where ICU has
    // them. In Russian 1 gives "one", 2 "few", 5 "many" and 21 "one" again.
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icuLocale(localeName), status));
    // "other" is the one category that plural rules have in every language, so it is the fallback
    // when no rules can be had.
    if (U_FAILURE(status) || !rules)
        return QStringLiteral("other");
    return fromIcu(rules->select(double(count)));
}

QStringList pluralCategories(const QString &localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icuLocale(localeName), status));
    QStringList categories;
    if (U_FAILURE(status) || !rules)
        return {QStringLiteral("other")};
    std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
    while (keywords && U_SUCCESS(status)) {
        const icu::UnicodeString *keyword = keywords->snext(status);
        // A null keyword marks the end of the enumeration.
        if (!keyword)
            break;
        categories.append(fromIcu(*keyword));
    }
    // Sorted so that the result does not depend on the order in which ICU lists the keywords.
    categories.sort();
    return categories;
}

QString toTraditionalChinese(const QString &simplified)
{
    UErrorCode status = U_ZERO_ERROR;
    // Created at the first call and kept for later ones. If ICU cannot provide it, this and later
    // calls return the text unconverted.
    static const std::unique_ptr<icu::Transliterator> transliterator(
        icu::Transliterator::createInstance("Hans-Hant", UTRANS_FORWARD, status));
    if (!transliterator)
        return simplified;
    icu::UnicodeString text = toIcu(simplified);
    transliterator->transliterate(text);
    return fromIcu(text);
}

} // namespace l10n

} // namespace zavrin
