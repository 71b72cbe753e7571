#pragma once

#include <QStringView>

#include <memory>

namespace zavrin::text {

// Where the user-perceived characters (extended grapheme clusters) of one text begin, asked one
// place at a time. The break rules are made ready on the first question, so a walk that never
// asks costs nothing. The text must outlive this object and stay unchanged.
class GraphemeBoundaries {
public:
    explicit GraphemeBoundaries(QStringView text);
    ~GraphemeBoundaries();
    GraphemeBoundaries(const GraphemeBoundaries &) = delete;
    GraphemeBoundaries &operator=(const GraphemeBoundaries &) = delete;

    // Whether a user-perceived character begins at UTF-16 index i (the start and the end of the
    // text count as beginnings).
    bool isBoundary(qsizetype i);

private:
    struct Breaks;
    QStringView _text;
    std::unique_ptr<Breaks> _breaks;
};

// Whether c is of the kinds that join the character before it into one user-perceived
// character whatever that is: combining marks and other extenders, spacing marks, the
// zero-width joiner.
bool extendsGraphemeCluster(char32_t c);

} // namespace zavrin::text
