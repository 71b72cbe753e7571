/*
 * Builds each row's folders under a fresh temporary root, asks ProgramLayout::around for the
 * layout seen from the program's folder, and compares the two paths it returns with the expected
 * ones. Rows hold paths relative to that root, which the test function joins on.
 */
#include "program_layout.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using zavrin::host::ProgramLayout;

// The program finds App's QML modules and the audio plugin both where the build puts them and
// where the install rules do, wherever either tree lies.
class TestProgramLayout : public QObject {
    Q_OBJECT

private slots:
    void findsWhatItLoads_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("programDir");
        QTest::addColumn<QString>("qmlImportPath");
        QTest::addColumn<QString>("audioPluginPath");
        // Only folders are created, never the .so itself, so the plugin's path has to come out
        // even though no file is there.
        QTest::newRow("build-tree") << QStringList{"host", "qml/Zavrin/App"} << "host"
                                    << "qml" << "host/libzavrin_audio_plugin.so";
        QTest::newRow("installed") << QStringList{"bin", "lib/zavrin/qml/Zavrin/App"} << "bin"
                                   << "lib/zavrin/qml" << "lib/zavrin/libzavrin_audio_plugin.so";
        QTest::newRow("installed-in-a-moved-tree")
            << QStringList{"moved/usr/bin", "moved/usr/lib/zavrin/qml/Zavrin/App"} << "moved/usr/bin"
            << "moved/usr/lib/zavrin/qml" << "moved/usr/lib/zavrin/libzavrin_audio_plugin.so";
    }
    void findsWhatItLoads()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, programDir);
        QFETCH(QString, qmlImportPath);
        QFETCH(QString, audioPluginPath);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        for (const QString &folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        const ProgramLayout layout = ProgramLayout::around(root.filePath(programDir));
        // The comparison is textual and only the expected side is cleaned here: a result like
        // "<root>/bin/../lib/zavrin/qml" would fail against "<root>/lib/zavrin/qml".
        QCOMPARE(layout.qmlImportPath, QDir::cleanPath(root.filePath(qmlImportPath)));
        QCOMPARE(layout.audioPluginPath, QDir::cleanPath(root.filePath(audioPluginPath)));
    }
};

QTEST_GUILESS_MAIN(TestProgramLayout)
#include "tst_program_layout.moc"
