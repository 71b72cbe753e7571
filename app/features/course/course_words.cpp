/*
 * Supplies the upper-case words that word lessons draw from. courseWords() reads the system's word
 * list on its first call and hands the text to courseWordsFrom(), which filters it line by line.
 * An unreadable file and a text with no usable line both lead to the built-in list, so the result
 * is never empty.
 */
#include "course_words.h"

#include <QFile>

namespace zavrin {

namespace detail {

// The adjacent literals join into one string before the split, so each piece but the last must end
// in a space; without it BY and WORD would fuse into BYWORD.
const QStringList &builtInCourseWords()
{
    // Among the most frequent words of English text, 2 to 7 letters.
    static const QStringList words = QStringLiteral(
        "THE OF AND TO IN IS YOU THAT IT HE WAS FOR ON ARE AS WITH HIS THEY AT BE THIS HAVE FROM OR ONE HAD BY "
        "WORD BUT NOT WHAT ALL WERE WE WHEN YOUR CAN SAID THERE USE AN EACH WHICH SHE DO HOW THEIR IF WILL UP "
        "OTHER ABOUT OUT MANY THEN THEM THESE SO SOME HER WOULD MAKE LIKE HIM INTO TIME HAS LOOK TWO MORE WRITE "
        "GO SEE NUMBER NO WAY COULD PEOPLE MY THAN FIRST WATER BEEN CALL WHO OIL ITS NOW FIND LONG DOWN DAY DID "
        "GET COME MADE MAY PART OVER NEW SOUND TAKE ONLY LITTLE WORK KNOW PLACE YEAR LIVE ME BACK GIVE MOST VERY "
        "AFTER THING OUR JUST NAME GOOD MAN THINK SAY GREAT WHERE HELP THROUGH MUCH BEFORE LINE RIGHT TOO MEAN "
        "OLD ANY SAME TELL BOY FOLLOW CAME WANT SHOW ALSO AROUND FORM THREE SMALL SET PUT END DOES ANOTHER WELL "
        "LARGE MUST BIG EVEN SUCH BECAUSE TURN HERE WHY ASK WENT MEN READ NEED LAND HOME US MOVE TRY KIND HAND "
        "PICTURE AGAIN CHANGE OFF PLAY SPELL AIR AWAY ANIMAL HOUSE POINT PAGE LETTER MOTHER ANSWER FOUND STUDY "
        "STILL LEARN SHOULD WORLD HIGH EVERY NEAR ADD FOOD BETWEEN OWN BELOW COUNTRY PLANT LAST SCHOOL FATHER "
        "KEEP TREE NEVER START CITY EARTH EYE LIGHT THOUGHT HEAD UNDER STORY SAW LEFT FEW WHILE ALONG MIGHT CLOSE "
        "SEA SEEM NEXT HARD OPEN EXAMPLE BEGIN LIFE ALWAYS THOSE BOTH PAPER TOP GOT GROUP OFTEN RUN")
                                        .split(u' ');
    return words;
}

QStringList courseWordsFrom(const QString &wordListText)
{
    QStringList words;
    for (QStringView line : QStringView(wordListText).split(u'\n')) {
        // Trimming comes before the length test, so a carriage return or stray blank neither
        // counts as a letter nor fails the check below.
        line = line.trimmed();
        if (line.size() < 2 || line.size() > 7)
            continue;
        bool plain = true;
        // One character outside a to z drops the whole line, and the test runs before
        // upper-casing, so a capital marks a name: "rose" is kept, "Rose" is not.
        for (const QChar c : line)
            plain = plain && c >= u'a' && c <= u'z';
        if (plain)
            words.append(line.toString().toUpper());
    }
    return words.isEmpty() ? builtInCourseWords() : words;
}

} // namespace detail

const QStringList &courseWords()
{
    // The static runs the lambda once per process, so a fallback to the built-in list also lasts
    // until the program ends, even if the file appears later.
    static const QStringList words = [] {
        QFile file(QStringLiteral("/usr/share/dict/words"));
        if (!file.open(QIODevice::ReadOnly))
            return detail::builtInCourseWords();
        return detail::courseWordsFrom(QString::fromUtf8(file.readAll()));
    }();
    return words;
}

} // namespace zavrin
