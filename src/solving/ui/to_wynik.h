#pragma once
// The result window "WYNIK TESTU": who solved, the points and the proposed
// grade; "Przegląd pytań" goes on to the review, "Koniec" ends the solving.
#include <QDialog>

class QLabel;
class QPushButton;

namespace orbik {

class To_wynik : public QDialog {
  Q_OBJECT
 public:
  enum class Choice { Review, Close };

  explicit To_wynik(QWidget* parent = nullptr);

  // Points in the general form with up to 10 significant digits.
  void Fill(const QString& user, double scored, double possible, const QString& grade);
  // Shows the window modally; the close box and Escape count as "Koniec".
  Choice Run();

 private:
  QLabel* user_;
  QLabel* scored_;
  QLabel* possible_;
  QLabel* grade_;
  QPushButton* review_;
  QPushButton* end_;
};

}  // namespace orbik
