/*
 * Turns words and letters of South and Southeast Asian scripts into Latin text, one stretch per
 * call. Each scanner for a script tests the code point at the given index and returns nullopt
 * outside its range. Devanagari, Thai, Lao, Khmer and Myanmar are cut out as whole runs and read
 * from left to right by a word function; the other South Asian scripts are read one letter group
 * at a time. What a word function does not recognise goes through the character table. The letter
 * tables come from romanizerTables() and are only read here.
 */
#include "romanizer_syllable_scanners.h"

#include "romanizer_tables.h"

#include "core/text/unicode_text.h"

#include <vector>

namespace zavrin::detail {

// cps[i] is read unchecked, so i must lie inside cps. The pair is tried before the single code
// point, which would otherwise win and leave the second half to be read alone. The word functions
// pass only their own run, so for them a pair never reaches past the end of the word. The result
// is i or i + 1, and a caller that adds one always moves forward.
qsizetype appendCharacterTableValue(QString &out, CodePoints cps, qsizetype i)
{
    const RomanizerTables &t = romanizerTables();
    if (i + 1 < qsizetype(cps.size())) {
        const auto pair = t.characterPairs.constFind({cps[i], cps[i + 1]});
        if (pair != t.characterPairs.cend()) {
            out += *pair;
            return i + 1;
        }
    }
    // A listed code point with an empty value vanishes from the output, while an unlisted one is
    // copied.
    const auto single = t.characters.constFind(cps[i]);
    if (single != t.characters.cend())
        out += *single;
    else
        text::appendCodePoint(out, cps[i]);
    return i;
}

namespace {

constexpr char32_t devanagariNukta = 0x093C;
constexpr char32_t devanagariVirama = 0x094D;
constexpr char32_t devanagariAnusvara = 0x0902;
constexpr char32_t devanagariCandrabindu = 0x0901;
constexpr char32_t devanagariYa = 0x092F;

constexpr bool isJoinerControl(char32_t c)
{
    return c == zeroWidthNonJoiner || c == zeroWidthJoiner;
}

constexpr bool inRange(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// The end (one past) of the run of code points in [first, last] that starts at i.
qsizetype runEnd(CodePoints cps, qsizetype i, char32_t first, char32_t last)
{
    // If cps[i] is outside the range this returns i, an empty run. The callers test cps[i] first,
    // so the runs they pass on hold at least one code point.
    qsizetype end = i;
    while (end < qsizetype(cps.size()) && inRange(cps[end], first, last))
        ++end;
    return end;
}

// Applies a word scanner to the run [i, end) and reports the run's last index.
template <typename WordFunction>
ScanResult wholeRun(CodePoints cps, qsizetype i, qsizetype end, WordFunction romanizeWord)
{
    // Needs end > i: for an empty run the reported index would be i - 1, and the caller would
    // resume at i again. The word is a view, not a copy; its indexes start at 0 and romanizeWord
    // cannot look past the run.
    return ScannerResult{end - 1, romanizeWord(cps.substr(size_t(i), size_t(end - i)))};
}

// Devanagari ---------------------------------------------------------------------------------

struct DevanagariToken {
    // Set only when text ends in an "a" that was added because neither a virama nor a vowel sign
    // followed. The rule for the last consonant chops one character on the strength of this flag.
    bool inherentSchwa = false;
    // The first code point of the token; for a consonant with a nukta, the base letter.
    char32_t source = 0;
    QString text;
};

QString devanagariNasalForNext(CodePoints w, qsizetype k)
{
    // k is the position after the nasal sign. Nuktas and joiners do not decide the sound, so the
    // search goes on to the letter behind them. At the end of the word there is no such letter and
    // the answer is "n", as for the sign that ends में.
    while (k < qsizetype(w.size()) && (w[k] == devanagariNukta || isJoinerControl(w[k])))
        ++k;
    const bool labial = k < qsizetype(w.size()) && romanizerTables().devanagariLabials.contains(w[k]);
    return labial ? QStringLiteral("m") : QStringLiteral("n");
}

// The Devanagari run, stretched over a ZWNJ or ZWJ that directly follows a virama: the joiner
// only shapes the conjunct and belongs to the consonant before it.
qsizetype devanagariRunEnd(CodePoints cps, qsizetype i)
{
    qsizetype end = i;
    const qsizetype n = qsizetype(cps.size());
    // For क, virama, ZWJ, ष the joiner at index 2 follows the virama at 1, so all four form one
    // word. Cut at the joiner, ष would become a word of its own and keep its "a" as a single
    // token. Testing end > i keeps the look back inside the run; a joiner after anything but a
    // virama ends it.
    while (end < n) {
        if (inRange(cps[end], 0x0900, 0x097F))
            ++end;
        else if (isJoinerControl(cps[end]) && end > i && cps[end - 1] == devanagariVirama)
            ++end;
        else
            break;
    }
    return end;
}

// Thai and Lao ---------------------------------------------------------------------------------

// The letters and tables one of the two closely related scripts uses.
struct TaiScript {
    // The tables are held by reference, so they must outlive this struct, which thaiScript() and
    // laoScript() keep in a static.
    const RomanTable &consonants;
    const RomanTable &preposedVowels;
    const RomanTable &followingVowels;
    const QSet<char32_t> &skippedMarks;
    char32_t vowelE;          // the preposed vowel that forms compounds
    char32_t vowelAiFirst;    // the two "ai" vowels swallow a following y letter
    char32_t vowelAiSecond;
    char32_t letterY;
    bool isThai;
};

// Reads one Thai or Lao run. Some vowels are written before the consonant they are spoken after;
// _preposedSyllableAt swaps the two, and _consonantSyllableAt reads syllables that open with the
// consonant. Both end with _finalConsonantAt. The script and the word are not copied and must
// outlive the scanner, which is used as a temporary.
class TaiWordScanner {
public:
    TaiWordScanner(const TaiScript &script, CodePoints word) : _s(script), _w(word), _n(qsizetype(word.size())) {}

    QString romanize()
    {
        QString out;
        qsizetype j = 0;
        while (j < _n) {
            ScanResult r = _preposedSyllableAt(j);
            if (!r)
                r = _consonantSyllableAt(j);
            if (r) {
                out += r->text;
                j = r->nextIndex + 1;
            } else {
                j = appendCharacterTableValue(out, _w, j) + 1;
            }
        }
        return out;
    }

private:
    // Past the end this gives 0, which equals none of the letters compared, so lookaheads need no
    // bounds test of their own.
    char32_t _at(qsizetype i) const { return i < _n ? _w[i] : 0; }

    qsizetype _skipMarks(qsizetype i) const
    {
        while (i < _n && _s.skippedMarks.contains(_w[i]))
            ++i;
        return i;
    }

    bool _consonantHasFollowingVowel(qsizetype i) const
    {
        // A preposed vowel after the consonant counts as well as a following one. Either way the
        // consonant is left to open a syllable instead of closing the one before.
        const qsizetype k = _skipMarks(i + 1);
        return k < _n && (_s.followingVowels.contains(_w[k]) || _s.preposedVowels.contains(_w[k]));
    }

    // A consonant at i (after marks) that no vowel follows closes the syllable; advances i past it.
    QString _finalConsonantAt(qsizetype &i) const
    {
        // i changes only on success; otherwise it stays in front of any marks, and the loop in
        // romanize meets them next. In กิน, once ิ is read as the vowel, น has no vowel after it
        // and closes the syllable.
        const qsizetype k = _skipMarks(i);
        if (k < _n && _s.consonants.contains(_w[k]) && !_consonantHasFollowingVowel(k)) {
            i = k + 1;
            return _s.consonants.value(_w[k]);
        }
        return {};
    }

    ScanResult _consonantSyllableAt(qsizetype i) const
    {
        const auto consonant = _s.consonants.constFind(_w[i]);
        if (consonant == _s.consonants.cend())
            return std::nullopt;
        // An unwritten vowel adds nothing: in นก no vowel sign follows น, so vowel stays empty, ก
        // becomes the final and the result is just the two consonant values.
        qsizetype k = _skipMarks(i + 1);
        QString vowel;
        const char32_t next = _at(k);
        if (_s.isThai && next == U'ว') {
            // ว and ย together are one vowel: สวย gives the value of ส and "uai", with k going
            // from 1 to 3. Without the ย, k stays on ว, which can still be taken as a final
            // consonant below.
            const qsizetype m = _skipMarks(k + 1);
            if (_at(m) == U'ย') {
                vowel = QStringLiteral("uai");
                k = m + 1;
            }
        } else if (_s.isThai && next == U'า') {
            // In ขาว the pair า and ว gives "ao" and k goes from 1 to 3. Looking for ว here keeps
            // it from being read as a final consonant after "a".
            const qsizetype m = _skipMarks(k + 1);
            if (_at(m) == U'ว') {
                vowel = QStringLiteral("ao");
                k = m + 1;
            } else {
                vowel = QStringLiteral("a");
                k = k + 1;
            }
        } else if (k < _n) {
            // Lao comes straight here, as the two cases above are for Thai only.
            const auto following = _s.followingVowels.constFind(next);
            if (following != _s.followingVowels.cend()) {
                vowel = *following;
                ++k;
            }
        }
        // This moves k past the consonant it takes, so it has to run before k - 1 is worked out as
        // the last index.
        const QString final = _finalConsonantAt(k);
        return ScannerResult{k - 1, *consonant + vowel + final};
    }

    // Vowels written as "e" plus a later sign; k is the position after the consonant.
    std::optional<QString> _eCompoundVowelAt(qsizetype &k) const
    {
        // k moves only when a compound is found. With nullopt it stays where it was, and the
        // caller keeps the plain preposed vowel.
        const char32_t c = _at(k);
        if (_s.isThai) {
            if (c == U'า') {
                // The longer pattern is tried first: เกาะ has ะ after า and gives "o", with k
                // going from 2 to 4, while เรา stops at า and gives "ao", with k at 3.
                const qsizetype m = _skipMarks(k + 1);
                if (_at(m) == U'ะ') {
                    k = m + 1;
                    return QStringLiteral("o");
                }
                k = k + 1;
                return QStringLiteral("ao");
            }
            if (c == U'\u0E35' || c == U'\u0E37') {
                // เมีย gives "ia" and uses up ย; เมือง gives "uea", uses up อ and leaves ง to be
                // the final consonant.
                const qsizetype m = _skipMarks(k + 1);
                if (c == U'\u0E35' && _at(m) == U'ย') {
                    k = m + 1;
                    return QStringLiteral("ia");
                }
                if (c == U'\u0E37' && _at(m) == U'อ') {
                    k = m + 1;
                    return QStringLiteral("uea");
                }
            }
            return std::nullopt;
        }
        if (c == U'\u0EB7') {
            const qsizetype m = _skipMarks(k + 1);
            if (_at(m) == U'ອ') {
                k = m + 1;
                return QStringLiteral("uea");
            }
        }
        if (c == U'ຽ') {
            k = k + 1;
            return QStringLiteral("ia");
        }
        return std::nullopt;
    }

    ScanResult _preposedSyllableAt(qsizetype i) const
    {
        // A preposed vowel counts only with a consonant directly after it. At the end of the word,
        // or before anything else, romanize goes on to its other readings.
        const auto preposed = _s.preposedVowels.constFind(_w[i]);
        if (preposed == _s.preposedVowels.cend() || i + 1 >= _n)
            return std::nullopt;
        const auto consonant = _s.consonants.constFind(_w[i + 1]);
        if (consonant == _s.consonants.cend())
            return std::nullopt;
        qsizetype k = _skipMarks(i + 2);
        QString vowel = *preposed;
        if (_w[i] == _s.vowelE) {
            if (auto compound = _eCompoundVowelAt(k))
                vowel = *compound;
        } else if ((_w[i] == _s.vowelAiFirst || _w[i] == _s.vowelAiSecond) && _at(k) == _s.letterY) {
            // In ไทย the ย belongs to the vowel: k goes from 2 to 3, so the search for a final
            // consonant does not add it a second time.
            ++k;
        }
        const QString final = _finalConsonantAt(k);
        // The consonant goes out before the vowel, the reverse of the written order: ไป becomes
        // the value of ป, then that of ไ.
        return ScannerResult{k - 1, *consonant + vowel + final};
    }

    const TaiScript &_s;
    CodePoints _w;
    qsizetype _n;
};

const TaiScript &thaiScript()
{
    const RomanizerTables &t = romanizerTables();
    // The values are matched to the fields by position: vowelE, the two "ai" vowels, then the y
    // letter. Reordering the struct means reordering both scripts.
    static const TaiScript script{t.thaiConsonants, t.thaiPreposedVowels, t.thaiFollowingVowels, t.thaiSkippedMarks,
                                  U'เ', U'ไ', U'ใ', U'ย', true};
    return script;
}

const TaiScript &laoScript()
{
    const RomanizerTables &t = romanizerTables();
    static const TaiScript script{t.laoConsonants, t.laoPreposedVowels, t.laoFollowingVowels, t.laoSkippedMarks,
                                  U'ເ', U'ໄ', U'ໃ', U'ຍ', false};
    return script;
}

// Khmer --------------------------------------------------------------------------------------

constexpr char32_t khmerCoeng = 0x17D2;

// In ខ្មែរ the coeng and ម join the opening ខ, ែ is the vowel sign, and រ, with nothing after it,
// closes the syllable, so all five code points are consumed in one call.
ScanResult romanizeKhmerSyllableAt(CodePoints w, qsizetype i)
{
    const RomanizerTables &t = romanizerTables();
    const qsizetype n = qsizetype(w.size());
    const auto consonant = t.khmerConsonants.constFind(w[i]);
    if (consonant == t.khmerConsonants.cend())
        return std::nullopt;
    QString text = *consonant;
    qsizetype k = i + 1;
    // Subscript consonants: coeng followed by the consonant written below.
    while (k + 1 < n && w[k] == khmerCoeng && t.khmerConsonants.contains(w[k + 1])) {
        text += t.khmerConsonants.value(w[k + 1]);
        k += 2;
    }
    if (k < n && t.khmerVowelSigns.contains(w[k])) {
        text += t.khmerVowelSigns.value(w[k]);
        ++k;
    }
    while (k < n && t.khmerSkippedMarks.contains(w[k]))
        ++k;
    if (k < n && t.khmerConsonants.contains(w[k])) {
        // A consonant with its own vowel sign or subscript opens the next syllable. In ភាសា the ស
        // is followed by ា, so it is left for the next call; taken as a closing consonant, it
        // would leave that sign without its letter.
        const bool startsSyllable =
            k + 1 < n && (t.khmerVowelSigns.contains(w[k + 1]) || w[k + 1] == khmerCoeng);
        if (!startsSyllable) {
            text += t.khmerConsonants.value(w[k]);
            ++k;
        }
    }
    return ScannerResult{k - 1, text};
}

// Myanmar ------------------------------------------------------------------------------------

constexpr char32_t myanmarVowelE = 0x1031;
constexpr char32_t myanmarAsat = 0x103A;

constexpr bool isMyanmarVowelAa(char32_t c)
{
    return c == 0x102C || c == 0x102B;
}

ScanResult romanizeMyanmarSyllableAt(CodePoints w, qsizetype i)
{
    const RomanizerTables &t = romanizerTables();
    const qsizetype n = qsizetype(w.size());
    const auto consonant = t.myanmarConsonants.constFind(w[i]);
    if (consonant == t.myanmarConsonants.cend())
        return std::nullopt;
    QString medials;
    QString vowels;
    bool hasE = false;
    bool hasAa = false;
    qsizetype k = i + 1;
    // Signs go into separate slots instead of straight to the output, because the sound of ေ
    // depends on what comes after it. The loop stops at the first code point that fits no slot and
    // is not a skipped mark.
    for (; k < n; ++k) {
        const char32_t c = w[k];
        if (const auto medial = t.myanmarMedials.constFind(c); medial != t.myanmarMedials.cend())
            medials += *medial;
        else if (c == myanmarVowelE)
            hasE = true;
        else if (isMyanmarVowelAa(c))
            hasAa = true;
        else if (const auto sign = t.myanmarVowelSigns.constFind(c); sign != t.myanmarVowelSigns.cend())
            vowels += *sign;
        else if (!t.myanmarSkippedMarks.contains(c))
            break;
    }
    // Read before the vowel, whose choice depends on it. Only a consonant with an asat closes the
    // syllable. In ကောင်း both flags are set and င with its asat is the final; if its table value
    // is "ng" the vowel is "au", otherwise "aw".
    QString final;
    if (k + 1 < n && t.myanmarConsonants.contains(w[k]) && w[k + 1] == myanmarAsat) {
        final = t.myanmarConsonants.value(w[k]);
        k += 2;
        while (k < n && t.myanmarSkippedMarks.contains(w[k]))
            ++k;
    }
    QString vowel;
    // The two flags take precedence: signs gathered in vowels are written only when neither is
    // set.
    if (hasE && hasAa)
        vowel = final == QLatin1String("ng") ? QStringLiteral("au") : QStringLiteral("aw");
    else if (hasE)
        vowel = QStringLiteral("e");
    else if (hasAa)
        vowel = QStringLiteral("a");
    else
        vowel = vowels;
    return ScannerResult{k - 1, *consonant + medials + vowel + final};
}

// Walks a word trying one syllable scanner at each position, else the character table.
QString romanizeSyllables(CodePoints w, ScanResult (*syllableAt)(CodePoints, qsizetype))
{
    QString out;
    qsizetype j = 0;
    while (j < qsizetype(w.size())) {
        // Both branches consume at least the code point at j, so the walk always reaches the end.
        if (ScanResult r = syllableAt(w, j)) {
            out += r->text;
            j = r->nextIndex + 1;
        } else {
            j = appendCharacterTableValue(out, w, j) + 1;
        }
    }
    return out;
}

} // namespace

// Tokens are collected first and joined later, because only at the end of the word is it known
// which consonant is last. With "gh" and "r" as table values, घर gives "gha" and "ra", and the
// last loses its vowel: "ghar". A word of one token, such as न, keeps its "a", and so does प्रिय,
// which ends in ya.
QString romanizeDevanagariWord(CodePoints w)
{
    const RomanizerTables &t = romanizerTables();
    const qsizetype n = qsizetype(w.size());
    std::vector<DevanagariToken> tokens;
    qsizetype j = 0;
    while (j < n) {
        const char32_t c = w[j];
        DevanagariToken token;
        token.source = c;
        if (const auto consonant = t.devanagariConsonants.constFind(c); consonant != t.devanagariConsonants.cend()) {
            QString v = *consonant;
            qsizetype k = j + 1;
            if (k < n && w[k] == devanagariNukta) {
                // A consonant without a nukta form in the table keeps its plain value; the sign is
                // consumed either way.
                v = t.devanagariNuktaConsonants.value(c, v);
                ++k;
            }
            if (k < n && w[k] == devanagariVirama) {
                // The virama removes the inherent vowel, so no "a" is added and the flag stays
                // off. A joiner behind it, which devanagariRunEnd let into the run, is consumed
                // here so that it does not become a token.
                ++k;
                if (k < n && isJoinerControl(w[k]))
                    ++k;
            } else if (const auto sign = k < n ? t.devanagariVowelSigns.constFind(w[k]) : t.devanagariVowelSigns.cend();
                       sign != t.devanagariVowelSigns.cend()) {
                // The written vowel takes the place of the inherent one, so the last-consonant
                // rule leaves this token alone.
                v += *sign;
                ++k;
            } else {
                v += u'a';
                token.inherentSchwa = true;
            }
            token.text = v;
            j = k;
        } else if (c == devanagariAnusvara || c == devanagariCandrabindu) {
            token.text = devanagariNasalForNext(w, j + 1);
            ++j;
        } else if (const auto independent = t.devanagariIndependents.constFind(c);
                   independent != t.devanagariIndependents.cend()) {
            token.text = *independent;
            ++j;
        } else {
            j = appendCharacterTableValue(token.text, w, j) + 1;
        }
        tokens.push_back(std::move(token));
    }
    // Hindi does not say the inherent vowel of a word's last consonant, except after "ya".
    if (tokens.size() >= 2 && tokens.back().inherentSchwa && tokens.back().source != devanagariYa)
        tokens.back().text.chop(1);
    QString out;
    for (const DevanagariToken &token : tokens)
        out += token.text;
    return out;
}

ScanResult romanizeDevanagariWordAt(CodePoints cps, qsizetype i)
{
    if (!inRange(cps[i], 0x0900, 0x097F))
        return std::nullopt;
    return wholeRun(cps, i, devanagariRunEnd(cps, i), romanizeDevanagariWord);
}

// Reads one consonant with its nukta, if any, and then a vowel sign, a virama or an added "a". No
// word is gathered, so a final consonant keeps its "a", unlike in Devanagari: the three letters of
// কলম come back from three calls, each with "a" added.
ScanResult romanizeSouthAsianAt(CodePoints cps, qsizetype i)
{
    const char32_t x = cps[i];
    // The nine scripts live in U+0980..U+0DFF, and Bengali and Oriya also punctuate with the
    // Devanagari dandas; nothing else can match.
    if (!inRange(x, 0x0980, 0x0DFF) && !inRange(x, 0x0964, 0x0965))
        return std::nullopt;
    const qsizetype n = qsizetype(cps.size());
    // The first script that lists x decides, and within a script the others table is asked before
    // the consonants.
    for (const SouthAsianScript &script : romanizerTables().southAsianScripts) {
        if (const auto other = script.others.constFind(x); other != script.others.cend())
            return ScannerResult{i, *other};
        const auto consonant = script.consonants.constFind(x);
        if (consonant == script.consonants.cend())
            continue;
        QString v = *consonant;
        qsizetype last = i;
        // A script without a nukta skips this step. From here on last is the final index consumed
        // so far.
        if (script.nukta && last + 1 < n && cps[last + 1] == *script.nukta) {
            v = script.nuktaConsonants.value(x, v);
            ++last;
        }
        // The end of the text has to be caught before cps[last + 1] is read.
        if (last + 1 >= n)
            return ScannerResult{last, v + u'a'};
        const char32_t next = cps[last + 1];
        if (next == script.virama) {
            ++last;
            if (last + 1 < n && isJoinerControl(cps[last + 1]))
                ++last;
            return ScannerResult{last, v};
        }
        if (const auto sign = script.vowelSigns.constFind(next); sign != script.vowelSigns.cend())
            return ScannerResult{last + 1, v + *sign};
        // The code point in next is not part of this group, so last leaves it out and the
        // following call starts there.
        return ScannerResult{last, v + u'a'};
    }
    return std::nullopt;
}

ScanResult romanizeThaiWordAt(CodePoints cps, qsizetype i)
{
    if (!inRange(cps[i], 0x0E00, 0x0E7F))
        return std::nullopt;
    // A space or a Latin letter ends the run, while digits and signs of the block stay in it and
    // reach the character table when the scanner does not know them.
    return wholeRun(cps, i, runEnd(cps, i, 0x0E00, 0x0E7F),
                    [](CodePoints w) { return TaiWordScanner(thaiScript(), w).romanize(); });
}

ScanResult romanizeLaoWordAt(CodePoints cps, qsizetype i)
{
    if (!inRange(cps[i], 0x0E80, 0x0EFF))
        return std::nullopt;
    return wholeRun(cps, i, runEnd(cps, i, 0x0E80, 0x0EFF),
                    [](CodePoints w) { return TaiWordScanner(laoScript(), w).romanize(); });
}

ScanResult romanizeKhmerWordAt(CodePoints cps, qsizetype i)
{
    if (!inRange(cps[i], 0x1780, 0x17FF))
        return std::nullopt;
    // Khmer and Myanmar share the same walk and differ only in the syllable scanner handed to it.
    return wholeRun(cps, i, runEnd(cps, i, 0x1780, 0x17FF),
                    [](CodePoints w) { return romanizeSyllables(w, romanizeKhmerSyllableAt); });
}

ScanResult romanizeMyanmarWordAt(CodePoints cps, qsizetype i)
{
    if (!inRange(cps[i], 0x1000, 0x109F))
        return std::nullopt;
    return wholeRun(cps, i, runEnd(cps, i, 0x1000, 0x109F),
                    [](CodePoints w) { return romanizeSyllables(w, romanizeMyanmarSyllableAt); });
}

} // namespace zavrin::detail
