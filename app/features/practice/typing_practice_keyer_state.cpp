/*
 * Runs one tap practice answer from the first mark to the rated check. Edits pass through
 * _setPattern(), which drops any old timing and announces the change; the first mark or paste also
 * stores the start time. checkAnswer() compares the pattern with the expected one, rates the
 * elapsed time and records the answer. Setting _isCorrect closes input, and _clearAnswer() opens
 * it again for the next question.
 */
#include "typing_practice_keyer_state.h"

#include "practice_view_values.h"

#include "core/keyer/morse_pattern_editing.h"
#include "core/text/unicode_text.h"

#include <algorithm>
#include <utility>

namespace zavrin {

TypingPracticeKeyerState::TypingPracticeKeyerState(QObject *parent)
    : PracticeSession({.keyPrefix = PracticeProgressStore::tapPrefix,
                       .loadErrorKey = QStringLiteral("loadTypingProgressError"),
                       .saveErrorKey = QStringLiteral("saveTypingProgressError"),
                       .resetErrorKey = QStringLiteral("resetTypingProgressError")},
                      parent)
    , _haptics(&HapticFeedback::platform())
{
    // Input opens and closes with loading and resetting.
    connect(this, &PracticeSession::busyChanged, this, &TypingPracticeKeyerState::answerStateChanged);
}

TypingPracticeKeyerState::~TypingPracticeKeyerState() = default;

void TypingPracticeKeyerState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    // The speed is read when an answer is checked, so a change in the middle of an answer counts
    // for it, while a timing already shown stays as it is.
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit wpmChanged();
}

QString TypingPracticeKeyerState::expectedMorse() const
{
    return practiceSymbolPattern(answer());
}

QString TypingPracticeKeyerState::trimmedPattern() const
{
    // Only the end is trimmed: a space before the first mark stays and makes the answer wrong.
    return text::withoutTrailingWhitespace(_pattern).toString();
}

QString TypingPracticeKeyerState::timingPaceKey() const
{
    return _timingResult ? typingTimingPaceKey(_timingResult->pace) : QString();
}

// Editing ------------------------------------------------------------------------------------

void TypingPracticeKeyerState::addMark(const QString &mark)
{
    if (!canInput() || (mark != u"." && mark != u"-"))
        return;
    // Later marks keep the first start time, so pauses between marks count as keying time.
    if (!_answerStartedAt)
        _answerStartedAt = _clock().currentDateTime();
    _setPattern(_pattern + mark);
}

bool TypingPracticeKeyerState::addLetterGap()
{
    if (!canInput())
        return false;
    // An unchanged result means that no gap was added, which is reported to the caller as false.
    QString next = _appendMorseLetterGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(std::move(next));
    return true;
}

bool TypingPracticeKeyerState::addWordGap()
{
    if (!canInput())
        return false;
    QString next = _appendMorseWordGap(_pattern);
    if (next == _pattern)
        return false;
    _setPattern(std::move(next));
    return true;
}

void TypingPracticeKeyerState::backspace()
{
    if (!canInput() || _pattern.isEmpty())
        return;
    QString next = _backspaceMorsePattern(_pattern);
    // Emptied: the next mark starts the timing afresh.
    if (next.isEmpty())
        _answerStartedAt.reset();
    _setPattern(std::move(next));
}

void TypingPracticeKeyerState::pastePattern(const QString &pattern)
{
    if (!canInput())
        return;
    if (!_answerStartedAt)
        _answerStartedAt = _clock().currentDateTime();
    // The pasted text replaces the whole pattern, but a start time set by earlier marks is kept.
    _setPattern(pattern);
}

void TypingPracticeKeyerState::clear()
{
    if (!canInput())
        return;
    _answerStartedAt.reset();
    _setPattern(QString());
}

void TypingPracticeKeyerState::_setPattern(QString pattern)
{
    // Read before the move below overwrites the pattern. canCheck can change here only when the
    // pattern turns from empty to filled or back, so further marks do not emit answerStateChanged.
    const bool hadPattern = !_pattern.isEmpty();
    _pattern = std::move(pattern);
    _timingResult.reset();
    emit patternChanged();
    if (hadPattern != !_pattern.isEmpty())
        emit answerStateChanged(); // canCheck
}

// Checking -----------------------------------------------------------------------------------

std::optional<TypingTimingResult> TypingPracticeKeyerState::_buildTimingResult(const QDateTime &now) const
{
    if (!_answerStartedAt || _pattern.isEmpty())
        return std::nullopt;
    // At least 1 ms, since two clock readings can be equal, or run backwards when the system time
    // is changed.
    const qint64 elapsed = std::max<qint64>(1, _answerStartedAt->msecsTo(now));
    // The limit comes from the expected pattern, not the keyed one, so a wrong answer is rated
    // against the right pattern's length.
    return TypingTimingResult::fromElapsed(elapsed, expectedTypingMs(expectedMorse(), _audioSettings.unitMs()));
}

void TypingPracticeKeyerState::checkAnswer()
{
    // False once _isCorrect is set, so a second press cannot record the same answer twice.
    if (!canCheck())
        return;
    // Every expected pattern is one symbol: a gap between marks never matches.
    const bool isCorrect = trimmedPattern() == expectedMorse();
    // One clock reading serves both the timing and the record, so they agree on the moment of the
    // answer.
    const QDateTime now = _clock().currentDateTime();
    // Set before _recordAnswer(), so whatever reads this object during that call finds input
    // closed and the result in place.
    _isCorrect = isCorrect;
    _timingResult = _buildTimingResult(now);
    _recordAnswer(isCorrect, now);

    if (isCorrect)
        _haptics->mediumImpact();
    else
        _haptics->lightImpact();
}

// Questions ------------------------------------------------------------------------------------

void TypingPracticeKeyerState::_clearAnswer()
{
    // Cleared directly, because the whole answer state is reset here and patternChanged must go
    // out only after the last field is empty.
    _pattern.clear();
    ++_keyboardRequest;
    _answerStartedAt.reset();
    _timingResult.reset();
    _isCorrect.reset();
    emit patternChanged();
}

void TypingPracticeKeyerState::nextQuestion()
{
    if (!_isBusy())
        _newQuestion();
}

} // namespace zavrin
