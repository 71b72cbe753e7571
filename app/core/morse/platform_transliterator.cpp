#include "platform_transliterator.h"

#include "core/text/unicode_text.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <mecab.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace zavrin {
namespace {

// The scripts ICU's general transliterator handles here. Greek, Armenian, Georgian and the
// rest are left for the romanizer's own tables, which give plain letters.
constexpr const char16_t *generalTransliteratorId =
    u"[[:Arabic:][:Cyrillic:][\\uAC00-\\uD7AF][:Hebrew:][:Han:]] Any-Latin";
// Kana (with the prolonged sound mark, whose script is Common) to Latin, halfwidth forms first.
constexpr const char16_t *kanaTransliteratorId =
    u"[[:Hiragana:][:Katakana:][\\u30FC\\uFF70\\uFF9E\\uFF9F]] Halfwidth-Fullwidth; Hiragana-Katakana; Katakana-Latin";
constexpr const char *mecabArguments = "-r /dev/null -d /var/lib/mecab/dic/ipadic-utf8";

constexpr bool isKana(char32_t c)
{
    return (c >= 0x3040 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)
        || (c >= 0xFF66 && c <= 0xFF9F);
}

constexpr bool isHan(char32_t c)
{
    return c == 0x3005 || c == 0x3007 || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)
        || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

constexpr bool isGeneralScript(char32_t c)
{
    return (c >= 0x0400 && c <= 0x052F) || (c >= 0x1C80 && c <= 0x1C8F) || (c >= 0x2DE0 && c <= 0x2DFF)
        || (c >= 0xA640 && c <= 0xA69F)                                   // Cyrillic
        || (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F) // Hebrew
        || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF)
        || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC) // Arabic
        || (c >= 0xAC00 && c <= 0xD7AF)                                   // Hangul syllables
        || isHan(c);
}

// Runs are transliterated one at a time between these.
bool isRunSeparator(char32_t c)
{
    if (text::isWhitespace(c))
        return true;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        return true;
    default:
        return false;
    }
}

QString applyIcu(const icu::Transliterator *transliterator, QStringView s)
{
    if (!transliterator)
        return s.toString();
    icu::UnicodeString u(reinterpret_cast<const UChar *>(s.utf16()), int32_t(s.size()));
    transliterator->transliterate(u);
    return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

std::unique_ptr<icu::Transliterator> createIcu(const char16_t *id)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, parseError, status));
    if (U_FAILURE(status))
        return nullptr;
    return t;
}

struct MecabDeleter {
    void operator()(MeCab::Model *m) const { MeCab::deleteModel(m); }
    void operator()(MeCab::Tagger *t) const { MeCab::deleteTagger(t); }
    void operator()(MeCab::Lattice *l) const { MeCab::deleteLattice(l); }
};

// Words written together with the word before them: suffixes, conjunctive particles,
// dependent verbs, and auxiliaries after a verb or adjective ("ikimasu", "tabete imasu",
// but "gakusei desu").
bool attachesToPreviousWord(const QList<QByteArray> &features, const QByteArray &previousPartOfSpeech)
{
    if (features.isEmpty())
        return false;
    if (features[0] == "助動詞")
        return previousPartOfSpeech == "動詞" || previousPartOfSpeech == "形容詞" || previousPartOfSpeech == "助動詞";
    return features.size() > 1 && (features[1] == "接尾" || features[1] == "接続助詞" || features[1] == "非自立");
}

std::atomic<bool> enginesExist = false;

// The ICU and MeCab objects, created once. Creating them takes tens of milliseconds; using
// them is serialised because neither ICU transliterators nor a MeCab lattice may be shared
// between threads at the same time.
class Engines {
public:
    Engines()
        : _general(createIcu(generalTransliteratorId))
        , _kana(createIcu(kanaTransliteratorId))
        , _model(MeCab::createModel(mecabArguments))
    {
        if (_model) {
            _tagger.reset(_model->createTagger());
            _lattice.reset(_model->createLattice());
        }
        enginesExist = true;
    }

    QString transliterate(QStringView text, PlatformTransliterator::HanReading hanReading)
    {
        bool hanIsJapanese = hanReading == PlatformTransliterator::HanReading::japanese;
        bool hasWork = false;
        text::forEachCodePoint(text, [&](char32_t c) {
            hanIsJapanese = hanIsJapanese || isKana(c);
            hasWork = hasWork || isKana(c) || isGeneralScript(c);
        });
        if (!hasWork)
            return text.toString();

        const std::lock_guard lock(_mutex);
        QString out;
        out.reserve(text.size());
        qsizetype i = 0;
        while (i < text.size()) {
            const qsizetype start = i;
            const char32_t c = text::nextCodePoint(text, i);
            if (isRunSeparator(c)) {
                out += text.sliced(start, i - start);
                continue;
            }
            bool japanese = false;
            bool general = false;
            qsizetype end = start;
            while (end < text.size()) {
                qsizetype next = end;
                const char32_t d = text::nextCodePoint(text, next);
                if (isRunSeparator(d))
                    break;
                japanese = japanese || (hanIsJapanese && (isKana(d) || isHan(d)));
                general = general || isGeneralScript(d);
                end = next;
            }
            const QStringView run = text.sliced(start, end - start);
            if (japanese)
                out += _remembered(_japaneseRuns, run, [this](QStringView r) { return _japanese(r); });
            else if (general)
                out += _remembered(_generalRuns, run, [this](QStringView r) { return applyIcu(_general.get(), r); });
            else
                out += run;
            i = end;
        }
        return out;
    }

private:
    using Runs = QHash<QString, QString>;

    // A run's result is fixed by its text and the path it takes, and the translator converts
    // the whole text again at every keystroke: runs already seen are looked up instead of
    // going through ICU or MeCab again. The memory is bounded: past the limit it starts over.
    template <typename Convert>
    QString _remembered(Runs &runs, QStringView run, Convert &&convert)
    {
        const QString key = run.toString();
        if (const auto it = runs.constFind(key); it != runs.cend())
            return *it;
        QString result = convert(run);
        _rememberedUnits += key.size() + result.size();
        if (_rememberedUnits > rememberedUnitLimit) {
            _generalRuns.clear();
            _japaneseRuns.clear();
            _rememberedUnits = key.size() + result.size();
        }
        runs.insert(key, result);
        return result;
    }

    // UTF-16 units of remembered runs and results, about 2 MiB.
    static constexpr qsizetype rememberedUnitLimit = 1 << 20;

    // Japanese readings word by word through MeCab, then kana to Latin.
    QString _japanese(QStringView run)
    {
        if (!_tagger || !_lattice)
            return applyIcu(_general.get(), applyIcu(_kana.get(), run));
        const QByteArray utf8 = run.toUtf8();
        _lattice->set_sentence(utf8.constData(), utf8.size());
        if (!_tagger->parse(_lattice.get()))
            return applyIcu(_general.get(), applyIcu(_kana.get(), run));
        QString out;
        QByteArray previousPartOfSpeech;
        for (const MeCab::Node *node = _lattice->bos_node(); node; node = node->next) {
            if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
                continue;
            const QByteArray surface(node->surface, node->length);
            const QList<QByteArray> features = QByteArray(node->feature).split(',');
            // Prefer the pronunciation (は as a particle is "wa"), then the reading, then the word.
            QByteArray reading = surface;
            if (features.size() > 8 && features[8] != "*")
                reading = QByteArray(features[8]).replace("ヲ", "オ"); // spoken "o", though written "wo"
            else if (features.size() > 7 && features[7] != "*")
                reading = features[7];
            const QString word = applyIcu(_general.get(), applyIcu(_kana.get(), QString::fromUtf8(reading)));
            if (!out.isEmpty() && !attachesToPreviousWord(features, previousPartOfSpeech))
                out += u' ';
            out += word;
            previousPartOfSpeech = features.value(0);
        }
        return out;
    }

    std::unique_ptr<icu::Transliterator> _general;
    std::unique_ptr<icu::Transliterator> _kana;
    std::unique_ptr<MeCab::Model, MecabDeleter> _model;
    std::unique_ptr<MeCab::Tagger, MecabDeleter> _tagger;
    std::unique_ptr<MeCab::Lattice, MecabDeleter> _lattice;
    Runs _generalRuns;
    Runs _japaneseRuns;
    qsizetype _rememberedUnits = 0;
    std::mutex _mutex;
};

Engines &engines()
{
    // A function-local static is the thread-safe, create-once guard.
    static Engines instance;
    return instance;
}

class SystemTransliterator final : public PlatformTransliterator {
public:
    using PlatformTransliterator::transliterate;
    QString transliterate(QStringView text, HanReading hanReading) const override
    {
        // Text with nothing for ICU or MeCab never creates them.
        bool hasWork = false;
        text::forEachCodePoint(text, [&](char32_t c) { hasWork = hasWork || isKana(c) || isGeneralScript(c); });
        if (!hasWork)
            return text.toString();
        return engines().transliterate(text, hanReading);
    }
};

} // namespace

const PlatformTransliterator &PlatformTransliterator::system()
{
    static const SystemTransliterator instance;
    return instance;
}

void PlatformTransliterator::warmUp()
{
    engines();
}

bool PlatformTransliterator::enginesCreated()
{
    return enginesExist;
}

} // namespace zavrin
