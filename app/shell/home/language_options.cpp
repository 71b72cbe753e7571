/*
 * Builds the list of languages a user can pick, narrows it by a typed query and serves the result
 * to a view as a list model. A fixed table is turned once into options with parsed locales; each
 * filtering pass walks that shared list and copies out the matches, so the table's order is the
 * order of the rows. The model holds its own filtered copy, replaced whole when the query changes,
 * while a new current locale only touches the selection role. The sheet's height is worked out
 * separately, from plain numbers.
 */
#include "shell/home/language_options.h"

#include "shell/home/supported_locales.h"

#include <algorithm>

namespace zavrin {

QString LanguageOption::localeTag() const
{
    return localeStorageTag(locale);
}

bool LanguageOption::matches(const QString &query) const
{
    if (query.isEmpty())
        return true;
    const QString needle = query.toLower();
    // Plain substring tests: "latin" finds "Spanish (Latin America)". Accents count, so "francais"
    // does not match "Français".
    return nativeName.toLower().contains(needle) || englishName.toLower().contains(needle)
        || localeTag().toLower().contains(needle);
}

QString LanguageOption::subtitle() const
{
    // "Deutsch" gets "German" beneath it; "English (UK)" reads the same in both columns and gets
    // its tag.
    return englishName == nativeName ? localeTag() : englishName;
}

const QList<LanguageOption> &languageOptions()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and iterate without copying.
    static const QList<LanguageOption> options = [] {
        struct Row {
            const char16_t *tag;
            const char16_t *nativeName;
            const char16_t *englishName;
        };
        // Row order is display order. A new language needs a row here and must also pass
        // isSupportedLocale, or the filter drops it.
        static const Row rows[] = {
            {u"ar", u"العربية", u"Arabic"},
            {u"bg", u"Български", u"Bulgarian"},
            {u"ca", u"Català", u"Catalan"},
            {u"cs", u"Čeština", u"Czech"},
            {u"da", u"Dansk", u"Danish"},
            {u"de", u"Deutsch", u"German"},
            {u"el", u"Ελληνικά", u"Greek"},
            {u"en", u"English", u"English"},
            {u"en-AU", u"English (Australia)", u"English (Australia)"},
            {u"en-GB", u"English (UK)", u"English (UK)"},
            {u"en-US", u"English (US)", u"English (US)"},
            {u"es", u"Español", u"Spanish"},
            {u"es-419", u"Español (Latinoamérica)", u"Spanish (Latin America)"},
            {u"es-ES", u"Español (España)", u"Spanish (Spain)"},
            {u"es-MX", u"Español (México)", u"Spanish (Mexico)"},
            {u"fi", u"Suomi", u"Finnish"},
            {u"fr", u"Français", u"French"},
            {u"fr-CA", u"Français (Canada)", u"French (Canada)"},
            {u"fr-FR", u"Français (France)", u"French (France)"},
            {u"he", u"עברית", u"Hebrew"},
            {u"hi", u"हिन्दी", u"Hindi"},
            {u"hr", u"Hrvatski", u"Croatian"},
            {u"hu", u"Magyar", u"Hungarian"},
            {u"id", u"Bahasa Indonesia", u"Indonesian"},
            {u"it", u"Italiano", u"Italian"},
            {u"ja", u"日本語", u"Japanese"},
            {u"ko", u"한국어", u"Korean"},
            {u"ms", u"Bahasa Melayu", u"Malay"},
            {u"nl", u"Nederlands", u"Dutch"},
            {u"no", u"Norsk", u"Norwegian"},
            {u"pl", u"Polski", u"Polish"},
            {u"pt", u"Português", u"Portuguese"},
            {u"pt-BR", u"Português (Brasil)", u"Portuguese (Brazil)"},
            {u"pt-PT", u"Português (Portugal)", u"Portuguese (Portugal)"},
            {u"ro", u"Română", u"Romanian"},
            {u"ru", u"Русский", u"Russian"},
            {u"sk", u"Slovenčina", u"Slovak"},
            {u"sr", u"Српски", u"Serbian"},
            {u"sv", u"Svenska", u"Swedish"},
            {u"th", u"ไทย", u"Thai"},
            {u"tr", u"Türkçe", u"Turkish"},
            {u"uk", u"Українська", u"Ukrainian"},
            {u"vi", u"Tiếng Việt", u"Vietnamese"},
            {u"zh", u"中文", u"Chinese"},
            {u"zh-Hans", u"简体中文", u"Chinese (Simplified)"},
            {u"zh-Hant", u"繁體中文", u"Chinese (Traditional)"},
            {u"zh-Hant-HK", u"繁體中文 (香港)", u"Chinese (Hong Kong)"},
        };
        QList<LanguageOption> out;
        for (const Row &row : rows) {
            // fromUtf16 gets no length, so each string must end in a null, as these literals do.
            out.append({AppLocale::fromTag(QString::fromUtf16(row.tag)), QString::fromUtf16(row.nativeName),
                        QString::fromUtf16(row.englishName)});
        }
        return out;
    }();
    return options;
}

QList<LanguageOption> filterLanguageOptions(const QString &query)
{
    // A query of nothing but spaces becomes empty here and so keeps every supported option; " ger
    // " finds German.
    const QString trimmed = query.trimmed();
    QList<LanguageOption> out;
    for (const LanguageOption &option : languageOptions()) {
        if (isSupportedLocale(option.locale) && option.matches(trimmed))
            out.append(option);
    }
    return out;
}

double languageSheetHeight(double maxHeight, double keyboardInset, bool landscape)
{
    // A keyboard inset larger than the sheet's room gives 0, not a negative height.
    const double available = std::max(0.0, maxHeight - keyboardInset);
    const double preferred = available * (landscape ? 0.88 : 0.8);
    // Portrait examples: 500 available prefers 400 and gets it; 350 prefers 280 and is raised to
    // 320; 200 prefers 160 and gets all 200, because the floor itself is capped at what is
    // available.
    return std::min(available, std::max(preferred, std::min(320.0, available)));
}

// Starts with the empty query's rows, so a view has the full list before any query is set.
LanguageOptionModel::LanguageOptionModel(QObject *parent)
    : QAbstractListModel(parent)
    , _rows(filterLanguageOptions({}))
{
}

void LanguageOptionModel::setQuery(const QString &query)
{
    if (query == _query)
        return;
    // The query is kept as typed, untrimmed, so the property reads back exactly what was written
    // to it.
    _query = query;
    // Taken before the rows are replaced, since count() reads them. The replacement must stay
    // between the begin and end calls, which make views drop their old indexes.
    const int before = count();
    beginResetModel();
    _rows = filterLanguageOptions(_query);
    endResetModel();
    emit queryChanged();
    if (before != count())
        emit countChanged();
}

void LanguageOptionModel::setCurrentLocaleTag(const QString &tag)
{
    if (tag == _currentLocaleTag)
        return;
    _currentLocaleTag = tag;
    emit currentLocaleTagChanged();
    // Only the selection mark depends on this tag, so the rows stay and no reset is needed. An
    // empty list is skipped because it has no first or last index to name.
    if (!_rows.isEmpty())
        emit dataChanged(index(0), index(count() - 1), {selectedRole});
}

int LanguageOptionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant LanguageOptionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const LanguageOption &option = _rows.at(index.row());
    switch (role) {
    case localeTagRole:
        return option.localeTag();
    case Qt::DisplayRole:
    case nativeNameRole:
        return option.nativeName;
    case subtitleRole:
        return option.subtitle();
    case selectedRole:
        // The tag is parsed for each request and compared as a locale, not as text.
        return sameLocale(option.locale, AppLocale::fromTag(_currentLocaleTag));
    default:
        return {};
    }
}

QHash<int, QByteArray> LanguageOptionModel::roleNames() const
{
    // These are the names QML delegates use. They replace the base class's set, so "display" is
    // not among them.
    return {{localeTagRole, "localeTag"}, {nativeNameRole, "nativeName"}, {subtitleRole, "subtitle"},
            {selectedRole, "selected"}};
}

} // namespace zavrin
