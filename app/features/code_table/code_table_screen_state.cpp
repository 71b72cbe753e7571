/*
 * Filters one code set into the grid's entries and runs a tile's Morse as sound, flash or
 * vibration. A toggle stops the tile's own output or starts a coroutine, which has the other
 * outputs stopped, marks the tile and awaits the player. Three optional symbols record the tile
 * shown as running for each output; coroutines and player signals both clear them, so clearing
 * twice must do no harm. The sound and vibration players are handed in and may vanish during a
 * wait, while the flash player is made here and remade when the clock or torch changes.
 */
#include "code_table_screen_state.h"

#include "core/morse/morse_tone_generator.h"
#include "core/text/unicode_text.h"
#include "engine/platform_dispatcher.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

namespace zavrin {

// _time and _torch are set before the body runs, because _replaceFlashPlayer dereferences both.
CodeTableScreenState::CodeTableScreenState(QObject *parent)
    : QObject(parent), _time(&TimeSource::system()), _torch(&CrashReportingPhoneTorchController::shared())
{
    _replaceFlashPlayer();
    _rebuildEntries();
}

CodeTableScreenState::~CodeTableScreenState()
{
    dispose();
}

void CodeTableScreenState::setTimeSource(TimeSource &time)
{
    // Kept by address, so the time source must outlive its use here. The flash player gets its
    // clock at construction, hence the new player.
    _time = &time;
    _replaceFlashPlayer();
}

void CodeTableScreenState::setPhoneTorchController(const PhoneTorchController &torch)
{
    _torch = &torch;
    _replaceFlashPlayer();
}

// Builds a flash player on the current torch and clock. Deleting the old one also ends its
// connections, and _outputs needs the new pointer because the old one is gone.
void CodeTableScreenState::_replaceFlashPlayer()
{
    delete _flash;
    _flash = new MorseFlashPlayer(*_torch, *_time, this);
    connect(_flash, &MorseFlashPlayer::isPlayingChanged, this, &CodeTableScreenState::_onFlashPlayingChanged);
    connect(_flash, &MorseFlashPlayer::torchOnChanged, this, &CodeTableScreenState::flashLampLitChanged);
    _outputs.setFlashPlayer(_flash);
}

// Takes effect once, whether called directly or from the destructor. The two connections go first,
// so that later changes in the shared players no longer reach this object. Vibration is stopped
// only if a tile here shows it, since the player may be serving someone else.
void CodeTableScreenState::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    disconnect(_playerConnection);
    disconnect(_vibrationConnection);
    _flash->dispose();
    if (_vibratingSymbol && _vibrationPlayer)
        PlatformDispatcher::runDetached(_vibrationPlayer->stop());
}

// --- inputs ---

void CodeTableScreenState::setPlayer(MorseAudioPlayer *player)
{
    if (player == _player)
        return;
    // Otherwise the old player's signals could still clear a tile started on the new one. After
    // dispose() no new connection is made.
    disconnect(_playerConnection);
    _player = player;
    _outputs.setAudioPlayer(player);
    if (player && !_disposed)
        _playerConnection = connect(player, &MorseAudioPlayer::isPlayingChanged, this,
                                    &CodeTableScreenState::_onPlayerPlayingChanged);
    // The old player is no longer listened to, so nothing else would clear a tile marked for it
    // when its sound ends.
    _setPlayingSymbol(std::nullopt);
    emit playerChanged();
}

void CodeTableScreenState::setVibrationPlayer(MorseVibrationPlayer *player)
{
    if (player == _vibrationPlayer)
        return;
    disconnect(_vibrationConnection);
    _vibrationPlayer = player;
    _outputs.setVibrationPlayer(player);
    if (player && !_disposed)
        _vibrationConnection = connect(player, &MorseVibrationPlayer::isPlayingChanged, this,
                                       &CodeTableScreenState::_onVibrationPlayingChanged);
    // As in setPlayer, the mark goes together with the connection that would have cleared it.
    _setVibratingSymbol(std::nullopt);
    emit vibrationPlayerChanged();
}

void CodeTableScreenState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit wpmChanged();
    // Announced as well, so that bindings to the effective speed are read again when the base
    // speed changes.
    emit effectiveWpmChanged();
}

void CodeTableScreenState::setEffectiveWpm(int effectiveWpm)
{
    if (_audioSettings.effectiveWpmSetting() == effectiveWpm)
        return;
    _audioSettings = _audioSettings.copyWith({.effectiveWpm = effectiveWpm});
    emit effectiveWpmChanged();
}

void CodeTableScreenState::setExtraWordSpace(int extraWordSpace)
{
    if (extraWordSpace == _audioSettings.extraWordSpace())
        return;
    _audioSettings = _audioSettings.copyWith({.extraWordSpace = extraWordSpace});
    emit extraWordSpaceChanged();
}

void CodeTableScreenState::setFrequencyHz(int frequencyHz)
{
    if (frequencyHz == _audioSettings.frequencyHz())
        return;
    _audioSettings = _audioSettings.copyWith({.frequencyHz = frequencyHz});
    emit frequencyHzChanged();
}

void CodeTableScreenState::setMorseCodeSet(MorseCodeSetId set)
{
    if (set == _morseCodeSet)
        return;
    _morseCodeSet = set;
    // The flash of a tile that is no longer there ends at once; sound and vibration already
    // started run to their end without a tile showing them.
    if (_flashingSymbol)
        PlatformDispatcher::runDetached(stopFlash());
    // A new table: no tile shows what the old one started. The flash loop sees the cleared
    // symbol at its next segment; sound and vibration run to their end unseen.
    _setPlayingSymbol(std::nullopt);
    _setFlashingSymbol(std::nullopt);
    _setVibratingSymbol(std::nullopt);
    // The grid is rebuilt before morseCodeSetChanged goes out, so a listener to that signal
    // already finds the new entries.
    _rebuildEntries();
    emit morseCodeSetChanged();
}

void CodeTableScreenState::setSearchText(const QString &text)
{
    if (text == _searchText)
        return;
    _searchText = text;
    _rebuildEntries();
    emit searchTextChanged();
}

// --- the grid ---

QList<MorseCodeSetEntry> CodeTableScreenState::filterEntries(const QList<MorseCodeSetEntry> &entries,
                                                             const QString &query)
{
    // Matching ignores case and outer blanks: " a " becomes "A" and finds entries whose symbol,
    // Morse or source contains it. A query of blanks alone becomes empty and keeps the full list.
    const QString q = query.trimmed().toUpper();
    if (q.isEmpty())
        return entries;
    QList<MorseCodeSetEntry> matching;
    for (const MorseCodeSetEntry &entry : entries) {
        if (entry.symbol.toUpper().contains(q) || entry.morse.contains(q)
            || (entry.source && entry.source->toUpper().contains(q)))
            matching.append(entry);
    }
    return matching;
}

// Has to run after a change to the code set or the search text, as entries() only converts the
// result stored here.
void CodeTableScreenState::_rebuildEntries()
{
    _visibleEntries = filterEntries(entriesForMorseCodeSet(_morseCodeSet), _searchText);
    emit entriesChanged();
}

QVariantList CodeTableScreenState::entries() const
{
    QVariantList list;
    list.reserve(_visibleEntries.size());
    for (const MorseCodeSetEntry &entry : _visibleEntries) {
        // An entry without a source gets an empty text, so the delegates find the same three keys
        // in every map.
        list.append(QVariantMap{{QStringLiteral("symbol"), entry.symbol},
                                {QStringLiteral("morse"), entry.morse},
                                {QStringLiteral("source"), entry.source.value_or(QString())}});
    }
    return list;
}

// Tested from the widest down with inclusive limits: 880 gives 5 columns, 879 gives 4, and a width
// below 540 gives 2.
int CodeTableScreenState::columnsForWidth(qreal width)
{
    if (width >= 1050)
        return 6;
    if (width >= 880)
        return 5;
    if (width >= 710)
        return 4;
    if (width >= 540)
        return 3;
    return 2;
}

// The two-column layout, which columnsForWidth picks for the narrowest widths, has a ratio of its
// own.
qreal CodeTableScreenState::tileAspectRatio(int columns)
{
    return columns == 2 ? 1.1 : 1.25;
}

// Only asks for the change: the grid keeps its set until setMorseCodeSet is called with the new
// one.
void CodeTableScreenState::chooseMorseCodeSet(MorseCodeSetId set)
{
    if (set != _morseCodeSet)
        emit codeSetChangeRequested(set);
}

void CodeTableScreenState::_showMessage(const char *key)
{
    // Sends the key of the message, such as "copied", and not display text; the receiver has to
    // look it up.
    emit message(QString::fromLatin1(key));
}

// --- running symbols ---

void CodeTableScreenState::_setPlayingSymbol(std::optional<QString> symbol)
{
    // The actions clear symbols without looking first; this test keeps such repeated clearing from
    // emitting signals.
    if (symbol == _playingSymbol)
        return;
    _playingSymbol = std::move(symbol);
    emit playingSymbolChanged();
}

void CodeTableScreenState::_setFlashingSymbol(std::optional<QString> symbol)
{
    if (symbol == _flashingSymbol)
        return;
    _flashingSymbol = std::move(symbol);
    emit flashingSymbolChanged();
}

void CodeTableScreenState::_setVibratingSymbol(std::optional<QString> symbol)
{
    if (symbol == _vibratingSymbol)
        return;
    _vibratingSymbol = std::move(symbol);
    emit vibratingSymbolChanged();
}

// Acts on the end of playing only, since a start leaves the mark that play() sets. A player that
// has vanished counts as stopped.
void CodeTableScreenState::_onPlayerPlayingChanged()
{
    if (_playingSymbol && !(_player && _player->isPlaying()))
        _setPlayingSymbol(std::nullopt);
}

// The symbol may already be empty here, because stopFlash() clears it before it stops the player.
void CodeTableScreenState::_onFlashPlayingChanged()
{
    if (_flashingSymbol && !_flash->isPlaying())
        _setFlashingSymbol(std::nullopt);
}

void CodeTableScreenState::_onVibrationPlayingChanged()
{
    if (_vibratingSymbol && !(_vibrationPlayer && _vibrationPlayer->isPlaying()))
        _setVibratingSymbol(std::nullopt);
}

// --- actions ---

void CodeTableScreenState::copy(const QString &morse)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(morse);
    // The text is copied in either case; only the message depends on the screen being shown.
    if (_isShown())
        _showMessage("copied");
}

void CodeTableScreenState::toggleSound(const QString &symbol, const QString &morse)
{
    // An empty _playingSymbol equals no symbol, so with nothing marked this starts the tile.
    // Pressing the marked tile stops it, and pressing another goes to play(), which moves the
    // mark.
    PlatformDispatcher::runDetached(_playingSymbol == symbol ? stopSound() : play(symbol, morse));
}

void CodeTableScreenState::toggleFlash(const QString &symbol, const QString &morse)
{
    PlatformDispatcher::runDetached(_flashingSymbol == symbol ? stopFlash() : flash(symbol, morse));
}

void CodeTableScreenState::toggleVibration(const QString &symbol, const QString &morse)
{
    PlatformDispatcher::runDetached(_vibratingSymbol == symbol ? stopVibration() : vibrate(symbol, morse));
}

// The texts are taken by value because the coroutine goes on after toggleSound has returned and
// its references may have ended.
QCoro::Task<> CodeTableScreenState::play(QString symbol, QString morse)
{
    // This object can be deleted or disposed during an await. The guarded pointer turns null on
    // deletion, so shown() must be asked after each await before a member is touched.
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    if (!shown())
        co_return;
    _setFlashingSymbol(std::nullopt);
    co_await _outputs.stopOthers(MorseOutput::sound);
    if (!shown())
        co_return;
    // Read after the wait, as setPlayer may have run meanwhile, and guarded because the player can
    // also go away while it plays.
    QPointer<MorseAudioPlayer> player = _player;
    if (!player)
        co_return;
    _setVibratingSymbol(std::nullopt);
    // Marked before playMorse, so that a stop signalled during the run finds a symbol to clear.
    _setPlayingSymbol(symbol);
    // A copy for this run: speed or pitch changed while it plays alters _audioSettings but not
    // these values.
    const MorseAudioSettings settings = _audioSettings;
    bool failed = false;
    try {
        co_await player->playMorse(morse, settings);
    } catch (...) {
        failed = true; // the player has reported it
    }
    if (!shown())
        co_return;
    if (failed) {
        // Another tile may have taken over during the wait. If "A" was started and then "B", the
        // end of A's run finds "B" here and leaves that mark alone.
        if (_playingSymbol == symbol)
            _setPlayingSymbol(std::nullopt);
        _showMessage("couldNotPlayAudio");
        co_return;
    }
    // Covers a run that ended without a signal clearing the mark. If the player is still playing,
    // _onPlayerPlayingChanged clears it later.
    if (!(player && player->isPlaying()) && _playingSymbol == symbol)
        _setPlayingSymbol(std::nullopt);
}

QCoro::Task<> CodeTableScreenState::stopSound()
{
    // Cleared before the wait, so the tile changes at once and the player's own signal finds
    // nothing left to do.
    _setPlayingSymbol(std::nullopt);
    if (QPointer<MorseAudioPlayer> player = _player)
        co_await player->stop();
}

QCoro::Task<> CodeTableScreenState::vibrate(QString symbol, QString morse)
{
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    // Morse of nothing but whitespace has nothing to vibrate, so it ends here without a message
    // and without stopping other outputs.
    if (!shown() || text::withoutTrailingWhitespace(morse).isEmpty())
        co_return;
    // Asked before anything is stopped: on a device without vibration, a sound or flash already
    // running goes on.
    if (!MorseVibrationPlayer::isAvailable()) {
        _showMessage("vibrationUnavailable");
        co_return;
    }
    _setPlayingSymbol(std::nullopt);
    _setFlashingSymbol(std::nullopt);
    // Also unmarks a tile that was vibrating before, so no tile shows vibration until the other
    // outputs have been stopped.
    _setVibratingSymbol(std::nullopt);
    co_await _outputs.stopOthers(MorseOutput::vibration);
    if (!shown())
        co_return;
    QPointer<MorseVibrationPlayer> player = _vibrationPlayer;
    if (!player)
        co_return;
    _setVibratingSymbol(symbol);
    const MorseAudioSettings settings = _audioSettings;
    co_await player->playMorse(morse, settings);
    if (!shown())
        co_return;
    // The same test as in play(): a mark that now belongs to another tile, or a player still
    // running, is left alone.
    if (!(player && player->isPlaying()) && _vibratingSymbol == symbol)
        _setVibratingSymbol(std::nullopt);
}

QCoro::Task<> CodeTableScreenState::stopVibration()
{
    _setVibratingSymbol(std::nullopt);
    if (QPointer<MorseVibrationPlayer> player = _vibrationPlayer)
        co_await player->stop();
}

QCoro::Task<> CodeTableScreenState::flash(QString symbol, QString morse)
{
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    if (!shown() || text::withoutTrailingWhitespace(morse).isEmpty())
        co_return;
    const MorseAudioSettings settings = _audioSettings;
    // Morse that yields no segments would give no light, so it returns before the torch is queried
    // or a message shown.
    if (MorseToneGenerator::buildSegments(morse, settings).isEmpty())
        co_return;

    QPointer<MorseFlashPlayer> flash = _flash;
    // This wait comes before the other outputs are stopped, so a missing or busy torch shows a
    // message and leaves a running sound or vibration alone.
    const MorseFlashAvailability availability = co_await flash->checkAvailability();
    if (!shown())
        co_return;
    if (availability != MorseFlashAvailability::available) {
        _showMessage(availability == MorseFlashAvailability::absent ? "noPhoneFlash" : "phoneFlashUnavailable");
        co_return;
    }

    _setPlayingSymbol(std::nullopt);
    _setVibratingSymbol(std::nullopt);
    co_await _outputs.stopOthers(MorseOutput::flash);
    if (!shown())
        co_return;

    // The new run supersedes a flash of another tile; set the symbol once the old run's
    // end has been seen, so that its notification does not clear it.
    auto run = flash->playMorse(morse, settings);
    _setFlashingSymbol(symbol);
    // The run was started above and is only awaited here, which is what lets the symbol be set
    // between start and end.
    const MorseFlashOutcome outcome = co_await std::move(run);
    if (!shown())
        co_return;
    // Only a torch failure needs handling here; when the player stops, _onFlashPlayingChanged
    // clears the mark. The symbol is compared because a later flash may own it by now.
    if (outcome == MorseFlashOutcome::torchFailed) {
        if (_flashingSymbol == symbol)
            _setFlashingSymbol(std::nullopt);
        _showMessage("phoneFlashUnavailable");
    }
}

QCoro::Task<> CodeTableScreenState::stopFlash()
{
    // Must come before the wait: setMorseCodeSet starts this detached and goes on at once to
    // rebuild the grid.
    _setFlashingSymbol(std::nullopt);
    QPointer<MorseFlashPlayer> flash = _flash;
    co_await flash->stop();
}

} // namespace zavrin
