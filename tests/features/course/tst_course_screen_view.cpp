// The Course segment offscreen: a lesson 1 session started with Ctrl+Return, typed into the
// field with real key events while the fake clock plays it, scored when its time is up, and
// the record saved; a save that fails says so and leaves the result on the screen.
#include "features/course/course_screen_state.h"

#include "view_harness.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QTest>
#include <QVariantMap>

Q_IMPORT_QML_PLUGIN(Zavrin_CoursePlugin)

using namespace std::chrono_literals;
using namespace zavrin;

namespace {

// The items under `root` of the name, in the order they are drawn.
void collectItems(QQuickItem *root, const QString &name, QList<QQuickItem *> &found)
{
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == name)
            found.append(child);
        collectItems(child, name, found);
    }
}

const QByteArray screenQml = R"(
    CourseScreen {
        anchors.fill: parent
        texts: window.texts
        player: window.audioPlayer
    }
)";

} // namespace

class TestCourseScreenView : public QObject {
    Q_OBJECT

private slots:
    // Band conditions from the keyboard: the line opens them, a list's arrow keys choose, the
    // choice is stored under course.band.* and the line says they are on. A lesson saved as a
    // file (the chosen file handed to the dialog) is written and the snack bar says where.
    void bandConditionsAndASavedLesson()
    {
        testing::ViewHarness<> h(QVariantMap{});
        h.load("import Zavrin.Course", screenQml);
        QObject *screen = h.window()->findChild<QObject *>(QStringLiteral("courseScreen"));
        QSignalSpy messages(screen, SIGNAL(message(QString)));
        auto *state = screen->property("screenState").value<CourseScreenState *>();
        h.waitUntilShown();
        QTRY_VERIFY(!state->isLoading());
        QVERIFY(!state->bandActive());
        QCOMPARE(h.textOf(QStringLiteral("courseBandToggle")), QStringLiteral("Band conditions \u00B7 Off"));
        QQuickItem *toggle = h.find(QStringLiteral("courseBandToggle"));
        toggle->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(h.window(), Qt::Key_Space);
        QTRY_VERIFY(h.find(QStringLiteral("courseBandSnrBox")));
        QTest::keyClick(h.window(), Qt::Key_Tab);
        QTRY_VERIFY(h.find(QStringLiteral("courseBandSnrBox"))->hasActiveFocus());
        QTest::keyClick(h.window(), Qt::Key_Down);
        QTRY_COMPARE(state->bandSnrDb(), QVariant(20));
        QTRY_COMPARE(h.preferences->values.value(QStringLiteral("course.band.snr")), QVariant(20));
        QCOMPARE(h.textOf(QStringLiteral("courseBandToggle")), QStringLiteral("Band conditions \u00B7 On"));
        QTest::keyClick(h.window(), Qt::Key_Up);
        QTRY_VERIFY(!state->bandSnrDb().isValid());
        QTRY_VERIFY(!h.preferences->values.contains(QStringLiteral("course.band.snr")));
        state->selectBandStations(2);
        QTRY_COMPARE(h.preferences->values.value(QStringLiteral("course.band.stations")), QVariant(2));

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QObject *dialog = screen->findChild<QObject *>(QStringLiteral("courseSaveDialog"));
        QVERIFY(dialog);
        // Handed on as the dialog's accept does: a new name is written without a question.
        QVERIFY(QMetaObject::invokeMethod(dialog, "choose",
                                          Q_ARG(QVariant, QUrl::fromLocalFile(dir.filePath(QStringLiteral("lesson.ogg")))),
                                          Q_ARG(QVariant, 0)));
        QVERIFY(state->audioSaver()->saving());
        QTRY_VERIFY(h.find(QStringLiteral("courseSaveProgress")));
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 30000);
        QCOMPARE(messages.first().first().toString(),
                 QStringLiteral("Saved to \u2068%1\u2069").arg(dir.filePath(QStringLiteral("lesson.ogg"))));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("lesson.ogg"))).size() > 0);
        QTRY_VERIFY(h.find(QStringLiteral("courseSaveAudioButton")));
    }

    void aSessionIsTypedAndScored_data()
    {
        QTest::addColumn<bool>("saveFails");
        QTest::newRow("saved") << false;
        QTest::newRow("save-fails") << true;
    }
    void aSessionIsTypedAndScored()
    {
        QFETCH(bool, saveFails);
        testing::ViewHarness<> h(QVariantMap{});
        h.load("import Zavrin.Course", screenQml);
        QObject *screen = h.window()->findChild<QObject *>(QStringLiteral("courseScreen"));
        QVERIFY(screen);
        QSignalSpy messages(screen, SIGNAL(message(QString)));
        auto *state = screen->property("screenState").value<CourseScreenState *>();
        QVERIFY(state);
        state->setTimeSource(h.outputs.time);
        state->setSeed(5);
        h.waitUntilShown();
        QTRY_VERIFY(!state->isLoading());
        QCOMPARE(h.textOf(QStringLiteral("courseStartButton")), QStringLiteral("Start"));

        QTest::keyClick(h.window(), Qt::Key_Return, Qt::ControlModifier);
        QTRY_VERIFY(state->running());
        QQuickItem *field = h.find(QStringLiteral("courseTypingField"));
        QTRY_VERIFY(field->hasActiveFocus());
        QCOMPARE(h.textOf(QStringLiteral("courseStartButton")), QStringLiteral("Stop"));

        // Lesson 1 sends K and M; the learner hears the first symbol wrong and types the rest,
        // in lower case, while the sound plays.
        const CourseGroups sent = state->sentGroups();
        QVERIFY(sent.size() >= 10);
        QString typed = courseGroupsText(sent).toLower();
        typed[0] = typed[0] == u'k' ? u'm' : u'k';
        h.outputs.time.advance(3s);
        for (const QChar c : std::as_const(typed))
            QTest::keyClick(h.window(), c.toLatin1());
        QTRY_COMPARE(field->property("text").toString(), typed);
        QVERIFY(state->running());

        // Its time up, the session scores itself: one error in the symbols sent.
        if (saveFails)
            h.preferences->writeOutcome = testing::FakePreferencesChannel::WriteOutcome::notStored;
        h.outputs.time.advance(2min);
        QTRY_VERIFY(!state->running());
        qsizetype symbols = 0;
        for (const QStringList &group : sent)
            symbols += group.size();
        const int percent = int((200 * (symbols - 1) + symbols) / (2 * symbols));
        QTRY_COMPARE(h.textOf(QStringLiteral("courseAccuracy")), QStringLiteral("%1% correct").arg(percent));
        QQuickItem *groups = h.find(QStringLiteral("courseResultGroups"));
        QVERIFY(groups);
        QStringList wrongCells;
        QList<QQuickItem *> cells;
        collectItems(groups, QStringLiteral("courseTypedCell"), cells);
        QCOMPARE(cells.size(), symbols);
        for (QQuickItem *cell : std::as_const(cells)) {
            if (cell->property("font").value<QFont>().bold())
                wrongCells.append(cell->property("text").toString());
        }
        QCOMPARE(wrongCells, QStringList{QString(typed[0].toUpper())});
        if (saveFails) {
            QTRY_COMPARE(messages.size(), 1);
            QCOMPARE(messages.first().first().toString(), QStringLiteral("Could not save course progress"));
            QVERIFY(!h.preferences->values.contains(QStringLiteral("course.international.history")));
            QCOMPARE(h.textOf(QStringLiteral("courseAccuracy")), QStringLiteral("%1% correct").arg(percent));
            return;
        }
        QTRY_VERIFY(h.preferences->values.contains(QStringLiteral("course.international.history")));
        QTRY_VERIFY(h.preferences->values.contains(QStringLiteral("practice.daily.history")));
        QVERIFY(messages.isEmpty());
        // Good enough for the next lesson, which is offered; the first keeps the session.
        QVERIFY(h.find(QStringLiteral("courseUnlocked")));
        QCOMPARE(state->lesson(), 2);
        QCOMPARE(state->record().history.value(1), QList<int>({percent}));
    }
};

QTEST_MAIN(TestCourseScreenView)
#include "tst_course_screen_view.moc"
