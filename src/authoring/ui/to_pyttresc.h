#pragma once
// "TREŚĆ": one question with its answers, the correct ones marked; read only.
#include <QDialog>
#include <QList>

class QAbstractButton;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace orbik {

class Dialogs;
class Tdm;

class TO_PytTresc : public QDialog {
  Q_OBJECT
 public:
  // The question of test `testId` with this text; kind 1 marks with radio
  // buttons, kind 2 with check boxes.
  TO_PytTresc(Tdm& tdm, Dialogs& dialogs, const QString& questionText, qint64 testId, int kind,
              QWidget* parent = nullptr);

  int AnswerCount() const { return static_cast<int>(answers_.size()); }

 private:
  QPlainTextEdit* question_;
  QList<QPlainTextEdit*> answers_;
  QList<QAbstractButton*> marks_;
  QScrollArea* area_;
  QPushButton* picture_;
  QPushButton* close_;
};

}  // namespace orbik
