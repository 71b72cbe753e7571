/*
 * Runs one save at a time on a worker thread and brings the result back to the saver's own thread.
 * The Morse entry points wrap a renderer in a source factory and end in save(), which picks the
 * format from the path, then builds the source and an AudioFileWriter inside the thread. The
 * worker reads no saver members: it shares the Job's cancel flag and posts _progressed() and
 * _finished() as queued calls, so _saving, _progress, _job and _thread need no lock. The static
 * helpers turn a dialog's URL, filter index and text into the path that save() expects.
 */
#include "audio_file_saver.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cmath>
#include <exception>

namespace zavrin {

namespace {

// A WAV file's sizes are 32 bits: the header and 16-bit mono samples must stay below 4 GiB.
constexpr std::int64_t wavMaxFrames = (std::int64_t(0xFFFFFFFF) - 44) / 2;

QString filterLabel(AudioFileFormat format)
{
    switch (format) {
    case AudioFileFormat::mp3: return QStringLiteral("MP3 (*.mp3)");
    case AudioFileFormat::oggVorbis: return QStringLiteral("Ogg Vorbis (*.ogg *.oga)");
    case AudioFileFormat::opus: return QStringLiteral("Opus (*.opus)");
    case AudioFileFormat::flac: return QStringLiteral("FLAC (*.flac)");
    case AudioFileFormat::wav: return QStringLiteral("WAV (*.wav)");
    }
    return {};
}

// An index outside the list, such as -1 when no filter is chosen, falls back to the first entry,
// MP3. Without the range check, value() would return a zero-valued enum, which is WAV.
AudioFileFormat filterFormat(int filterIndex)
{
    const QList<AudioFileFormat> &formats = AudioFileSaver::filterFormats();
    return formats.value(filterIndex >= 0 && filterIndex < formats.size() ? filterIndex : 0);
}

} // namespace

// Shared by the saver and the worker's lambda, so the flag stays valid for the thread even after
// _finished() has dropped the saver's reference.
struct AudioFileSaver::Job {
    std::atomic_bool cancelled{false};
};

AudioFileSaver::AudioFileSaver(QObject *parent) : QObject(parent) {}

AudioFileSaver::~AudioFileSaver()
{
    // The worker posts calls to this object, so it must have ended before the members go. _job is
    // set whenever _thread is. The writer looks at the flag between blocks, so the wait lasts
    // until the current step ends. A _finished() call still queued is discarded with the object,
    // and no outcome signal follows.
    if (_thread) {
        _job->cancelled = true;
        _thread->wait();
        delete _thread;
    }
}

const QList<AudioFileFormat> &AudioFileSaver::filterFormats()
{
    static const QList<AudioFileFormat> formats = {AudioFileFormat::mp3, AudioFileFormat::oggVorbis,
                                                   AudioFileFormat::opus, AudioFileFormat::flac,
                                                   AudioFileFormat::wav};
    return formats;
}

QStringList AudioFileSaver::nameFilters() const
{
    QStringList filters;
    for (AudioFileFormat format : filterFormats())
        filters.append(filterLabel(format));
    return filters;
}

QUrl AudioFileSaver::defaultFolder() const
{
    for (const auto location : {QStandardPaths::MusicLocation, QStandardPaths::DocumentsLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return QUrl::fromLocalFile(folder);
    }
    return QUrl::fromLocalFile(QDir::homePath());
}

QString AudioFileSaver::withFormatExtension(const QString &path, int filterIndex)
{
    // An empty path stays empty, so callers can still test for "no local file". With filter 0,
    // "take.ogg" is kept, "take.1" becomes "take.1.mp3" because "1" names no format, and "take."
    // becomes "take.mp3".
    if (path.isEmpty() || audioFileFormatForPath(path))
        return path;
    QString extended = path;
    // "name." gains no second dot.
    if (!extended.endsWith(u'.'))
        extended += u'.';
    return extended + QLatin1StringView(audioFileFormatInfo(filterFormat(filterIndex)).extension);
}

QString AudioFileSaver::suggestedFileName(const QString &text, const QString &fallback, int filterIndex)
{
    constexpr qsizetype maxLength = 40;
    QString name;
    for (const QChar c : text.simplified()) {
        // Dropped rather than replaced: "CQ CQ: test?" with filter 0 gives "CQ CQ test.mp3".
        // Surrogate halves have a category of their own and pass, so characters outside the basic
        // plane survive.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format
            || QStringView(u"/\\:*?\"<>|").contains(c))
            continue;
        name += c;
    }
    // Needed a second time, because a dropped character can leave two spaces together: "a / b" has
    // become "a  b" here.
    name = name.simplified();
    if (name.size() > maxLength) {
        // Cut between words when a word ends late enough, never inside a surrogate pair.
        qsizetype cut = name.lastIndexOf(u' ', maxLength);
        // No space at index 20 to 40 (or none at all, -1) means a hard cut at 40 units, or at 39
        // when unit 39 is the first half of a pair. A space at index 40 itself keeps a full 40
        // characters.
        if (cut < maxLength / 2)
            cut = name.at(maxLength - 1).isHighSurrogate() ? maxLength - 1 : maxLength;
        name.truncate(cut);
    }
    // A leading dot hides the file; trailing dots and spaces trouble other systems.
    while (!name.isEmpty() && name.front() == u'.')
        name.remove(0, 1);
    // Comes after the cut, which can itself leave a dot at the end. A text of dots alone ends up
    // empty here and takes the fallback, which is used as given.
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    if (name.isEmpty())
        name = fallback;
    return name + u'.' + QLatin1StringView(audioFileFormatInfo(filterFormat(filterIndex)).extension);
}

QString AudioFileSaver::localPathOf(const QUrl &file)
{
    if (file.isLocalFile())
        return file.toLocalFile();
    // "/home/me/a.mp3" without a scheme is accepted, while a relative "a.mp3" or a URL with a host
    // gives an empty path.
    if (file.scheme().isEmpty() && file.host().isEmpty() && file.path().startsWith(u'/'))
        return file.path();
    return {};
}

QString AudioFileSaver::existingTarget(const QUrl &file, int filterIndex)
{
    // Builds the path with the same two steps as saveMorseTo(), so the question to the user and
    // the later write concern the same file. The two must change together.
    const QString path = withFormatExtension(localPathOf(file), filterIndex);
    return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QString AudioFileSaver::failureTextKey(int systemError)
{
    // Groups errno values by what the user can do about them. Zero, which the writer reports when
    // the system gave no error, falls to the general text.
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("saveAudioDiskFull");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("saveAudioNotWritable");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("saveAudioFolderMissing");
    default:
        return QStringLiteral("saveAudioFailed");
    }
}

int AudioFileSaver::sampleRateFor(AudioFileFormat format)
{
    return format == AudioFileFormat::opus ? 48000 : 44100;
}

bool AudioFileSaver::save(const QString &path, SourceFactory source)
{
    const std::optional<AudioFileFormat> format = audioFileFormatForPath(path);
    // The refusal is silent: no signal is emitted, so the caller has just the return value to go
    // by.
    if (_saving || !format)
        return false;

    auto job = std::make_shared<Job>();
    const AudioFileWriter::Options options{*format, sampleRateFor(*format), std::nullopt};
    // Everything is captured by value because the thread outlives this call. Capturing this is
    // sound because the destructor waits for the thread.
    _thread = QThread::create([this, job, path, options, source = std::move(source)] {
        bool written = false;
        QString textKey;
        QString detail;
        try {
            // The factory runs here so that a slow setup does not block the caller's thread, and
            // so that its exceptions reach the handler below.
            Source sound = source(options.sampleRate);
            // Checked before the writer exists, so an overlong sound creates no temporary file.
            // The limit is 2147483625 frames, about 13.5 hours at 44100 Hz.
            if (options.format == AudioFileFormat::wav && sound.totalFrames > wavMaxFrames) {
                textKey = QStringLiteral("saveAudioTooLongForWav");
            } else {
                AudioFileWriter writer(path, options);
                // Starts at -1 so that a first value of 0 also counts as a change.
                int shownPermille = -1;
                const auto progress = [&](std::int64_t frames) {
                    if (sound.totalFrames <= 0)
                        return;
                    // Limits the queued calls to about a thousand per save, however long the
                    // sound. With 441000 frames in total, the first block of 16384 gives 37
                    // (0.037) and the second 74. The cap holds if the source delivers more than it
                    // announced.
                    const int permille = int(std::min<std::int64_t>(1000, frames * 1000 / sound.totalFrames));
                    if (permille == shownPermille)
                        return;
                    shownPermille = permille;
                    QMetaObject::invokeMethod(this, [this, permille] { _progressed(permille / 1000.0); },
                                              Qt::QueuedConnection);
                };
                written = writer.writeAll(sound.read, &job->cancelled, progress);
                // A failure that coincides with a cancel keeps an empty textKey and so counts as
                // cancelled. A cancel that comes too late to stop the writer leaves written true,
                // and the save is reported as done.
                if (!written && !job->cancelled) {
                    textKey = failureTextKey(writer.systemError());
                    detail = writer.errorString();
                }
            }
        } catch (const std::exception &error) {
            textKey = QStringLiteral("saveAudioFailed");
            detail = QString::fromLocal8Bit(error.what());
        }
        const bool wasCancelled = !written && textKey.isEmpty();
        // Posted while the thread still runs, so with save() called on the saver's thread it is
        // handled before the deleteLater that QThread::finished triggers, and _finished() clears
        // _thread while the object still exists. The writer is already destroyed here, and its
        // temporary file with it.
        QMetaObject::invokeMethod(
            this, [this, written, wasCancelled, path, textKey, detail] { _finished(written, wasCancelled, path, textKey, detail); },
            Qt::QueuedConnection);
    });
    _job = std::move(job);
    connect(_thread, &QThread::finished, _thread, &QObject::deleteLater);
    // State is complete before the signals and the thread starts last, so a slot that calls
    // cancel() at once reaches this job, and the writer sees the flag before it pulls a sample.
    _saving = true;
    _progress = 0.0;
    emit savingChanged();
    emit progressChanged();
    _thread->start(QThread::LowPriority);
    return true;
}

bool AudioFileSaver::saveMorse(const QString &path, const QString &pattern, const MorseAudioSettings &settings,
                               const MorseBandConditions &conditions)
{
    return save(path, [pattern, settings, conditions](int sampleRate) {
        // Held by a shared_ptr because std::function needs a copyable target, and copies of the
        // reader must continue the same renderer rather than restart it.
        auto renderer = std::make_shared<MorseBandRenderer>(pattern, settings, conditions, sampleRate);
        return Source{renderer->totalFrames(),
                      [renderer](float *out, std::int64_t maxFrames) { return renderer->read(out, maxFrames); }};
    });
}

bool AudioFileSaver::saveMorseTo(const QUrl &file, int filterIndex, const QString &pattern,
                                 const MorseAudioSettings &settings, const MorseBandConditions &conditions)
{
    // Tested before the URL, so a call during a running save returns false without a failed()
    // signal that the view could take for that save's outcome.
    if (_saving)
        return false;
    const QString path = localPathOf(file);
    if (path.isEmpty()) {
        emit failed(QStringLiteral("saveAudioFailed"), file.toDisplayString());
        return false;
    }
    return saveMorse(withFormatExtension(path, filterIndex), pattern, settings, conditions);
}

void AudioFileSaver::cancel()
{
    // Just raises the flag. _saving stays true until the worker has stopped and _finished() has
    // run.
    if (_saving && _job)
        _job->cancelled = true;
}

void AudioFileSaver::_progressed(double fraction)
{
    if (!_saving || fraction == _progress)
        return;
    _progress = fraction;
    emit progressChanged();
}

void AudioFileSaver::_finished(bool written, bool wasCancelled, const QString &path, const QString &textKey,
                               const QString &detail)
{
    _thread = nullptr; // deletes itself once its run has returned
    _job.reset();
    // Cleared before any signal goes out, so a slot may start the next save straight away.
    _saving = false;
    emit savingChanged();
    if (written)
        emit saved(path);
    else if (wasCancelled)
        emit cancelled();
    else
        emit failed(textKey, detail);
}

} // namespace zavrin
