/*
 * Lists the attempts of one chosen user and keeps them for deletion and export. The constructor
 * fills the user list, restores the saved choices and sets the date range before connecting any
 * signal. Choosing another user resets the dates, stores the name and refills; choosing another
 * order only stores and refills. The name on screen is just text: queries go by the identifier
 * held at the same index in users_.
 */
#include "results/ui/to_resstudent.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "base/results_listing.h"
#include "base/setting_keys.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/to_wait.h"

namespace orbik {

using namespace results;

To_ResStudent::To_ResStudent(Frame& frame, QWidget* parent)
    : ResultsView(frame, "To_ResStudent", QStringLiteral("WYNIKI UCZNIA"), parent) {
  user_ = new PickList("user", this);
  QGroupBox* sorting = nullptr;
  sort_ = ChoiceGroup(QStringLiteral("Sortowanie:"), {QStringLiteral("Data"), QStringLiteral("Test"), QStringLiteral("Wynik")},
                      "sort", this, &sorting);
  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Uczeń:"), this), 0, 0);
  top->addWidget(user_, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("od:"), this), 1, 0);
  top->addWidget(from_, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("do:"), this), 1, 2);
  top->addWidget(to_, 1, 3);
  top->setRowStretch(2, 1);
  auto* choices = new QHBoxLayout;
  choices->addLayout(top, 1);
  choices->addWidget(sorting);
  Build(choices);
  resize(580, 520);

  const QString user = Read(keys::kResUser);
  users_ = StudentList(frame.tdm());
  {
    const QSignalBlocker block(user_);
    // Entries are added in the order of users_, and ChosenUser relies on that: sorting or
    // filtering one without the other would show one user's name over another's results.
    for (const auto& [text, id] : std::as_const(users_)) user_->addItem(text);
    user_->ChooseOrFirst(user);
  }
  sort_->button(Read(keys::kResUserSort))->setChecked(true);
  SetDates(StudentDates(frame.tdm(), ChosenUser()));

  connect(user_, &PickList::currentIndexChanged, this, [this] {
    SetDates(StudentDates(frame_.tdm(), ChosenUser()));
    Write(keys::kResUser, user_->currentText());
    Refill();
  });
  connect(sort_, &QButtonGroup::idClicked, this, [this](int id) {
    Write(keys::kResUserSort, id);
    Refill();
  });
  Opened();
}

// With nothing selected the index is -1 and value() yields a default pair, so the result is 0,
// which StudentDates and StudentLines treat as no user.
qint64 To_ResStudent::ChosenUser() const { return users_.value(user_->currentIndex()).second; }

void To_ResStudent::Fill() {
  WaitGuard wait(this);
  StudentChoice c;
  c.user = ChosenUser();
  const DateRange range = Dates();
  c.from = range.from;
  c.to = range.to;
  c.sort = static_cast<StudentSort>(sort_->checkedId());
  lines_ = StudentLines(frame_.tdm(), c);
  ShowRows(StudentTitles(), StudentWidths(), StudentCells(lines_));
}

// The texts are put together from the cells of the row, so they depend on the column order of
// StudentCells.
DeletionTexts To_ResStudent::Deletion(int line) const { return StudentDeletion(user_->currentText(), CellsOf(line)); }

QList<AttemptKey> To_ResStudent::ToDelete(bool everything, int line) const {
  // mid() makes a list of the one line, so both cases go through the same KeysOf.
  return everything ? KeysOf(lines_) : KeysOf(lines_.mid(line, 1));
}

QString To_ResStudent::ExportedTest() const {
  const int line = CurrentLine();
  return line >= 0 ? lines_.value(line).attempt.Test : QString();
}

void To_ResStudent::DescribeListing(ResultsListing& listing) const {
  listing.layout = ResultsListing::Layout::Student;
  listing.title = user_->currentText();
}

}  // namespace orbik
