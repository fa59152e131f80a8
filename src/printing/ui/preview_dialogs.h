#pragma once
// The small windows of the preview: going to a page, choosing the pages to
// print, and the window shown while chosen pages print.
#include <QDialog>
#include <vector>

#include "printing/page_selection.h"

class QCheckBox;
class QGridLayout;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace orbik::printing {

// "PRZEJDŹ DO ...": a page number 1..N; it keeps its value while the preview is open.
class To_rapskok : public QDialog {
  Q_OBJECT
 public:
  To_rapskok(int pageCount, QWidget* parent);
  int page() const;

 private:
  QSpinBox* page_;
};

// "Zakres wydruku": a range of pages, or pages ticked one by one. The choice
// between the two stays for the next opening.
class To_rapstr : public QDialog {
  Q_OBJECT
 public:
  To_rapstr(int pageCount, QWidget* parent);
  // Shows the window over `selection`; on OK the selection takes the pages chosen.
  void Run(PageSelection& selection);

 private:
  void Prepare(const PageSelection& selection);
  void Apply(PageSelection& selection) const;
  void Enable();

  QRadioButton* range_;
  QRadioButton* ticked_;
  QSpinBox* first_;
  QSpinBox* last_;
  std::vector<QCheckBox*> pages_;
  std::vector<QPushButton*> listButtons_;
  QWidget* list_;
};

// "WYDRUK" with "Trwa wydruk..." and "Anuluj" while chosen pages print one
// by one; "Anuluj" or the close box stop before the next page.
class To_rapdruk : public QDialog {
  Q_OBJECT
 public:
  explicit To_rapdruk(QWidget* parent);
  bool cancelled() const { return cancelled_; }
  void Start();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool cancelled_ = false;
};

}  // namespace orbik::printing
