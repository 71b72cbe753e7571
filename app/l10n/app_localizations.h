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
    Q_PROPERTY(QString about READ about CONSTANT)
    Q_PROPERTY(QString aboutBody READ aboutBody CONSTANT)
    Q_PROPERTY(QString accuracy READ accuracy CONSTANT)
    Q_PROPERTY(QString addMorseCodeSet READ addMorseCodeSet CONSTANT)
    Q_PROPERTY(QString answer READ answer CONSTANT)
    Q_PROPERTY(QString answers READ answers CONSTANT)
    Q_PROPERTY(QString app READ app CONSTANT)
    Q_PROPERTY(QString appTitle READ appTitle CONSTANT)
    Q_PROPERTY(QString arabicMorseSet READ arabicMorseSet CONSTANT)
    Q_PROPERTY(QString audio READ audio CONSTANT)
    Q_PROPERTY(QString audioSettings READ audioSettings CONSTANT)
    Q_PROPERTY(QString backspace READ backspace CONSTANT)
    Q_PROPERTY(QString build READ build CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString changePracticeMode READ changePracticeMode CONSTANT)
    Q_PROPERTY(QString check READ check CONSTANT)
    Q_PROPERTY(QString clear READ clear CONSTANT)
    Q_PROPERTY(QString clearAll READ clearAll CONSTANT)
    Q_PROPERTY(QString contact READ contact CONSTANT)
    Q_PROPERTY(QString copied READ copied CONSTANT)
    Q_PROPERTY(QString copy READ copy CONSTANT)
    Q_PROPERTY(QString copyEmail READ copyEmail CONSTANT)
    Q_PROPERTY(QString copyFeedbackEmailManually READ copyFeedbackEmailManually CONSTANT)
    Q_PROPERTY(QString correct READ correct CONSTANT)
    Q_PROPERTY(QString correctRun READ correctRun CONSTANT)
    Q_PROPERTY(QString couldNotOpenAppRating READ couldNotOpenAppRating CONSTANT)
    Q_PROPERTY(QString couldNotOpenMailApp READ couldNotOpenMailApp CONSTANT)
    Q_PROPERTY(QString couldNotPlayAudio READ couldNotPlayAudio CONSTANT)
    Q_PROPERTY(QString cyrillicMorseSet READ cyrillicMorseSet CONSTANT)
    Q_PROPERTY(QString dailyStreak READ dailyStreak CONSTANT)
    Q_PROPERTY(QString dash READ dash CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString dot READ dot CONSTANT)
    Q_PROPERTY(QString feedback READ feedback CONSTANT)
    Q_PROPERTY(QString feedbackAudio READ feedbackAudio CONSTANT)
    Q_PROPERTY(QString feedbackEmailCopied READ feedbackEmailCopied CONSTANT)
    Q_PROPERTY(QString feedbackFlash READ feedbackFlash CONSTANT)
    Q_PROPERTY(QString feedbackFlashCheckingSemanticsLabel READ feedbackFlashCheckingSemanticsLabel CONSTANT)
    Q_PROPERTY(QString feedbackFlashSemanticsLabel READ feedbackFlashSemanticsLabel CONSTANT)
    Q_PROPERTY(QString feedbackFlashShort READ feedbackFlashShort CONSTANT)
    Q_PROPERTY(QString feedbackFlashUnavailableSemanticsLabel READ feedbackFlashUnavailableSemanticsLabel CONSTANT)
    Q_PROPERTY(QString feedbackOff READ feedbackOff CONSTANT)
    Q_PROPERTY(QString feedbackOffSemanticsLabel READ feedbackOffSemanticsLabel CONSTANT)
    Q_PROPERTY(QString feedbackSound READ feedbackSound CONSTANT)
    Q_PROPERTY(QString feedbackSoundSemanticsLabel READ feedbackSoundSemanticsLabel CONSTANT)
    Q_PROPERTY(QString feedbackVibration READ feedbackVibration CONSTANT)
    Q_PROPERTY(QString feedbackVibrationSemanticsLabel READ feedbackVibrationSemanticsLabel CONSTANT)
    Q_PROPERTY(QString feedbackVibrationShort READ feedbackVibrationShort CONSTANT)
    Q_PROPERTY(QString flashMorse READ flashMorse CONSTANT)
    Q_PROPERTY(QString greekMorseSet READ greekMorseSet CONSTANT)
    Q_PROPERTY(QString hebrewMorseSet READ hebrewMorseSet CONSTANT)
    Q_PROPERTY(QString hideKeyboard READ hideKeyboard CONSTANT)
    Q_PROPERTY(QString internationalMorseSet READ internationalMorseSet CONSTANT)
    Q_PROPERTY(QString japaneseWabunSet READ japaneseWabunSet CONSTANT)
    Q_PROPERTY(QString koreanSkatsSet READ koreanSkatsSet CONSTANT)
    Q_PROPERTY(QString language READ language CONSTANT)
    Q_PROPERTY(QString learnListen READ learnListen CONSTANT)
    Q_PROPERTY(QString learnType READ learnType CONSTANT)
    Q_PROPERTY(QString letterGapButton READ letterGapButton CONSTANT)
    Q_PROPERTY(QString listeningAnsweredNextHint READ listeningAnsweredNextHint CONSTANT)
    Q_PROPERTY(QString loadPracticeProgressError READ loadPracticeProgressError CONSTANT)
    Q_PROPERTY(QString loadTypingProgressError READ loadTypingProgressError CONSTANT)
    Q_PROPERTY(QString manualGapsButton READ manualGapsButton CONSTANT)
    Q_PROPERTY(QString manualKeyGuideDontShowAgain READ manualKeyGuideDontShowAgain CONSTANT)
    Q_PROPERTY(QString manualKeyGuideGotIt READ manualKeyGuideGotIt CONSTANT)
    Q_PROPERTY(QString manualKeyGuideHoldDash READ manualKeyGuideHoldDash CONSTANT)
    Q_PROPERTY(QString manualKeyGuideIntro READ manualKeyGuideIntro CONSTANT)
    Q_PROPERTY(QString manualKeyGuidePauseGap READ manualKeyGuidePauseGap CONSTANT)
    Q_PROPERTY(QString manualKeyGuideShortcutLabel READ manualKeyGuideShortcutLabel CONSTANT)
    Q_PROPERTY(QString manualKeyGuideTapDot READ manualKeyGuideTapDot CONSTANT)
    Q_PROPERTY(QString manualKeyGuideTitle READ manualKeyGuideTitle CONSTANT)
    Q_PROPERTY(QString manualMorseKey READ manualMorseKey CONSTANT)
    Q_PROPERTY(QString monthlyHistory READ monthlyHistory CONSTANT)
    Q_PROPERTY(QString more READ more CONSTANT)
    Q_PROPERTY(QString morseCodeSetLabel READ morseCodeSetLabel CONSTANT)
    Q_PROPERTY(QString morseSourceLabel READ morseSourceLabel CONSTANT)
    Q_PROPERTY(QString morseTextSizeExtraLarge READ morseTextSizeExtraLarge CONSTANT)
    Q_PROPERTY(QString morseTextSizeLarge READ morseTextSizeLarge CONSTANT)
    Q_PROPERTY(QString morseTextSizeNormal READ morseTextSizeNormal CONSTANT)
    Q_PROPERTY(QString muteFeedback READ muteFeedback CONSTANT)
    Q_PROPERTY(QString navLearn READ navLearn CONSTANT)
    Q_PROPERTY(QString navTable READ navTable CONSTANT)
    Q_PROPERTY(QString navTap READ navTap CONSTANT)
    Q_PROPERTY(QString navTranslate READ navTranslate CONSTANT)
    Q_PROPERTY(QString needsPractice READ needsPractice CONSTANT)
    Q_PROPERTY(QString next READ next CONSTANT)
    Q_PROPERTY(QString nextMonth READ nextMonth CONSTANT)
    Q_PROPERTY(QString nextQuestion READ nextQuestion CONSTANT)
    Q_PROPERTY(QString noPhoneFlash READ noPhoneFlash CONSTANT)
    Q_PROPERTY(QString noPracticeYet READ noPracticeYet CONSTANT)
    Q_PROPERTY(QString operatingSystem READ operatingSystem CONSTANT)
    Q_PROPERTY(QString paste READ paste CONSTANT)
    Q_PROPERTY(QString patternPanelTitle READ patternPanelTitle CONSTANT)
    Q_PROPERTY(QString phoneFlashUnavailable READ phoneFlashUnavailable CONSTANT)
    Q_PROPERTY(QString play READ play CONSTANT)
    Q_PROPERTY(QString practiceModeAll READ practiceModeAll CONSTANT)
    Q_PROPERTY(QString practiceModeLetters READ practiceModeLetters CONSTANT)
    Q_PROPERTY(QString practiceModeNumbers READ practiceModeNumbers CONSTANT)
    Q_PROPERTY(QString preferences READ preferences CONSTANT)
    Q_PROPERTY(QString previousMonth READ previousMonth CONSTANT)
    Q_PROPERTY(QString rateThisApp READ rateThisApp CONSTANT)
    Q_PROPERTY(QString recent READ recent CONSTANT)
    Q_PROPERTY(QString reportBug READ reportBug CONSTANT)
    Q_PROPERTY(QString requestFeature READ requestFeature CONSTANT)
    Q_PROPERTY(QString reset READ reset CONSTANT)
    Q_PROPERTY(QString resetPracticeProgressError READ resetPracticeProgressError CONSTANT)
    Q_PROPERTY(QString resetProgress READ resetProgress CONSTANT)
    Q_PROPERTY(QString resetProgressQuestion READ resetProgressQuestion CONSTANT)
    Q_PROPERTY(QString resetTypingProgressError READ resetTypingProgressError CONSTANT)
    Q_PROPERTY(QString review READ review CONSTANT)
    Q_PROPERTY(QString saveDailyStreakError READ saveDailyStreakError CONSTANT)
    Q_PROPERTY(QString savePracticeProgressError READ savePracticeProgressError CONSTANT)
    Q_PROPERTY(QString saveRecentPatternError READ saveRecentPatternError CONSTANT)
    Q_PROPERTY(QString saveTypingProgressError READ saveTypingProgressError CONSTANT)
    Q_PROPERTY(QString screen READ screen CONSTANT)
    Q_PROPERTY(QString search READ search CONSTANT)
    Q_PROPERTY(QString searchLanguages READ searchLanguages CONSTANT)
    Q_PROPERTY(QString sendFeedback READ sendFeedback CONSTANT)
    Q_PROPERTY(QString sendTo READ sendTo CONSTANT)
    Q_PROPERTY(QString showKeyboard READ showKeyboard CONSTANT)
    Q_PROPERTY(QString startListening READ startListening CONSTANT)
    Q_PROPERTY(QString stop READ stop CONSTANT)
    Q_PROPERTY(QString support READ support CONSTANT)
    Q_PROPERTY(QString swap READ swap CONSTANT)
    Q_PROPERTY(QString swapDirection READ swapDirection CONSTANT)
    Q_PROPERTY(QString tapHereToEnterMorseAnswer READ tapHereToEnterMorseAnswer CONSTANT)
    Q_PROPERTY(QString tapHereToEnterMorseCode READ tapHereToEnterMorseCode CONSTANT)
    Q_PROPERTY(QString testSos READ testSos CONSTANT)
    Q_PROPERTY(QString textInputHint READ textInputHint CONSTANT)
    Q_PROPERTY(QString time READ time CONSTANT)
    Q_PROPERTY(QString timingFast READ timingFast CONSTANT)
    Q_PROPERTY(QString timingGood READ timingGood CONSTANT)
    Q_PROPERTY(QString timingSlow READ timingSlow CONSTANT)
    Q_PROPERTY(QString tone READ tone CONSTANT)
    Q_PROPERTY(QString translatorMorseCodeLabel READ translatorMorseCodeLabel CONSTANT)
    Q_PROPERTY(QString translatorTextLabel READ translatorTextLabel CONSTANT)
    Q_PROPERTY(QString translatorTitleMorseToText READ translatorTitleMorseToText CONSTANT)
    Q_PROPERTY(QString translatorTitleTextToMorse READ translatorTitleTextToMorse CONSTANT)
    Q_PROPERTY(QString turnFeedbackOffSemanticsLabel READ turnFeedbackOffSemanticsLabel CONSTANT)
    Q_PROPERTY(QString typeSymbol READ typeSymbol CONSTANT)
    Q_PROPERTY(QString typingAnsweredNextHint READ typingAnsweredNextHint CONSTANT)
    Q_PROPERTY(QString unknown READ unknown CONSTANT)
    Q_PROPERTY(QString useDotDashInput READ useDotDashInput CONSTANT)
    Q_PROPERTY(QString useFeedbackFlashSemanticsLabel READ useFeedbackFlashSemanticsLabel CONSTANT)
    Q_PROPERTY(QString useFeedbackSoundSemanticsLabel READ useFeedbackSoundSemanticsLabel CONSTANT)
    Q_PROPERTY(QString useFeedbackVibrationSemanticsLabel READ useFeedbackVibrationSemanticsLabel CONSTANT)
    Q_PROPERTY(QString useManualGaps READ useManualGaps CONSTANT)
    Q_PROPERTY(QString useManualKeyInput READ useManualKeyInput CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString vietnameseTelexMorseSet READ vietnameseTelexMorseSet CONSTANT)
    Q_PROPERTY(QString welcomeFeedbackBody READ welcomeFeedbackBody CONSTANT)
    Q_PROPERTY(QString welcomeFeedbackLater READ welcomeFeedbackLater CONSTANT)
    Q_PROPERTY(QString welcomeFeedbackTitle READ welcomeFeedbackTitle CONSTANT)
    Q_PROPERTY(QString wordGapButton READ wordGapButton CONSTANT)
    Q_PROPERTY(QString wpm READ wpm CONSTANT)
    Q_PROPERTY(QString wrong READ wrong CONSTANT)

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

    QString about() const;
    QString aboutBody() const;
    QString accuracy() const;
    QString addMorseCodeSet() const;
    QString answer() const;
    QString answers() const;
    QString app() const;
    QString appTitle() const;
    QString arabicMorseSet() const;
    QString audio() const;
    QString audioSettings() const;
    QString backspace() const;
    QString build() const;
    QString cancel() const;
    QString changePracticeMode() const;
    QString check() const;
    QString clear() const;
    QString clearAll() const;
    QString contact() const;
    QString copied() const;
    QString copy() const;
    QString copyEmail() const;
    QString copyFeedbackEmailManually() const;
    QString correct() const;
    QString correctRun() const;
    QString couldNotOpenAppRating() const;
    QString couldNotOpenMailApp() const;
    QString couldNotPlayAudio() const;
    QString cyrillicMorseSet() const;
    QString dailyStreak() const;
    QString dash() const;
    QString done() const;
    QString dot() const;
    QString feedback() const;
    QString feedbackAudio() const;
    QString feedbackEmailCopied() const;
    QString feedbackFlash() const;
    QString feedbackFlashCheckingSemanticsLabel() const;
    QString feedbackFlashSemanticsLabel() const;
    QString feedbackFlashShort() const;
    QString feedbackFlashUnavailableSemanticsLabel() const;
    QString feedbackOff() const;
    QString feedbackOffSemanticsLabel() const;
    QString feedbackSound() const;
    QString feedbackSoundSemanticsLabel() const;
    QString feedbackVibration() const;
    QString feedbackVibrationSemanticsLabel() const;
    QString feedbackVibrationShort() const;
    QString flashMorse() const;
    QString greekMorseSet() const;
    QString hebrewMorseSet() const;
    QString hideKeyboard() const;
    QString internationalMorseSet() const;
    QString japaneseWabunSet() const;
    QString koreanSkatsSet() const;
    QString language() const;
    QString learnListen() const;
    QString learnType() const;
    QString letterGapButton() const;
    QString listeningAnsweredNextHint() const;
    QString loadPracticeProgressError() const;
    QString loadTypingProgressError() const;
    QString manualGapsButton() const;
    QString manualKeyGuideDontShowAgain() const;
    QString manualKeyGuideGotIt() const;
    QString manualKeyGuideHoldDash() const;
    QString manualKeyGuideIntro() const;
    QString manualKeyGuidePauseGap() const;
    QString manualKeyGuideShortcutLabel() const;
    QString manualKeyGuideTapDot() const;
    QString manualKeyGuideTitle() const;
    QString manualMorseKey() const;
    QString monthlyHistory() const;
    QString more() const;
    QString morseCodeSetLabel() const;
    QString morseSourceLabel() const;
    QString morseTextSizeExtraLarge() const;
    QString morseTextSizeLarge() const;
    QString morseTextSizeNormal() const;
    QString muteFeedback() const;
    QString navLearn() const;
    QString navTable() const;
    QString navTap() const;
    QString navTranslate() const;
    QString needsPractice() const;
    QString next() const;
    QString nextMonth() const;
    QString nextQuestion() const;
    QString noPhoneFlash() const;
    QString noPracticeYet() const;
    QString operatingSystem() const;
    QString paste() const;
    QString patternPanelTitle() const;
    QString phoneFlashUnavailable() const;
    QString play() const;
    QString practiceModeAll() const;
    QString practiceModeLetters() const;
    QString practiceModeNumbers() const;
    QString preferences() const;
    QString previousMonth() const;
    QString rateThisApp() const;
    QString recent() const;
    QString reportBug() const;
    QString requestFeature() const;
    QString reset() const;
    QString resetPracticeProgressError() const;
    QString resetProgress() const;
    QString resetProgressQuestion() const;
    QString resetTypingProgressError() const;
    QString review() const;
    QString saveDailyStreakError() const;
    QString savePracticeProgressError() const;
    QString saveRecentPatternError() const;
    QString saveTypingProgressError() const;
    QString screen() const;
    QString search() const;
    QString searchLanguages() const;
    QString sendFeedback() const;
    QString sendTo() const;
    QString showKeyboard() const;
    QString startListening() const;
    QString stop() const;
    QString support() const;
    QString swap() const;
    QString swapDirection() const;
    QString tapHereToEnterMorseAnswer() const;
    QString tapHereToEnterMorseCode() const;
    QString testSos() const;
    QString textInputHint() const;
    QString time() const;
    QString timingFast() const;
    QString timingGood() const;
    QString timingSlow() const;
    QString tone() const;
    QString translatorMorseCodeLabel() const;
    QString translatorTextLabel() const;
    QString translatorTitleMorseToText() const;
    QString translatorTitleTextToMorse() const;
    QString turnFeedbackOffSemanticsLabel() const;
    QString typeSymbol() const;
    QString typingAnsweredNextHint() const;
    QString unknown() const;
    QString useDotDashInput() const;
    QString useFeedbackFlashSemanticsLabel() const;
    QString useFeedbackSoundSemanticsLabel() const;
    QString useFeedbackVibrationSemanticsLabel() const;
    QString useManualGaps() const;
    QString useManualKeyInput() const;
    QString version() const;
    QString vietnameseTelexMorseSet() const;
    QString welcomeFeedbackBody() const;
    QString welcomeFeedbackLater() const;
    QString welcomeFeedbackTitle() const;
    QString wordGapButton() const;
    QString wpm() const;
    QString wrong() const;

    // "1 answer", "7 answers": the form the language's plural rules choose for count.
    Q_INVOKABLE QString answerCount(int count) const;
    Q_INVOKABLE QString currentFeedbackSemanticsLabel(const QString &mode) const;
    Q_INVOKABLE QString dailyGoal(int count, int goal) const;
    Q_INVOKABLE QString goalProgress(int count, int goal) const;
    // date is already formatted, see longDateLabel.
    Q_INVOKABLE QString lastPractice(const QString &date) const;
    Q_INVOKABLE QString percentCorrect(int percent) const;
    Q_INVOKABLE QString removeMorseCodeSet(const QString &name) const;
    Q_INVOKABLE QString resetPracticeStats(const QString &mode) const;
    Q_INVOKABLE QString todaySummary(int count, int percent) const;
    Q_INVOKABLE QString typingTiming(const QString &pace, int percent) const;
    Q_INVOKABLE QString useMorseCodeSet(const QString &name) const;
    Q_INVOKABLE QString weakSymbolSummary(int wrong, int percent) const;

    // Dates of the practice history in the language's own formats, taken by calendar day:
    // full month and year ("December 2026"), abbreviated month, day and year ("Dec 15, 2026"),
    // abbreviated month and day ("Dec 15").
    Q_INVOKABLE QString monthLabel(QDate date) const;
    Q_INVOKABLE QString longDateLabel(QDate date) const;
    Q_INVOKABLE QString shortDateLabel(QDate date) const;

private:
    struct DateFormats;

    QString _message(const QString &key, std::initializer_list<std::pair<QStringView, QString>> values) const;
    QString _formatDate(QDate date, int which) const;

    QString _localeName;
    QHash<QString, QString> _texts;
    mutable std::unique_ptr<DateFormats> _dateFormats; // built on first use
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
