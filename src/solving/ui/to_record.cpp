#include "solving/ui/to_record.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/settings.h"
#include "solving/records.h"
#include "store/tdm.h"

namespace orbik {
namespace {

constexpr int kRowsShown = 10;  // the most a grid of attempts holds

QTableWidget* Grid(const char* name, QWidget* parent) {
  auto* g = new QTableWidget(parent);
  g->setObjectName(QString::fromLatin1(name));
  g->setEditTriggers(QAbstractItemView::NoEditTriggers);
  g->setSelectionMode(QAbstractItemView::NoSelection);
  g->setFocusPolicy(Qt::NoFocus);
  g->verticalHeader()->hide();
  g->horizontalHeader()->setStretchLastSection(true);
  // The padded places and results line up in a fixed-pitch font.
  QFont fixed = g->font();
  fixed.setFamilies({QStringLiteral("Courier New"), QStringLiteral("monospace")});
  fixed.setStyleHint(QFont::Monospace);
  g->setFont(fixed);
  g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
  return g;
}

}  // namespace

To_record::To_record(Tdm& tdm, QWidget* parent) : QDialog(parent), tdm_(tdm) {
  setObjectName(QStringLiteral("To_record"));
  setWindowTitle(QStringLiteral("TABLICA REKORDÓW"));
  setModal(false);
  resize(560, 520);
  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(this);
  heading_->setObjectName(QStringLiteral("heading"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  kindGrid_ = Grid("kindGrid", this);
  testLine_ = new QLabel(this);
  testLine_->setObjectName(QStringLiteral("testLine"));
  testLine_->setFont(bold);
  testGrid_ = Grid("testGrid", this);
  layout->addWidget(heading_);
  layout->addWidget(kindGrid_, 1);
  layout->addWidget(testLine_);
  layout->addWidget(testGrid_, 1);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  buttons->addStretch();
  buttons->addWidget(ok_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  // Widths the user sets by dragging a border (or double-clicking it) are
  // his; those the window sets itself are not remembered.
  QHeaderView* header = kindGrid_->horizontalHeader();
  header->viewport()->installEventFilter(this);
  connect(header, &QHeaderView::sectionResized, this, [this](int column) {
    if (userResizing_) dragged_.insert(column);
  });
}

To_record::~To_record() {
  if (isVisible()) WriteWidths();
}

QString To_record::GridSection() { return QStringLiteral("O_RECORD"); }

void To_record::ShowFor(int kind, const QString& testName) {
  const RecordTables t = ReadRecords(tdm_, kind, testName);
  heading_->setText(t.heading);
  testLine_->setText(t.testLine);
  Fill(kindGrid_, t.kind);
  Fill(testGrid_, t.test);
  show();
  raise();
  activateWindow();
}

void To_record::Fill(QTableWidget* grid, const RecordGrid& contents) {
  grid->clear();
  grid->setColumnCount(static_cast<int>(contents.captions.size()));
  grid->setHorizontalHeaderLabels(contents.captions);
  // A grid without entries keeps one empty row.
  grid->setRowCount(std::max<int>(1, static_cast<int>(contents.rows.size())));
  // Room for ten rows under the titles, none of them scrolled away.
  grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                         kRowsShown * grid->verticalHeader()->defaultSectionSize() + 2 * grid->frameWidth());
  for (int r = 0; r < contents.rows.size(); ++r)
    for (int c = 0; c < contents.rows[r].size(); ++c) grid->setItem(r, c, new QTableWidgetItem(contents.rows[r][c]));
  // Fitted to the texts when the window opens; the widths kept from the last
  // time are put on the upper grid as it is shown.
  if (!isVisible()) grid->resizeColumnsToContents();
}

void To_record::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ReadWidths();
}

void To_record::hideEvent(QHideEvent* event) {
  WriteWidths();
  QDialog::hideEvent(event);
}

// A remembered width narrower than its column's title would hide the title:
// the column keeps the width fitted to its texts.
void To_record::ReadWidths() {
  const QHeaderView* header = kindGrid_->horizontalHeader();
  for (int c = 0; c < kindGrid_->columnCount(); ++c) {
    const int w = ReadGridWidth(GridSection(), QString::number(c));
    if (w > 0 && w >= header->sectionSizeHint(c)) kindGrid_->setColumnWidth(c, w);
  }
}

void To_record::WriteWidths() {
  for (int c : std::as_const(dragged_))
    if (c < kindGrid_->columnCount()) WriteGridWidth(GridSection(), QString::number(c), kindGrid_->columnWidth(c));
  dragged_.clear();
}

bool To_record::eventFilter(QObject* watched, QEvent* event) {
  if (watched == kindGrid_->horizontalHeader()->viewport()) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: userResizing_ = true; break;
      case QEvent::MouseButtonRelease: userResizing_ = false; break;
      default: break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace orbik
