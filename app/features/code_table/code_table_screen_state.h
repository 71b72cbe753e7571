#pragma once

#include "core/device/phone_torch_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_code_tables.h"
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

class AppLocalizations;

// The state behind the code table: the chosen set's tiles after the search, and which tile
// plays, flashes or vibrates. Sound, flash and vibration exclude one another; a newer flash
// supersedes an older one through a generation counter. The players and the chosen set
// belong to the home page: this object only borrows them and reports a new set choice by
// codeSetChangeRequested.
class CodeTableScreenState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *player READ player WRITE setPlayer NOTIFY playerChanged)
    Q_PROPERTY(QObject *vibrationPlayer READ vibrationPlayer WRITE setVibrationPlayer NOTIFY vibrationPlayerChanged)
    Q_PROPERTY(QObject *localizations READ localizations WRITE setLocalizations NOTIFY localizationsChanged)
    Q_PROPERTY(int wpm READ wpm WRITE setWpm NOTIFY wpmChanged)
    Q_PROPERTY(int frequencyHz READ frequencyHz WRITE setFrequencyHz NOTIFY frequencyHzChanged)
    // The set as its index in the list of all sets (the order of MorseCodeSetId).
    Q_PROPERTY(int morseCodeSet READ morseCodeSet WRITE setMorseCodeSet NOTIFY morseCodeSetChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The matching entries in table order, each {symbol, morse, source} (source "" when none).
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    // The persisted names of the eight sets, in list order, for element keys.
    Q_PROPERTY(QStringList morseCodeSetNames READ morseCodeSetNames CONSTANT)
    // The symbols whose tile shows an output running; "" for none.
    Q_PROPERTY(QString playingSymbol READ playingSymbol NOTIFY playingSymbolChanged)
    Q_PROPERTY(QString flashingSymbol READ flashingSymbol NOTIFY flashingSymbolChanged)
    Q_PROPERTY(QString vibratingSymbol READ vibratingSymbol NOTIFY vibratingSymbolChanged)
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
    void setTimeSource(TimeSource &time) { _time = &time; }
    void setPhoneTorchController(const PhoneTorchController &torch) { _torch = &torch; }

    QObject *player() const { return _player; }
    void setPlayer(QObject *player);
    QObject *vibrationPlayer() const { return _vibrationPlayer; }
    void setVibrationPlayer(QObject *player);
    QObject *localizations() const;
    void setLocalizations(QObject *localizations);
    int wpm() const { return _audioSettings.wpm(); }
    void setWpm(int wpm);
    int frequencyHz() const { return _audioSettings.frequencyHz(); }
    void setFrequencyHz(int frequencyHz);
    MorseAudioSettings audioSettings() const { return _audioSettings; }
    int morseCodeSet() const { return int(_morseCodeSet); }
    void setMorseCodeSet(int index);
    MorseCodeSetId morseCodeSetId() const { return _morseCodeSet; }
    QString searchText() const { return _searchText; }
    void setSearchText(const QString &text);
    QVariantList entries() const;
    const QList<MorseCodeSetEntry> &visibleEntries() const { return _visibleEntries; }
    QStringList morseCodeSetNames() const;
    QString playingSymbol() const { return _playingSymbol.value_or(QString()); }
    QString flashingSymbol() const { return _flashingSymbol.value_or(QString()); }
    QString vibratingSymbol() const { return _vibratingSymbol.value_or(QString()); }
    qreal controlsRowMinWidth() const { return sideBySideMinWidth; }
    qreal tileSpacing() const { return gridSpacing; }
    bool torchOn() const { return _torchOn; }
    std::optional<bool> torchAvailable() const { return _torchAvailable; }

    // The entries whose symbol or hint (both upper-cased) or pattern contains the query,
    // trimmed and upper-cased; every entry for a blank query.
    static QList<MorseCodeSetEntry> filterEntries(const QList<MorseCodeSetEntry> &entries, const QString &query);
    // Grid columns for an available width in logical pixels: 2 to 6.
    Q_INVOKABLE static int columnsForWidth(qreal width);
    // Tile width to height: taller tiles when only two fit.
    Q_INVOKABLE static qreal tileAspectRatio(int columns);

    // The label of a set, in the current language.
    Q_INVOKABLE QString morseCodeSetLabel(int index) const;
    // The user picked a set in the selector; only a different set is reported.
    Q_INVOKABLE void chooseMorseCodeSet(int index);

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
    // off, and the table's vibration stops. Sound is left to the home page's player. Runs
    // once; the destructor calls it.
    void dispose();

signals:
    void playerChanged();
    void vibrationPlayerChanged();
    void localizationsChanged();
    void wpmChanged();
    void frequencyHzChanged();
    void morseCodeSetChanged();
    void searchTextChanged();
    void entriesChanged();
    void playingSymbolChanged();
    void flashingSymbolChanged();
    void vibratingSymbolChanged();
    // The home page changes (and persists) the table's set and passes it back.
    void codeSetChangeRequested(int morseCodeSet);
    // A short, non-persistent note for the snack bar.
    void message(const QString &text);

private:
    bool _isShown() const { return !_disposed; }
    bool _isFlashCurrent(int generation) const { return generation == _flashGeneration; }
    bool _isVibrationRunning() const;
    QCoro::Task<bool> _stopOutputs(bool sound, bool flash, bool vibration);
    QCoro::Task<> _torchOnFor(int generation);
    QCoro::Task<> _torchOff(bool force = false);
    void _rebuildEntries();
    void _onPlayerPlayingChanged();
    void _onVibrationPlayingChanged();
    void _setPlayingSymbol(std::optional<QString> symbol);
    void _setFlashingSymbol(std::optional<QString> symbol);
    void _setVibratingSymbol(std::optional<QString> symbol);
    void _showMessage(const char *key);

    TimeSource *_time;
    const PhoneTorchController *_torch;
    QPointer<MorseAudioPlayer> _player;
    QPointer<MorseVibrationPlayer> _vibrationPlayer;
    QPointer<AppLocalizations> _localizations;
    QMetaObject::Connection _playerConnection;
    QMetaObject::Connection _vibrationConnection;
    MorseAudioSettings _audioSettings;
    MorseCodeSetId _morseCodeSet = MorseCodeSetId::international;
    QString _searchText;
    QList<MorseCodeSetEntry> _visibleEntries;

    std::optional<QString> _playingSymbol;
    std::optional<QString> _flashingSymbol;
    std::optional<QString> _vibratingSymbol;
    bool _torchOn = false;
    std::optional<bool> _torchAvailable;
    int _flashGeneration = 0;
    int _torchEnableGeneration = 0;
    bool _disposed = false;
};

} // namespace zavrin
