// Memory of the real zavrin-morse for large standard input: the peak grows in proportion to
// the input, by a bounded number of bytes per input byte, whatever the size. Each run is
// measured on its own (peak_memory_runner), 1 MiB and 10 MiB, and the slope between them is
// checked, which leaves out what the program needs at any size (libraries, tables).
#include <QProcess>
#include <QTest>


namespace {

struct Run {
    int exitCode = -1;
    qint64 peakBytes = 0;
};

// Runs zavrin-morse through peak_memory_runner, which measures it alone.
Run runMeasured(const QStringList &args, const QString &inputPath)
{
    QProcess p;
    p.start(qEnvironmentVariable("ZAVRIN_PEAK_MEMORY_RUNNER"),
            QStringList{inputPath, qEnvironmentVariable("ZAVRIN_MORSE")} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return {};
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 2)
        return {};
    return {fields[1].toInt(), fields[0].toLongLong() * 1024};
}

QByteArray repeatedTo(const QByteArray &sample, qsizetype size)
{
    QByteArray out = sample.repeated(size / sample.size() + 1);
    out.truncate(size);
    return out;
}

} // namespace

class TestCliMemory : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

private slots:
    void peakGrowsInProportionToTheInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("sample");
        QTest::addColumn<double>("maxBytesPerInputByte");
        const QByteArray english("It was the best of times, it was the worst of times; the quick brown fox. ");
        const QByteArray pattern("... --- ...   .--. .- .-. .. ...   -.-. --.- / .-.-.- | ");
        // The input is held as bytes and then as UTF-16 (3 bytes per byte at the peak); the
        // output is written as it is made. --json holds every field and its JSON copy.
        QTest::newRow("encode") << QStringList{"encode", "-"} << english << 4.0;
        QTest::newRow("encode-json") << QStringList{"encode", "--json", "-"} << english << 24.0;
        QTest::newRow("decode") << QStringList{"decode", "-"} << pattern << 6.0;
        QTest::newRow("normalize") << QStringList{"normalize", "-"} << pattern << 6.0;
        QTest::newRow("romanize") << QStringList{"romanize", "-"} << english << 6.0;
        QTest::newRow("suggest") << QStringList{"suggest", "-"} << english << 8.0; // the text as code points too
    }
    void peakGrowsInProportionToTheInput()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer's shadow memory and quarantine change the figures");
#endif
        QFETCH(QStringList, args);
        QFETCH(QByteArray, sample);
        QFETCH(double, maxBytesPerInputByte);
        QVERIFY(_dir.isValid());
        qint64 peaks[2] = {};
        const qsizetype sizes[2] = {1 << 20, 10 << 20};
        for (int k = 0; k < 2; ++k) {
            const QString path = _dir.filePath(QStringLiteral("in-%1").arg(k));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(repeatedTo(sample, sizes[k]));
            f.close();
            const Run run = runMeasured(args, path);
            QVERIFY(run.exitCode == 0 || run.exitCode == 1);
            peaks[k] = run.peakBytes;
        }
        const double slope = double(peaks[1] - peaks[0]) / double(sizes[1] - sizes[0]);
        qInfo("%s: peak %.1f MiB for 1 MiB in, %.1f MiB for 10 MiB in: %.2f bytes per input byte",
              qPrintable(args.join(u' ')), peaks[0] / 1048576.0, peaks[1] / 1048576.0, slope);
        QVERIFY2(slope <= maxBytesPerInputByte, qPrintable(QString::number(slope)));
    }
};

QTEST_GUILESS_MAIN(TestCliMemory)
#include "tst_cli_memory.moc"
