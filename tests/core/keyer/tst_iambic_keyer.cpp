// The iambic keyer on the fake clock: squeeze sequences in modes A and B, dot and dash memory.
#include "core/keyer/iambic_keyer.h"

#include "fake_time_source.h"

#include <QRegularExpression>
#include <QTest>

using namespace std::chrono_literals;
using namespace zavrin;
using zavrin::testing::FakeTimeSource;
using Paddle = IambicKeyer::Paddle;
using Mode = IambicKeyer::Mode;

Q_DECLARE_METATYPE(IambicKeyer::Mode)

class TestIambicKeyer : public QObject {
    Q_OBJECT

private slots:
    // Events are "ms+." (dot paddle down), "ms-." (up), "ms+-" (dash paddle down), "ms--" (up),
    // at a unit of 100 ms: a dot takes 0-100 and its space 100-200, a dash 0-300 and 300-400.
    void sendsSqueezes_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("sent");
        for (Mode mode : {Mode::a, Mode::b}) {
            const char *m = mode == Mode::a ? "a" : "b";
            QTest::addRow("%s-dot-held-repeats", m) << mode << "0+. 450-." << "...";
            QTest::addRow("%s-dash-held-repeats", m) << mode << "0+- 500--" << "--";
            QTest::addRow("%s-dash-memory-tapped-in-dot", m) << mode << "0+. 30+- 60-- 90-." << ".-";
            QTest::addRow("%s-dash-memory-tapped-in-space", m) << mode << "0+. 50-. 150+- 170--" << ".-";
            QTest::addRow("%s-dot-memory-tapped-in-dash", m) << mode << "0+- 100+. 150-. 350--" << "-.";
            QTest::addRow("%s-memory-before-held-dash", m) << mode << "0+- 100+. 150-. 950--" << "-.-";
            QTest::addRow("%s-new-press-after-idle", m) << mode << "0+. 50-. 300+- 350--" << ".-";
        }
        // Squeezed, then both let go during a dot that began in the squeeze.
        QTest::newRow("a-squeeze-released-in-dot-stops") << Mode::a << "0+. 10+- 750-. 750--" << ".-.";
        QTest::newRow("b-squeeze-released-in-dot-adds-dash") << Mode::b << "0+. 10+- 750-. 750--" << ".-.-";
        // The same during a dash.
        QTest::newRow("a-squeeze-released-in-dash-stops") << Mode::a << "0+- 10+. 700-- 700-." << "-.-";
        QTest::newRow("b-squeeze-released-in-dash-adds-dot") << Mode::b << "0+- 10+. 700-- 700-." << "-.-.";
        // Only the dash let go during the squeeze's dot: the dot paddle goes on.
        QTest::newRow("a-dash-let-go-in-dot") << Mode::a << "0+. 10+- 650-- 1000-." << ".-...";
        QTest::newRow("b-dash-let-go-in-dot") << Mode::b << "0+. 10+- 650-- 1000-." << ".-.-.";
    }
    void sendsSqueezes()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, events);
        QFETCH(QString, sent);
        FakeTimeSource time;
        IambicKeyer keyer(time);
        keyer.setMode(mode);
        keyer.setUnit(100ms);
        const Microseconds start = time.now();

        QString elements;
        QList<std::pair<Microseconds, Microseconds>> marks;
        connect(&keyer, &IambicKeyer::elementStarted, this, [&](Paddle p, Microseconds at) {
            elements += p == Paddle::dot ? u'.' : u'-';
            marks.append({at, Microseconds(-1)});
        });
        connect(&keyer, &IambicKeyer::elementFinished, this, [&](Paddle p, Microseconds at) {
            QCOMPARE(at - marks.last().first, p == Paddle::dot ? 100ms : 300ms);
            marks.last().second = at;
        });

        for (const QString &event : events.split(u' ')) {
            const qsizetype sign = event.indexOf(QRegularExpression(QStringLiteral("[+-][.-]$")));
            const Microseconds at = start + std::chrono::milliseconds(event.left(sign).toInt());
            time.advance(at - time.now());
            const Paddle paddle = event.back() == u'.' ? Paddle::dot : Paddle::dash;
            if (event[sign] == u'+')
                keyer.press(paddle);
            else
                keyer.release(paddle);
        }
        time.advance(5s);
        QCOMPARE(elements, sent);
        QVERIFY(!keyer.isSending());
        // Elements in a run are one unit apart.
        for (qsizetype i = 1; i < marks.size(); ++i) {
            const Microseconds space = marks[i].first - marks[i - 1].second;
            QVERIFY(space >= 100ms);
            if (space < 200ms)
                QCOMPARE(space, 100ms);
        }
    }

    // Stopping cuts the tone at once and forgets memory and paddles.
    void stopEndsTheMark()
    {
        FakeTimeSource time;
        IambicKeyer keyer(time);
        keyer.setUnit(100ms);
        int finished = 0;
        connect(&keyer, &IambicKeyer::elementFinished, this, [&] { ++finished; });
        keyer.press(Paddle::dash);
        keyer.press(Paddle::dot);
        time.advance(150ms);
        keyer.stop();
        QCOMPARE(finished, 1);
        QVERIFY(!keyer.isSending());
        time.advance(2s);
        QCOMPARE(finished, 1);
        QVERIFY(!keyer.isHeld(Paddle::dot));
    }
};

QTEST_GUILESS_MAIN(TestIambicKeyer)
#include "tst_iambic_keyer.moc"
