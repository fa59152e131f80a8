/*
 * Draws the questions of a test printout copy by copy, gathers their contents and lays them out as
 * the bands of a Report. BuildTestPrintout does all the reading and leaves a TestPrintout, from
 * which StandardTestReport works without the store. Copies hold only question ids; the contents
 * sit once in two maps keyed by id, so a repeated question looks alike in each copy.
 * KeepWithAnswers follows the height used on the page during layout, and the last two functions
 * cover access to protected answers and classes without users.
 */
#include "printing/test_printout.h"

#include <QtEndian>
#include <cmath>

#include "base/dialogs.h"
#include "choice/choice.h"
#include "solving/drawing.h"
#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik::printing {
namespace {

constexpr int kMaxAnswers = 10;
// A picture at kRightColumn ends at 528 + 185 = 713 at most, inside the portrait band width of 794
// - 2 * 38 = 718.
constexpr int kMaxPictureWidth = 185;
constexpr int kMaxPictureHeight = 200;

// Heights the layout is made of, in units.
constexpr int kPageHeaderTop = kMargin;
constexpr int kPageHeaderHeight = 40;
constexpr int kCopyHeaderHeight = 40;
constexpr int kPlainBlockHeight = 27;
constexpr int kAnswerHeight = 23;
// The running height at which a question with its answers no longer fits:
// the page less its header and a margin of 40 below.
constexpr int kKeepLimit = kA4Height - kPageHeaderHeight - kPageHeaderTop - 40;

// Where the parts of a question block and an answer line stand.
constexpr int kTextLeft = 30;
constexpr int kQuestionTextWidth = 490;
constexpr int kRightColumn = 528;
constexpr int kLevelLeft = 624;
constexpr int kAnswerTextLeft = 50;
constexpr int kAnswerTextWidth = 630;
constexpr int kSquareLeft = 690;
constexpr int kSquareSize = 20;

FontStyle HeadingFont() {
  FontStyle font;
  font.pointSize = 12;
  font.bold = true;
  return font;
}

qint64 Rounded(double value) { return std::llround(value); }

void AddAnswers(Tdm& tdm, qint64 question, bool shuffle, Random& rng, TestPrintout& out) {
  QList<AnswerRow> stored = tdm.questions().GetAnswers(question);
  // Cut before shuffling, so the order is drawn only over answers that AnswerLetter can name.
  if (stored.size() > kMaxAnswers) stored.resize(kMaxAnswers);
  std::vector<PrintedAnswer> answers;
  if (shuffle) {
    // The order holds 1-based positions in the stored list. With 3, 1, 2 the third stored answer
    // prints first and gets number 1, so the letters still run a), b), c) down the page. Without
    // shuffling the stored numbers are kept.
    const AnswerOrder order = RandomAnswerOrder(static_cast<int>(stored.size()), rng);
    for (std::size_t i = 0; i < order.size(); ++i) {
      const AnswerRow& a = stored[order[i] - 1];
      answers.push_back({a.Tresc, a.Poprawna, static_cast<int>(i) + 1});
    }
  } else {
    for (const AnswerRow& a : stored) answers.push_back({a.Tresc, a.Poprawna, a.Nr});
  }
  out.answers.emplace(question, std::move(answers));
}

// Draws one copy's questions and appends the copy to the printout. Tests are loaded once by the
// caller, but the drawing happens here, so copies may differ in their questions.
void FillCopy(Tdm& tdm, const TestPrintRequest& request, const std::vector<DrawTest>& tests, PrintCopy copy,
              Random& rng, TestPrintout& out) {
  for (const DrawnQuestion& q : DrawQuestions(tests, request.byRules, request.byTests, rng)) {
    copy.questions.push_back(q.id);
    // A question already read for an earlier copy keeps its contents and its shuffled order. New
    // ones enter both maps together, which the at() lookups in StandardTestReport rely on.
    if (out.questions.count(q.id)) continue;
    const QuestionRow row = tdm.questions().GetQuestionData(q.id);
    out.questions.emplace(q.id, PrintedQuestion{row.Tresc, row.Poziom, row.Waga, tdm.questions().GetPicture(q.id)});
    AddAnswers(tdm, q.id, request.shuffleAnswers, rng, out);
  }
  out.copies.push_back(std::move(copy));
}

Band PageHeader(const QString& header, const QDate& today) {
  Band band;
  band.height = kPageHeaderHeight;
  band.framed = true;
  Item title = TextItem(4, 4, header, 600);
  title.font = HeadingFont();
  title.height = 20;
  title.wrap = true;
  band.items.push_back(title);
  Item date = TextItem(610, 4, FormatShortDate(today), 104);
  date.align = Align::Right;
  band.items.push_back(date);
  Item counter = TextItem(610, 20, QStringLiteral("Strona: "), 104);
  counter.align = Align::Right;
  counter.pageCounter = true;
  band.items.push_back(counter);
  return band;
}

// Builds the framed band of one question: number and text on the left, points, level and picture
// on the right. The height set here is also what KeepWithAnswers counts for the block.
Band QuestionBlock(const TestPrintout& p, int number, const PrintedQuestion& q) {
  Band band;
  band.framed = true;
  band.items.push_back(TextItem(4, 5, QString::number(number) + u'.'));
  Item text = TextItem(kTextLeft, 5, q.text, kQuestionTextWidth);
  text.wrap = true;
  band.items.push_back(text);
  const bool points = p.Has(option::kPoints);
  const bool level = p.Has(option::kLevel);
  if (points) band.items.push_back(TextItem(kRightColumn, 5, QStringLiteral("Punkty: ") + FormatGeneral(q.weight, 15)));
  if (level) band.items.push_back(TextItem(kLevelLeft, 5, QStringLiteral("Poziom: ") + QString::number(q.level)));
  band.height = kPlainBlockHeight;
  const PictureSize bitmap = BitmapSize(q.picture);
  if (bitmap.width > 0) {
    const PictureSize size = PrintedPictureSize(bitmap.width, bitmap.height);
    Item picture;
    picture.kind = Item::Kind::Picture;
    picture.x = kRightColumn;
    // The picture moves below the line of points and level when either is printed. With points and
    // a picture 100 high it starts at 23 and the band is 23 + 100 + 2 = 125 high.
    picture.y = points || level ? 5 + 17 + 1 : 5;
    picture.width = size.width;
    picture.height = size.height;
    picture.picture = q.picture;
    band.items.push_back(picture);
    band.height = picture.y + picture.height + 2;
  }
  return band;
}

Band AnswerLine(const TestPrintout& p, const PrintedAnswer& a) {
  Band band;
  band.height = kAnswerHeight;
  band.items.push_back(TextItem(kTextLeft, 3, AnswerLetter(a.nr)));
  Item text = TextItem(kAnswerTextLeft, 3, a.text, kAnswerTextWidth);
  text.wrap = true;
  band.items.push_back(text);
  Item square;
  square.kind = Item::Kind::Box;
  square.x = kSquareLeft;
  square.y = 1;
  square.width = kSquareSize;
  square.height = kSquareSize;
  square.border = 1;
  band.items.push_back(square);
  // The square prints for every answer; the X is a separate text centred over the same width,
  // added only for correct answers when that option is on.
  if (a.correct && p.Has(option::kCorrect)) {
    Item mark = TextItem(kSquareLeft, 2, QStringLiteral("X"), kSquareSize);
    mark.align = Align::Center;
    band.items.push_back(mark);
  }
  return band;
}

}  // namespace

TestPrintout BuildTestPrintout(Tdm& tdm, const TestPrintRequest& request, Random& rng) {
  TestPrintout out;
  out.options = request.options;
  // Personal() also needs a target, so this can be false while the kSolverData bit in options is
  // set. Layout must therefore test solverData, not the bit.
  out.solverData = request.target.Personal();
  if (out.Has(option::kNameInHeader)) out.header = request.tests.join(u'\r');
  const std::vector<DrawTest> tests = LoadDrawTests(tdm, request.tests);
  if (!out.solverData) {
    FillCopy(tdm, request, tests, {}, rng, out);
  } else if (request.target.perStudent) {
    const qint64 user = tdm.users().GetUserId(request.target.target);
    FillCopy(tdm, request, tests, {user, tdm.users().GetUserInfo(user), {}}, rng, out);
  } else {
    for (const UserRow& u : tdm.users().ListUsersOfClass(request.target.target))
      FillCopy(tdm, request, tests, {u.ID_User, tdm.users().GetUserInfo(u.ID_User), {}}, rng, out);
  }
  return out;
}

QString AnswerLetter(int nr) {
  // Unshuffled answers carry their stored numbers, so one outside 1..10 can arrive here.
  if (nr < 1 || nr > kMaxAnswers) return QStringLiteral(" ");
  return QString(QChar(u'a' + (nr - 1))) + u')';
}

// The height limit applies to the already narrowed size. A 400 x 600 picture first becomes 185 x
// 278 (277.5 rounded up), then 133 x 200.
PictureSize PrintedPictureSize(int width, int height) {
  PictureSize size{width, height};
  if (size.width > kMaxPictureWidth) {
    size.height = static_cast<int>(Rounded(static_cast<double>(size.height) * kMaxPictureWidth / size.width));
    size.width = kMaxPictureWidth;
  }
  if (size.height > kMaxPictureHeight) {
    size.width = static_cast<int>(Rounded(static_cast<double>(size.width) * kMaxPictureHeight / size.height));
    size.height = kMaxPictureHeight;
  }
  return size;
}

PictureSize BitmapSize(const QByteArray& b) {
  constexpr int kFileHeader = 14;
  // The size test comes first, as it guards the signature bytes and the 16-bit fields read below,
  // which end at offset 22.
  if (b.size() < kFileHeader + 12 || b[0] != 'B' || b[1] != 'M') return {};
  const auto* data = reinterpret_cast<const uchar*>(b.constData());
  const quint32 headerSize = qFromLittleEndian<quint32>(data + 14);
  qint64 width = 0, height = 0;
  // The 12-byte header stores unsigned 16-bit sizes, the 40-byte one and its extensions signed
  // 32-bit sizes. Any other header size leaves both at 0 and is rejected below.
  if (headerSize == 12) {
    width = qFromLittleEndian<quint16>(data + 18);
    height = qFromLittleEndian<quint16>(data + 20);
  } else if (headerSize >= 40 && b.size() >= kFileHeader + 40) {
    width = qFromLittleEndian<qint32>(data + 18);
    height = qFromLittleEndian<qint32>(data + 22);
  }
  // The values are 64-bit, so negating even the lowest 32-bit height cannot overflow.
  if (height < 0) height = -height;  // rows stored top-down
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768) return {};
  return {static_cast<int>(width), static_cast<int>(height)};
}

// Must run before a copy's first question. The height starts at 38 + 40 = 78, or at 118 when the
// copy has a student header.
void KeepWithAnswers::StartCopy() {
  height_ = kPageHeaderTop + kPageHeaderHeight + (solverData_ ? kCopyHeaderHeight : 0);
}

bool KeepWithAnswers::Place(int block, int answers) {
  const int lines = kAnswerHeight * answers;
  // The limit is 1123 - 40 - 38 - 40 = 1005, and reaching it exactly already breaks the page. In a
  // neutral copy, plain questions with four answers take 27 + 92 = 119 each: seven bring the
  // height to 911, and the eighth would make 1030, so it starts a new page and leaves 197.
  const bool newPage = lines + height_ + block >= kKeepLimit;
  // No student header is counted here, since that band prints only at the start of a copy.
  if (newPage) height_ = kPageHeaderTop + kPageHeaderHeight;
  height_ += lines + block;
  return newPage;
}

Report StandardTestReport(const TestPrintout& p, const QDate& today) {
  Report report;
  report.jobName = QStringLiteral("Test");
  report.pageHeader = PageHeader(p.header, today);
  KeepWithAnswers keep(p.solverData);
  for (const PrintCopy& copy : p.copies) {
    keep.StartCopy();
    if (p.solverData) {
      Band header;
      header.height = kCopyHeaderHeight;
      // Each student's copy begins on a fresh page, which matches the height StartCopy has just
      // reset.
      header.newPage = true;
      Item info = TextItem(4, 10, copy.userInfo);
      info.font.pointSize = 12;
      info.font.italic = true;
      info.font.underline = true;
      info.height = 20;
      header.items.push_back(info);
      report.bands.push_back(header);
    }
    int number = 0;
    for (qint64 id : copy.questions) {
      const std::vector<PrintedAnswer>& answers = p.answers.at(id);
      Band block = QuestionBlock(p, ++number, p.questions.at(id));
      // Place advances the running height, so it must be called exactly once per question, in
      // printing order. Only the block gets the page break; its answer lines follow it.
      if (p.Has(option::kKeepWithAnswers))
        block.newPage = keep.Place(block.height, static_cast<int>(answers.size()));
      report.bands.push_back(std::move(block));
      for (const PrintedAnswer& a : answers) report.bands.push_back(AnswerLine(p, a));
    }
  }
  return report;
}

bool MayPrintAnswers(Tdm& tdm, const Session& session, Dialogs& dialogs, const QStringList& tests, int options) {
  // Without the correct answers nothing protected is printed, so no test is checked. Otherwise the
  // first refusal ends the loop and the remaining tests are not asked about.
  if ((options & option::kCorrect) == 0) return true;
  for (const QString& name : tests)
    if (!AskTestAccess(tdm, session, dialogs, name, 0)) return false;
  return true;
}

bool TellEmptyClass(Dialogs& dialogs, const PrintTarget& target, std::size_t copies) {
  // Only a class request can end with no copies: BuildTestPrintout makes exactly one for a neutral
  // or single-student printout.
  if (!target.Personal() || target.perStudent || copies > 0) return false;
  dialogs.Inform2(QStringLiteral("Klasa: ") + target.target, QStringLiteral("nie ma uczniów."), QStringLiteral("WYDRUK"));
  return true;
}

}  // namespace orbik::printing
