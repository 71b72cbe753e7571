/*
 * Tests how practice questions are drawn: the weight a symbol gets, the walk from a random number
 * to an answer, the choice and shuffle of the options, and the review that asks weak symbols.
 * Exact draws are checked with a scripted generator whose values must be used up to the last one,
 * so an extra or missing draw fails the test. Distributions are checked with a PracticeRandom of
 * fixed seed, by counting answers over many questions and allowing a margin around the expected
 * share. Each test builds its own generator and progress, so the tests share no state and do not
 * depend on their order.
 */
#include "features/practice/practice_question.h"

#include <QTest>

#include <deque>

using namespace zavrin;

namespace {

// Yields the given values in turn, so a test can name each draw.
class ScriptedRandom {
public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    // The full 32-bit range: the test of the uneven tail counts on 2^32 possible values.
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }

    explicit ScriptedRandom(std::initializer_list<result_type> values) : _values(values) {}
    result_type operator()()
    {
        if (_values.empty()) {
            // qFail only records the failure and does not leave this function, so a value must
            // still be returned.
            QTest::qFail("the scripted random values ran out", __FILE__, __LINE__);
            return 0;
        }
        const result_type value = _values.front();
        _values.pop_front();
        return value;
    }
    bool exhausted() const { return _values.empty(); }

private:
    std::deque<result_type> _values;
};

QStringList symbolsOf(const char *text)
{
    // Splitting at an empty separator gives each character, plus an empty string at either end
    // that SkipEmptyParts removes: "ABC" becomes A, B, C.
    return QString::fromLatin1(text).split(QString(), Qt::SkipEmptyParts);
}

// How often each answer comes up in the given number of questions.
template <typename Draw>
QHash<QString, int> countAnswers(int questions, Draw draw)
{
    // An answer that does not come up gets no entry, so the size of the hash is the number of
    // different answers drawn.
    QHash<QString, int> counts;
    for (int i = 0; i < questions; ++i)
        ++counts[draw().answer];
    return counts;
}

// A failed check returns only from this helper. The calling test goes on with its next line,
// though it is already marked as failed.
void checkQuestionShape(const PracticeQuestion &question, const QStringList &pool, qsizetype size)
{
    QCOMPARE(question.options.size(), size);
    QVERIFY(question.options.contains(question.answer));
    // A set drops repeats, so an equal size proves the options distinct.
    QCOMPARE(QSet<QString>(question.options.begin(), question.options.end()).size(), size);
    for (const QString &option : question.options)
        QVERIFY2(pool.contains(option), qPrintable(option));
}

} // namespace

class TestPracticeQuestion : public QObject {
    Q_OBJECT

private slots:
    void weightFor_data()
    {
        QTest::addColumn<int>("stored"); // 99: no entry
        QTest::addColumn<int>("weight");
        QTest::newRow("no-entry") << 99 << 1;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("twelve") << 12 << 12;
    }

    void weightFor()
    {
        QFETCH(int, stored);
        QFETCH(int, weight);
        PracticeWeights weights;
        // The 99 row leaves the map empty, to test a symbol without a stored weight. It must come
        // out as 1, like zero and negative weights.
        if (stored != 99)
            weights.insertOrAssign(QStringLiteral("A"), stored);
        QCOMPARE(detail::weightFor(QStringLiteral("A"), weights), weight);
    }

    // Weights A 2, B (0 counts as 1), C 3: total 6, so r 0-1 is A, 2 is B, 3-5 is C.
    void pickAnswerWalksTheWeights_data()
    {
        QTest::addColumn<uint>("r");
        QTest::addColumn<QString>("answer");
        QTest::newRow("first-of-a") << 0u << QStringLiteral("A");
        QTest::newRow("last-of-a") << 1u << QStringLiteral("A");
        QTest::newRow("zero-weight-counts-one") << 2u << QStringLiteral("B");
        QTest::newRow("first-of-c") << 3u << QStringLiteral("C");
        QTest::newRow("last-of-c") << 5u << QStringLiteral("C");
    }

    void pickAnswerWalksTheWeights()
    {
        QFETCH(uint, r);
        QFETCH(QString, answer);
        ScriptedRandom random{r};
        const PracticeWeights weights{{QStringLiteral("A"), 2}, {QStringLiteral("B"), 0}, {QStringLiteral("C"), 3}};
        // For example, r 5 passes A's 2 and B's 1, which leaves 2, inside C's 3.
        QCOMPARE(detail::pickAnswer(random, symbolsOf("ABC"), weights), answer);
        // One value must be enough: 0 to 5 lie below the total of 6 and need no second draw.
        QVERIFY(random.exhausted());
    }

    void uniformBelowRejectsTheUnevenTail()
    {
        // 2^32 is 4 more than a multiple of 6, so the top 4 values are drawn again.
        ScriptedRandom random{std::numeric_limits<std::uint32_t>::max(), 7};
        // 4294967295 lies in the rejected tail, which starts at 4294967292, so the 7 is drawn next
        // and 7 mod 6 gives 1. Had the first value been accepted, its remainder would be 3.
        QCOMPARE(detail::uniformBelow(random, 6), 1u);
        QVERIFY(random.exhausted());
    }

    void fromSymbolsDrawOrder()
    {
        // Answer: r 2 of weights 1,1,1,1 is "C". Options: index 0 "A", again 2 "C" (already
        // there), 3 "D", 1 "B". Shuffle: n 4 swaps 3 and 0, n 3 swaps 2 and 2, n 2 swaps 1 and 1.
        ScriptedRandom random{2, 0, 2, 3, 1, 0, 2, 1};
        const PracticeQuestion question = PracticeQuestion::fromSymbols(symbolsOf("ABCD"), symbolsOf("ABCD"), random);
        QCOMPARE(question.answer, QStringLiteral("C"));
        // Before the shuffle the options are C, A, D, B, with the answer in front. Only the first
        // swap changes anything, exchanging C and B.
        QCOMPARE(question.options, QStringList({"B", "A", "D", "C"}));
        QCOMPARE(question.morse(), QStringLiteral("-.-."));
        // Eight values in all: one for the answer, four for the options because one was a repeat,
        // and three for the shuffle.
        QVERIFY(random.exhausted());
    }

    void freshLettersAreAskedEvenly()
    {
        PracticeRandom random(1);
        const PracticeProgress fresh;
        const PracticeWeights weights = fresh.spacedRepetitionWeights(practiceModeSymbols(PracticeMode::letters));
        for (const auto &[symbol, weight] : weights)
            QCOMPARE(weight, 4);
        // Equal weights over 26000 questions make about 1000 for each letter, with a standard
        // deviation near 31. The limits of 850 and 1150 leave room for chance but not for a skewed
        // choice.
        const QHash<QString, int> counts = countAnswers(26000, [&] {
            return PracticeQuestion::next(PracticeMode::letters, fresh, false, random);
        });
        QCOMPARE(counts.size(), 26);
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QVERIFY2(it.value() > 850 && it.value() < 1150, qPrintable(it.key()));
    }

    void numbersOfferFourDistinctDigits()
    {
        PracticeRandom random(2);
        const QStringList &digits = practiceModeSymbols(PracticeMode::numbers);
        QHash<QString, int> answerPlaces;
        for (int i = 0; i < 400; ++i) {
            const PracticeQuestion question = PracticeQuestion::random(PracticeMode::numbers, random);
            checkQuestionShape(question, digits, 4);
            // Keyed by the answer's place among the options, so four keys at the end mean that it
            // has stood in every place.
            ++answerPlaces[QString::number(question.options.indexOf(question.answer))];
        }
        // Shuffled: the answer is not always first.
        QCOMPARE(answerPlaces.size(), 4);
    }

    void weakSymbolsAreAskedMoreOften()
    {
        PracticeProgress progress;
        // The updated progress is the return value of recordAnswer, so calls can be chained and
        // the result has to be assigned back.
        progress = progress.recordAnswer(false, QStringLiteral("2")).recordAnswer(false, QStringLiteral("2"));
        for (int i = 0; i < 4; ++i)
            progress = progress.recordAnswer(true, QStringLiteral("5"));
        PracticeRandom random(3);
        // Weights: "2" 12, "5" 1, the eight unseen digits 4 each: total 45.
        const QHash<QString, int> counts = countAnswers(45000, [&] {
            return PracticeQuestion::next(PracticeMode::numbers, progress, false, random);
        });
        // 45000 questions over a total weight of 45 give 1000 for each unit of weight, so about
        // 12000 are expected for "2", 1000 for "5" and 4000 for "7".
        QVERIFY(counts.value(QStringLiteral("2")) > 11000 && counts.value(QStringLiteral("2")) < 13000);
        QVERIFY(counts.value(QStringLiteral("5")) > 700 && counts.value(QStringLiteral("5")) < 1300);
        QVERIFY(counts.value(QStringLiteral("7")) > 3500 && counts.value(QStringLiteral("7")) < 4500);
    }

    void reviewAsksOnlyWeakSymbols()
    {
        PracticeProgress progress;
        // Q and 7 become weak through their wrong answers. E has only a right one and must not be
        // asked.
        progress = progress.recordAnswer(false, QStringLiteral("Q"))
                       .recordAnswer(true, QStringLiteral("E"))
                       .recordAnswer(false, QStringLiteral("7"))
                       .recordAnswer(false, QStringLiteral("7"));
        PracticeRandom random(4);
        const QStringList &all = practiceModeSymbols(PracticeMode::all);
        QSet<QString> otherOptions;
        const QHash<QString, int> counts = countAnswers(2000, [&] {
            const PracticeQuestion question = PracticeQuestion::next(PracticeMode::all, progress, true, random);
            checkQuestionShape(question, all, 4);
            for (const QString &option : question.options) {
                if (option != question.answer)
                    otherOptions.insert(option);
            }
            return question;
        });
        QCOMPARE(counts.keys().size(), 2);
        // Evenly, although "7" has more wrong answers.
        QVERIFY(counts.value(QStringLiteral("Q")) > 900 && counts.value(QStringLiteral("Q")) < 1100);
        // The wrong options come from the whole mode, 26 letters and 10 digits. Q and 7 are among
        // them too, as each can stand beside the other when that one is asked.
        QCOMPARE(otherOptions.size(), 36);
    }

    void reviewWithoutWeakSymbolsUsesTheWeights()
    {
        PracticeProgress progress;
        for (const QString &digit : practiceModeSymbols(PracticeMode::numbers)) {
            for (int i = 0; i < 4; ++i)
                progress = progress.recordAnswer(true, digit);
        }
        progress = progress.recordAnswer(true, QStringLiteral("A"));
        // The fallback is only reached without weak symbols, so this must hold or the comparison
        // below would test something else.
        QVERIFY(progress.weakestSymbols().isEmpty());
        // Weights: "A" 4, the other letters 4, the digits 1. Review on must draw the same.
        PracticeRandom reviewRandom(5);
        PracticeRandom normalRandom(5);
        for (int i = 0; i < 200; ++i) {
            // Equal seeds keep both generators in step only while both calls take the same number
            // of draws, so one extra draw would also upset the questions after it.
            QCOMPARE(PracticeQuestion::next(PracticeMode::all, progress, true, reviewRandom),
                     PracticeQuestion::next(PracticeMode::all, progress, false, normalRandom));
        }
    }

    void emptyAnswerPoolDrawsFromOptions()
    {
        PracticeRandom random(6);
        const QStringList pool = symbolsOf("XYZ");
        // The answer has to come from the option pool here, and three symbols can give only three
        // options.
        for (int i = 0; i < 50; ++i)
            checkQuestionShape(PracticeQuestion::fromSymbols({}, pool, random), pool, 3);
    }

    void emptyOptionPoolUsesTheCandidates()
    {
        PracticeRandom random(7);
        const QStringList pool = symbolsOf("KMRS");
        checkQuestionShape(PracticeQuestion::fromSymbols(pool, {}, random), pool, 4);
    }

    void poolWithRepeatsEnds()
    {
        PracticeRandom random(8);
        const QStringList pool = symbolsOf("AAAABB");
        // Only two different symbols exist, so the question must settle for two options. Drawing
        // on until there were four distinct ones would never end.
        checkQuestionShape(PracticeQuestion::fromSymbols(pool, pool, random), pool, 2);
    }

    void noSymbolsAtAllGiveAnEmptyQuestion()
    {
        PracticeRandom random(9);
        const PracticeQuestion question = PracticeQuestion::fromSymbols({}, {}, random);
        QCOMPARE(question, PracticeQuestion{});
        QCOMPARE(question.morse(), QString());
    }

    void systemSeededGeneratorsDiffer()
    {
        // 128 bits of output each: equal runs would mean a fixed seed, not bad luck.
        const auto firstDraws = [](PracticeRandom random) {
            QList<quint32> draws;
            for (int i = 0; i < 4; ++i)
                draws.append(random());
            return draws;
        };
        const QList<quint32> first = firstDraws(systemSeededPracticeRandom());
        const QList<quint32> second = firstDraws(systemSeededPracticeRandom());
        QVERIFY(first != second);
        // Also compared with a default-constructed generator, in case the system seed was not
        // applied.
        QVERIFY(first != firstDraws(PracticeRandom()));
    }
};

// Nothing here needs an event loop, so no application object is created.
QTEST_APPLESS_MAIN(TestPracticeQuestion)
#include "tst_practice_question.moc"
