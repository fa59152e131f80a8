/*
 * Builds the grid, the button row and the small OK/"Anuluj" dialog that dictionary windows are
 * made of. A class derived from SmallWindow fills body_, calls FinishLayout, and calls MarkShown
 * once its fields hold their starting values. From then on reject compares Contents with that
 * snapshot and may ask before closing, while accept closes without asking.
 */
#include "authoring/ui/dictionary_window.h"
#include "widgets/ui/buttons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "widgets/ui/closing.h"

namespace orbik {

QTableWidget* ReadOnlyGrid(const QStringList& headings, const char* name, QWidget* parent) {
  // The columns must exist before the labels are set, as labels go only to existing columns.
  auto* grid = new QTableWidget(0, static_cast<int>(headings.size()), parent);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setHorizontalHeaderLabels(headings);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setStretchLastSection(true);
  // Tab leaves the grid for the next control instead of walking through the cells.
  grid->setTabKeyNavigation(false);
  return grid;
}

DictionaryButtons AddDictionaryButtons(QDialog* window, QVBoxLayout* layout, const std::function<void()>& onNew,
                                       const std::function<void()>& onChange, const std::function<void()>& onDelete) {
  auto* row = new QHBoxLayout;
  // The values fill the struct by position: add, remove, change, close. Swapping two here would
  // tie a button to the wrong work.
  const DictionaryButtons b{Button(QStringLiteral("Nowy"), "new", window), Button(QStringLiteral("Usuń"), "delete", window),
                            Button(QStringLiteral("Zmień"), "change", window),
                            Button(QStringLiteral("Zamknij"), "close", window)};
  for (QPushButton* p : {b.add, b.remove, b.change, b.close}) row->addWidget(p);
  layout->addLayout(row);
  // The connection keeps its own copy of the function, so the caller's may go out of scope. With
  // window as context, it ends when the window is destroyed.
  QObject::connect(b.add, &QPushButton::clicked, window, onNew);
  QObject::connect(b.change, &QPushButton::clicked, window, onChange);
  QObject::connect(b.remove, &QPushButton::clicked, window, onDelete);
  QObject::connect(b.close, &QPushButton::clicked, window, &QDialog::accept);
  return b;
}

SmallWindow::SmallWindow(Dialogs& dialogs, const QString& caption, const char* name, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setModal(true);
  body_ = new QVBoxLayout(this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("Anuluj"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  // Enter presses OK; without autoDefault, "Anuluj" does not take over that role when it has the
  // focus.
  ok_->setDefault(true);
  cancel_->setAutoDefault(false);
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (ok_->isEnabled()) accept();
  });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void SmallWindow::reject() {
  // Returning without the base call keeps the window open with its fields intact.
  if (Unsaved() && !AskCloseUnsaved(dialogs_, windowTitle(), kDataNotSaved)) return;
  QDialog::reject();
}

// Call after the body is filled: the buttons are appended below whatever body_ holds by then.
void SmallWindow::FinishLayout() {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  body_->addLayout(buttons);
}

}  // namespace orbik
