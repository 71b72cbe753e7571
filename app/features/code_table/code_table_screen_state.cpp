#include "code_table_screen_state.h"

#include "core/morse/morse_tone_generator.h"
#include "engine/platform_dispatcher.h"
#include "l10n/app_localizations.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVariantMap>

#include <array>

namespace zavrin {

namespace {

// Text keys of the set labels, in the order of MorseCodeSetId.
constexpr std::array<const char *, 8> setLabelKeys = {
    "internationalMorseSet", "japaneseWabunSet", "cyrillicMorseSet",        "greekMorseSet",
    "hebrewMorseSet",        "arabicMorseSet",   "vietnameseTelexMorseSet", "koreanSkatsSet",
};

// English, for a state nobody has given the texts of the current language yet.
const AppLocalizations &englishTexts()
{
    static const std::unique_ptr<AppLocalizations> english = AppLocalizations::load(AppLocale::fromTag(u"en"));
    return *english;
}

QString withoutTrailingWhitespace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

CodeTableScreenState::CodeTableScreenState(QObject *parent)
    : QObject(parent), _time(&TimeSource::system()), _torch(&CrashReportingPhoneTorchController::shared())
{
    _rebuildEntries();
}

CodeTableScreenState::~CodeTableScreenState()
{
    dispose();
}

void CodeTableScreenState::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    ++_flashGeneration;
    disconnect(_playerConnection);
    disconnect(_vibrationConnection);
    if (_vibratingSymbol && _vibrationPlayer)
        PlatformDispatcher::runDetached(_vibrationPlayer->stop());
    // Unconditionally: a torch-on still on its way may land after this, and the screen that
    // lit it will not be there to put it out.
    const PhoneTorchController *torch = _torch;
    _torchOn = false;
    PlatformDispatcher::runDetached([](const PhoneTorchController *torch) -> QCoro::Task<> {
        try {
            co_await torch->disable();
        } catch (...) {
            // Reported by the controller; nothing is left to show it to.
        }
    }(torch));
}

// --- inputs ---

void CodeTableScreenState::setPlayer(QObject *object)
{
    auto *player = qobject_cast<MorseAudioPlayer *>(object);
    if (player == _player)
        return;
    disconnect(_playerConnection);
    _player = player;
    if (player && !_disposed)
        _playerConnection = connect(player, &MorseAudioPlayer::isPlayingChanged, this,
                                    &CodeTableScreenState::_onPlayerPlayingChanged);
    _setPlayingSymbol(std::nullopt);
    emit playerChanged();
}

void CodeTableScreenState::setVibrationPlayer(QObject *object)
{
    auto *player = qobject_cast<MorseVibrationPlayer *>(object);
    if (player == _vibrationPlayer)
        return;
    disconnect(_vibrationConnection);
    _vibrationPlayer = player;
    if (player && !_disposed)
        _vibrationConnection = connect(player, &MorseVibrationPlayer::isPlayingChanged, this,
                                       &CodeTableScreenState::_onVibrationPlayingChanged);
    _setVibratingSymbol(std::nullopt);
    emit vibrationPlayerChanged();
}

QObject *CodeTableScreenState::localizations() const
{
    return _localizations.data();
}

void CodeTableScreenState::setLocalizations(QObject *object)
{
    auto *localizations = qobject_cast<AppLocalizations *>(object);
    if (localizations == _localizations)
        return;
    _localizations = localizations;
    emit localizationsChanged();
}

void CodeTableScreenState::setWpm(int wpm)
{
    if (wpm == _audioSettings.wpm())
        return;
    _audioSettings = _audioSettings.copyWith({.wpm = wpm});
    emit wpmChanged();
}

void CodeTableScreenState::setFrequencyHz(int frequencyHz)
{
    if (frequencyHz == _audioSettings.frequencyHz())
        return;
    _audioSettings = _audioSettings.copyWith({.frequencyHz = frequencyHz});
    emit frequencyHzChanged();
}

void CodeTableScreenState::setMorseCodeSet(int index)
{
    if (index < 0 || index >= int(allMorseCodeSets.size()) || index == int(_morseCodeSet))
        return;
    _morseCodeSet = allMorseCodeSets[size_t(index)];
    // A new table: no tile shows what the old one started. The flash loop sees the cleared
    // symbol at its next segment; sound and vibration run to their end unseen.
    _setPlayingSymbol(std::nullopt);
    _setFlashingSymbol(std::nullopt);
    _setVibratingSymbol(std::nullopt);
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
        list.append(QVariantMap{{QStringLiteral("symbol"), entry.symbol},
                                {QStringLiteral("morse"), entry.morse},
                                {QStringLiteral("source"), entry.source.value_or(QString())}});
    }
    return list;
}

QStringList CodeTableScreenState::morseCodeSetNames() const
{
    QStringList names;
    for (MorseCodeSetId set : allMorseCodeSets)
        names.append(morseCodeSetName(set));
    return names;
}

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

qreal CodeTableScreenState::tileAspectRatio(int columns)
{
    return columns == 2 ? 1.1 : 1.25;
}

QString CodeTableScreenState::morseCodeSetLabel(int index) const
{
    if (index < 0 || index >= int(setLabelKeys.size()))
        return {};
    const AppLocalizations &texts = _localizations ? *_localizations : englishTexts();
    return texts.text(QString::fromLatin1(setLabelKeys[size_t(index)]));
}

void CodeTableScreenState::chooseMorseCodeSet(int index)
{
    if (index < 0 || index >= int(allMorseCodeSets.size()) || index == int(_morseCodeSet))
        return;
    emit codeSetChangeRequested(index);
}

void CodeTableScreenState::_showMessage(const char *key)
{
    const AppLocalizations &texts = _localizations ? *_localizations : englishTexts();
    emit message(texts.text(QString::fromLatin1(key)));
}

// --- running symbols ---

void CodeTableScreenState::_setPlayingSymbol(std::optional<QString> symbol)
{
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

void CodeTableScreenState::_onPlayerPlayingChanged()
{
    if (_playingSymbol && !(_player && _player->isPlaying()))
        _setPlayingSymbol(std::nullopt);
}

void CodeTableScreenState::_onVibrationPlayingChanged()
{
    if (_vibratingSymbol && !(_vibrationPlayer && _vibrationPlayer->isPlaying()))
        _setVibratingSymbol(std::nullopt);
}

bool CodeTableScreenState::_isVibrationRunning() const
{
    return _vibratingSymbol || (_vibrationPlayer && _vibrationPlayer->isPlaying());
}

// --- actions ---

void CodeTableScreenState::copy(const QString &morse)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(morse);
    if (_isShown())
        _showMessage("copied");
}

void CodeTableScreenState::toggleSound(const QString &symbol, const QString &morse)
{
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

// Sound, flash and vibration exclude one another: stops the named ones that are running, in
// that order. False when the screen went away meanwhile.
QCoro::Task<bool> CodeTableScreenState::_stopOutputs(bool sound, bool flash, bool vibration)
{
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    if (sound && _player && _player->isPlaying()) {
        co_await stopSound();
        if (!shown())
            co_return false;
    }
    if (flash && _flashingSymbol) {
        co_await stopFlash();
        if (!shown())
            co_return false;
    }
    if (vibration && _isVibrationRunning()) {
        co_await stopVibration();
        if (!shown())
            co_return false;
    }
    co_return true;
}

QCoro::Task<> CodeTableScreenState::play(QString symbol, QString morse)
{
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    if (!shown())
        co_return;
    if (!co_await _stopOutputs(/*sound=*/false, /*flash=*/true, /*vibration=*/true))
        co_return;
    QPointer<MorseAudioPlayer> player = _player;
    if (!player)
        co_return;
    _setPlayingSymbol(symbol);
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
        if (_playingSymbol == symbol)
            _setPlayingSymbol(std::nullopt);
        _showMessage("couldNotPlayAudio");
        co_return;
    }
    if (!(player && player->isPlaying()) && _playingSymbol == symbol)
        _setPlayingSymbol(std::nullopt);
}

QCoro::Task<> CodeTableScreenState::stopSound()
{
    _setPlayingSymbol(std::nullopt);
    if (QPointer<MorseAudioPlayer> player = _player)
        co_await player->stop();
}

QCoro::Task<> CodeTableScreenState::vibrate(QString symbol, QString morse)
{
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    if (!shown() || withoutTrailingWhitespace(morse).isEmpty())
        co_return;
    if (!co_await _stopOutputs(/*sound=*/true, /*flash=*/true, /*vibration=*/true))
        co_return;
    QPointer<MorseVibrationPlayer> player = _vibrationPlayer;
    if (!player)
        co_return;
    _setVibratingSymbol(symbol);
    const MorseAudioSettings settings = _audioSettings;
    co_await player->playMorse(morse, settings);
    if (!shown())
        co_return;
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
    if (!shown() || withoutTrailingWhitespace(morse).isEmpty())
        co_return;
    const MorseAudioSettings settings = _audioSettings;
    const QList<MorsePlaybackSegment> segments = MorseToneGenerator::buildSegments(morse, settings);
    if (segments.isEmpty())
        co_return;

    bool available = false;
    if (_torchAvailable) {
        available = *_torchAvailable;
    } else {
        const PhoneTorchController *torch = _torch;
        bool failed = false;
        try {
            available = co_await torch->isAvailable();
        } catch (...) {
            failed = true; // the controller has reported it
        }
        if (!shown())
            co_return;
        if (failed) {
            _showMessage("phoneFlashUnavailable");
            co_return;
        }
        _torchAvailable = available;
    }
    if (!available) {
        _showMessage("noPhoneFlash");
        co_return;
    }

    if (!co_await _stopOutputs(/*sound=*/true, /*flash=*/false, /*vibration=*/true))
        co_return;

    const int generation = ++_flashGeneration;
    _setFlashingSymbol(symbol);
    TimeSource *time = _time;
    const auto running = [&] { return shown() && _isFlashCurrent(generation) && _flashingSymbol.has_value(); };
    std::exception_ptr failure;
    try {
        for (const MorsePlaybackSegment &segment : segments) {
            if (!running())
                break;
            if (segment.isTone()) {
                co_await _torchOnFor(generation);
                if (!running())
                    break;
            } else {
                co_await _torchOff();
                if (!running())
                    break;
            }
            co_await time->delay(segment.duration());
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (shown() && _isFlashCurrent(generation)) {
        _setFlashingSymbol(std::nullopt);
        co_await _torchOff(true);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> CodeTableScreenState::stopFlash()
{
    ++_flashGeneration;
    _setFlashingSymbol(std::nullopt);
    co_await _torchOff(true);
}

QCoro::Task<> CodeTableScreenState::_torchOnFor(int generation)
{
    QPointer<CodeTableScreenState> self(this);
    const auto shown = [&self] { return self && self->_isShown(); };
    if (!shown() || !_isFlashCurrent(generation) || !_flashingSymbol)
        co_return;
    const int request = ++_torchEnableGeneration;
    const PhoneTorchController *torch = _torch;
    bool failed = false;
    try {
        co_await torch->enable();
    } catch (...) {
        failed = true; // the controller has reported it
    }
    if (!shown()) {
        // The screen went while the torch came on; its disposal could not see this one.
        if (!failed) {
            try {
                co_await torch->disable();
            } catch (...) {
            }
        }
        co_return;
    }
    if (failed) {
        if (_isFlashCurrent(generation)) {
            _setFlashingSymbol(std::nullopt);
            _showMessage("phoneFlashUnavailable");
        }
        co_return;
    }
    if (!_isFlashCurrent(generation)) {
        if (request == _torchEnableGeneration)
            co_await _torchOff(true);
        co_return;
    }
    _torchOn = true;
}

QCoro::Task<> CodeTableScreenState::_torchOff(bool force)
{
    if (!_torchOn && !force)
        co_return;
    _torchOn = false;
    const PhoneTorchController *torch = _torch;
    try {
        co_await torch->disable();
    } catch (...) {
        // Reported by the controller; a torch that will not go off is not the user's to fix.
    }
}

} // namespace zavrin
