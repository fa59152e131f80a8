/*
 * Lists the attempts at one chosen test, by everyone or by one class, beside a panel describing
 * that test. The constructor restores the saved choices before it connects the signals. ShowTest
 * fetches the test's details, kind and dates, and must run before Fill, since the kind picks both
 * the query and the columns. Each handler then stores its choice and refills, and the lines kept
 * by Fill serve deletion.
 */
#include "results/ui/to_restest.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/results_listing.h"
#include "base/setting_keys.h"
#include "choice/choice.h"
#include "choice/ui/test_details.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/text_grid.h"

namespace orbik {

using namespace results;

To_ResTest::To_ResTest(Frame& frame, QWidget* parent) : ResultsView(frame, "To_ResTest", QStringLiteral("WYNIKI TESTU"), parent) {
  test_ = new PickList("test", this);
  details_ = new TestDetailsPanel({{QStringLiteral("Rodzaj:"), TestDetailsPanel::kKind},
                                   {QStringLiteral("Autor:"), TestDetailsPanel::kAuthor},
                                   {QStringLiteral("Dział:"), TestDetailsPanel::kSection},
                                   {QStringLiteral("Opis:"), TestDetailsPanel::kDescription}},
                                  QStringLiteral("<brak>"), this);
  auto* info = new QGroupBox(this);
  info->setObjectName(QStringLiteral("info"));
  (new QVBoxLayout(info))->addWidget(details_);

  auto* who = new QGroupBox(this);
  // Both radio buttons share the parent who, which makes them exclude each other without a button
  // group.
  everyone_ = new QRadioButton(QStringLiteral("Wszyscy"), who);
  everyone_->setObjectName(QStringLiteral("everyone"));
  classOnly_ = new QRadioButton(QStringLiteral("Klasa"), who);
  classOnly_->setObjectName(QStringLiteral("classOnly"));
  klasa_ = new PickList("klasa", who);
  auto* whoLayout = new QGridLayout(who);
  whoLayout->addWidget(everyone_, 0, 0);
  whoLayout->addWidget(classOnly_, 1, 0);
  whoLayout->addWidget(klasa_, 1, 1);

  QGroupBox* sorting = nullptr;
  // Fill casts the checked id to TestSort, so these labels must follow the order of its values.
  sort_ = ChoiceGroup(QStringLiteral("Sortowanie:"),
                      {QStringLiteral("Data"), QStringLiteral("Nazwisko"), QStringLiteral("Wynik")}, "sort", this,
                      &sorting);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Test:"), this), 0, 0);
  top->addWidget(test_, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("od:"), this), 1, 0);
  top->addWidget(from_, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("do:"), this), 1, 2);
  top->addWidget(to_, 1, 3);
  top->addWidget(who, 2, 0, 1, 4);
  auto* choices = new QHBoxLayout;
  choices->addLayout(top, 3);
  choices->addWidget(sorting);
  auto* column = new QVBoxLayout;
  column->addLayout(choices);
  column->addWidget(info);
  Build(column);
  resize(580, 560);

  // The remembered choices, read before any of them is set.
  const QString test = Read(keys::kResTest);
  const bool byClass = Read(keys::kResTestZakres2);
  const QString klasa = Read(keys::kResTestZakresS);
  const int sort = Read(keys::kResTestSort);
  {
    const QSignalBlocker a(test_), b(klasa_);
    test_->addItems(frame.tdm().tests().ListTestNames(kind::kAll));
    test_->ChooseOrFirst(test);
    klasa_->addItems(frame.tdm().users().ListClasses(true));
    klasa_->ChooseOrFirst(klasa);
  }
  // Sets kind_ and the date range for the restored test, both of which Fill needs.
  ShowTest();
  (byClass ? classOnly_ : everyone_)->setChecked(true);
  // Set by hand because the toggled signal that normally does this is not connected yet.
  klasa_->setEnabled(byClass);
  sort_->button(sort)->setChecked(true);

  connect(test_, &PickList::currentIndexChanged, this, [this] {
    ShowTest();
    Write(keys::kResTest, test_->currentText());
    Refill();
  });
  // One connection is enough: whichever of the two buttons is pressed, everyone_ changes state
  // once. By the time it reports the change, classOnly_ already holds its new state, so the
  // handler may read it.
  connect(everyone_, &QRadioButton::toggled, this, &To_ResTest::ClassChoiceChanged);
  connect(klasa_, &PickList::currentIndexChanged, this, [this] {
    Write(keys::kResTestZakresS, klasa_->currentText());
    Refill();
  });
  connect(sort_, &QButtonGroup::idClicked, this, [this](int id) {
    Write(keys::kResTestSort, id);
    Refill();
  });
  Opened();
}

void To_ResTest::ShowTest() {
  const QString name = test_->currentText();
  // No test chosen: the panel is emptied and kind_ drops back to 0, so the former test's kind does
  // not linger.
  if (name.isEmpty()) {
    details_->Clear();
    kind_ = 0;
  } else {
    TestDetails d = ReadTestDetails(frame_.tdm(), name);
    d.author = AuthorText(frame_.tdm().tests().GetTestAuthor(name));
    details_->Show(d);
    kind_ = frame_.tdm().tests().GetTestKind(name);
  }
  // Has to come after kind_ is set, because the kind decides how TestDates finds the range.
  SetDates(TestDates(frame_.tdm(), name, kind_, QDate::currentDate()));
}

void To_ResTest::ClassChoiceChanged() {
  const bool byClass = classOnly_->isChecked();
  klasa_->setEnabled(byClass);
  // The two settings are stored as opposites of each other; the constructor restores the choice
  // from the second one alone.
  Write(keys::kResTestZakres1, !byClass);
  Write(keys::kResTestZakres2, byClass);
  Refill();
}

void To_ResTest::Fill() {
  TestChoice c;
  c.test = test_->currentText();
  c.kind = kind_;
  // For everyone the class stays empty, which TestLines hands on as a filter without a class.
  if (classOnly_->isChecked()) c.klasa = klasa_->currentText();
  const DateRange range = Dates();
  c.from = range.from;
  c.to = range.to;
  c.sort = static_cast<TestSort>(sort_->checkedId());
  lines_ = c.test.isEmpty() ? QList<AttemptLine>() : TestLines(frame_.tdm(), c);
  // Titles, widths and cells all get the same kind_, since a quiz show has one column fewer than
  // the other kinds.
  ShowRows(TestTitles(kind_), TestWidths(kind_), TestCells(lines_, kind_));
}

DeletionTexts To_ResTest::Deletion(int line) const {
  return TestDeletion(test_->currentText(), CellsOf(line));
}

QList<AttemptKey> To_ResTest::ToDelete(bool everything, int line) const {
  return everything ? KeysOf(lines_) : KeysOf(lines_.mid(line, 1));
}

// Every row belongs to the same test, so no row needs to be selected, unlike in the class and
// student windows.
QString To_ResTest::ExportedTest() const { return test_->currentText(); }

void To_ResTest::DescribeListing(ResultsListing& listing) const {
  listing.layout = ResultsListing::Layout::Test;
  listing.title = test_->currentText();
  if (classOnly_->isChecked()) listing.className = klasa_->currentText();
  listing.quizShow = kind_ == kind::kQuizShow;
}

}  // namespace orbik
