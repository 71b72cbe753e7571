#include "practice_question.h"

#include "core/morse/morse_code_tables.h"

namespace zavrin {

namespace detail {

int weightFor(const QString &symbol, const PracticeWeights &weights)
{
    const int *weight = weights.find(symbol);
    return weight && *weight > 0 ? *weight : 1;
}

qsizetype optionTarget(const QStringList &pool, qsizetype maxOptions)
{
    QSet<QString> distinct;
    for (const QString &symbol : pool) {
        distinct.insert(symbol);
        if (distinct.size() >= maxOptions)
            break;
    }
    return distinct.size();
}

} // namespace detail

QString PracticeQuestion::morse() const
{
    const QString *pattern = morseByText().patternFor(QStringView(answer));
    return pattern ? *pattern : QString();
}

} // namespace zavrin
