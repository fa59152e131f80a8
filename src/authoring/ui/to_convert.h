#pragma once
// "KONWERSJA": a test that is no crossword, the kind to convert it into with
// what each kind would copy, the new test's name and the source's password.
#include <QDialog>
#include <array>

#include "authoring/conversion.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orbik {

class Dialogs;
class Tdm;
class TypingPause;
struct Session;

class To_convert : public QDialog {
  Q_OBJECT
 public:
  // `preset`: the test chosen on opening (the first when empty or absent).
  To_convert(Tdm& tdm, const Session& session, const QString& preset, QWidget* parent = nullptr);

  QString Source() const;
  // The kind of the selected item of "Konwertuj na:", 0 when none is.
  int TargetKind() const;
  QString NewName() const;

 protected:
  void accept() override;

 private:
  void TestChanged();
  // The password check, run when the test changes and when typing pauses.
  void CheckAccess();
  void Recheck();

  Tdm& tdm_;
  const Session& session_;
  QComboBox* list_;
  QLabel* kind_;
  QButtonGroup* targets_;
  std::array<QRadioButton*, kConversionItems> items_{};
  QLineEdit* name_;
  QLineEdit* password_;
  QPushButton* ok_;
  TypingPause* pause_;
  bool access_ = false;
};

// The conversion window's choice carried out ("Konwertuj test" and the
// organizer's "Konwersja"): the name check, then the conversion. Nothing
// when the window was cancelled.
ConversionResult RunConversionWindow(Tdm& tdm, const Session& session, Dialogs& dialogs, const QString& preset,
                                     QWidget* parent);

}  // namespace orbik
