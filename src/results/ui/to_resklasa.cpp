/*
 * Fills a table with one row per test that a class attempted and keeps the choices that shape it.
 * The constructor builds the controls, loads the saved settings into them and only then connects
 * their signals, so loading does not write the settings back. From then on a change of class,
 * order, repeat rule or rules box is stored and followed by a refill. Fill gathers the controls
 * into one ClassChoice and keeps the resulting lines, which deletion and export later look up by
 * row index.
 */
#include "results/ui/to_resklasa.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/results_listing.h"
#include "base/setting_keys.h"
#include "store/tdm.h"
#include "widgets/ui/frame.h"
#include "widgets/ui/pick_fields.h"
#include "widgets/ui/to_wait.h"

namespace orbik {

using namespace results;

To_ResKlasa::To_ResKlasa(Frame& frame, QWidget* parent)
    : ResultsView(frame, "To_ResKlasa", QStringLiteral("WYNIKI KLASY"), parent) {
  klasa_ = new PickList("klasa", this);
  rules_ = new QCheckBox(QStringLiteral("Z regułami"), this);
  rules_->setObjectName(QStringLiteral("rules"));
  QGroupBox* sorting = nullptr;
  QGroupBox* repeating = nullptr;
  // The checked button's id is stored as the setting and cast straight to ClassSort in Fill, so
  // the labels must stay in step with that enumeration. The repeat group below depends on Repeat
  // in the same way.
  sort_ = ChoiceGroup(QStringLiteral("Sortowanie:"),
                  {QStringLiteral("Test"), QStringLiteral("Max wynik"), QStringLiteral("Średni wynik"),
                   QStringLiteral("Min wynik")},
                  "sort", this, &sorting);
  repeat_ = ChoiceGroup(QStringLiteral("Powtórne rozwiązywanie:"),
                    {QStringLiteral("Wszystkie"), QStringLiteral("Pierwsze"), QStringLiteral("Ostatnie"),
                     QStringLiteral("Najlepsze"), QStringLiteral("Najgorsze"), QStringLiteral("Średnia")},
                    "repeat", this, &repeating);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Klasa:"), this), 0, 0);
  top->addWidget(klasa_, 0, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("od:"), this), 1, 0);
  top->addWidget(from_, 1, 1);
  top->addWidget(new QLabel(QStringLiteral("do:"), this), 1, 2);
  top->addWidget(to_, 1, 3);
  top->addWidget(rules_, 2, 1, 1, 3);
  top->setRowStretch(3, 1);
  auto* choices = new QHBoxLayout;
  choices->addLayout(top, 1);
  choices->addWidget(sorting);
  choices->addWidget(repeating);
  Build(choices);
  resize(600, 520);

  const QString klasa = Read(keys::kResKlasa);
  {
    const QSignalBlocker block(klasa_);
    klasa_->addItems(frame.tdm().users().ListClasses(true));
    klasa_->ChooseOrFirst(klasa);
  }
  sort_->button(Read(keys::kResKlasaSort))->setChecked(true);
  repeat_->button(Read(keys::kResKlasaDblRozw))->setChecked(true);
  rules_->setChecked(Read(keys::kResKlasaReg));
  // Reads the class and the rules box, so it has to follow the lines that set them.
  ResetDates();

  // The range is reset before Refill because Fill reads the dates back from the fields.
  connect(klasa_, &PickList::currentIndexChanged, this, [this] {
    ResetDates();
    Write(keys::kResKlasa, klasa_->currentText());
    Refill();
  });
  connect(sort_, &QButtonGroup::idClicked, this, [this](int id) {
    Write(keys::kResKlasaSort, id);
    Refill();
  });
  connect(repeat_, &QButtonGroup::idClicked, this, [this](int id) {
    Write(keys::kResKlasaDblRozw, id);
    Refill();
  });
  // This box decides which attempts count towards the range, so the dates are reset too; order and
  // repeat rule leave them alone.
  connect(rules_, &QCheckBox::toggled, this, [this](bool on) {
    Write(keys::kResKlasaReg, on);
    ResetDates();
    Refill();
  });
  Opened();
}

void To_ResKlasa::ResetDates() { SetDates(ClassDates(frame_.tdm(), klasa_->currentText(), rules_->isChecked())); }

void To_ResKlasa::Fill() {
  WaitGuard wait(this);
  ClassChoice c;
  c.klasa = klasa_->currentText();
  const DateRange range = Dates();
  c.from = range.from;
  c.to = range.to;
  c.withRules = rules_->isChecked();
  c.repeat = static_cast<Repeat>(repeat_->checkedId());
  c.sort = static_cast<ClassSort>(sort_->checkedId());
  // An empty class name reaches the store as no class filter, so it must not be queried.
  lines_ = c.klasa.isEmpty() ? QList<ClassLine>() : ClassLines(frame_.tdm(), c);
  ShowRows(ClassTitles(), ClassWidths(), ClassCells(lines_));
}

DeletionTexts To_ResKlasa::Deletion(int line) const {
  return ClassDeletion(klasa_->currentText(), lines_.value(line).test);
}

// A row stands for all the attempts gathered behind it, including those the repeat rule kept out
// of its figures.
QList<AttemptKey> To_ResKlasa::ToDelete(bool everything, int line) const {
  return everything ? KeysOf(lines_) : lines_.value(line).attempts;
}

QString To_ResKlasa::ExportedTest() const {
  const int line = CurrentLine();
  return line >= 0 ? lines_.value(line).test : QString();
}

void To_ResKlasa::DescribeListing(ResultsListing& listing) const {
  listing.layout = ResultsListing::Layout::Class;
  listing.title = klasa_->currentText();
}

}  // namespace orbik
