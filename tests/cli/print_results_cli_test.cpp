// orbik-cli print-results end to end: the three lists' printouts as PDF
// files, read back with poppler, chosen as "results" chooses them.
#include <QDate>

#include "printing/results_report.h"
#include "support/core/cli_fixture.h"
#include "support/core/pdf_text.h"
#include "text/polish_format.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// The store comes from the base fixture with the test Dodawanie and its results. Printed runs the
// command, and the tests compare the whole text of the page, so a missing or extra line fails as
// well.
class PrintResultsCli : public DodawanieCliStoreFixture {
 protected:
  QString Pdf() const { return root() + QStringLiteral("wyniki.pdf"); }
  // Runs print-results into Pdf(); the PDF's lines without their runs of spaces.
  QStringList Printed(const QStringList& args) {
    // Adds --pdf itself, so callers pass only the choice of list and its options. Each printout
    // here must fit on one page, both by the number printed and by the file.
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, QStringList{"print-results"} + args + QStringList{"--pdf", Pdf()}, &out, &err), 0)
        << err.toStdString();
    EXPECT_EQ(out, QByteArray("1\n"));  // the page count
    EXPECT_EQ(PdfPages(Pdf()), 1);
    QStringList lines;
    for (QString line : PdfText(Pdf()).split(u'\n')) {
      // Gaps between columns come out of the PDF as runs of spaces of varying length. Reducing
      // them to one space and dropping empty lines leaves only the text to compare.
      line = line.simplified();
      if (!line.isEmpty()) lines << line;
    }
    return lines;
  }
  // The printouts carry the current date in their heading, so the expected lines are put together
  // with it.
  const QString today = FormatShortDate(QDate::currentDate());
};

}  // namespace

TEST_F(PrintResultsCli, PrintsEachListAsItsWindowShowsIt) {
  using namespace orbik::printing;
  // --options takes the sum of the boxes as a decimal number. Sorting by result puts the highest
  // first, 100, 75, 25, whatever the dates.
  QStringList lines = Printed({"test", "Dodawanie", "--class", "1a", "--sort", "result", "--options",
                               QString::number(test_list::kName | test_list::kResult | test_list::kDate)});
  EXPECT_EQ(lines, (QStringList{"Dodawanie " + today, "W dniach: 4.03.2024 - 6.03.2024 Klasa: 1a",
                                "1. Lis Ola 6.03.2024 100,00", "2. Bąk Jan 6.03.2024 75,00",
                                "3. Lis Ola 4.03.2024 25,00", "1/1"}));

  // Every user: no class line; the nicks only.
  lines = Printed({"test", "Dodawanie", "--from", "2024-03-06", "--to", "2024-03-06", "--options",
                   QString::number(test_list::kNick)});
  EXPECT_EQ(lines, (QStringList{"Dodawanie " + today, "Data: 6.03.2024", "1. ola", "2. jan", "1/1"}));
  // Without --options no box is ticked.
  lines = Printed({"test", "Dodawanie"});
  // The rows are still there, one for each attempt, but hold only their numbers.
  EXPECT_EQ(lines, (QStringList{"Dodawanie " + today, "W dniach: 4.03.2024 - 6.03.2024", "1.", "2.", "3.", "1/1"}));

  lines = Printed({"class", "1a", "--options", QString::number(class_list::kMean)});
  EXPECT_EQ(lines, (QStringList{"1a " + today, "W dniach: 4.03.2024 - 6.03.2024 Śr. wynik", "1. Dodawanie 62,50",
                                "1/1"}));

  // Sorting by date puts the oldest first, so 25,00 stands before 100,00, the reverse of what
  // sorting by result gives.
  lines = Printed({"user", "ola", "--sort", "date", "--options",
                   QString::number(student_list::kDate | student_list::kResult | student_list::kTestOrRule)});
  EXPECT_EQ(lines, (QStringList{"Lis Ola (ola) " + today, "W dniach: 4.03.2024 - 6.03.2024",
                                "1. Dodawanie 25,00 4.03.2024 T", "2. Dodawanie 100,00 6.03.2024 T", "1/1"}));
}

TEST_F(PrintResultsCli, RefusesWhatItCannotPrint) {
  // Exit code 2 stands for a call that is wrong in itself, such as a missing --pdf, an option
  // value of 16 for a class or an unknown kind of list. Exit code 1 stands for a name not found or
  // a file that cannot be written; only these carry a text to look for.
  const struct {
    QStringList args;
    int code;
    QByteArray said;
  } cases[] = {
      {{"print-results", "test", "Dodawanie"}, 2, {}},  // no --pdf
      {{"print-results", "class", "1a", "--options", "16", "--pdf", Pdf()}, 2, {}},
      {{"print-results", "group", "1a", "--pdf", Pdf()}, 2, {}},
      {{"print-results", "test", "Brak", "--pdf", Pdf()}, 1, "Nie ma testu o nazwie: Brak"},
      {{"print-results", "user", "nikt", "--pdf", Pdf()}, 1, "Nie ma użytkownika o nazwie: nikt"},
      {{"print-results", "user", "ola", "--pdf", root() + "brak/wyniki.pdf"}, 1, "Błąd zapisu pliku."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QByteArray out, err;
    EXPECT_EQ(RunCli(*this, c.args, &out, &err), c.code);
    if (!c.said.isEmpty()) {
      EXPECT_TRUE(err.contains(c.said)) << err.toStdString();
    }
    // No page count may be printed when nothing was printed.
    EXPECT_TRUE(out.isEmpty());
  }
  EXPECT_EQ(PdfPages(Pdf()), -1);  // nothing was written
}
