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

class Dialogs;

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

// A small window with a body above OK and "Anuluj". "Anuluj", Escape and the
// close box ask first when the fields changed since the window was prepared.
class SmallWindow : public QDialog {
  Q_OBJECT
 public:
  QPushButton* okButton() const { return ok_; }
  bool Unsaved() const { return Contents() != shown_; }
  void reject() override;

 protected:
  SmallWindow(Dialogs& dialogs, const QString& caption, const char* name, QWidget* parent);
  // Adds OK and "Anuluj" under the body.
  void FinishLayout();
  // What the fields hold, for telling whether they changed.
  virtual QStringList Contents() const = 0;
  // The fields as they stand become the ones prepared.
  void MarkShown() { shown_ = Contents(); }
  QVBoxLayout* body_;

 private:
  Dialogs& dialogs_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QStringList shown_;
};

}  // namespace orbik
