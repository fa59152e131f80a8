#pragma once
// What the three results lists share: the date fields "od:" and "do:", the
// fixed-pitch grid, and the buttons "Import", "Export", "Usuń", "Drukuj",
// "Zapisz CSV" and "Zamknij" with their enabling and work. A view lays out
// its own choices above the grid and says what it lists and deletes.
#include <QDialog>
#include <QList>
#include <QStringList>

#include "results/views.h"


class QButtonGroup;
class QGroupBox;
class QLayout;
class QPushButton;

namespace orbik {

class DateField;
class Frame;
class TextGrid;
class To_DelWyn;
struct ResultsListing;

// A group box titled `title` with one radio button for each text, named
// `name` and its number; the group numbers them 0.. in order.
QButtonGroup* ChoiceGroup(const QString& title, const QStringList& texts, const char* name, QWidget* parent,
                          QGroupBox** box);

class ResultsView : public QDialog {
  Q_OBJECT
 protected:
  ResultsView(Frame& frame, const char* name, const QString& caption, QWidget* parent);

  // The view's choices above the grid, the buttons below it.
  void Build(QLayout* choices);
  // The first fill, once the choices are set: until then nothing refills.
  void Opened();
  // Fills the grid again after a change, unless the window is still opening.
  void Refill();
  // Both dates at once, without a refill for each.
  void SetDates(const results::DateRange& range);
  results::DateRange Dates() const;
  // The grid's titles and rows; the buttons follow the first data row.
  void ShowRows(const QStringList& titles, const QList<int>& widths, const QList<QStringList>& rows);
  // The data row (0..) the user made current; -1 for none.
  int CurrentLine() const;
  // The cell texts of data row `line` (0..).
  QStringList CellsOf(int line) const;

  // Reads the list anew and shows it.
  virtual void Fill() = 0;
  // The deletion's texts and attempts, the selected row given (0..).
  virtual results::DeletionTexts Deletion(int line) const = 0;
  virtual QList<results::AttemptKey> ToDelete(bool everything, int line) const = 0;
  // The test the export window starts with; empty for none.
  virtual QString ExportedTest() const = 0;
  // What the printout of the list names: its layout, title and class; the
  // dates and rows are the window's own.
  virtual void DescribeListing(ResultsListing& listing) const = 0;

  Frame& frame_;
  DateField* from_;
  DateField* to_;
  TextGrid* grid_;

 private:
  void UpdateButtons();
  void DeleteResults();
  void Print();

  QPushButton* import_;
  QPushButton* export_;
  QPushButton* delete_;
  QPushButton* print_;
  QPushButton* csv_;
  QPushButton* close_;
  To_DelWyn* scope_;
  bool opening_ = true;
};

}  // namespace orbik
