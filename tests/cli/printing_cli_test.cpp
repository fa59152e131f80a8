// orbik-cli writing test and crossword printouts into PDF files, read back
// with poppler's tools.
#include <QFile>
#include <QRegularExpression>

#include "base/password.h"
#include "support/core/bitmaps.h"
#include "support/core/cli_fixture.h"
#include "support/core/pdf_text.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Fill makes three tests: Ułamki for the long printouts, Tajny with a password, and the crossword
// Zwierzęta. Cli returns stdout and leaves stderr in err, where the test can look at it until the
// next call.
class CliPrinting : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    const auto add = [&](const char* name, int kind, const QString& password = {}) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      // A password brings level 1 with it; without one the test is open.
      t.Autoryzacja = password.isEmpty() ? 0 : 1;
      t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
      return tdm.tests().InsertTestByIds(t).value;
    };
    const qint64 t = add("Ułamki", kind::kSingle);
    for (int nr = 1; nr <= 30; ++nr) {
      // The second argument is 2 for odd numbers and 1 for even ones, so the 30 questions split
      // into 15 and 15 for the two rules below to draw from.
      const qint64 q = tdm.questions().InsertQuestion(t, 1 + nr % 2, QStringLiteral("Ile to jest %1/2?").arg(nr), 2, nr).value;
      // The first of the three answers is the right one, so each question gets exactly one mark in
      // an answer key.
      for (int a = 1; a <= 3; ++a)
        EXPECT_TRUE(tdm.questions().InsertAnswer(a, q, a == 1, QStringLiteral("odpowiedź %1.%2").arg(nr).arg(a)).ok());
      if (nr == 3) {
        EXPECT_TRUE(tdm.questions().SetPicture(q, MakeBitmap(400, 100)).ok());
      }
    }
    // Four questions from each of the two groups make eight in a copy, and sixteen for the class
    // of two.
    EXPECT_TRUE(tdm.questions().InsertRule(t, 4, 1).ok());
    EXPECT_TRUE(tdm.questions().InsertRule(t, 4, 2).ok());
    const qint64 locked = add("Tajny", kind::kSingle, QStringLiteral("klucz"));
    const qint64 q = tdm.questions().InsertQuestion(locked, 1, QStringLiteral("Sekret"), 1, 1).value;
    EXPECT_TRUE(tdm.questions().InsertAnswer(1, q, true, QStringLiteral("tak")).ok());
    const qint64 cross = add("Zwierzęta", kind::kCrossword);
    const auto word = [&](int at, int dir, const QString& clue, const QString& answer) {
      const qint64 w = tdm.questions().InsertQuestion(cross, dir, clue, at, 1).value;
      EXPECT_TRUE(tdm.questions().InsertAnswer(1, w, true, answer).ok());
    };
    // Both words start in the same cell, 101, and share its K: KOT goes across and KURA down. The
    // printout names that cell A1.
    word(101, 1, QStringLiteral("Miauczy"), QStringLiteral("KOT"));
    word(101, 2, QStringLiteral("Gdacze"), QStringLiteral("KURA"));
    // The key word takes one letter, from A3, the third cell down in KURA, which is R.
    EXPECT_TRUE(tdm.questions().InsertKeywordCell(cross, 1, QStringLiteral("A3")).ok());
    // ola goes in before jan, so a class printed in order of surname, Bąk before Nowak, differs
    // from the order of insertion.
    for (const auto& [nick, surname] : {std::pair{"ola", "Nowak"}, std::pair{"jan", "Bąk"}})
      EXPECT_NE(tdm.users()
                    .InsertUser(QString::fromLatin1(nick), QString::fromUtf8(surname), false, QString(),
                                QStringLiteral("3c"), QStringLiteral("Imię"))
                    .value,
                0);
  }
  QByteArray Cli(const QStringList& args, int code = 0, const QByteArray& input = {}) {
    QByteArray out;
    // err is a member and would otherwise still hold the text of the call before.
    err.clear();
    EXPECT_EQ(RunCli(*this, args, &out, &err, input), code) << args.join(u' ').toStdString() << ": " << err.toStdString();
    return out;
  }
  QString Pdf(const char* name) const { return root() + QString::fromLatin1(name); }
  QByteArray err;
};

TEST_F(CliPrinting, PrintTestsWritesAClassSetAndPrintsItsPageCount) {
  const QString pdf = Pdf("klasa.pdf");
  // 15 switches on four boxes, 1 + 2 + 4 + 8. The 8 is the answer key, as the test with the
  // password below shows.
  const QByteArray out = Cli({"print-tests", "Ułamki", "--pdf", pdf, "--options", "15", "--rules", "--class", "3c",
                              "--seed", "5"});
  const int pages = out.trimmed().toInt();
  // Two students, each starting on a new page, need at least two pages.
  ASSERT_GE(pages, 2);
  EXPECT_EQ(PdfPages(pdf), pages);
  const QString text = PdfText(pdf);
  // Each student's copy starts on a page of its own, first Bąk then Nowak.
  const QString first = PdfText(pdf, 1, 1);
  EXPECT_TRUE(first.contains(QStringLiteral("Bąk Imię (3c)"))) << first.toStdString();
  // The total counts the pages of the whole set, not of one copy.
  EXPECT_TRUE(first.contains(QStringLiteral("Strona: 1/%1").arg(pages)));
  EXPECT_TRUE(first.contains(QStringLiteral("Ułamki")));
  EXPECT_TRUE(first.contains(QStringLiteral("Punkty: 2")));
  EXPECT_TRUE(first.contains(QStringLiteral("Poziom: ")));
  // The name appears once in the whole set, so it is not repeated on the further pages of a copy.
  EXPECT_EQ(text.count(QStringLiteral("Bąk Imię (3c)")), 1);
  EXPECT_EQ(text.count(QStringLiteral("Nowak Imię (3c)")), 1);
  EXPECT_LT(text.indexOf(QStringLiteral("Bąk")), text.indexOf(QStringLiteral("Nowak")));
  // Eight questions per copy, each correct answer marked.
  EXPECT_EQ(text.count(QStringLiteral("?")), 16);
  // The X must stand alone as a word: 8 questions with one right answer each, in 2 copies, give
  // 16.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\bX\\b"))), 16);
  // The same seed gives the same printout.
  const QString again = Pdf("znowu.pdf");
  Cli({"print-tests", "Ułamki", "--pdf", again, "--options", "15", "--rules", "--class", "3c", "--seed", "5"});
  // The texts are compared, not the bytes of the two files, so only the questions drawn and their
  // layout have to agree.
  EXPECT_EQ(PdfText(again), text);
}

TEST_F(CliPrinting, PrintTestsRefusesWhatItCannotPrint) {
  const QString pdf = Pdf("nic.pdf");
  // Exit code 2 is a wrong call, such as --student together with --class. Exit code 1 is a request
  // that cannot be met: a name not found, a test of the wrong kind for the command, an empty class
  // or a folder that does not exist.
  const struct {
    QStringList args;
    int code;
    const char* message;
  } cases[] = {
      {{"print-tests", "Ułamki"}, 2, "usage"},
      {{"print-tests", "Ułamki", "--pdf", pdf, "--student", "ola", "--class", "3c"}, 2, "usage"},
      {{"print-tests", "Brak", "--pdf", pdf}, 1, "Nie ma testu o nazwie: Brak"},
      {{"print-tests", "Zwierzęta", "--pdf", pdf}, 1, "Test Zwierzęta nie jest testem wyboru."},
      {{"print-tests", "Ułamki", "--pdf", pdf, "--class", "9z"}, 1, "Klasa: 9z nie ma uczniów."},
      {{"print-tests", "Ułamki", "--pdf", root() + "brak/plik.pdf"}, 1, "Błąd zapisu pliku."},
      {{"print-crossword", "Ułamki", "--pdf", pdf}, 1, "Test Ułamki nie jest krzyżówką."},
      {{"print-tests", "Ułamki", "--pdf", pdf, "--student", "nikt"}, 1, "Nie ma użytkownika o nazwie: nikt"},
      {{"print-crossword", "Zwierzęta", "--pdf", pdf, "--student", "nikt"}, 1, "Nie ma użytkownika o nazwie: nikt"},
  };
  for (const auto& c : cases) {
    Cli(c.args, c.code);
    EXPECT_TRUE(err.contains(c.message)) << c.args.join(u' ').toStdString() << ": " << err.toStdString();
  }
  // Checked once after all the cases, since those with a usable path share the same one.
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CliPrinting, AProtectedTestsAnswerKeyNeedsItsPassword) {
  const QString pdf = Pdf("tajny.pdf");
  // Option 8 prints the answer key, and for a locked test that is what brings up the question for
  // the password.
  Cli({"print-tests", "Tajny", "--pdf", pdf, "--options", "8"}, 1, "zle\n");
  EXPECT_TRUE(err.contains("Niepoprawne hasło")) << err.toStdString();
  EXPECT_FALSE(QFile::exists(pdf));
  Cli({"print-tests", "Tajny", "--pdf", pdf}, 0);  // without the answers nothing is asked
  EXPECT_FALSE(PdfText(pdf).contains(QRegularExpression(QStringLiteral("\\bX\\b"))));
  // The same options as in the refused call now succeed with the right password, over the file
  // written just before.
  EXPECT_EQ(Cli({"print-tests", "Tajny", "--pdf", pdf, "--options", "8"}, 0, "klucz\n").trimmed(), "1");
  EXPECT_TRUE(PdfText(pdf).contains(QRegularExpression(QStringLiteral("\\bX\\b"))));
}

TEST_F(CliPrinting, PrintCrosswordShowsTheGridKeyWordAndClues) {
  const QString pdf = Pdf("krzyzowka.pdf");
  // 9 is 1 + 8, and 8 again stands for the answers, here the letters in the grid. This test has no
  // password, so none is given.
  EXPECT_EQ(Cli({"print-crossword", "Zwierzęta", "--pdf", pdf, "--options", "9", "--student", "ola"}).trimmed(), "1");
  const QString text = PdfText(pdf);
  for (const char* expected : {"Zwierzęta", "Nowak Imię (3c)", "Hasło:", "POZIOMO:", "A1 - Miauczy", "PIONOWO:",
                               "A1 - Gdacze", "1/1", "Ł"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // The letters of the words stand in their cells: KOT in row 1.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\b1\\s+K\\s+O\\s+T\\b")))) << text.toStdString();
  // Without options the file is written again and the letters must be gone, which shows that they
  // came from the options and not from the grid itself.
  Cli({"print-crossword", "Zwierzęta", "--pdf", pdf});
  EXPECT_FALSE(PdfText(pdf).contains(QRegularExpression(QStringLiteral("\\b1\\s+K\\s+O\\s+T\\b"))));
}

}  // namespace
