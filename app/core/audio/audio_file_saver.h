#pragma once

#include "core/audio/audio_file_writer.h"
#include "core/morse/morse_audio_settings.h"
#include "core/morse/morse_band_conditions.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QThread;

namespace zavrin {

// Saves a sound as a file for any screen: the format from the file name, the writing on a
// thread of its own with progress and a cancel, and an outcome the view words. One save at a
// time; a failed or cancelled save leaves no file (the writer's temporary file goes with it).
class AudioFileSaver : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // 0 to 1 while saving.
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    // The file dialog's filters, one per format, in the order of filterFormats().
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    // Where the file dialog opens: the user's Music folder, else Documents, else home.
    Q_PROPERTY(QUrl defaultFolder READ defaultFolder CONSTANT)

public:
    // The sound to save, made on the saving thread: its length is known before any sample is.
    struct Source {
        std::int64_t totalFrames = 0;
        AudioFileWriter::Source read;
    };
    using SourceFactory = std::function<Source(int sampleRate)>;

    explicit AudioFileSaver(QObject *parent = nullptr);
    // Cancels a running save and waits for its thread: nothing is left behind.
    ~AudioFileSaver() override;

    bool saving() const { return _saving; }
    double progress() const { return _progress; }
    QStringList nameFilters() const;
    QUrl defaultFolder() const;

    // The formats of nameFilters, in its order: MP3 first, the one most players take.
    static const QList<AudioFileFormat> &filterFormats();
    // path with its format's extension: kept when it names a format, else the one of the
    // dialog's filter (filterIndex into filterFormats()) added.
    static QString withFormatExtension(const QString &path, int filterIndex);
    // A file name from a text (what the sound says): its first words, without the characters
    // file systems refuse; fallback when nothing is left. Ends in the filter's extension.
    static QString suggestedFileName(const QString &text, const QString &fallback, int filterIndex = 0);
    // The local path a file dialog's URL names: a file URL's path, or the path of a URL without
    // a scheme (which Qt's own dialog hands over in save mode); empty for anything else.
    static QString localPathOf(const QUrl &file);
    // The file saveMorseTo would write for a dialog's choice when something is there already
    // (after the filter's extension is added, which no file dialog knows of), else empty: the
    // view asks before replacing it.
    Q_INVOKABLE static QString existingTarget(const QUrl &file, int filterIndex);
    // The text key that words a failure with this system error number.
    static QString failureTextKey(int systemError);
    // The sample rate a format is written at: 48 kHz for Opus, which takes no 44.1 kHz.
    static int sampleRateFor(AudioFileFormat format);

    // Starts saving to path (its extension names the format; see withFormatExtension). False,
    // and nothing starts, while another save runs or when the extension names no format.
    bool save(const QString &path, SourceFactory source);
    // A pattern's sound under band conditions (clean by default).
    bool saveMorse(const QString &path, const QString &pattern, const MorseAudioSettings &settings,
                   const MorseBandConditions &conditions = {});
    // The same to the file a save dialog chose under its filter filterIndex: the filter's
    // extension added when the name has none it knows. A file that is not local fails at once.
    bool saveMorseTo(const QUrl &file, int filterIndex, const QString &pattern, const MorseAudioSettings &settings,
                     const MorseBandConditions &conditions = {});

public slots:
    void cancel();

signals:
    void savingChanged();
    void progressChanged();
    // The file is complete at path.
    void saved(const QString &path);
    void cancelled();
    // textKey words the failure ("saveAudioDiskFull"...); detail is the system's own message.
    void failed(const QString &textKey, const QString &detail);

private:
    struct Job;
    void _progressed(double fraction);
    void _finished(bool written, bool wasCancelled, const QString &path, const QString &textKey,
                   const QString &detail);

    bool _saving = false;
    double _progress = 0.0;
    std::shared_ptr<Job> _job;
    QThread *_thread = nullptr;
};

} // namespace zavrin
