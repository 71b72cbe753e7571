/*
 * Drives the code table screen in a real window with clicks and key presses, then checks the
 * controls, the player and the calls on the audio channel. init() builds new players, texts and a
 * view for each test around a fake channel and a virtual clock, and cleanup() takes them down with
 * users before what they use. Controls are found by objectName below the root object; the
 * selector's popup hangs elsewhere in the window, so its options are looked up from the content
 * item.
 */
#include "core/audio/audio_playback_client.h"
#include "core/device/haptic_feedback.h"
#include "core/device/morse_vibration_controller.h"
#include "core/morse/morse_audio_player.h"
#include "core/morse/morse_vibration_player.h"
#include "l10n/app_localizations.h"

#include "fake_channel.h"
#include "fake_time_source.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zavrin_UiPlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zavrin_CodeTablePlugin)

using namespace zavrin;
using zavrin::testing::FakeChannel;
using zavrin::testing::FakeTimeSource;

namespace {

// Grid delegates hang below the view's content item, out of reach of findChild.
QQuickItem *findItem(QQuickItem *root, const QString &objectName)
{
    // Searches depth first along the visual tree, the root included, and returns the first match,
    // so names have to be unique below the root given.
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

// The code table view with the audio plugin faked: the controls the user touches.
class TestCodeTableScreen : public QObject {
    Q_OBJECT

    QTemporaryDir _tmp;
    // None of these tests advances this clock, so a pattern that has been started keeps playing
    // until the test stops it.
    FakeTimeSource _time;
    std::unique_ptr<FakeChannel> _audio;
    HapticFeedback _haptics;
    // The controller inside the vibration player is built on a reference to this queue, so the
    // queue must be created before that player and destroyed after it.
    std::unique_ptr<detail::MorseVibrationQueue> _queue;
    std::unique_ptr<MorseAudioPlayer> _player;
    std::unique_ptr<MorseVibrationPlayer> _vibrationPlayer;
    std::unique_ptr<AppLocalizations> _texts;
    std::unique_ptr<QQuickView> _view;
    std::unique_ptr<QQmlComponent> _component;

    QQuickItem *item(const QString &objectName) const
    {
        // A miss logs the name and yields null. Many callers use the result directly, so the log
        // line shows which control was absent.
        QQuickItem *found = findItem(_view->rootObject(), objectName);
        if (!found)
            qWarning() << "no item" << objectName;
        return found;
    }

    void click(QQuickItem *target)
    {
        // QTest expects window coordinates, so the item's centre is mapped out of its own system.
        // The target needs its final size and position by then.
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(_view.get(), Qt::LeftButton, {}, centre);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(_tmp.isValid());
        // On Unix QDir::tempPath() reads TMPDIR, so temporary files made through it land in a
        // directory that is removed with the test. Set once, before init() creates the first
        // player.
        qputenv("TMPDIR", _tmp.path().toLocal8Bit());
    }

    void init()
    {
        // Comes before the players, so that their calls are recorded from the first one on.
        _audio = std::make_unique<FakeChannel>(AudioPlaybackClient::channelName);
        _queue = std::make_unique<detail::MorseVibrationQueue>(_time, _haptics,
                                                               PlatformMorseVibrationController::channelName);
        _player = std::make_unique<MorseAudioPlayer>(_time);
        _vibrationPlayer = std::make_unique<MorseVibrationPlayer>(PlatformMorseVibrationController(*_queue), _time);
        _texts = AppLocalizations::load(AppLocale::fromTag(u"en"));

        // Through the module's URI, as the home page imports it.
        _view = std::make_unique<QQuickView>();
        _view->engine()->addImportPath(QStringLiteral(ZAVRIN_QML_IMPORT_DIR));
        _component = std::make_unique<QQmlComponent>(_view->engine());
        _component->setData("import Zavrin.CodeTable\nCodeTableScreen {}", QUrl());
        // Inline data is compiled at once, so a module that fails to import shows up here with its
        // error text instead of as a null screen below.
        QVERIFY2(_component->isReady(), qPrintable(_component->errorString()));
        QObject *screen = _component->createWithInitialProperties({
            {"player", QVariant::fromValue<QObject *>(_player.get())},
            {"vibrationPlayer", QVariant::fromValue<QObject *>(_vibrationPlayer.get())},
            {"texts", QVariant::fromValue<QObject *>(_texts.get())},
            {"wpm", 20},
            {"effectiveWpm", 20},
            {"extraWordSpace", 0},
            {"frequencyHz", 600},
            {"morseCodeSet", 0},
        });
        QVERIFY2(screen, qPrintable(_component->errorString()));
        _view->setResizeMode(QQuickView::SizeRootObjectToView);
        _view->setContent(QUrl(), _component.get(), screen);
        _view->resize(400, 800);
        _view->show();
        // Clicks, key focus and item geometry depend on a window that is really shown. A failure
        // here skips the test function.
        QVERIFY(QTest::qWaitForWindowExposed(_view.get()));
    }

    void cleanup()
    {
        // The view goes first because its items hold plain pointers to the players and texts. The
        // players follow, then the queue, and the channel last, so that a call made during
        // teardown still meets the fake. The texts stay until the next init() replaces them, when
        // no view uses them.
        _view.reset();
        _component.reset();
        _vibrationPlayer.reset();
        _player.reset();
        _queue.reset();
        _audio.reset();
    }

    void tappingPlayPlaysThePatternAndOffersStop()
    {
        QQuickItem *play = item("codeTableAudioButton-A");
        QVERIFY(play);
        QCOMPARE(play->property("toolTipText").toString(), QStringLiteral("Play"));

        click(play);
        // mouseClick() delivers its events before returning, so the state can be checked without
        // waiting.
        QVERIFY(_player->isPlaying());
        QCOMPARE(_audio->methods().last(), QStringLiteral("play"));
        QCOMPARE(play->property("toolTipText").toString(), QStringLiteral("Stop"));
        QVERIFY(play->property("active").toBool());
        // Only the tapped tile may offer Stop; the state belongs to the symbol and not to the
        // player as a whole.
        QCOMPARE(item("codeTableAudioButton-B")->property("toolTipText").toString(), QStringLiteral("Play"));

        click(play);
        QVERIFY(!_player->isPlaying());
        QCOMPARE(_audio->methods().last(), QStringLiteral("stop"));
        QCOMPARE(play->property("toolTipText").toString(), QStringLiteral("Play"));
    }

    // From the search field, Tab lands on the first tile, the arrows move through the grid
    // (Down by one row), Tab goes on tile by tile, and Enter or Space plays the tile focused.
    void theKeyboardMovesThroughTheGrid()
    {
        item("codeTableSearchField")->forceActiveFocus();
        const auto focused = [this] {
            QQuickItem *focus = _view->activeFocusItem();
            return focus ? focus->objectName() : QString();
        };
        QTest::keyClick(_view.get(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("codeTableTile-A"));
        QVERIFY(item("codeTableFocusRing-A")->isVisible());
        QTest::keyClick(_view.get(), Qt::Key_Right);
        QCOMPARE(focused(), QStringLiteral("codeTableTile-B"));
        QVERIFY(!item("codeTableFocusRing-A")->isVisible());
        // Read from the grid because it depends on the window width. At 400 pixels there are 2
        // columns, so Down from B lands on D and the Tab after it on E.
        const int columns = item("codeTableGrid")->property("columns").toInt();
        QTest::keyClick(_view.get(), Qt::Key_Down);
        QCOMPARE(focused(), QStringLiteral("codeTableTile-") + QChar(u'B' + columns));
        QTest::keyClick(_view.get(), Qt::Key_Tab);
        // One past the tile reached by Down. The arithmetic relies on the table starting with the
        // letters in alphabetical order.
        const QString symbol(QChar(u'C' + columns));
        QCOMPARE(focused(), QStringLiteral("codeTableTile-") + symbol);

        QTest::keyClick(_view.get(), Qt::Key_Return);
        QVERIFY(_player->isPlaying());
        QCOMPARE(item("codeTableAudioButton-" + symbol)->property("toolTipText").toString(), QStringLiteral("Stop"));
        // The same tile is still focused, so the second key stops what Return started.
        QTest::keyClick(_view.get(), Qt::Key_Space);
        QVERIFY(!_player->isPlaying());

        // Shift+Tab steps back a tile; from the first, out of the grid.
        QTest::keyClick(_view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focused(), QStringLiteral("codeTableTile-") + QChar(u'B' + columns));
        // Goes straight to the first tile instead of stepping back through the grid, to test its
        // edge.
        item("codeTableGrid")->setProperty("currentIndex", 0);
        QTest::keyClick(_view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!focused().startsWith(u"codeTableTile-"));
    }

    void searchFiltersTilesAndClearShowsThemAll()
    {
        auto *grid = item("codeTableGrid");
        QVERIFY(grid);
        // Kept to check later that clearing brings back the same number. The table must hold more
        // than the 26 letters.
        const int all = grid->property("count").toInt();
        QVERIFY(all > 26);
        QVERIFY(!item("codeTableSearchClearButton")->isVisible());

        // The text is matched against the Morse patterns too: ..-- finds the question mark, whose
        // pattern is ..--.. and so longer than the search.
        item("codeTableSearchField")->setProperty("text", QStringLiteral("..--"));
        QCOMPARE(grid->property("count").toInt(), 5);
        QVERIFY(item("codeTableTile-?"));
        // Kept left to right by a mark on each side, in every language.
        QCOMPARE(item("codeTableMorse-?")->property("text").toString(), QStringLiteral("\u200E..--..\u200E"));

        QQuickItem *clear = item("codeTableSearchClearButton");
        QVERIFY(clear->isVisible());
        click(clear);
        QCOMPARE(item("codeTableSearchField")->property("text").toString(), QString());
        QCOMPARE(grid->property("count").toInt(), all);
        QVERIFY(!item("codeTableNoMatches")->isVisible());

        // A search that matches nothing says so instead of showing an empty grid.
        item("codeTableSearchField")->setProperty("text", QStringLiteral("zzz"));
        QCOMPARE(grid->property("count").toInt(), 0);
        QVERIFY(item("codeTableNoMatches")->isVisible());
        QCOMPARE(item("codeTableNoMatches")->property("text").toString(), _texts->text(QStringLiteral("noMatchingSymbols")));
    }

    // A language chosen while the app runs relabels the set selector at once.
    void setSelectorFollowsALiveLanguageSwitch()
    {
        QQuickItem *selector = item("codeTableMorseSetSelector");
        QCOMPARE(selector->property("displayText").toString(), QStringLiteral("International Morse"));
        // Held in a local that must outlive its use by the screen, which gets only a plain
        // pointer. The original texts are therefore put back before the end of the test.
        const auto german = AppLocalizations::load(AppLocale::fromTag(u"de"));
        _view->rootObject()->setProperty("texts", QVariant::fromValue<QObject *>(german.get()));
        QCOMPARE(selector->property("displayText").toString(), german->text(QStringLiteral("internationalMorseSet")));
        // Without this the comparison above would also pass if the German lookup returned the
        // English text.
        QVERIFY(selector->property("displayText").toString() != QStringLiteral("International Morse"));
        _view->rootObject()->setProperty("texts", QVariant::fromValue<QObject *>(_texts.get()));
    }

    void controlsShareARowFrom560_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("sideBySide");
        QTest::addColumn<int>("columns");
        QTest::newRow("phone") << 400 << false << 2;
        QTest::newRow("tablet") << 800 << true << 4;
    }
    void controlsShareARowFrom560()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, sideBySide);
        QFETCH(int, columns);
        _view->resize(windowWidth, 800);
        // The window system may apply a resize later, so positions are read only once the root
        // item has the new width.
        QTRY_COMPARE(_view->rootObject()->width(), qreal(windowWidth));
        QQuickItem *selector = item("codeTableMorseSetSelector");
        QQuickItem *search = item("codeTableSearchField");
        const qreal selectorTop = selector->mapToScene({0, 0}).y();
        const qreal searchTop = search->mapToScene({0, 0}).y();
        // Stacked, the search field starts below the middle of the selector; in one row it starts
        // above it. Comparing with the middle allows for small differences between the two tops.
        QCOMPARE(searchTop > selectorTop + selector->height() / 2, !sideBySide);
        // The selector has a fixed width only when it shares the row, so the stacked layout is not
        // checked for it.
        if (sideBySide)
            QCOMPARE(selector->width(), 220.0);
        QCOMPARE(item("codeTableGrid")->property("columns").toInt(), columns);
    }

    void choosingASetAsksTheHomePage()
    {
        // The signal is declared in QML and has no C++ member pointer, hence the string form.
        QSignalSpy requests(_view->rootObject(), SIGNAL(codeSetChangeRequested(int)));
        QQuickItem *selector = item("codeTableMorseSetSelector");
        QCOMPARE(selector->property("displayText").toString(), QStringLiteral("International Morse"));
        click(selector);
        QQuickItem *greek = nullptr;
        // The option may appear only after the popup opens, so the lookup is repeated until it
        // succeeds. The assignment inside the condition is intended and keeps the item for the
        // click.
        QTRY_VERIFY((greek = findItem(_view->contentItem(), QStringLiteral("codeTableMorseSetOption-greek"))));
        // click() aims at the centre computed from the item's size, so the option must be laid out
        // first.
        QTRY_VERIFY(greek->isVisible() && greek->height() > 0);
        QTest::qWait(0); // let the popup finish opening
        click(greek);
        // One choice must give exactly one request, carrying the index of the set: 3 for the greek
        // option.
        QTRY_COMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).at(0).toInt(), 3);
    }
};

// Unlike a guiless main this starts a GUI application, which the window needs.
QTEST_MAIN(TestCodeTableScreen)
#include "tst_code_table_screen.moc"
