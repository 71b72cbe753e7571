#pragma once

#include "l10n/app_locale.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace zavrin {

// Thrown by AppLocalizations::load for a locale no implementation serves. Callers ask
// isSupported first, so reaching it is a programming error.
class UnsupportedLocaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every user-visible text of the app in one language. The object is immutable: a change of
// display language loads a new one, so QML binds to CONSTANT properties (one per text) and
// calls the Q_INVOKABLE messages.
//
// The texts are JSON resources named by implementation ("de", "pt_BR", "zh_Hant_HK"). A
// regional implementation holds only the texts it words differently and takes the rest from
// its language; whatever a language lacks comes from English.
class AppLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString localeName READ localeName CONSTANT)
    Q_PROPERTY(QString morseInputLabel READ morseInputLabel CONSTANT)
    Q_PROPERTY(QString textInputLabel READ textInputLabel CONSTANT)

public:
    // Texts in the order of overlays given, most specific first; English fills every gap.
    // load() is the normal way in; this one lets a caller supply partial texts.
    AppLocalizations(const QString &localeName, const QList<QJsonObject> &overlays,
                     QObject *parent = nullptr);
    ~AppLocalizations() override;

    // The implementation the lookup selects for the locale. Throws UnsupportedLocaleError,
    // whose text begins "AppLocalizations.delegate failed to load unsupported locale".
    static std::unique_ptr<AppLocalizations> load(const AppLocale &locale);
    // True when the locale's canonical language is one of the supported languages.
    static bool isSupported(const AppLocale &locale);
    // The 34 language codes, in the order the language list shows them.
    static const QStringList &supportedLanguages();
    // The resource directory holding the JSON text files.
    static QString textResourceDirectory();

    // Canonical name of the implementation ("pt_BR"); also picks the plural rules.
    QString localeName() const { return _localeName; }

    // The text of any key, plural forms included ("answerCount_few"); English for a key this
    // language lacks, and the key itself for a key nobody has.
    Q_INVOKABLE QString text(const QString &key) const;

    QString morseInputLabel() const { return translatorMorseCodeLabel(); }
    QString textInputLabel() const { return translatorTextLabel(); }

    // One CONSTANT property and getter per plain text of en.json, generated at configure time.
#include "l10n/app_localizations_texts.inc"

    // A whole number in the language's own digits, the ones its dates are written in
    // (Arabic-Indic in Arabic), so that counts and dates on one screen agree.
    Q_INVOKABLE QString number(qint64 value) const;

    // "1 answer", "7 answers": the form the language's plural rules choose for count.
    Q_INVOKABLE QString answerCount(int count) const;
    Q_INVOKABLE QString currentFeedbackSemanticsLabel(const QString &mode) const;
    Q_INVOKABLE QString dailyGoal(int count, int goal) const;
    Q_INVOKABLE QString goalProgress(int count, int goal) const;
    // date is already formatted, see longDateLabel.
    Q_INVOKABLE QString lastPractice(const QString &date) const;
    Q_INVOKABLE QString percentCorrect(int percent) const;
    Q_INVOKABLE QString removeMorseCodeSet(const QString &name) const;
    // What the reset dialog of listening or tap practice clears: one mode of that practice.
    Q_INVOKABLE QString resetListeningStats(const QString &mode) const;
    Q_INVOKABLE QString resetTapStats(const QString &mode) const;
    // Where a sound file was saved; the path keeps its own direction in a right-to-left text.
    Q_INVOKABLE QString saveAudioSavedTo(const QString &path) const;
    Q_INVOKABLE QString todaySummary(int count, int percent) const;
    Q_INVOKABLE QString typingTiming(const QString &pace, int percent) const;
    Q_INVOKABLE QString useMorseCodeSet(const QString &name) const;
    Q_INVOKABLE QString weakSymbolSummary(int wrong, int percent) const;
    // A speed with its unit: "25 WPM".
    Q_INVOKABLE QString wpmValue(int wpm) const;
    // "1 unit", "3 units": Morse units of time, in the form the plural rules choose.
    Q_INVOKABLE QString extraWordSpaceUnits(int count) const;

    // Dates of the practice history in the language's own formats, taken by calendar day:
    // full month and year ("December 2026"), abbreviated month, day and year ("Dec 15, 2026"),
    // abbreviated month and day ("Dec 15").
    Q_INVOKABLE QString monthLabel(QDate date) const;
    Q_INVOKABLE QString longDateLabel(QDate date) const;
    Q_INVOKABLE QString shortDateLabel(QDate date) const;

private:
    struct DateFormats;

    QString _message(const QString &key, std::initializer_list<std::pair<QStringView, QString>> values) const;
    // The plural form of base ("answerCount") for count, with {count} filled in.
    QString _countMessage(const QString &base, int count) const;
    QString _formatDate(QDate date, int which) const;
    const QString &_digits() const;

    QString _localeName;
    QHash<QString, QString> _texts;
    mutable std::unique_ptr<DateFormats> _dateFormats; // built on first use
    // The ten digits of the language's numbering system; empty for 0-9. Found on first use.
    mutable std::optional<QString> _localDigits;
};

namespace l10n {

// The plural category ("zero", "one", "two", "few", "many", "other") that the plural rules of
// localeName give for count.
QString pluralCategory(const QString &localeName, qint64 count);

// The plural categories of localeName's rules, sorted.
QStringList pluralCategories(const QString &localeName);

// Simplified Chinese written in traditional characters, character by character.
QString toTraditionalChinese(const QString &simplified);

} // namespace l10n

} // namespace zavrin
