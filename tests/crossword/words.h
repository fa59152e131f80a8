#pragma once
// Crosswords written as the grid reads them: a word by its position string,
// direction and answer.
#include <QList>
#include <QString>

#include "crossword/model.h"

namespace orbik::test {

inline crossword::Word W(const char* at, int direction, const char* answer, const char* clue = "") {
  crossword::Word w;
  w.start = crossword::ParsePosition(QString::fromUtf8(at));
  w.direction = direction;
  w.answer = QString::fromUtf8(answer);
  w.clue = QString::fromUtf8(clue);
  return w;
}

inline crossword::Model Grid(const QList<crossword::Word>& words, const QList<KeywordCell>& key = {},
                             int kind = kind::kCrossword) {
  return crossword::Model(kind, words, key);
}

inline crossword::Model Mini(const QList<crossword::Word>& words, const QList<KeywordCell>& key = {}) {
  return Grid(words, key, kind::kMiniCrossword);
}

inline crossword::Cell At(const char* position) { return crossword::ParsePosition(QString::fromUtf8(position)); }

}  // namespace orbik::test
