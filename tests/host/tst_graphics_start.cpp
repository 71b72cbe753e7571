/*
 * Checks decisions about OpenGL that depend on the machine and its settings. One sets
 * QT_OPENGL_NO_SANITY_CHECK according to the kernel drivers linked in a DRM folder; a temporary
 * folder tree takes that folder's place, so the results do not depend on the computer running the
 * test. Another decides from the platform name and three backend settings whether warming up the
 * graphics driver is useful. The warm-up itself is run only without a reachable display.
 * Environment variables belong to the whole process, so the tests clear or restore those they
 * change.
 */
#include "graphics_start.h"

#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

using zavrin::host::GraphicsDriverWarmUp;
using zavrin::host::graphicsDriverWarmUpUseful;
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
        // "card0=i915" splits into two parts and gets a driver link; "version" stays one part and
        // becomes a plain file.
        const QStringList parts = entry.split(u'=');
        if (parts.size() == 1) {
            QFile file(QString::fromStdString((drm / parts[0].toStdString()).string()));
            file.open(QIODevice::WriteOnly);
            continue;
        }
        const fs::path driver = fs::path(root.toStdString()) / "bus" / "pci" / "drivers" / parts[1].toStdString();
        // Two entries may name the same driver, as card0 and renderD128 do: a folder that already
        // exists is no error here.
        fs::create_directories(driver);
        const fs::path device = drm / parts[0].toStdString() / "device";
        fs::create_directories(device);
        // The link's target ends in the driver's name. Creating a link that exists throws, so an
        // entry's name may appear only once in a list.
        fs::create_symlink(driver, device / "driver");
    }
    return drm;
}

} // namespace

class TestGraphicsStart : public QObject {
    Q_OBJECT

private slots:
    // Cleared before each test too, as the variable may already be set in the environment the test
    // program was started from.
    void init() { qunsetenv(probeVariable); }
    void cleanup() { qunsetenv(probeVariable); }

    void theProbeIsSkippedUnlessNouveauDrivesADisplay_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("nouveau");

        QTest::newRow("intel") << QStringList{u"card0=i915"_qs, u"renderD128=i915"_qs, u"version"_qs} << false;
        QTest::newRow("no devices") << QStringList{u"version"_qs} << false;
        QTest::newRow("nouveau") << QStringList{u"card0=nouveau"_qs, u"renderD128=nouveau"_qs} << true;
        // One nouveau device is enough, even when another driver has the first card.
        QTest::newRow("nouveau beside intel") << QStringList{u"card0=i915"_qs, u"card1=nouveau"_qs} << true;
        // The connector is a plain file with no device/driver below it; it must neither cause an
        // error nor count as nouveau.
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
        // The variable is set exactly when nouveau is absent: set for "intel", left unset for
        // "nouveau".
        QCOMPARE(qEnvironmentVariableIsSet(probeVariable), !nouveau);
    }

    void aMachineWithoutTheKernelsListSkipsTheProbe()
    {
        QTemporaryDir root;
        // Nothing is created below the root, so this path does not exist.
        const std::filesystem::path missing = std::filesystem::path(root.path().toStdString()) / "class" / "drm";
        QVERIFY(!nouveauDisplayDriverPresent(missing));
        skipThreadedOpenGlProbeUnlessNeeded(missing);
        QCOMPARE(qgetenv(probeVariable), QByteArray("1"));
    }

    void aValueTheUserSetIsKept()
    {
        QTemporaryDir root;
        const auto drm = makeDrmClass(root.path(), {u"card0=i915"_qs});
        // With i915 alone the function would set "1", so a "0" that is still there afterwards
        // shows that the existing value won.
        qputenv(probeVariable, "0");
        skipThreadedOpenGlProbeUnlessNeeded(drm);
        QCOMPARE(qgetenv(probeVariable), QByteArray("0"));
    }

    void theDriverIsWarmedOnlyWhereTheWindowUsesGlx_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QByteArray>("xcbGlIntegration");
        QTest::addColumn<QByteArray>("quickBackend");
        QTest::addColumn<QByteArray>("rhiBackend");
        QTest::addColumn<bool>("useful");

        // An empty array stands for a setting that was not given. Each row expecting false differs
        // from this one in a single value, so it shows that this value alone rules the warm-up
        // out.
        QTest::newRow("X11, defaults") << u"xcb"_qs << QByteArray() << QByteArray() << QByteArray() << true;
        QTest::newRow("X11, GLX asked for") << u"xcb"_qs << QByteArray("xcb_glx") << QByteArray() << QByteArray("opengl") << true;
        QTest::newRow("X11 through EGL") << u"xcb"_qs << QByteArray("xcb_egl") << QByteArray() << QByteArray() << false;
        QTest::newRow("software renderer") << u"xcb"_qs << QByteArray() << QByteArray("software") << QByteArray() << false;
        QTest::newRow("Vulkan") << u"xcb"_qs << QByteArray() << QByteArray() << QByteArray("vulkan") << false;
        QTest::newRow("Wayland") << u"wayland"_qs << QByteArray() << QByteArray() << QByteArray() << false;
        QTest::newRow("offscreen") << u"offscreen"_qs << QByteArray() << QByteArray() << QByteArray() << false;
    }

    void theDriverIsWarmedOnlyWhereTheWindowUsesGlx()
    {
        QFETCH(QString, platform);
        QFETCH(QByteArray, xcbGlIntegration);
        QFETCH(QByteArray, quickBackend);
        QFETCH(QByteArray, rhiBackend);
        QFETCH(bool, useful);

        QCOMPARE(graphicsDriverWarmUpUseful(platform, xcbGlIntegration, quickBackend, rhiBackend), useful);
    }

    // Without a display to reach the thread ends at once, and releasing (again, then on
    // destruction) neither blocks nor fails.
    void aWarmUpWithoutADisplayEndsQuietly()
    {
        // An unset variable comes back as a null array, which is how the end of the test knows to
        // unset it again instead of leaving it empty.
        const QByteArray display = qgetenv("DISPLAY");
        // Must be in place before the warm-up object exists, or its thread could find the real
        // display.
        qputenv("DISPLAY", ":none");
        {
            GraphicsDriverWarmUp warmUp;
            warmUp.release();
            warmUp.release();
        }
        if (display.isNull())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);
    }
};

QTEST_GUILESS_MAIN(TestGraphicsStart)
#include "tst_graphics_start.moc"
