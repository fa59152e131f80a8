/*
 * Shows the folders of one drive at a time in a tree and returns the one the cursor is on. The
 * constructor selects the archive folder's drive and then the folder itself; later cursor moves go
 * through FolderChanged, which updates the path label and OK. As the file system model fills in
 * asynchronously, ShowCurrentFolder keeps scrolling back to the current folder until the first
 * press, key or wheel turn in the tree.
 */
#include "exchange/ui/to_kopialokalizacja.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "base/locations.h"
#include "widgets/ui/buttons.h"

namespace orbik {

TO_KopiaLokalizacja::TO_KopiaLokalizacja(int longest, QWidget* parent)
    : QDialog(parent),
      longest_(longest),
      drives_(new QComboBox(this)),
      tree_(new QTreeView(this)),
      model_(new QFileSystemModel(this)),
      chosen_(new QLabel(this)) {
  setObjectName(QStringLiteral("TO_KopiaLokalizacja"));
  setWindowTitle(QStringLiteral("LOKALIZACJA"));
  setModal(true);
  drives_->setObjectName(QStringLiteral("drives"));
  tree_->setObjectName(QStringLiteral("tree"));
  chosen_->setObjectName(QStringLiteral("chosen"));
  chosen_->setTextFormat(Qt::PlainText);

  const QString start = ArchiveFolder();
  // Made before the model is asked for it, since a folder that does not exist has no index to
  // select.
  QDir().mkpath(start);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  model_->setRootPath(QDir::rootPath());
  tree_->setModel(model_);
  // Leaves column 0, the folder's name, and hides the size, type and date columns.
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  tree_->setMinimumSize(360, 280);
  for (const QFileInfo& drive : QDir::drives()) drives_->addItem(drive.absolutePath());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(drives_);
  layout->addWidget(tree_);
  layout->addWidget(chosen_);
  std::tie(ok_, cancel_) = AddOkCancelRow(layout, this);

  connect(drives_, &QComboBox::currentIndexChanged, this, &TO_KopiaLokalizacja::ShowDrive);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &TO_KopiaLokalizacja::FolderChanged);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // The drive of the archive folder, and the folder itself.
  const QString root = QDir(start).absolutePath().section(u'/', 0, 0) + u'/';
  // The part before the first slash picks the drive: "C:/Data/Copies" gives "C:/", and
  // "/home/copies" gives "/". When the list has no such drive, findText returns -1 and max turns
  // it into the first entry.
  drives_->setCurrentIndex(std::max(0, drives_->findText(root)));
  // Called directly because the combo box sends no signal when the index it is given is already
  // the current one, as with the first drive.
  ShowDrive(drives_->currentIndex());
  const QModelIndex folder = model_->index(QDir(start).absolutePath());
  tree_->setCurrentIndex(folder);
  tree_->scrollTo(folder);
  // The model reads and sorts the folders in the background: until the user
  // takes the tree in hand, the chosen folder is brought into view again
  // whenever the rows have moved.
  following_ = {connect(model_, &QAbstractItemModel::layoutChanged, this, &TO_KopiaLokalizacja::ShowCurrentFolder),
                connect(model_, &QAbstractItemModel::rowsInserted, this, &TO_KopiaLokalizacja::ShowCurrentFolder)};
  // Both are watched because keys arrive at the tree while presses and wheel turns arrive at its
  // viewport.
  tree_->installEventFilter(this);
  tree_->viewport()->installEventFilter(this);
  FolderChanged();
}

// Stops the automatic scrolling at the first user input and lets the event through to the tree.
// Later input disconnects again, which has no effect on a connection already gone.
bool TO_KopiaLokalizacja::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel)
    for (const QMetaObject::Connection& c : following_) disconnect(c);
  return QDialog::eventFilter(watched, event);
}

void TO_KopiaLokalizacja::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ShowCurrentFolder();
}

void TO_KopiaLokalizacja::ShowCurrentFolder() {
  // Once the tree has laid out its rows, and only while it is shown.
  QTimer::singleShot(0, tree_, [this] {
    // The zero timer runs this from the event loop, when the window may be hidden again, hence the
    // check here and not at the call. With tree_ as its context, the call is dropped if the tree
    // is destroyed first.
    if (isVisible() && tree_->currentIndex().isValid())
      tree_->scrollTo(tree_->currentIndex(), QAbstractItemView::PositionAtCenter);
  });
}

QString TO_KopiaLokalizacja::Chosen() const { return WithSeparator(model_->filePath(tree_->currentIndex())); }

void TO_KopiaLokalizacja::ShowDrive(int index) {
  const QModelIndex drive = model_->index(drives_->itemText(index));
  tree_->setRootIndex(drive);
}

void TO_KopiaLokalizacja::FolderChanged() {
  const QString path = tree_->currentIndex().isValid() ? Chosen() : QString();
  chosen_->setText(path);
  // The length counts the trailing separator: with a limit of 10, a path of 9 characters plus its
  // separator passes and one of 10 plus its separator disables OK.
  ok_->setEnabled(!path.isEmpty() && (longest_ == 0 || path.size() <= longest_));
}

}  // namespace orbik
