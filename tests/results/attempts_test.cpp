// The rules every results list shares: repeated attempts, the "Wynik"
// order, result texts, and the CSV files.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "results/attempts.h"
#include "results/csv.h"

namespace orbik::test {
namespace {

using results::Repeat;

// ChooseAttempt returns the index of the one attempt a rule takes, or -1 when no single attempt
// can stand for the rest: an empty list, or All and Mean, which draw on the whole list.
TEST(AttemptRules, TheRepeatedAttemptRulesTakeOneAttemptEach) {
  struct Case {
    QList<double> values;
    Repeat rule;
    qsizetype taken;
  };
  const Case cases[] = {
      {{40, 90, 60}, Repeat::First, 0},
      {{40, 90, 60}, Repeat::Last, 2},
      {{40, 90, 60}, Repeat::Best, 1},
      {{40, 90, 60}, Repeat::Worst, 0},
      {{70, 50, 70}, Repeat::Best, 0},   // the earliest of equal best results
      {{30, 50, 30}, Repeat::Worst, 0},  // the earliest of equal worst results
      {{}, Repeat::First, -1},
      {{40, 90}, Repeat::All, -1},  // every attempt counts
      {{40, 90}, Repeat::Mean, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(results::ChooseAttempt(c.values, c.rule), c.taken) << c.values.size();
}

// The function returns indexes into the input, not sorted values. The 80s at 1 and 4 come out as
// 4, 1 and the 50s at 0 and 2 as 2, 0, so a plain stable descending sort would fail here.
TEST(AttemptRules, TheResultSortPutsTheLaterOfEqualResultsFirst) {
  EXPECT_EQ(results::DescendingOrder({50, 80, 50, 100, 80}), (QList<qsizetype>{3, 4, 1, 2, 0}));
  EXPECT_TRUE(results::DescendingOrder({}).isEmpty());
}

// The result comes from Procent for kSingle and from Cross for the other two kinds. A quiz show's
// negative Cross is turned into a level and shown as a grade name, not a number.
TEST(AttemptRules, EachKindCountsWithItsOwnResult) {
  AttemptInfo single;
  single.Rodzaj = kind::kSingle;
  single.Procent = 200.0 / 3;
  AttemptInfo crossword;
  crossword.Rodzaj = kind::kCrossword;
  crossword.Cross = 45;
  AttemptInfo quiz;
  quiz.Rodzaj = kind::kQuizShow;
  quiz.Cross = -17;  // prize level 7
  AttemptInfo past;
  past.Rodzaj = kind::kQuizShow;
  past.Cross = -40;  // beyond the ladder: its top
  EXPECT_EQ(results::ResultText(single), QStringLiteral("66,67"));
  EXPECT_EQ(results::ResultText(crossword), QStringLiteral("45,00"));
  EXPECT_EQ(results::AttemptResult(quiz), 7);
  EXPECT_EQ(results::ResultText(quiz), QStringLiteral("+dost"));
  EXPECT_EQ(results::ResultText(past), QStringLiteral("cel"));
}

TEST(ResultsCsv, ASpreadsheetWithPolishSettingsReadsTheFileAsItIs) {
  const QByteArray bytes = results::CsvBytes({{QStringLiteral("Lp."), QStringLiteral("Użytkownik"), QStringLiteral("Wynik")},
                                              {QStringLiteral("1"), QStringLiteral("Nowak; Jan"), QStringLiteral("66,67")},
                                              {QStringLiteral("2"), QStringLiteral("O\"Brien\nAnna"), QStringLiteral("5.03.2026")}});
  // Semicolons separate the fields, so the decimal comma in 66,67 needs no quotes. A field holding
  // a semicolon, quote or line break is quoted, its inner quotes are doubled, and its own line
  // feed is kept while rows end in CRLF.
  EXPECT_EQ(bytes, QByteArray("\xEF\xBB\xBFLp.;U\xC5\xBCytkownik;Wynik\r\n"
                              "1;\"Nowak; Jan\";66,67\r\n"
                              "2;\"O\"\"Brien\nAnna\";5.03.2026\r\n"));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wyniki.csv"));
  ASSERT_TRUE(results::WriteCsv(path, {{QStringLiteral("a")}}));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The literal is split because a hex escape swallows every hex digit after it, and the letter a
  // is one.
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF" "a\r\n"));
  // The folder brak was not created, so the file can't be opened and the failure must show in the
  // return value.
  EXPECT_FALSE(results::WriteCsv(dir.filePath(QStringLiteral("brak/wyniki.csv")), {{QStringLiteral("a")}}));
}

}  // namespace
}  // namespace orbik::test
