/*
 * Shows who answered what in one test, with a row of figures per measure below, and leads to
 * deleting, printing and the two analysis windows. Each change of test, class, dates or repeat
 * rule ends in Fill, which reads matrix_ anew, derives analysis_ from it, refills both grids and
 * sets which buttons may be used. The other handlers work from these two members and do not read
 * the answers again. test_ is the test on screen and changes only in TestPicked, after any
 * password check has passed.
 */
#include "results/ui/to_resdetail.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "base/dialogs.h"
#include "base/results_listing.h"
#include "base/session.h"
#include "base/setting_keys.h"
#include "choice/choice.h"
#include "results/ui/results_window.h"
#include "results/ui/to_delwyn.h"
#include "results/ui/to_resanp.h"
#include "results/ui/to_resant.h"
#include "store/tdm.h"
#include "text/polish_format.h"
#include "widgets/ui/buttons.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"
#include "widgets/ui/to_wait.h"

namespace orbik {
namespace {

using results::Repeat;

// The position is the meaning: the radio buttons are made in this order and the chosen position is
// what the settings keep, so a stored 2 is Best. Reordering would change the meaning of settings
// already saved.
constexpr Repeat kRules[] = {Repeat::First, Repeat::Last, Repeat::Best, Repeat::Worst};
constexpr int kAnalysisRows = 7;
// With fewer questions the grids are still filled, but both analysis windows stay out of reach.
constexpr int kMinQuestionsForAnalysis = 5;

QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setBuddy(buddy);
  return l;
}

}  // namespace

TO_ResDetail::TO_ResDetail(Frame& frame, QWidget* parent) : QDialog(parent), frame_(frame) {
  setObjectName(QStringLiteral("TO_ResDetail"));
  setWindowTitle(QStringLiteral("WYNIKI SZCZEGÓŁOWE"));
  setModal(true);
  resize(1000, 560);
  Tdm& tdm = frame_.tdm();
  auto* layout = new QVBoxLayout(this);

  auto* choices = new QHBoxLayout;
  tests_ = new PickList("tests", this);
  tests_->setMinimumWidth(260);
  classes_ = new PickList("classes", this);
  classes_->setMinimumWidth(110);
  from_ = new DateField("from", this);
  to_ = new DateField("to", this);
  choices->addWidget(Label(QStringLiteral("Test:"), tests_, this));
  choices->addWidget(tests_, 1);
  choices->addWidget(Label(QStringLiteral("Klasa:"), classes_, this));
  choices->addWidget(classes_);
  choices->addWidget(Label(QStringLiteral("od:"), from_, this));
  choices->addWidget(from_);
  choices->addWidget(Label(QStringLiteral("do:"), to_, this));
  choices->addWidget(to_);
  layout->addLayout(choices);

  auto* rules = new QGroupBox(QStringLiteral("Powtórne rozwiązywanie:"), this);
  rules->setObjectName(QStringLiteral("rules"));
  auto* rulesLayout = new QHBoxLayout(rules);
  const char* const ruleNames[] = {"first", "last", "best", "worst"};
  const QString ruleTexts[] = {QStringLiteral("Pierwsze"), QStringLiteral("Ostatnie"), QStringLiteral("Najlepsze"),
                               QStringLiteral("Najgorsze")};
  // Appends the buttons in the order of kRules, which lets Rule and the stored setting use the
  // same index.
  for (int i = 0; i < 4; ++i) {
    auto* r = new QRadioButton(ruleTexts[i], rules);
    r->setObjectName(QString::fromLatin1(ruleNames[i]));
    rulesLayout->addWidget(r);
    rules_ << r;
  }
  rulesLayout->addStretch();
  layout->addWidget(rules);

  // Puts a grid and its save button side by side. The stretch decides who gets spare height: the
  // matrix has 1 and grows, the analysis has 0 and keeps its fixed height.
  const auto gridRow = [&](TextGrid* grid, QPushButton* save, int stretch) {
    auto* row = new QHBoxLayout;
    row->addWidget(grid, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(save);
    side->addStretch();
    row->addLayout(side);
    layout->addLayout(row, stretch);
  };
  matrixGrid_ = new TextGrid("matrix", this);
  saveMatrix_ = Button(QStringLiteral("Zapisz CSV"), "saveMatrix", this);
  gridRow(matrixGrid_, saveMatrix_, 1);
  analysisGrid_ = new TextGrid("analysis", this);
  // Room for the header and kAnalysisRows rows, so the figures can be seen without scrolling down.
  analysisGrid_->setFixedHeight(analysisGrid_->horizontalHeader()->sizeHint().height() +
                                kAnalysisRows * analysisGrid_->verticalHeader()->defaultSectionSize() +
                                2 * analysisGrid_->frameWidth() + 18);
  saveAnalysis_ = Button(QStringLiteral("Zapisz CSV"), "saveAnalysis", this);
  gridRow(analysisGrid_, saveAnalysis_, 0);
  auto* hint = new QLabel(QStringLiteral("Podwójne kliknięcie w komórkę tabeli wyświetla treść pytania."), this);
  hint->setObjectName(QStringLiteral("hint"));
  layout->addWidget(hint);
  auto* note = new QLabel(kAbsentAsUnanswered, this);
  note->setObjectName(QStringLiteral("note"));
  layout->addWidget(note);

  auto* buttons = new QHBoxLayout;
  import_ = Button(QStringLiteral("Import"), "import", this);
  export_ = Button(QStringLiteral("Export"), "export", this);
  delete_ = Button(QStringLiteral("Usuń"), "delete", this);
  print_ = Button(QStringLiteral("Drukuj"), "print", this);
  list_ = Button(QStringLiteral("Lista pytań"), "questionList", this);
  questions_ = Button(QStringLiteral("Analiza pytań"), "questionAnalysis", this);
  whole_ = Button(QStringLiteral("Analiza testu"), "testAnalysis", this);
  close_ = Button(QStringLiteral("Zamknij"), "close", this);
  for (QPushButton* b : {import_, export_, delete_, print_, list_, questions_, whole_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  // One window serves every deletion; its captions and default are set again each time it asks.
  scope_ = new To_DelWyn(this);

  // Opening: the remembered rule, both lists with their empty entry first
  // and chosen, today's dates, and nothing to show. The change handlers are
  // connected after this, so nothing refills while the controls are set.
  rules_[Read(keys::kResDetailDblRozw)]->setChecked(true);
  // The empty entry has index 0 and matches the empty test_, so the window starts with no test.
  tests_->addItem(QString());
  tests_->addItems(results::DetailTests(tdm));
  classes_->addItem(QString());
  classes_->addItems(tdm.users().ListClasses(true));
  tests_->setCurrentIndex(0);
  classes_->setCurrentIndex(0);
  ResetDates();
  // The results file's windows and printing when their subsystems offer them.
  import_->setEnabled(static_cast<bool>(frame_.services().importResults));
  // The click handler calls exportResults without looking, so the button must stay disabled when
  // there is none; the same holds for import.
  export_->setEnabled(static_cast<bool>(frame_.services().exportResults));
  // With no test chosen this reads nothing; it sets the empty grids and disables the controls that
  // need a test.
  Fill();

  connect(tests_, &QComboBox::currentIndexChanged, this, &TO_ResDetail::TestPicked);
  connect(classes_, &QComboBox::currentIndexChanged, this, [this] { Fill(); });
  connect(from_, &QDateEdit::dateChanged, this, [this] { Fill(); });
  connect(to_, &QDateEdit::dateChanged, this, [this] { Fill(); });
  for (int i = 0; i < rules_.size(); ++i)
    connect(rules_[i], &QRadioButton::toggled, this, [this, i](bool on) {
      // Changing the rule toggles two buttons, the old one off and the new one on. Skipping the
      // first keeps it to one write of the setting and one refill.
      if (!on) return;
      Write(keys::kResDetailDblRozw, i);
      Fill();
    });
  connect(matrixGrid_, &TextGrid::DataCellDoubleClicked, this, [this](int, int column) { ShowQuestion(column); });
  connect(analysisGrid_, &TextGrid::DataCellDoubleClicked, this, [this](int, int column) { ShowQuestion(column); });
  connect(saveMatrix_, &QPushButton::clicked, this, [this] { SaveGridCsv(frame_, *matrixGrid_); });
  connect(saveAnalysis_, &QPushButton::clicked, this, [this] { SaveGridCsv(frame_, *analysisGrid_); });
  // Refills only when the import returns true; otherwise the grids stay as they are.
  connect(import_, &QPushButton::clicked, this, [this] {
    if (frame_.services().importResults(this)) Fill();
  });
  connect(export_, &QPushButton::clicked, this, [this] { frame_.services().exportResults(test_, this); });
  connect(delete_, &QPushButton::clicked, this, &TO_ResDetail::Delete);
  connect(print_, &QPushButton::clicked, this, &TO_ResDetail::Print);
  // This button follows the chosen test alone, not whether the service is offered, so the check is
  // made here at the click.
  connect(list_, &QPushButton::clicked, this, [this] {
    if (frame_.services().questionList) frame_.services().questionList(test_, this);
  });
  // The window refers to matrix_ and analysis_ without copying them. It is modal and exec()
  // returns before it is destroyed, so the user cannot start a refill from here meanwhile.
  connect(questions_, &QPushButton::clicked, this, [this] {
    To_ResAnp(frame_, classes_->currentText(), matrix_, analysis_, this).exec();
  });
  connect(whole_, &QPushButton::clicked, this, [this] { To_ResAnt(matrix_, analysis_, this).exec(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}

// Turns the checked button into its rule by position; First is the answer if none is checked.
Repeat TO_ResDetail::Rule() const {
  for (int i = 0; i < rules_.size(); ++i)
    if (rules_[i]->isChecked()) return kRules[i];
  return Repeat::First;
}

void TO_ResDetail::TestPicked(int index) {
  const QString name = tests_->itemText(index);
  Tdm& tdm = frame_.tdm();
  // Only a locked test asks, and only outside administrator mode; refused,
  // the test on screen stays.
  if (!name.isEmpty() &&
      SolvingTickNeedsPassword(frame_.session().AdminMode, tdm.tests().GetTestSecurity(name), TestHasPassword(tdm, name)) &&
      !TestPasswordMatches(tdm, name, frame_.dialogs().Password())) {
    // Setting the old entry back must not count as a new choice, or this handler would run again
    // and could ask for the password of the test already shown.
    const QSignalBlocker block(tests_);
    tests_->setCurrentIndex(shownTest_);
    return;
  }
  shownTest_ = index;
  // Has to come before the two calls below: ResetDates looks up the dates of test_, and Fill then
  // reads with test_ and those dates. The empty entry takes the same path and empties the window.
  test_ = name;
  Write(keys::kResDetailTest, name);
  ResetDates();
  Fill();
}

void TO_ResDetail::ResetDates() {
  const QPair<QDate, QDate> dates = results::DetailDates(frame_.tdm(), test_);
  // Each date change would otherwise start a Fill, the first of them with the new start and the
  // old end. Callers refill once themselves, after both dates are set.
  const QSignalBlocker blockFrom(from_), blockTo(to_);
  from_->setDate(dates.first);
  to_->setDate(dates.second);
}

void TO_ResDetail::Fill() {
  const bool chosen = !test_.isEmpty();
  // Emptied first, so that without a test everything below runs on an empty matrix and no old rows
  // remain.
  matrix_ = {};
  if (chosen) {
    // The guard lives to the end of this block, so it covers the reading but not the filling of
    // the grids.
    const WaitGuard wait(this);
    matrix_ = results::ReadAnswerMatrix(frame_.tdm(), {test_, classes_->currentText(), from_->date(), to_->date(), Rule()});
  }
  // Derived at once from the new matrix, also when that is empty. The two are used with the same
  // question index and must never come from different reads.
  analysis_ = results::Analyse(matrix_);
  const QList<int> widths = results::MatrixWidths(matrix_);
  matrixGrid_->SetColumns(results::MatrixTitles(matrix_), widths);
  matrixGrid_->SetRows(results::MatrixTexts(matrix_));
  // The lower grid takes the same titles and widths, so a question has the same column number in
  // both. The first title is cleared, because that column names figures there, not users.
  QStringList titles = results::MatrixTitles(matrix_);
  titles[0].clear();
  analysisGrid_->SetColumns(titles, widths);
  if (matrix_.questions.isEmpty())
    analysisGrid_->Clear();
  else
    analysisGrid_->SetRows(results::AnalysisTexts(analysis_));
  // The row titles are longer than a user's name.
  analysisGrid_->resizeColumnToContents(0);
  // Never narrower than the users' column above: if that is 150 wide and the row titles need 190,
  // the result is 190; if they need 120, it is 150.
  analysisGrid_->setColumnWidth(0, std::max(analysisGrid_->columnWidth(0), widths[0]));

  // Without a test there is nothing to narrow down, so these choices wait until one is picked.
  for (QWidget* w : std::initializer_list<QWidget*>{classes_, from_, to_, list_}) w->setEnabled(chosen);
  for (QRadioButton* r : rules_) r->setEnabled(chosen);
  // Counts questions, not students: 4 questions leave both analysis buttons disabled, 5 enable
  // them.
  const bool analysable = matrix_.questions.size() >= kMinQuestionsForAnalysis;
  questions_->setEnabled(analysable);
  whole_->setEnabled(analysable);
  delete_->setEnabled(matrixGrid_->HasData());
  print_->setEnabled(matrixGrid_->HasData() && frame_.services().printResults);
  saveMatrix_->setEnabled(chosen);
  saveAnalysis_->setEnabled(analysisGrid_->HasData());
}

void TO_ResDetail::ShowQuestion(int column) {
  const auto& show = frame_.services().questionText;
  // Column 0 holds the row's title and is passed over. Column 1 is the first question, so with 10
  // questions columns 1 to 10 are accepted and 10 shows questions[9].
  if (column < 1 || column > matrix_.questions.size() || !show) return;
  show(test_, matrix_.questions[column - 1].text, this);
}

void TO_ResDetail::Delete() {
  if (matrix_.rows.isEmpty()) return;
  // The grid's rows count from 1 and the matrix's from 0, so selected row 3 is rows[2]. The
  // reference points into matrix_, which Fill replaces at the end of this method, so it must not
  // be used after that.
  const AttemptInfo& a = matrix_.rows[matrixGrid_->SelectedRow() - 1].attempt;
  const QString user = a.DisplayName();
  const qint64 userId = a.Uzytk;
  const int nr = a.Nr;
  const QString date = FormatShortDate(frame_.tdm().results().GetAttemptDate(userId, nr));
  // Captions and messages name the same test, user and date, so the user sees exactly which
  // attempt the second choice means. Declining at any step gives None and leaves the store and the
  // grids alone.
  switch (AskDeletionScope(frame_, *scope_, QStringLiteral("Test: ") + test_, QStringLiteral("Wynik: ") + user + u' ' + date)) {
    case To_DelWyn::Scope::None:
      return;
    case To_DelWyn::Scope::Selected:
      // The pair is the attempt's number first and the user's id second; both are integers, so the
      // compiler would not notice a swap.
      ReportDeletion(frame_, frame_.tdm().results().DeleteAttempts({{nr, userId}}),
                     QStringLiteral("Wynik użytkownika: ") + user + QStringLiteral(" usunięty"));
      break;
    case To_DelWyn::Scope::Everything:
      // Takes the list everyAttempt rather than going through the rows, so the selection in the
      // grid plays no part.
      ReportDeletion(frame_, frame_.tdm().results().DeleteAttempts(matrix_.everyAttempt),
                     QStringLiteral("Wyniki dla testu: ") + test_ + QStringLiteral(" usunięte"));
      break;
  }
  // Runs after a failed deletion too, so the grids show what the store really holds.
  Fill();
}

// Hands over the texts as the two grids show them, together with the choices they were read with,
// so the printout agrees with the screen and nothing is read or computed again.
void TO_ResDetail::Print() {
  const auto& print = frame_.services().printResults;
  if (!matrixGrid_->HasData() || !print) return;
  ResultsListing listing;
  listing.layout = ResultsListing::Layout::Detail;
  listing.title = test_;
  listing.from = from_->date();
  listing.to = to_->date();
  listing.className = classes_->currentText();
  listing.rows = matrixGrid_->ShownRows();
  listing.analysisRows = analysisGrid_->ShownRows();
  listing.questionCount = static_cast<int>(matrix_.questions.size());
  print(listing, this);
}

}  // namespace orbik
