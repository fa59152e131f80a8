/*
 * Pins down the text rules in four groups: code page 1250 conversion, trimming and control
 * characters, Polish sort order, and the written form of numbers and dates. Most tests run a table
 * of inputs through one or two functions and print the failing input. Where a writer and a reader
 * exist for the same form, the written text is also read back.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "text/collation.h"
#include "text/cp1250.h"
#include "text/polish_format.h"
#include "text/textrules.h"

using namespace orbik;

TEST(Cp1250, PolishLettersRoundTripAsTheirCodePageBytes) {
  const QString polish = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
  const QByteArray bytes = ToCp1250(polish);
  // The expected bytes follow the order of the letters above, nine small and then nine capital: ą
  // is B9, Ą is A5.
  EXPECT_EQ(bytes, QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"));
  EXPECT_EQ(FromCp1250(bytes), polish);
  // Every byte decodes to something that encodes back to it.
  QByteArray all;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  EXPECT_EQ(ToCp1250(FromCp1250(all)), all);
}

TEST(Cp1250, CharactersOutsideTheCodePageAreRefusedOrReplaced) {
  EXPECT_TRUE(IsCp1250(QStringLiteral("Zażółć gęślą jaźń €")));
  EXPECT_FALSE(IsCp1250(QStringLiteral("日本")));
  // ToCp1250 puts a question mark in place of a foreign character, while KeepCp1250 drops it and
  // closes the gap.
  EXPECT_EQ(ToCp1250(QStringLiteral("a日b")), QByteArray("a?b"));
  EXPECT_EQ(KeepCp1250(QStringLiteral("a日ł")), QStringLiteral("ał"));
}

TEST(TextRules, TrimAndCapitalise) {
  // Capitalise also strips white space at the end. Trim strips the end as well but leaves leading
  // spaces alone.
  EXPECT_EQ(Capitalise(QStringLiteral("ćwiczenia 1 ")), QStringLiteral("Ćwiczenia 1"));
  EXPECT_EQ(Capitalise(QStringLiteral("łódź\t\r\n")), QStringLiteral("Łódź"));
  EXPECT_EQ(Trim(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
  EXPECT_EQ(Capitalise(QString()), QString());
}

TEST(TextRules, OneLineTextsHoldNoControlCharacterAndMultiLineTextsOnlyLineBreaksAndTabs) {
  struct Case {
    QString text;
    bool oneLine, multiLine;
    QString keptOneLine, keptMultiLine;
  };
  // In each row a text is accepted exactly when keeping it changes nothing. Dropped characters
  // leave no space behind, so "b\tc" becomes "bc" on one line. 0x7F and 0x81 to 0x9F count as
  // control characters, but the no-break space 0xA0 stays.
  const Case cases[] = {
      {QStringLiteral("Zażółć gęślą jaźń €"), true, true, QStringLiteral("Zażółć gęślą jaźń €"),
       QStringLiteral("Zażółć gęślą jaźń €")},
      {QStringLiteral("a\n[SIZE]\r\nb\tc"), false, true, QStringLiteral("a[SIZE]bc"),
       QStringLiteral("a\n[SIZE]\r\nb\tc")},
      {QStringLiteral("a") + QChar(0) + QStringLiteral("b\x1C\x1F\x7F"), false, false, QStringLiteral("ab"),
       QStringLiteral("ab")},
      // The C1 controls code page 1250 holds under its undefined bytes.
      {QStringLiteral("x") + QChar(0x81) + QChar(0x9F) + QChar(0xA0), false, false, QStringLiteral("x") + QChar(0xA0),
       QStringLiteral("x") + QChar(0xA0)},
      {QString(), true, true, QString(), QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOneLineText(c.text), c.oneLine) << c.text.toStdString();
    EXPECT_EQ(IsMultiLineText(c.text), c.multiLine) << c.text.toStdString();
    EXPECT_EQ(KeepOneLine(c.text), c.keptOneLine) << c.text.toStdString();
    EXPECT_EQ(KeepMultiLine(c.text), c.keptMultiLine) << c.text.toStdString();
  }
}

TEST(TextRules, ControlRunsBecomeOneSpaceOnOneLine) {
  // A whole run gives a single space: "\r\n" is one, and so is 0x7F followed by U+0085. OneLine
  // also drops a run at the start but keeps the space from one at the end, so a lone tab becomes
  // an empty text.
  const struct {
    QString text, oneLine, spaced;
  } cases[] = {
      {QStringLiteral("Ala\r\nma\tkota"), QStringLiteral("Ala ma kota"), QStringLiteral("Ala ma kota")},
      {QStringLiteral("\n\nAla\x7f\u0085ma\n"), QStringLiteral("Ala ma "), QStringLiteral(" Ala ma ")},
      {QStringLiteral("\t"), QString(), QStringLiteral(" ")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneLine(c.text), c.oneLine) << c.text.toStdString();
    EXPECT_EQ(ControlRunsAsSpaces(c.text), c.spaced) << c.text.toStdString();
  }
}

TEST(TextRules, HalvesRoundToEven) {
  // Rounding halves away from zero would give 3 for 2.5 and -3 for -2.5; here both go to the even
  // neighbour, 2 and -2.
  const std::pair<double, long long> cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0}, {-2.5, -2}, {2.4, 2}, {2.6, 3}};
  for (auto [in, out] : cases) EXPECT_EQ(RoundHalfEven(in), out) << in;
}

TEST(Collation, PolishLettersSortAfterTheirBaseLetters) {
  // Plain code point order would put Ł after M, so Łabędź between Lato and Mama shows that the
  // Polish alphabet is used.
  EXPECT_LT(PolishCompare(QStringLiteral("Lato"), QStringLiteral("Łabędź")), 0);
  EXPECT_LT(PolishCompare(QStringLiteral("Łabędź"), QStringLiteral("Mama")), 0);
  EXPECT_LT(PolishCompare(QStringLiteral("zebra"), QStringLiteral("źrebię")), 0);
  EXPECT_LT(PolishCompare(QStringLiteral("źrebię"), QStringLiteral("żaba")), 0);
  // Texts the collator holds equal still have one order.
  EXPECT_NE(PolishCompare(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
}

TEST(PolishFormat, NumbersShowADecimalCommaWithoutGroupingOrNegativeZero) {
  // The digit count means decimals for 'f' and significant digits for 'g'. An exact -0.0 loses its
  // sign, but -0.001 rounded to two decimals keeps it as "-0,00".
  const std::tuple<double, char, int, const char*> cases[] = {
      {12.5, 'f', 2, "12,50"},      {1234567.891, 'f', 2, "1234567,89"}, {-0.001, 'f', 2, "-0,00"},
      {-0.0, 'f', 2, "0,00"},       {-3.14159, 'f', 1, "-3,1"},          {2.5, 'g', 5, "2,5"},
      {1234567.0, 'g', 10, "1234567"}, {-0.0, 'g', 5, "0"}};
  for (const auto& [value, format, digits, shown] : cases) {
    const QString text = format == 'f' ? FormatFixed(value, digits) : FormatGeneral(value, digits);
    EXPECT_EQ(text, QString::fromLatin1(shown)) << value;
    double back = 0;
    // ParseDecimal refuses a minus sign, so negative values are not read back. -0.0 passes this
    // check, since it compares equal to 0. The parsed value is not compared because rounding may
    // have changed it, as with 1234567.891.
    if (value >= 0) {
      EXPECT_TRUE(ParseDecimal(text, &back)) << shown;
    }
  }
  // The day is written without a leading zero, the month with one.
  EXPECT_EQ(FormatShortDate(QDate(2024, 3, 5)), QStringLiteral("5.03.2024"));
  EXPECT_EQ(PadLeft(QStringLiteral("7"), 3), QStringLiteral("  7"));
}

TEST(PolishFormat, ShortDatesReadBackInEveryFormTheyAreWrittenInAndNothingElse) {
  const QDate march5(2024, 3, 5);
  for (const char* text : {"5.03.2024", "05.03.2024", "5.3.2024", "2024-03-05"})
    EXPECT_EQ(ParseShortDate(QString::fromLatin1(text)), march5) << text;
  EXPECT_EQ(ParseShortDate(FormatShortDate(QDate(1999, 12, 31))), QDate(1999, 12, 31));
  // Refused are days the month lacks (29 February in 2023), two-digit years, slashes and stray
  // characters at either end, even one space.
  for (const char* text : {"", "32.01.2024", "5.03.24", " 5.03.2024", "5.03.2024x", "3/5/2024", "29.02.2023"})
    EXPECT_FALSE(ParseShortDate(QString::fromLatin1(text)).isValid()) << text;
}

TEST(PolishFormat, OneDecimalParserTakesACommaOrAPointAndNothingElse) {
  // Spaces around a number are accepted, unlike around a date. A separator may end the number, as
  // in "5,", but not begin it. These values are exact in binary, so plain equality holds.
  const std::pair<const char*, double> good[] = {{"12,5", 12.5}, {"3.25", 3.25}, {" 70 ", 70}, {"5,", 5}};
  for (const auto& [text, value] : good) {
    double v = -1;
    EXPECT_TRUE(ParseDecimal(QString::fromLatin1(text), &v)) << text;
    EXPECT_EQ(v, value) << text;
  }
  for (const char* bad : {"", "-5", "1e3", ",5", "1,2,3", "dużo"}) {
    // fromUtf8 is needed for the ż in "dużo"; the other tables hold plain ASCII.
    double v = -1;
    EXPECT_FALSE(ParseDecimal(QString::fromUtf8(bad), &v)) << bad;
  }
}
