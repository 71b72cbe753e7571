/*
 * Holds the Morse pattern being keyed and the list of recently played ones. The edit methods build
 * a new pattern and hand it to _setPattern, the one place that writes _pattern, which signals real
 * changes only. start loads the stored history; the keyboard's play callback runs rememberPattern,
 * which stores the normalized pattern and refreshes the list. Both coroutines may outlive this
 * object, so they check a QPointer to it before touching members again after a suspension.
 */
#include "teaching_keyer_state.h"

#include "core/keyer/morse_pattern_editing.h"
#include "core/morse/morse_codec.h"
#include "core/text/unicode_text.h"
#include "engine/platform_dispatcher.h"
#include "keyboard/manual_morse_keyboard_host_state.h"

#include <QPointer>

namespace zavrin {

namespace {

QCoro::Task<> rememberIfAlive(QPointer<TeachingKeyerState> keyer)
{
    // A keyer destroyed before Play leaves nothing to remember, so the task just completes.
    if (keyer)
        co_await keyer->rememberPattern();
}

} // namespace

const QString TeachingKeyerState::saveErrorMessageKey = QStringLiteral("saveRecentPatternError");

TeachingKeyerState::TeachingKeyerState(QObject *parent)
    : QObject(parent)
    , _loadStore([] { return KeyerPatternHistoryStore::load(); })
{
}

QString TeachingKeyerState::trimmedPattern() const
{
    return text::withoutTrailingWhitespace(_pattern).toString();
}

void TeachingKeyerState::addMark(const QString &mark)
{
    if (mark == u"." || mark == u"-")
        _setPattern(_pattern + mark);
}

bool TeachingKeyerState::addLetterGap()
{
    // The helper reports a refused gap by returning the text unchanged, so this comparison decides
    // the result.
    QString next = _appendMorseLetterGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(std::move(next));
    return true;
}

bool TeachingKeyerState::addWordGap()
{
    QString next = _appendMorseWordGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(std::move(next));
    return true;
}

void TeachingKeyerState::backspace()
{
    if (!_pattern.isEmpty())
        _setPattern(_backspaceMorsePattern(_pattern));
}

void TeachingKeyerState::pastePattern(const QString &pattern)
{
    _setPattern(pattern);
}

void TeachingKeyerState::clear()
{
    _setPattern(QString());
}

void TeachingKeyerState::selectRecentPattern(int index)
{
    if (index < 0 || index >= _recentPatterns.size())
        return;
    // An entry that normalizes to nothing leaves the current pattern in place instead of clearing
    // it.
    QString normalized = MorseCodec::normalizeMorseSpacing(_recentPatterns.at(index));
    if (!normalized.isEmpty())
        _setPattern(std::move(normalized));
}

void TeachingKeyerState::attachKeyboard(ManualMorseKeyboardHostState *keyboard)
{
    if (!keyboard)
        return;
    // The keyer travels as a parameter of the coroutine, not as a capture: a lambda's
    // captures do not outlive its call.
    keyboard->setOnPlay([self = QPointer<TeachingKeyerState>(this)] { return rememberIfAlive(self); });
}

void TeachingKeyerState::start()
{
    PlatformDispatcher::runDetached(loadPatternHistory());
}

QCoro::Task<> TeachingKeyerState::loadPatternHistory()
{
    QPointer<TeachingKeyerState> self(this);
    // The copy keeps the loader alive in the coroutine's frame: setStoreLoader or the keyer's
    // destruction during the wait would otherwise destroy the function, and any captures, that the
    // running task may use.
    StoreLoader load = _loadStore;
    try {
        KeyerPatternHistoryStore store = co_await load();
        if (!self)
            co_return;
        _store = std::move(store);
        _setRecentPatterns(_store->readRecentPatterns());
    } catch (...) {
        // No chips is all a failed load costs.
    }
}

QCoro::Task<> TeachingKeyerState::rememberPattern()
{
    // Taken before the first suspension, so edits made while the store is busy do not alter what
    // is remembered.
    const QString pattern = MorseCodec::normalizeMorseSpacing(trimmedPattern());
    if (pattern.isEmpty())
        co_return;
    QPointer<TeachingKeyerState> self(this);
    bool stored = false;
    try {
        // Awaiting on a local copy keeps the write independent of _store, which dies with the
        // keyer. When no earlier load succeeded, the store is opened here instead.
        std::optional<KeyerPatternHistoryStore> store = _store;
        if (!store) {
            StoreLoader load = _loadStore;
            store = co_await load();
        }
        stored = co_await store->addRecentPattern(pattern);
        if (!self)
            co_return;
        _store = store;
        _setRecentPatterns(_store->readRecentPatterns());
    } catch (...) {
        stored = false;
    }
    // A refused write and an exception both arrive here, so either one gives a single message.
    if (self && !stored)
        emit message(saveErrorMessageKey);
}

void TeachingKeyerState::_setPattern(QString pattern)
{
    if (pattern == _pattern)
        return;
    _pattern = std::move(pattern);
    // The decoded text is computed from the pattern, so both signals must follow each change.
    emit patternChanged();
    emit decodedTextChanged();
}

void TeachingKeyerState::setMorseCodeSet(MorseCodeSetId set)
{
    if (set == _morseCodeSet)
        return;
    _morseCodeSet = set;
    emit decodedTextChanged();
}

QString TeachingKeyerState::decodedText() const
{
    // A letter still being keyed (no gap after it yet) is read as it stands.
    return MorseCodec().morseToText(trimmedPattern(), _morseCodeSet);
}

void TeachingKeyerState::_setRecentPatterns(QStringList patterns)
{
    if (patterns == _recentPatterns)
        return;
    _recentPatterns = std::move(patterns);
    emit recentPatternsChanged();
}

} // namespace zavrin
