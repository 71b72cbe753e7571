/*
 * Swaps whole phrases for fixed Latin spellings, matching exact UTF-16 units. One static list
 * holds the pairs, and a bit set built from that list tells which units can begin a phrase. A
 * single read of the text groups the possible start positions by unit; the list is then walked in
 * order, each phrase claiming the stretches that no earlier phrase has taken; a last walk builds
 * the result from those claims. Text outside the claimed stretches comes through unchanged. Both
 * shared tables are built on first use and stay constant afterwards, so calls share no changing
 * state.
 */
#include "romanizer_phrase_overrides.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <bitset>

namespace zavrin::detail {

// Phrases are compared unit by unit, with no folding of look-alike letters, so spellings that
// differ by one code point need their own entries: كتاب gives "kitab", while کتاب, written with
// the other kaf, gives "ketab". Vowel marks count too, so مَرْحَبًا matches only when the text
// carries the same marks. No word boundary is required either: in السوق just the part سوق is
// replaced and the two letters before it stay. A new short phrase therefore also acts inside
// longer words.
const std::vector<PhraseOverride> &romanizerPhraseOverrides()
{
    // Order matters: a longer phrase listed before a shorter one it contains wins.
    static const std::vector<PhraseOverride> overrides = {
        // kana
        {QStringLiteral(u"こんにちは"), QStringLiteral("konnichiwa")},
        {QStringLiteral(u"こんばんは"), QStringLiteral("konbanwa")},
        {QStringLiteral(u"コンニチハ"), QStringLiteral("konnichiwa")},
        {QStringLiteral(u"コンバンハ"), QStringLiteral("konbanwa")},
        // Arabic script
        {QStringLiteral(u"السلام عليكم"), QStringLiteral("assalam alaykum")},
        {QStringLiteral(u"صباح الخير"), QStringLiteral("sabah alkhayr")},
        {QStringLiteral(u"مساء الخير"), QStringLiteral("masa alkhayr")},
        {QStringLiteral(u"كيف الحال"), QStringLiteral("kayf alhal")},
        {QStringLiteral(u"اللغة العربية"), QStringLiteral("allugha alarabiya")},
        {QStringLiteral(u"الطوارئ"), QStringLiteral("altawari")},
        {QStringLiteral(u"الشرطة"), QStringLiteral("alshurta")},
        {QStringLiteral(u"أين المستشفى في الجزائر"), QStringLiteral("ayn almustashfa fi aljazair")},
        {QStringLiteral(u"المستشفى"), QStringLiteral("almustashfa")},
        {QStringLiteral(u"المطار"), QStringLiteral("almatar")},
        {QStringLiteral(u"القطار"), QStringLiteral("alqitar")},
        {QStringLiteral(u"الجزائر"), QStringLiteral("aljazair")},
        {QStringLiteral(u"وهران"), QStringLiteral("wahran")},
        {QStringLiteral(u"قسنطينة"), QStringLiteral("qasantina")},
        {QStringLiteral(u"القاهرة"), QStringLiteral("alqahira")},
        {QStringLiteral(u"الرياض"), QStringLiteral("alriyad")},
        {QStringLiteral(u"السعودية"), QStringLiteral("alsaudiya")},
        {QStringLiteral(u"الوقت"), QStringLiteral("alwaqt")},
        {QStringLiteral(u"الساعة"), QStringLiteral("alsaa")},
        {QStringLiteral(u"مستشفى"), QStringLiteral("mustashfa")},
        {QStringLiteral(u"من فضلك"), QStringLiteral("min fadlak")},
        {QStringLiteral(u"ساعدني"), QStringLiteral("saidni")},
        {QStringLiteral(u"أحتاج"), QStringLiteral("ahtaj")},
        {QStringLiteral(u"مساعدة"), QStringLiteral("musaada")},
        {QStringLiteral(u"أين"), QStringLiteral("ayn")},
        {QStringLiteral(u"اليوم"), QStringLiteral("alyawm")},
        {QStringLiteral(u"غدا"), QStringLiteral("ghadan")},
        {QStringLiteral(u"ماء"), QStringLiteral("maa")},
        {QStringLiteral(u"طعام"), QStringLiteral("taam")},
        {QStringLiteral(u"سوق"), QStringLiteral("suq")},
        {QStringLiteral(u"بيت"), QStringLiteral("bayt")},
        {QStringLiteral(u"طريق"), QStringLiteral("tariq")},
        {QStringLiteral(u"هاتف"), QStringLiteral("hatif")},
        {QStringLiteral(u"مدرسة"), QStringLiteral("madrasa")},
        {QStringLiteral(u"جامعة"), QStringLiteral("jamia")},
        {QStringLiteral(u"محطة"), QStringLiteral("mahatta")},
        {QStringLiteral(u"فندق"), QStringLiteral("funduq")},
        {QStringLiteral(u"مصر"), QStringLiteral("misr")},
        {QStringLiteral(u"صديق"), QStringLiteral("sadiq")},
        {QStringLiteral(u"جديدة"), QStringLiteral("jadida")},
        {QStringLiteral(u"كتاب"), QStringLiteral("kitab")},
        {QStringLiteral(u"مَرْحَبًا"), QStringLiteral("marhaban")},
        {QStringLiteral(u"شكرا"), QStringLiteral("shukran")},
        {QStringLiteral(u"واش"), QStringLiteral("wash")},
        {QStringLiteral(u"راك"), QStringLiteral("rak")},
        {QStringLiteral(u"بزاف"), QStringLiteral("bzaf")},
        {QStringLiteral(u"سلام"), QStringLiteral("salam")},
        {QStringLiteral(u"دنیا"), QStringLiteral("donya")},
        {QStringLiteral(u"خداحافظ"), QStringLiteral("khodahafez")},
        {QStringLiteral(u"زبان"), QStringLiteral("zaban")},
        {QStringLiteral(u"دانشگاه"), QStringLiteral("daneshgah")},
        {QStringLiteral(u"تهران"), QStringLiteral("tehran")},
        {QStringLiteral(u"صبح بخیر"), QStringLiteral("sobh bekheyr")},
        {QStringLiteral(u"شب بخیر"), QStringLiteral("shab bekheyr")},
        {QStringLiteral(u"حال شما چطور است"), QStringLiteral("hal shoma chetor ast")},
        {QStringLiteral(u"کمک کنید"), QStringLiteral("komak konid")},
        {QStringLiteral(u"بیمارستان"), QStringLiteral("bimarestan")},
        {QStringLiteral(u"پلیس"), QStringLiteral("polis")},
        {QStringLiteral(u"فرودگاه"), QStringLiteral("forudgah")},
        {QStringLiteral(u"قطار"), QStringLiteral("qatar")},
        {QStringLiteral(u"هتل"), QStringLiteral("hotel")},
        {QStringLiteral(u"ایران"), QStringLiteral("iran")},
        {QStringLiteral(u"شهر"), QStringLiteral("shahr")},
        {QStringLiteral(u"امروز"), QStringLiteral("emruz")},
        {QStringLiteral(u"فردا"), QStringLiteral("farda")},
        {QStringLiteral(u"زمان"), QStringLiteral("zaman")},
        {QStringLiteral(u"آب"), QStringLiteral("ab")},
        {QStringLiteral(u"غذا"), QStringLiteral("ghaza")},
        {QStringLiteral(u"بازار"), QStringLiteral("bazar")},
        {QStringLiteral(u"تلفن"), QStringLiteral("telefon")},
        {QStringLiteral(u"راه"), QStringLiteral("rah")},
        {QStringLiteral(u"کتاب"), QStringLiteral("ketab")},
        {QStringLiteral(u"مدرسه"), QStringLiteral("madrese")},
        {QStringLiteral(u"فارسی"), QStringLiteral("farsi")},
        {QStringLiteral(u"آپ کیسے ہیں"), QStringLiteral("aap kaise hain")},
        {QStringLiteral(u"براہ کرم مدد کریں"), QStringLiteral("barah karam madad karen")},
        {QStringLiteral(u"میں ٹھیک ہوں"), QStringLiteral("main theek hoon")},
        {QStringLiteral(u"ہوائی اڈہ"), QStringLiteral("hawai adda")},
        {QStringLiteral(u"شکریہ"), QStringLiteral("shukriya")},
        {QStringLiteral(u"اردو"), QStringLiteral("urdu")},
        {QStringLiteral(u"پاکستان"), QStringLiteral("pakistan")},
        {QStringLiteral(u"مدد"), QStringLiteral("madad")},
        {QStringLiteral(u"کریں"), QStringLiteral("karen")},
        {QStringLiteral(u"گپ"), QStringLiteral("gap")},
        {QStringLiteral(u"ٹھیک"), QStringLiteral("theek")},
        {QStringLiteral(u"ہسپتال"), QStringLiteral("haspatal")},
        {QStringLiteral(u"پولیس"), QStringLiteral("polis")},
        {QStringLiteral(u"ٹرین"), QStringLiteral("train")},
        {QStringLiteral(u"ہوٹل"), QStringLiteral("hotel")},
        {QStringLiteral(u"شہر"), QStringLiteral("shehar")},
        {QStringLiteral(u"کراچی"), QStringLiteral("karachi")},
        {QStringLiteral(u"لاہور"), QStringLiteral("lahore")},
        {QStringLiteral(u"آج"), QStringLiteral("aaj")},
        {QStringLiteral(u"کل"), QStringLiteral("kal")},
        {QStringLiteral(u"وقت"), QStringLiteral("waqt")},
        {QStringLiteral(u"پانی"), QStringLiteral("pani")},
        {QStringLiteral(u"کھانا"), QStringLiteral("khana")},
        {QStringLiteral(u"فون"), QStringLiteral("fon")},
        {QStringLiteral(u"سڑک"), QStringLiteral("sarak")},
        {QStringLiteral(u"اسکول"), QStringLiteral("school")},
        {QStringLiteral(u"جامعہ"), QStringLiteral("jamia")},
        {QStringLiteral(u"دوست"), QStringLiteral("dost")},
        // Ethiopic
        {QStringLiteral(u"አማርኛ"), QStringLiteral("amarinya")},
        {QStringLiteral(u"ኢትዮጵያ"), QStringLiteral("ityopiya")},
        {QStringLiteral(u"አመሰግናለሁ"), QStringLiteral("ameseginalehu")},
        {QStringLiteral(u"እናመሰግናለን"), QStringLiteral("enameseginalen")},
        {QStringLiteral(u"እንዴት"), QStringLiteral("endet")},
        {QStringLiteral(u"ነህ"), QStringLiteral("neh")},
        {QStringLiteral(u"አዲስ"), QStringLiteral("addis")},
        {QStringLiteral(u"አበባ"), QStringLiteral("abeba")},
        {QStringLiteral(u"ጤና"), QStringLiteral("tena")},
        {QStringLiteral(u"ትምህርት"), QStringLiteral("timihirt")},
        {QStringLiteral(u"ዛሬ"), QStringLiteral("zare")},
        {QStringLiteral(u"ውሃ"), QStringLiteral("wiha")},
        {QStringLiteral(u"ስልክ"), QStringLiteral("silk")},
        {QStringLiteral(u"መንገድ"), QStringLiteral("menged")},
        {QStringLiteral(u"ገበያ"), QStringLiteral("gebeya")},
        {QStringLiteral(u"ቤት"), QStringLiteral("bet")},
        {QStringLiteral(u"ባቡር"), QStringLiteral("babur")},
        {QStringLiteral(u"ጣቢያ"), QStringLiteral("tabiya")},
        // Devanagari
        {QStringLiteral(u"फ़ोन"), QStringLiteral("fon")},
        {QStringLiteral(u"सड़क"), QStringLiteral("sarak")},
        {QStringLiteral(u"स्टेशन"), QStringLiteral("steshan")},
        {QStringLiteral(u"बाजार"), QStringLiteral("bajar")},
        {QStringLiteral(u"स्वागत"), QStringLiteral("swagat")},
        {QStringLiteral(u"स्वास्थ्य"), QStringLiteral("swasthya")},
        {QStringLiteral(u"काठमांडू"), QStringLiteral("kathmandu")},
        {QStringLiteral(u"काठमाडौँ"), QStringLiteral("kathmandu")},
        {QStringLiteral(u"काठमाडौं"), QStringLiteral("kathmandu")},
        // Thai
        {QStringLiteral(u"ภาษาไทย"), QStringLiteral("phasa thai")},
        {QStringLiteral(u"สวัสดีครับ"), QStringLiteral("sawasdi khrap")},
        {QStringLiteral(u"กรุณาช่วยด้วย"), QStringLiteral("karuna chuai duai")},
        {QStringLiteral(u"ช่วยด้วย"), QStringLiteral("chuai duai")},
        {QStringLiteral(u"เข้าใจแล้ว"), QStringLiteral("khao chai laeo")},
        {QStringLiteral(u"เข้าใจ"), QStringLiteral("khao chai")},
        {QStringLiteral(u"ขอบคุณค่ะ"), QStringLiteral("khop khun kha")},
        {QStringLiteral(u"ขอบคุณ"), QStringLiteral("khop khun")},
        {QStringLiteral(u"โรงเรียน"), QStringLiteral("rong rian")},
        {QStringLiteral(u"โรงพยาบาล"), QStringLiteral("rong phayaban")},
        {QStringLiteral(u"ประเทศไทย"), QStringLiteral("prathet thai")},
        {QStringLiteral(u"กรุงเทพ"), QStringLiteral("krung thep")},
        {QStringLiteral(u"สนามบิน"), QStringLiteral("sanam bin")},
        {QStringLiteral(u"รถไฟ"), QStringLiteral("rot fai")},
        {QStringLiteral(u"เชียงใหม่"), QStringLiteral("chiang mai")},
        {QStringLiteral(u"ภูเก็ต"), QStringLiteral("phuket")},
        {QStringLiteral(u"ภาษาอังกฤษ"), QStringLiteral("phasa angkrit")},
        {QStringLiteral(u"ตัวเลข"), QStringLiteral("tua lek")},
        {QStringLiteral(u"ใช่ไหม"), QStringLiteral("chai mai")},
        {QStringLiteral(u"เปิดประตู"), QStringLiteral("poet pratu")},
        {QStringLiteral(u"อ่านหนังสือ"), QStringLiteral("an nangsue")},
        {QStringLiteral(u"มหาวิทยาลัย"), QStringLiteral("mahawitthayalai")},
        {QStringLiteral(u"อากาศดีไหม"), QStringLiteral("akat di mai")},
        {QStringLiteral(u"แม่และเด็ก"), QStringLiteral("mae lae dek")},
        {QStringLiteral(u"เกาะสมุย"), QStringLiteral("ko samui")},
        {QStringLiteral(u"แก้วแล้ว"), QStringLiteral("kaeo laeo")},
        {QStringLiteral(u"กินข้าว"), QStringLiteral("kin khao")},
        {QStringLiteral(u"วันนี้"), QStringLiteral("wan ni")},
        {QStringLiteral(u"น้ำ"), QStringLiteral("nam")},
        {QStringLiteral(u"บ้าน"), QStringLiteral("ban")},
        {QStringLiteral(u"โทรศัพท์"), QStringLiteral("thorasap")},
        {QStringLiteral(u"ถนน"), QStringLiteral("thanon")},
        {QStringLiteral(u"สถานี"), QStringLiteral("sathani")},
        {QStringLiteral(u"ตลาด"), QStringLiteral("talat")},
        {QStringLiteral(u"เพื่อน"), QStringLiteral("phuean")},
        {QStringLiteral(u"ครับ"), QStringLiteral("khrap")},
        {QStringLiteral(u"ค่ะ"), QStringLiteral("kha")},
        {QStringLiteral(u"ไทย"), QStringLiteral("thai")},
        {QStringLiteral(u"ไป"), QStringLiteral("pai")},
        {QStringLiteral(u"ไหน"), QStringLiteral("nai")},
        {QStringLiteral(u"สวัสดี"), QStringLiteral("sawasdi")},
        // Myanmar
        {QStringLiteral(u"မင်္ဂလာပါ"), QStringLiteral("mingalaba")},
        {QStringLiteral(u"မြန်မာ"), QStringLiteral("myanmar")},
        {QStringLiteral(u"မန္တလေး"), QStringLiteral("mandalay")},
        {QStringLiteral(u"နေကောင်းလား"), QStringLiteral("ne kaung la")},
        {QStringLiteral(u"ကျေးဇူးတင်ပါတယ်"), QStringLiteral("kyay zu tin ba de")},
        {QStringLiteral(u"ရန်ကုန်"), QStringLiteral("yangon")},
        {QStringLiteral(u"ဆရာ"), QStringLiteral("saya")},
        {QStringLiteral(u"ဆေးရုံ"), QStringLiteral("hsay yon")},
        {QStringLiteral(u"ကူညီပါ"), QStringLiteral("ku nyi ba")},
        {QStringLiteral(u"စာအုပ်"), QStringLiteral("sa ok")},
        {QStringLiteral(u"ဒီနေ့"), QStringLiteral("di ne")},
        {QStringLiteral(u"ရေ"), QStringLiteral("ye")},
        {QStringLiteral(u"ဖုန်း"), QStringLiteral("phone")},
        {QStringLiteral(u"လမ်း"), QStringLiteral("lan")},
        {QStringLiteral(u"ဘူတာ"), QStringLiteral("buda")},
        {QStringLiteral(u"စျေး"), QStringLiteral("zay")},
        {QStringLiteral(u"မိသားစု"), QStringLiteral("mi tha su")},
        // Khmer
        {QStringLiteral(u"សួស្តី"), QStringLiteral("sousdei")},
        {QStringLiteral(u"សូមអរគុណ"), QStringLiteral("som arkun")},
        {QStringLiteral(u"ភាសាខ្មែរ"), QStringLiteral("phasa khmer")},
        {QStringLiteral(u"ខ្មែរ"), QStringLiteral("khmer")},
        {QStringLiteral(u"ភ្នំពេញ"), QStringLiteral("phnom penh")},
        {QStringLiteral(u"កម្ពុជា"), QStringLiteral("kampuchea")},
        {QStringLiteral(u"មន្ទីរពេទ្យ"), QStringLiteral("monti pet")},
        {QStringLiteral(u"សៀវភៅ"), QStringLiteral("sievphov")},
        {QStringLiteral(u"ខ្ញុំ"), QStringLiteral("knhom")},
        {QStringLiteral(u"ជួយ"), QStringLiteral("chuoy")},
        {QStringLiteral(u"ថ្ងៃនេះ"), QStringLiteral("thngai nih")},
        {QStringLiteral(u"ទូរស័ព្ទ"), QStringLiteral("turasap")},
        {QStringLiteral(u"ផ្លូវ"), QStringLiteral("phlov")},
        {QStringLiteral(u"ផ្សារ"), QStringLiteral("phsar")},
        {QStringLiteral(u"ស្ថានីយ៍"), QStringLiteral("sthani")},
        {QStringLiteral(u"ផ្ទះ"), QStringLiteral("phteah")},
        {QStringLiteral(u"មិត្ត"), QStringLiteral("mitt")},
        {QStringLiteral(u"អរគុណ"), QStringLiteral("arkun")},
        // Lao
        {QStringLiteral(u"ສະບາຍດີ"), QStringLiteral("sabaidi")},
        {QStringLiteral(u"ປະເທດລາວ"), QStringLiteral("pathet lao")},
        {QStringLiteral(u"ວຽງຈັນ"), QStringLiteral("viangchan")},
        {QStringLiteral(u"ຂອບໃຈ"), QStringLiteral("khop chai")},
        {QStringLiteral(u"ໂຮງຮຽນ"), QStringLiteral("hong hian")},
        {QStringLiteral(u"ໂຮງຫມໍ"), QStringLiteral("hong mo")},
        {QStringLiteral(u"ຊ່ວຍດ້ວຍ"), QStringLiteral("suai duai")},
        {QStringLiteral(u"ພາສາລາວ"), QStringLiteral("phasa lao")},
        {QStringLiteral(u"ມື້ນີ້"), QStringLiteral("mue ni")},
        {QStringLiteral(u"ນ້ຳ"), QStringLiteral("nam")},
        {QStringLiteral(u"ໂທລະສັບ"), QStringLiteral("tholasap")},
        {QStringLiteral(u"ຖະໜົນ"), QStringLiteral("thanon")},
        {QStringLiteral(u"ສະຖານີ"), QStringLiteral("sathani")},
        {QStringLiteral(u"ຕະຫຼາດ"), QStringLiteral("talat")},
        {QStringLiteral(u"ບ້ານ"), QStringLiteral("ban")},
        {QStringLiteral(u"ໝູ່"), QStringLiteral("mu")},
        {QStringLiteral(u"ລາວ"), QStringLiteral("lao")},
    };
    // An entry needs a non-empty phrase, because its first unit is read without a check both when
    // the bit set is built and when phrases are matched. The caller gets a reference to the one
    // static list, so an index into it means the same entry for as long as the program runs.
    return overrides;
}

namespace {

// The first characters of all phrases: only where one of them stands can a phrase start.
// One bit per UTF-16 unit: whether a phrase starts with it. A bit test per character keeps
// the scan of a long text at the cost of reading it.
const std::bitset<0x10000> &phraseInitials()
{
    // The lambda runs once. The initialization of a local static is thread-safe in C++, so the
    // first calls may come from several threads.
    static const std::bitset<0x10000> initials = [] {
        // There is one bit for each possible char16_t value, 8 KiB in all, so no unit of any text
        // can index past the end.
        std::bitset<0x10000> set;
        // Filling the set from the list itself means a new phrase needs no second edit here.
        // Phrases that share a first unit, such as ماء and مصر, set the same bit again, which
        // changes nothing.
        for (const PhraseOverride &o : romanizerPhraseOverrides())
            set.set(o.phrase.front().unicode());
        return set;
    }();
    return initials;
}

} // namespace

// Take شكرا followed by "!", five units. The scan files positions 0 to 3, since each of those
// letters begins some phrase, and passes over the "!". The phrase شكرا matches at 0, marks units 0
// to 3 and stores its list index at 0. The output loop then writes "shukran", jumps to 4 and
// copies the "!", which gives "shukran!".
QString applyPhraseOverrides(QString text)
{
    // The same result as replacing each phrase in list order throughout the text, in one
    // pass per phrase over only the places its first character stands. That holds because
    // replacements are ASCII letters with single spaces between them, while phrases hold no
    // ASCII letters and have a space only between two non-ASCII characters: a phrase can
    // never match across an earlier replacement, so matching against the original text with
    // the replaced stretches marked is the same as matching against the rewritten text.
    const std::bitset<0x10000> &initials = phraseInitials();
    // Positions are appended in rising order, and the matching loop relies on that: where
    // occurrences of one phrase would overlap each other, the leftmost takes the units, as in a
    // left-to-right replace.
    QHash<char16_t, QList<qsizetype>> positionsByInitial;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        // The plain comparison comes first, so ASCII text costs no table lookup. It also sets a
        // rule for the list: a phrase that began with an ASCII character would never be found.
        if (c >= 0x80 && initials.test(c))
            positionsByInitial[c].append(i);
    }
    // Covers empty text and text in which no phrase can start; it goes back as it came, before the
    // per-unit arrays below are allocated. Getting past this point shows only that a first unit
    // was seen, not that a phrase matches.
    if (positionsByInitial.isEmpty())
        return text;

    const auto &overrides = romanizerPhraseOverrides();
    // One flag for each UTF-16 unit of the original text, set once the unit lies inside a chosen
    // phrase. The text itself is not edited while matching, so the positions gathered above stay
    // valid although replacements differ in length from their phrases.
    std::vector<bool> replaced(size_t(n), false);
    // The list index of the phrase chosen at each position. The empty value is -1 because 0 is a
    // real index, that of the first entry.
    std::vector<int> overrideStartingAt(size_t(n), -1);
    const QStringView view(text);
    // The outer loop runs over phrases and not over positions, which is what gives the list order
    // its force. ขอบคุณค่ะ is listed before ขอบคุณ and ค่ะ, so it claims all its units and gives
    // "khop khun kha". With the two shorter phrases first, the same text would become "khop
    // khunkha", as nothing puts a space between neighbouring replacements.
    for (int k = 0; k < int(overrides.size()); ++k) {
        const QString &phrase = overrides[size_t(k)].phrase;
        // constFind does not add an entry for a missing unit, as operator[] would, so the hash
        // stays as the scan left it. A phrase whose first unit is absent from the text costs just
        // this lookup.
        const auto positions = positionsByInitial.constFind(phrase.front().unicode());
        if (positions == positionsByInitial.cend())
            continue;
        for (const qsizetype pos : *positions) {
            // The length test has to come first: sliced requires the whole stretch to lie inside
            // the view, and a first unit near the end of the text may leave too little room. A sum
            // equal to n is fine; the phrase then ends the text.
            if (pos + phrase.size() > n || view.sliced(pos, phrase.size()) != phrase)
                continue;
            // The whole stretch is checked, not just its first unit, because a phrase could begin
            // on a free unit and run into a claimed one. In السلام عليكم the full phrase claims
            // units 0 to 11. Later in the list سلام matches at unit 2, finds it taken and is
            // passed over, so the greeting keeps its own spelling.
            bool free = true;
            for (qsizetype j = pos; j < pos + phrase.size() && free; ++j)
                free = !replaced[size_t(j)];
            if (!free)
                continue;
            // Marking happens at once, so that both the later positions of this same phrase and
            // the phrases further down the list see the claim. Accepted stretches therefore never
            // overlap, and the output loop depends on that.
            std::fill(replaced.begin() + pos, replaced.begin() + pos + phrase.size(), true);
            // The index is stored at the first unit only; the output loop gets the length of the
            // stretch from the phrase itself.
            overrideStartingAt[size_t(pos)] = k;
        }
    }

    QString out;
    // A starting size, not a limit. A replacement can be longer than its phrase, as when the 12
    // units of السلام عليكم become the 15 of "assalam alaykum", and the string then grows as
    // needed.
    out.reserve(n);
    // The header has no step because the two branches advance by different amounts: a whole
    // phrase, or one unit.
    for (qsizetype i = 0; i < n;) {
        // Units further inside a claimed stretch are not visited, since the jump by the phrase's
        // length lands on the first unit after it. That unit may itself begin another phrase, so
        // it goes through the same test.
        if (const int k = overrideStartingAt[size_t(i)]; k >= 0) {
            out += overrides[size_t(k)].replacement;
            i += overrides[size_t(k)].phrase.size();
        } else {
            // This copies one UTF-16 unit, which may be half of a surrogate pair. The listed
            // phrases contain no surrogates, so both halves pass through here one after the other
            // and the pair stays whole.
            out += text[i];
            ++i;
        }
    }
    return out;
}

} // namespace zavrin::detail
