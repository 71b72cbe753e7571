#pragma once

#include "core/device/phone_torch_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_tables.h"
#include "core/morse/morse_flash_player.h"
#include "core/morse/morse_output_switch.h"
#include "core/morse/morse_vibration_player.h"
#include "core/time/time_source.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zavrin {

// The state behind the code table: the chosen set's tiles after the search, and which tile
// plays, flashes or vibrates. Sound, flash and vibration exclude one another. The sound and
// vibration players and the chosen set belong to the home page: this object only borrows
// them and reports a new set choice by codeSetChangeRequested. The flash player is its own.
class CodeTableScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zavrin::MorseAudioPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(zavrin::MorseVibrationPlayer *vibrationPlayer READ vibrationPlayer WRITE setVibrationPlayer NOTIFY
                   vibrationPlayerChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY wpmChanged)
    // The gaps' effective speed, at most wpm, and the extra units of every word gap.
    Q_PROPERTY(int effectiveWpm READ effectiveWpm WRITE setEffectiveWpm NOTIFY effectiveWpmChanged)
    Q_PROPERTY(int extraWordSpace READ extraWordSpace WRITE setExtraWordSpace NOTIFY extraWordSpaceChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    Q_PROPERTY(zavrin::MorseCodeSetId morseCodeSet READ morseCodeSetId WRITE setMorseCodeSet NOTIFY
                   morseCodeSetChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The matching entries in table order, each {symbol, morse, source} (source "" when none).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The symbols whose tile shows an output running; "" for none.
    Q_PROPERTY(QString playingSymbol READ playingSymbol NOTIFY playingSymbolChanged)
    Q_PROPERTY(QString flashingSymbol READ flashingSymbol NOTIFY flashingSymbolChanged)
    Q_PROPERTY(QString vibratingSymbol READ vibratingSymbol NOTIFY vibratingSymbolChanged)
    // The flash's light is on: the flashing tile's lamp shows it.
    Q_PROPERTY(bool flashLampLit READ torchOn NOTIFY flashLampLitChanged)
    Q_PROPERTY(qreal controlsRowMinWidth READ controlsRowMinWidth CONSTANT)
    Q_PROPERTY(qreal tileSpacing READ tileSpacing CONSTANT)

public:
    // Width from which the set selector and the search field share one row.
    static constexpr qreal sideBySideMinWidth = 560;
    static constexpr qreal gridSpacing = 10; // between tiles, both ways

    explicit CodeTableScreenState(QObject *parent = nullptr);
    // Disposal: see dispose().
    ~CodeTableScreenState() override;

    // For tests: the clock of the flash loop and the torch it drives.
    void setTimeSource(TimeSource &time);
    void setPhoneTorchController(const PhoneTorchController &torch);

    MorseAudioPlayer *player() const { return _player; }
    void setPlayer(MorseAudioPlayer *player);
    MorseVibrationPlayer *vibrationPlayer() const { return _vibrationPlayer; }
    void setVibrationPlayer(MorseVibrationPlayer *player);
    MorseFlashPlayer *flashPlayer() const { return _flash; }
    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    int effectiveWpm() const { return _audioSettings.effectiveWpm(); }
    void setEffectiveWpm(int effectiveWpm);
    int extraWordSpace() const { return _audioSettings.extraWordSpace(); }
    void setExtraWordSpace(int extraWordSpace);
    int frequencyHz() const { return _audioSettings.frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    MorseAudioSettings audioSettings() const { return _audioSettings; }
    MorseCodeSetId morseCodeSetId() const { return _morseCodeSet; }
    void setMorseCodeSet(MorseCodeSetId set);
    QString searchText() const { return _searchText; }
    void setSearchText(const QString &text);
    QVariantList entries() const;
    const QList<MorseCodeSetEntry> &visibleEntries() const { return _visibleEntries; }
    QString playingSymbol() const { return _playingSymbol.value_or(QString()); }
    QString flashingSymbol() const { return _flashingSymbol.value_or(QString()); }
    QString vibratingSymbol() const { return _vibratingSymbol.value_or(QString()); }
    qreal controlsRowMinWidth() const { return sideBySideMinWidth; }
    qreal tileSpacing() const { return gridSpacing; }
    bool torchOn() const { return _flash->torchOn(); }
    std::optional<bool> torchAvailable() const { return _flash->cachedAvailability(); }

    // The entries whose symbol or hint (both upper-cased) or pattern contains the query,
    // trimmed and upper-cased; every entry for a blank query.
    static QList<MorseCodeSetEntry> filterEntries(const QList<MorseCodeSetEntry> &entries, const QString &query);
    // Grid columns for an available width in logical pixels: 2 to 6.
    Q_INVOKABLE static int columnsForWidth(qreal width);
    // Tile width to height: taller tiles when only two fit.
    Q_INVOKABLE static qreal tileAspectRatio(int columns);

    // The user picked a set in the selector; only a different set is reported.
    Q_INVOKABLE void chooseMorseCodeSet(zavrin::MorseCodeSetId set);

    // Tile actions. The toggles stop the tile's own running output or start it.
    Q_INVOKABLE void copy(const QString &morse);
    Q_INVOKABLE void toggleSound(const QString &symbol, const QString &morse);
    Q_INVOKABLE void toggleFlash(const QString &symbol, const QString &morse);
    Q_INVOKABLE void toggleVibration(const QString &symbol, const QString &morse);

    QCoro::Task<> play(QString symbol, QString morse);
    QCoro::Task<> stopSound();
    QCoro::Task<> vibrate(QString symbol, QString morse);
    QCoro::Task<> stopVibration();
    QCoro::Task<> flash(QString symbol, QString morse);
    QCoro::Task<> stopFlash();

    // The screen goes: later continuations do nothing, a running flash ends with the torch
    // off if the table lit it, and the table's vibration stops. Sound is left to the home
    // page's player. Runs once; the destructor calls it.
    void dispose();

signals:
    void playerChanged();
    void vibrationPlayerChanged();
    void wpmChanged();
    void effectiveWpmChanged();
    void extraWordSpaceChanged();
    void frequencyHzChanged();
    void morseCodeSetChanged();
    void searchTextChanged();
    void entriesChanged();
    void playingSymbolChanged();
    void flashingSymbolChanged();
    void flashLampLitChanged();
    void vibratingSymbolChanged();
    // The home page changes (and persists) the table's set and passes it back.
    void codeSetChangeRequested(zavrin::MorseCodeSetId morseCodeSet);
    // A short, non-persistent note for the snack bar: the key of its localized text.
    void message(const QString &textKey);

private:
    bool _isShown() const { return !_disposed; }
    void _replaceFlashPlayer();
    void _rebuildEntries();
    void _onPlayerPlayingChanged();
    void _onFlashPlayingChanged();
    void _onVibrationPlayingChanged();
    void _setPlayingSymbol(std::optional<QString> symbol);
    void _setFlashingSymbol(std::optional<QString> symbol);
    void _setVibratingSymbol(std::optional<QString> symbol);
    void _showMessage(const char *key);

    TimeSource *_time;
    const PhoneTorchController *_torch;
    QPointer<MorseAudioPlayer> _player;
    QPointer<MorseVibrationPlayer> _vibrationPlayer;
    MorseFlashPlayer *_flash = nullptr;
    MorseOutputSwitch _outputs;
    QMetaObject::Connection _playerConnection;
    QMetaObject::Connection _vibrationConnection;
    MorseAudioSettings _audioSettings;
    MorseCodeSetId _morseCodeSet = MorseCodeSetId::international;
    QString _searchText;
    QList<MorseCodeSetEntry> _visibleEntries;

    std::optional<QString> _playingSymbol;
    std::optional<QString> _flashingSymbol;
    std::optional<QString> _vibratingSymbol;
    bool _disposed = false;
};

} // namespace zavrin
