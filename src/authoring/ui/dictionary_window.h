#pragma once
// What the three dictionary windows share: a read-only grid of rows and the
// small modal windows with OK and "Anuluj".
#include <QDialog>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace orbik {

// A read-only grid chosen by whole rows, with the given column headings.
QTableWidget* ReadOnlyGrid(const QStringList& headings, const char* name, QWidget* parent);

// The row of "Nowy", "Usuń", "Zmień" and "Zamknij" under a dictionary's grid:
// the first three call the given work, "Zamknij" closes the window.
struct DictionaryButtons {
  QPushButton* add;
  QPushButton* remove;
  QPushButton* change;
  QPushButton* close;
};
DictionaryButtons AddDictionaryButtons(QDialog* window, QVBoxLayout* layout, const std::function<void()>& onNew,
                                       const std::function<void()>& onChange, const std::function<void()>& onDelete);

// A small window with a body above OK and "Anuluj".
class SmallWindow : public QDialog {
  Q_OBJECT
 public:
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  SmallWindow(const QString& caption, const char* name, QWidget* parent);
  // Adds OK and "Anuluj" under the body.
  void FinishLayout();
  QVBoxLayout* body_;

 private:
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace orbik
