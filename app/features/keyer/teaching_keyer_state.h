#pragma once

#include "features/keyer/keyer_pattern_history_store.h"
#include "core/morse/morse_code_set.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zavrin {

// The keyer screen's pad: the pattern the user keys (gaps as typed, so that a trailing gap
// shows before the cursor) and the last five patterns played, which the user can recall.
// The keyboard host asks for every change through the edit methods; playing first remembers
// the pattern.
class TeachingKeyerState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pattern READ pattern NOTIFY patternChanged)
    // Without trailing spaces: what is copied and played.
    Q_PROPERTY(QString trimmedPattern READ trimmedPattern NOTIFY patternChanged)
    Q_PROPERTY(bool hasPattern READ hasPattern NOTIFY patternChanged)
    Q_PROPERTY(QStringList recentPatterns READ recentPatterns NOTIFY recentPatternsChanged)
    // The code set the pattern is read in, and the pattern's letters in it ("?" for a
    // pattern the set has none for).
    Q_PROPERTY(zavrin::MorseCodeSetId morseCodeSet READ morseCodeSet WRITE setMorseCodeSet NOTIFY decodedTextChanged)
    Q_PROPERTY(QString decodedText READ decodedText NOTIFY decodedTextChanged)

public:
    using StoreLoader = std::function<QCoro::Task<KeyerPatternHistoryStore>()>;

    // The message key shown when a played pattern could not be kept.
    static const QString saveErrorMessageKey;

    explicit TeachingKeyerState(QObject *parent = nullptr);

    // For tests: how the history store is opened (by default the shared preferences).
    void setStoreLoader(StoreLoader loader) { _loadStore = std::move(loader); }

    const QString &pattern() const { return _pattern; }
    QString trimmedPattern() const;
    bool hasPattern() const { return !trimmedPattern().isEmpty(); }
    const QStringList &recentPatterns() const { return _recentPatterns; }
    MorseCodeSetId morseCodeSet() const { return _morseCodeSet; }
    void setMorseCodeSet(MorseCodeSetId set);
    QString decodedText() const;

    // The keyboard's edits. Anything but "." or "-" is not a mark and changes nothing.
    Q_INVOKABLE void addMark(const QString &mark);
    // True when the pattern changed (a gap after a gap, or at the start, changes nothing).
    Q_INVOKABLE bool addLetterGap();
    Q_INVOKABLE bool addWordGap();
    Q_INVOKABLE void backspace();
    // Replaces the whole pattern (the keyboard joins the old one and the pasted one).
    Q_INVOKABLE void pastePattern(const QString &pattern);
    Q_INVOKABLE void clear();

    // A recent pattern, by its place in the list, replaces the one being keyed.
    Q_INVOKABLE void selectRecentPattern(int index);

    // Lets the keyboard's Play remember the pattern before it plays it.
    Q_INVOKABLE void attachKeyboard(zavrin::ManualMorseKeyboardHostState *keyboard);

    // Reads the recent patterns, once the screen starts. A failure leaves the list empty.
    Q_INVOKABLE void start();
    QCoro::Task<> loadPatternHistory();

    // Keeps the pattern being played first in the recent patterns; awaited before playback
    // starts. A failure to store it is told through `message`.
    QCoro::Task<> rememberPattern();

signals:
    void patternChanged();
    void recentPatternsChanged();
    void decodedTextChanged();
    // A text key to show at the bottom of the screen.
    void message(const QString &key);

private:
    void _setPattern(QString pattern);
    void _setRecentPatterns(QStringList patterns);

    StoreLoader _loadStore;
    std::optional<KeyerPatternHistoryStore> _store;
    QString _pattern;
    QStringList _recentPatterns;
    MorseCodeSetId _morseCodeSet = MorseCodeSetId::international;
};

} // namespace zavrin
