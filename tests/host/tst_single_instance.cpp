// One program per user and data folder: a second start asks the running one to show its
// window and ends with success; a name left by a program that died or hangs is taken over.
#include "single_instance.h"

#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QProcessEnvironment>

#include <csignal>
#include <cstdio>

using zavrin::host::SingleInstance;

namespace {

constexpr const char *secondStartVariable = "ZAVRIN_TEST_SECOND_START";
constexpr const char *diesListeningVariable = "ZAVRIN_TEST_DIES_LISTENING";

void startChild(QProcess &child, const char *variable, const QString &name)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(variable), name);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(_dir.isValid());
        _name = SingleInstance::serverName(_dir.filePath(u"data-%1"_qs.arg(++_n)));
    }

    void secondStartShowsTheFirstAndEnds()
    {
        SingleInstance first(_name);
        QCOMPARE(first.claim(), SingleInstance::Start::First);
        QSignalSpy shown(&first, &SingleInstance::showRequested);
        _verifySecondStartEnds(shown);
        // Another data folder is another program.
        SingleInstance other(SingleInstance::serverName(_dir.filePath(u"other"_qs)));
        QCOMPARE(other.claim(), SingleInstance::Start::First);
        QCOMPARE(shown.count(), 1);
    }

    void staleNameIsTakenOver_data()
    {
        QTest::addColumn<bool>("died");
        QTest::newRow("died") << true;
        QTest::newRow("hangs") << false;
    }
    void staleNameIsTakenOver()
    {
        QFETCH(bool, died);
        QProcess dead;
        QLocalServer hung;
        if (died) {
            // Killed while listening: its socket stays behind.
            startChild(dead, diesListeningVariable, _name);
            QVERIFY(dead.waitForReadyRead(30000));
            ::kill(pid_t(dead.processId()), SIGKILL);
            QVERIFY(dead.waitForFinished(30000));
        } else {
            // Takes connections and never answers.
            QVERIFY(hung.listen(_name));
        }
        SingleInstance taker(_name);
        QCOMPARE(taker.claim(200), SingleInstance::Start::First);
        QSignalSpy shown(&taker, &SingleInstance::showRequested);
        _verifySecondStartEnds(shown);
    }

private:
    void _verifySecondStartEnds(QSignalSpy &shown)
    {
        QProcess second;
        startChild(second, secondStartVariable, _name);
        QVERIFY(second.waitForStarted());
        // This process answers meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(second.state(), QProcess::NotRunning, 30000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(shown.count(), 1);
    }

    QTemporaryDir _dir;
    QString _name;
    int _n = 0;
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A second start, as the program's main does it: ends with success when one is running.
    if (qEnvironmentVariableIsSet(secondStartVariable)) {
        SingleInstance instance(qEnvironmentVariable(secondStartVariable));
        return instance.claim() == SingleInstance::Start::AlreadyRunning ? 0 : 1;
    }
    if (qEnvironmentVariableIsSet(diesListeningVariable)) {
        SingleInstance instance(qEnvironmentVariable(diesListeningVariable));
        if (instance.claim() != SingleInstance::Start::First)
            return 1;
        std::puts("listening");
        std::fflush(stdout);
        return app.exec();
    }
    TestSingleInstance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_single_instance.moc"
