/*
 * Cleans, cuts and wraps texts by rules built on two character tests, IsControlChar and
 * IsForbiddenNameChar. The Is... checks and the Keep... filters share the same predicates, so what
 * a filter returns passes the matching check. OneLine and ControlRunsAsSpaces replace control
 * characters instead of dropping them, and differ only in how they treat a run at the start.
 */
#include "text/textrules.h"

#include <algorithm>
#include <cmath>

#include "text/cp1250.h"

namespace orbik {

QString Trim(const QString& text) {
  qsizetype end = text.size();
  // Works from the end only, so leading spaces stay; a text of nothing but blanks becomes empty.
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1].unicode() < 0x20 || text[end - 1].unicode() == 0x7F))
    --end;
  return text.left(end);
}

QString Capitalise(const QString& text) {
  QString out = Trim(text);
  // An empty text has no first character to index, hence the test after trimming.
  if (!out.isEmpty()) out[0] = out[0].toUpper();
  return out;
}

long long RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even.
  return static_cast<long long>(std::nearbyint(value));
}

QString FitWidth(const QString& text, int width) { return text.size() <= width ? text : text.left(width); }

namespace {

bool IsLineControl(QChar c) { return c == u'\n' || c == u'\r' || c == u'\t'; }
bool IsForbiddenInMultiLine(QChar c) { return IsControlChar(c) && !IsLineControl(c); }

}  // namespace

bool IsControlChar(QChar c) {
  const char16_t u = c.unicode();
  return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

bool IsOneLineText(const QString& text) { return std::none_of(text.begin(), text.end(), IsControlChar); }

bool IsMultiLineText(const QString& text) { return std::none_of(text.begin(), text.end(), IsForbiddenInMultiLine); }

QString KeepOneLine(const QString& text) {
  QString out = text;
  out.removeIf(IsControlChar);
  return out;
}

QString KeepMultiLine(const QString& text) {
  QString out = text;
  out.removeIf(IsForbiddenInMultiLine);
  return out;
}

QString OneLine(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool inRun = false;
  for (QChar c : text) {
    if (!IsControlChar(c)) {
      // The space for a run is written only once a kept character follows, and not while the
      // output is empty: "\n\na\r\nb" gives "a b".
      if (inRun && !out.isEmpty()) out += u' ';
      out += c;
    }
    inRun = IsControlChar(c);
  }
  // A run at the end has no following character to trigger its space, so it is added here: "a\n"
  // gives "a ".
  if (inRun && !out.isEmpty()) out += u' ';
  return out;
}

QString ControlRunsAsSpaces(const QString& text) {
  QString out;
  out.reserve(text.size());
  bool inRun = false;
  for (QChar c : text) {
    if (IsControlChar(c)) {
      // The space is written as the run begins, so "\n\na" gives " a" and "\r\n" counts once.
      if (!inRun) out += u' ';
      inRun = true;
    } else {
      out += c;
      inRun = false;
    }
  }
  return out;
}

bool IsForbiddenNameChar(QChar c) { return c == u'(' || c == u')' || c == u'|'; }

QString KeepNameChars(const QString& text) {
  QString out = KeepOneLine(KeepCp1250(text));
  out.removeIf(IsForbiddenNameChar);
  return out;
}

QStringList WrapWords(const QStringList& words, const QString& first, const QString& indent,
                      const std::function<int(const QString&)>& widthOf, int maxWidth) {
  QStringList lines;
  QString line = first;
  bool hasWord = false;
  for (const QString& word : words) {
    const QString candidate = hasWord ? line + u' ' + word : line + word;
    // The first word skips the width test, since breaking before it would leave a line holding
    // only `first`. With no words at all the result is that single line.
    if (hasWord && widthOf(candidate) > maxWidth) {
      lines << line;
      line = indent + word;
    } else {
      line = candidate;
    }
    hasWord = true;
  }
  lines << line;
  return lines;
}

}  // namespace orbik
