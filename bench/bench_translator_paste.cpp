// A 200 KB paste into the translator, on the real screen in a window (X; an Xvfb of its own
// without DISPLAY). What the user must not notice:
// - "stall_frames": the longest time the user-interface thread went without turning its event
//   loop, from the paste until the output card shows the Morse, in frames of 16.7 ms (at most
//   1 keeps the window drawing);
// - "paste_ui_ms": of that, the text field taking the paste (Qt's own layout of the text);
// - "growth_MiB" over the window's memory before the paste while the output is shown, and
//   "growth_budget_ratio" against the 100 MiB allowed; "cleared_MiB" once the field is cleared;
// - "idle_cpu_pct": processor time while the user does nothing, output shown and after clearing
//   (a share of one core; the text cursor blinks);
// - "keystroke_ui_ms": one more letter typed at the end of the pasted text, on that thread.
// Each figure is measured against the same window before the paste, in the same process.
#include "x_display.h"

#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_codec.h"
#include "core/morse/morse_vibration_player.h"
#include "core/keyer/dot_dash_tone_feedback_controller.h"
#include "core/keyer/manual_key_tone_controller.h"
#include "core/time/time_source.h"
#include "features/translator/translator_screen_state.h"
#include "l10n/app_localizations.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_TranslatorPlugin)

using namespace zavrin;

namespace {

const QByteArray harness = R"(
import QtQuick
import QtQuick.Controls
import Zavrin.Translator

ApplicationWindow {
    id: window
    required property QtObject texts
    required property QtObject audioPlayer
    required property QtObject vibration
    required property QtObject sidetone
    required property QtObject dotDash
    width: 420
    height: 860
    visible: true

    TranslatorScreen {
        objectName: "screen"
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
        vibrationPlayer: window.vibration
        manualKeyToneController: window.sidetone
        feedbackToneController: window.dotDash
    }
}
)";

double residentMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return double(std::strtol(line.c_str() + 6, nullptr, 10)) / 1024;
    }
    return 0;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
         + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

// The longest time between two turns of the event loop while it is being watched.
class StallWatch {
public:
    StallWatch()
    {
        _timer.setInterval(2);
        QObject::connect(&_timer, &QTimer::timeout, [this] {
            const qint64 now = _clock.nsecsElapsed();
            _longest = std::max(_longest, now - _last);
            _last = now;
        });
    }
    void start()
    {
        _longest = 0;
        _clock.start();
        _last = 0;
        _timer.start();
    }
    // The longest gap so far, the one still open included, in ms.
    double longestMs() const { return double(std::max(_longest, _clock.nsecsElapsed() - _last)) / 1e6; }
    void stop() { _timer.stop(); }

private:
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = 0;
    qint64 _longest = 0;
};

// Runs the event loop, idle when there is nothing to do, until done() (checked every 5 ms)
// or the time runs out; false on time-out.
bool runUntil(const std::function<bool()> &done, int limitMs)
{
    if (done())
        return true;
    QEventLoop loop;
    bool finished = false;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            finished = true;
            loop.quit();
        }
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return finished;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double idleCpuPercent(int ms)
{
    const double before = cpuSeconds();
    settle(ms);
    return 100.0 * (cpuSeconds() - before) / (ms / 1000.0);
}

QString pasteText(qsizetype bytes, bool paragraphs)
{
    const QString sentence = QStringLiteral(
        "It was the best of times, it was the worst of times, it was the age of wisdom, it was the age of "
        "foolishness, it was the epoch of belief, it was the epoch of incredulity. ");
    QString text;
    int sentences = 0;
    while (text.toUtf8().size() < bytes) {
        text += sentence;
        if (paragraphs && ++sentences % 3 == 0)
            text += u'\n';
    }
    return text.left(bytes);
}

void paste(benchmark::State &state, bool paragraphs)
{
    const QString text = pasteText(200 * 1024, paragraphs);
    const QString expected = MorseCodec().encodeText(text, MorseCodeSetId::international).morse;

    auto texts = AppLocalizations::load(AppLocale::fromTag(u"en"));
    MorseAudioPlayer audio;
    MorseVibrationPlayer vibration;
    // Made as the home page makes them; a paste never sounds a key.
    ManualKeyToneController sidetone;
    DotDashToneFeedbackController dotDash(TimeSource::system());
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(ZAVRIN_QML_DIR));
    engine.setInitialProperties({
        {QStringLiteral("texts"), QVariant::fromValue<QObject *>(texts.get())},
        {QStringLiteral("audioPlayer"), QVariant::fromValue<QObject *>(&audio)},
        {QStringLiteral("vibration"), QVariant::fromValue<QObject *>(&vibration)},
        {QStringLiteral("sidetone"), QVariant::fromValue<QObject *>(&sidetone)},
        {QStringLiteral("dotDash"), QVariant::fromValue<QObject *>(&dotDash)},
    });
    engine.loadData(harness);
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    QQuickItem *field = window ? findItem(window->contentItem(), QStringLiteral("translatorTextInput")) : nullptr;
    QQuickItem *screen = window ? findItem(window->contentItem(), QStringLiteral("screen")) : nullptr;
    QObject *screenState = screen ? screen->property("screenState").value<QObject *>() : nullptr;
    if (!field || !screenState) {
        state.SkipWithError("the translator did not come up");
        return;
    }
    const auto shown = [screenState] { return screenState->property("output").toString(); };
    field->forceActiveFocus();
    settle(1500);
    const double before = residentMiB();

    for (auto _ : state) {
        StallWatch watch;
        watch.start();
        QElapsedTimer pasteClock;
        pasteClock.start();
        field->setProperty("text", text);
        const double pasteUiMs = double(pasteClock.nsecsElapsed()) / 1e6;
        if (!runUntil([&] { return shown() == expected; }, 60000)) {
            state.SkipWithError("the output never showed the pasted text's Morse");
            return;
        }
        const double stallMs = watch.longestMs();
        watch.stop();
        settle(1000);
        const double whileShown = residentMiB();
        const double idleShown = idleCpuPercent(2000);

        QElapsedTimer keyClock;
        keyClock.start();
        field->setProperty("text", text + QStringLiteral("e"));
        const double keystrokeUiMs = double(keyClock.nsecsElapsed()) / 1e6;
        runUntil([&] { return shown().size() > expected.size(); }, 60000);

        field->setProperty("text", QString());
        runUntil([&] { return shown().isEmpty(); }, 60000);
        // The screen lets go of a long text's memory in steps after it is cleared.
        settle(int((TranslatorScreenState::releaseMemoryDelay + TranslatorScreenState::trimFreedMemoryDelay).count() / 1000)
               + 1000);
        const double cleared = residentMiB();
        const double idleCleared = idleCpuPercent(2000);

        state.counters["stall_frames"] = stallMs / (1000.0 / 60.0);
        state.counters["paste_ui_ms"] = pasteUiMs;
        state.counters["growth_MiB"] = whileShown - before;
        state.counters["growth_budget_ratio"] = (whileShown - before) / 100.0;
        state.counters["cleared_MiB"] = cleared - before;
        state.counters["idle_cpu_pct"] = idleShown;
        state.counters["idle_cpu_pct_cleared"] = idleCleared;
        state.counters["keystroke_ui_ms"] = keystrokeUiMs;
        state.counters["start_MiB"] = before;
    }
}

void BM_Paste200KiBParagraphs(benchmark::State &state)
{
    paste(state, true);
}

void BM_Paste200KiBOneParagraph(benchmark::State &state)
{
    paste(state, false);
}

} // namespace

BENCHMARK(BM_Paste200KiBParagraphs)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_Paste200KiBOneParagraph)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char **argv)
{
    const XDisplay display;
    if (display.name().empty()) {
        std::fprintf(stderr, "bench_translator_paste: no X server (install Xvfb or set DISPLAY)\n");
        return 1;
    }
    qputenv("DISPLAY", display.name().c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
