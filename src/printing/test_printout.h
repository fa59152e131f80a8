#pragma once
// The printout of single- and multiple-choice tests: its copies (one neutral
// copy, or one per student, each with a drawing of its own), the questions
// and answers they print, and the report they are laid out as.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "base/random.h"
#include "printing/print_options.h"
#include "printing/report.h"

namespace orbik {
class Dialogs;
class Tdm;
struct Session;
}  // namespace orbik

namespace orbik::printing {

struct PrintedQuestion {
  QString text;
  int level = 0;
  double weight = 0;
  QByteArray picture;  // empty when the question has none
};

struct PrintedAnswer {
  QString text;
  bool correct = false;
  int nr = 0;  // its number in the printout, which gives its letter
};

// One copy: for whom (user 0 for a neutral copy) and the questions drawn for it, in order.
struct PrintCopy {
  qint64 user = 0;
  QString userInfo;  // surname, first name and class in brackets
  std::vector<qint64> questions;
};

struct TestPrintout {
  int options = 0;          // the bits of "opcje"
  bool solverData = false;  // each copy under its student's header
  QString header;           // the tests' names, one per line, or empty
  std::vector<PrintCopy> copies;
  // Read once per printout and shared by every copy that holds the question,
  // so all copies show a question's answers in the same order.
  std::map<qint64, PrintedQuestion> questions;
  std::map<qint64, std::vector<PrintedAnswer>> answers;
  bool Has(int bit) const { return (options & bit) != 0; }
};

struct TestPrintRequest {
  QStringList tests;  // the ticked tests, in the chooser's order
  bool byRules = false;
  bool byTests = true;
  bool shuffleAnswers = false;
  int options = 0;
  PrintTarget target;
};

// The copies of the printout: each drawn with `rng`, the answers of every
// drawn question read once (shuffled once when asked). A class without
// users gives no copy.
TestPrintout BuildTestPrintout(Tdm& tdm, const TestPrintRequest& request, Random& rng);

// "a)" for 1 ... "j)" for 10; blank for any other number.
QString AnswerLetter(int nr);

struct PictureSize {
  int width = 0;
  int height = 0;
  bool operator==(const PictureSize&) const = default;
};
// A picture of width × height pixels as printed, in units: at most 185
// wide, then at most 200 high, each reduction keeping the proportions and
// rounded to the nearest unit.
PictureSize PrintedPictureSize(int width, int height);
// The pixel size a stored bitmap states; 0 × 0 when it is no bitmap.
PictureSize BitmapSize(const QByteArray& bitmap);

// The running height with which a question is kept on one page with its
// answers: a block of height `block` with `answers` answer lines moves to a
// new page when they would reach the bottom.
class KeepWithAnswers {
 public:
  explicit KeepWithAnswers(bool solverData) : solverData_(solverData) { StartCopy(); }
  void StartCopy();
  // True when the block is to start a new page.
  bool Place(int block, int answers);
  int height() const { return height_; }
  void SetHeight(int height) { height_ = height; }

 private:
  bool solverData_;
  int height_ = 0;
};

// The report: page header with the header text, the date and "Strona: "
// page/count; per copy its header; per question its block and answer lines.
Report StandardTestReport(const TestPrintout& printout, const QDate& today);

// A protected test's answers are printed only for those who may see them:
// with "Poprawna odpowiedź" every test is checked as opening it for editing
// would be. False when a password was refused; nothing is to be printed.
bool MayPrintAnswers(Tdm& tdm, const Session& session, Dialogs& dialogs, const QStringList& tests, int options);

// A printout for a class without users prints nothing but says so: true
// (after telling) when `copies` is none of a class's.
bool TellEmptyClass(Dialogs& dialogs, const PrintTarget& target, std::size_t copies);

}  // namespace orbik::printing
