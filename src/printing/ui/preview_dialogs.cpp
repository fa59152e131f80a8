/*
 * Holds three dialogs around printing from the preview: one yields a page number, one edits a
 * PageSelection by range or by tick boxes, and one shows that printing is under way. The selection
 * dialog copies the selection into its widgets before it opens and writes back only after OK, with
 * the radio buttons deciding which half counts. The printing window just keeps a flag, cleared by
 * Start and set when the user cancels or closes it, which the printing code has to poll. Page
 * numbers here count from 1.
 */
#include "printing/ui/preview_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "widgets/ui/buttons.h"

namespace orbik::printing {
namespace {

constexpr int kColumns = 8;  // page numbers per row of "Wybór:"

QSpinBox* PageField(int pageCount, const char* name, QWidget* parent) {
  auto* field = new QSpinBox(parent);
  field->setObjectName(QString::fromLatin1(name));
  // With no pages the range is still a valid 1..1.
  field->setRange(1, std::max(pageCount, 1));
  return field;
}

}  // namespace

To_rapskok::To_rapskok(int pageCount, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_rapskok"));
  setWindowTitle(QStringLiteral("PRZEJDŹ DO ..."));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Nr strony:"), this));
  page_ = PageField(pageCount, "pageNumber", this);
  row->addWidget(page_);
  layout->addLayout(row);
  auto [ok, cancel] = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int To_rapskok::page() const { return page_->value(); }

To_rapstr::To_rapstr(int pageCount, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_rapstr"));
  setWindowTitle(QStringLiteral("Zakres wydruku"));
  auto* layout = new QVBoxLayout(this);

  range_ = new QRadioButton(QStringLiteral("Zakres stron:"), this);
  range_->setObjectName(QStringLiteral("rangeChoice"));
  range_->setChecked(true);
  auto* rangeRow = new QHBoxLayout;
  rangeRow->addWidget(range_);
  first_ = PageField(pageCount, "firstPage", this);
  last_ = PageField(pageCount, "lastPage", this);
  rangeRow->addWidget(first_);
  rangeRow->addWidget(new QLabel(QStringLiteral("-"), this));
  rangeRow->addWidget(last_);
  rangeRow->addStretch();
  layout->addLayout(rangeRow);
  // Neither end can pass the other.
  connect(first_, &QSpinBox::valueChanged, this, [this](int v) { last_->setMinimum(v); });
  // Example with ten pages: first at 4 leaves last 4..10, and last at 7 leaves first 1..7.
  connect(last_, &QSpinBox::valueChanged, this, [this](int v) { first_->setMaximum(v); });

  ticked_ = new QRadioButton(QStringLiteral("Wybór:"), this);
  ticked_->setObjectName(QStringLiteral("tickedChoice"));
  layout->addWidget(ticked_);
  list_ = new QWidget;
  auto* grid = new QGridLayout(list_);
  for (int i = 0; i < pageCount; ++i) {
    auto* box = new QCheckBox(QString::number(i + 1), list_);
    box->setObjectName(QStringLiteral("page%1").arg(i + 1));
    // Row and column count from 0: page 10 has i = 9 and lands in row 1, column 1.
    grid->addWidget(box, i / kColumns, i % kColumns);
    pages_.push_back(box);
  }
  auto* scroll = new QScrollArea(this);
  // The scroll area takes ownership of the list, which was created without a parent.
  scroll->setWidget(list_);
  scroll->setWidgetResizable(true);
  // A short list shows whole: a hint of 90 gives 94. A long one stops at 200 and scrolls.
  scroll->setMinimumHeight(std::min(list_->sizeHint().height() + 4, 200));
  layout->addWidget(scroll);

  auto* buttons = new QHBoxLayout;
  // `value` maps a box's present state to its new one, so one loop serves ticking, unticking and
  // inverting.
  const auto setAll = [this](auto value) {
    for (QCheckBox* box : pages_) box->setChecked(value(box->isChecked()));
  };
  auto* all = Button(QStringLiteral("Zaznacz wszystko"), "tickAll", this);
  auto* none = Button(QStringLiteral("Odznacz wszystko"), "untickAll", this);
  auto* invert = Button(QStringLiteral("Odwróć zaznaczene"), "invert", this);
  connect(all, &QPushButton::clicked, this, [setAll] { setAll([](bool) { return true; }); });
  connect(none, &QPushButton::clicked, this, [setAll] { setAll([](bool) { return false; }); });
  connect(invert, &QPushButton::clicked, this, [setAll] { setAll([](bool c) { return !c; }); });
  listButtons_ = {all, none, invert};
  for (QPushButton* b : listButtons_) buttons->addWidget(b);
  layout->addLayout(buttons);

  // The two radio buttons share a parent and exclude each other, so this one's toggled signal
  // covers both directions. It was checked before this connection existed, hence the direct call
  // to Enable() at the end.
  connect(range_, &QRadioButton::toggled, this, &To_rapstr::Enable);
  auto [ok, cancel] = AddOkCancelRow(layout, this);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  Enable();
}

void To_rapstr::Enable() {
  const bool range = range_->isChecked();
  first_->setEnabled(range);
  last_->setEnabled(range);
  list_->setEnabled(!range);
  // These buttons stand outside list_, so disabling the list does not reach them.
  for (QPushButton* b : listButtons_) b->setEnabled(!range);
}

void To_rapstr::Prepare(const PageSelection& selection) {
  const int count = static_cast<int>(pages_.size());
  // The last run may have narrowed both fields through their signals, and setValue() clamps to the
  // range, so the ranges are opened before the values are set. The range restarts as the whole
  // document each time, while the ticks follow the selection.
  first_->setRange(1, std::max(count, 1));
  last_->setRange(1, std::max(count, 1));
  first_->setValue(1);
  last_->setValue(std::max(count, 1));
  for (int i = 0; i < count; ++i) pages_[static_cast<std::size_t>(i)]->setChecked(selection.IsChosen(i + 1));
}

void To_rapstr::Apply(PageSelection& selection) const {
  if (range_->isChecked()) {
    selection.ChooseRange(first_->value(), last_->value());
    return;
  }
  // Element 0 stands for page 1, in the order the boxes were created.
  std::vector<bool> ticked;
  for (const QCheckBox* box : pages_) ticked.push_back(box->isChecked());
  selection.ChooseTicked(ticked);
}

void To_rapstr::Run(PageSelection& selection) {
  Prepare(selection);
  // Any other way out leaves the selection untouched.
  if (exec() == QDialog::Accepted) Apply(selection);
}

To_rapdruk::To_rapdruk(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("To_rapdruk"));
  setWindowTitle(QStringLiteral("WYDRUK"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Trwa wydruk..."), this));
  auto* cancel = Button(QStringLiteral("Anuluj"), "cancel", this);
  layout->addWidget(cancel, 0, Qt::AlignHCenter);
  // Connected to the override below, so the click sets the flag as well as closing the window.
  connect(cancel, &QPushButton::clicked, this, &To_rapdruk::reject);
}

// Clears the flag left by an earlier run. show() returns at once, so the caller goes on printing
// and must let events be processed for a click to arrive.
void To_rapdruk::Start() {
  cancelled_ = false;
  show();
}

// The flag is set before the base class handles the event, so it already holds when the window
// disappears.
void To_rapdruk::closeEvent(QCloseEvent* event) {
  cancelled_ = true;
  QDialog::closeEvent(event);
}

// Escape ends up here too, as QDialog turns that key into reject().
void To_rapdruk::reject() {
  cancelled_ = true;
  QDialog::reject();
}

}  // namespace orbik::printing
