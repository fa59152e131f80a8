#pragma once
// "WYBIERZ TEST": one test of a kind filter, with its password where the
// access check wants one.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orbik {

class Dialogs;
class Tdm;
struct Session;
class TestDetailsPanel;
class TypingPause;

class To_CheckTestOne : public QDialog {
  Q_OBJECT
 public:
  // `kindFilter`: 0 every kind, 64 every kind but crosswords, else one kind.
  // `threshold`: the highest security level that needs no password.
  To_CheckTestOne(Tdm& tdm, const Session& session, int kindFilter, int threshold, QWidget* parent = nullptr);

  // Shows the chooser modally: the chosen test's name, or an empty text when
  // the chooser was cancelled. Its kind is the store's `GetTestKind`.
  static QString Choose(Tdm& tdm, const Session& session, int kindFilter, int threshold, QWidget* parent = nullptr);

  QString Chosen() const;
  // Runs the access check now for the test and password as they are.
  void Recheck();

 protected:
  void accept() override;

 private:
  void TestChanged();

  Tdm& tdm_;
  const Session& session_;
  int threshold_;
  QComboBox* list_;
  TestDetailsPanel* details_;
  QLineEdit* password_;
  QPushButton* ok_;
  QPushButton* cancel_;
  TypingPause* pause_;
};

}  // namespace orbik
