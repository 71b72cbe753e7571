#include "graphics_start.h"

#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>

using zavrin::host::nouveauDisplayDriverPresent;
using zavrin::host::skipThreadedOpenGlProbeUnlessNeeded;

namespace {

const char probeVariable[] = "QT_OPENGL_NO_SANITY_CHECK";

// A stand-in for /sys/class/drm: "card0=i915" makes card0/device/driver point at a driver
// folder named i915, as the kernel links it; a name without "=" is a plain file.
std::filesystem::path makeDrmClass(const QString &root, const QStringList &entries)
{
    namespace fs = std::filesystem;
    const fs::path drm = fs::path(root.toStdString()) / "class" / "drm";
    fs::create_directories(drm);
    for (const QString &entry : entries) {
        const QStringList parts = entry.split(u'=');
        if (parts.size() == 1) {
            QFile file(QString::fromStdString((drm / parts[0].toStdString()).string()));
            file.open(QIODevice::WriteOnly);
            continue;
        }
        const fs::path driver = fs::path(root.toStdString()) / "bus" / "pci" / "drivers" / parts[1].toStdString();
        fs::create_directories(driver);
        const fs::path device = drm / parts[0].toStdString() / "device";
        fs::create_directories(device);
        fs::create_symlink(driver, device / "driver");
    }
    return drm;
}

} // namespace

class TestGraphicsStart : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv(probeVariable); }
    void cleanup() { qunsetenv(probeVariable); }

    void theProbeIsSkippedUnlessNouveauDrivesADisplay_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("nouveau");

        QTest::newRow("intel") << QStringList{u"card0=i915"_qs, u"renderD128=i915"_qs, u"version"_qs} << false;
        QTest::newRow("no devices") << QStringList{u"version"_qs} << false;
        QTest::newRow("nouveau") << QStringList{u"card0=nouveau"_qs, u"renderD128=nouveau"_qs} << true;
        QTest::newRow("nouveau beside intel") << QStringList{u"card0=i915"_qs, u"card1=nouveau"_qs} << true;
        QTest::newRow("a connector without a device") << QStringList{u"card0-HDMI-A-1"_qs, u"card0=amdgpu"_qs} << false;
    }

    void theProbeIsSkippedUnlessNouveauDrivesADisplay()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, nouveau);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        const auto drm = makeDrmClass(root.path(), entries);

        QCOMPARE(nouveauDisplayDriverPresent(drm), nouveau);
        skipThreadedOpenGlProbeUnlessNeeded(drm);
        QCOMPARE(qEnvironmentVariableIsSet(probeVariable), !nouveau);
    }

    void aMachineWithoutTheKernelsListSkipsTheProbe()
    {
        QTemporaryDir root;
        const std::filesystem::path missing = std::filesystem::path(root.path().toStdString()) / "class" / "drm";
        QVERIFY(!nouveauDisplayDriverPresent(missing));
        skipThreadedOpenGlProbeUnlessNeeded(missing);
        QCOMPARE(qgetenv(probeVariable), QByteArray("1"));
    }

    void aValueTheUserSetIsKept()
    {
        QTemporaryDir root;
        const auto drm = makeDrmClass(root.path(), {u"card0=i915"_qs});
        qputenv(probeVariable, "0");
        skipThreadedOpenGlProbeUnlessNeeded(drm);
        QCOMPARE(qgetenv(probeVariable), QByteArray("0"));
    }
};

QTEST_GUILESS_MAIN(TestGraphicsStart)
#include "tst_graphics_start.moc"
