// The Learn destination's switch between listening and tap practice.
#include "features/learn/learn_screen_state.h"

#include <QSignalSpy>
#include <QTest>

using namespace zavrin;

namespace {

// Stands in for the real haptics and adds up the clicks, so a test can ask for an exact number of
// ticks and not just for some.
class CountingHaptics : public HapticFeedback {
public:
    int selectionClicks = 0;
    void selectionClick() override { ++selectionClicks; }
};

} // namespace

class TestLearnScreenState : public QObject {
    Q_OBJECT

private slots:
    void opensOnListening()
    {
        LearnScreenState state;
        QCOMPARE(state.view(), LearnScreenState::LearnView::listen);
        QCOMPARE(state.viewName(), QStringLiteral("listen"));
    }

    void choosingTheOtherSegmentSwitchesWithATick_data()
    {
        // Every row starts from a new state that shows listening; "changes" is the number of real
        // switches, not of calls.
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("changes");
        QTest::newRow("to-tap") << QStringList{"type"} << "type" << 1;
        QTest::newRow("to-tap-and-back") << QStringList{"type", "listen"} << "listen" << 2;
        QTest::newRow("to-the-course") << QStringList{"course"} << "course" << 1;
        // Listening is already open, so even the first choice is a repeat and the count stays 0.
        QTest::newRow("the-selected-one-changes-nothing") << QStringList{"listen", "listen"} << "listen" << 0;
        QTest::newRow("an-unknown-name-changes-nothing") << QStringList{"keyer", ""} << "listen" << 0;
    }
    void choosingTheOtherSegmentSwitchesWithATick()
    {
        QFETCH(QStringList, choices);
        QFETCH(QString, view);
        QFETCH(int, changes);
        CountingHaptics haptics;
        LearnScreenState state;
        // The count is read back from this object, and it is declared before the state so that it
        // is destroyed after it.
        state.setHapticFeedback(haptics);
        QSignalSpy spy(&state, &LearnScreenState::viewChanged);
        for (const QString &choice : choices)
            state.selectView(choice);
        QCOMPARE(state.viewName(), view);
        QCOMPARE(spy.size(), changes);
        // One number serves both checks: "to-tap-and-back" must give two signals and two ticks, so
        // a tick never comes without a switch.
        QCOMPARE(haptics.selectionClicks, changes);
    }
};

QTEST_MAIN(TestLearnScreenState)
#include "tst_learn_screen_state.moc"
