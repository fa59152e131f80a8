#pragma once
// The one-line input windows: one value typed, a value changed, a value
// picked from a list, a value changed by choosing, and the password prompt.
// Each shows modally and returns the text, or an empty text on cancel.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace orbik {

// What the input windows share: a body above OK and "Anuluj". The close box
// and Escape cancel.
class InputWindow : public QDialog {
  Q_OBJECT
 public:
  QPushButton* okButton() const { return ok_; }

 protected:
  explicit InputWindow(QWidget* parent, Qt::WindowFlags flags = {});
  // Adds the buttons under the body; called once the body is built.
  void FinishLayout();
  // Shows modally; `result` is read after OK, empty after a cancel.
  QString RunModal(const std::function<QString()>& result);

  QVBoxLayout* body_;

 private:
  QPushButton* ok_;
  QPushButton* cancel_;
};

// True for the labels that ask for a password ("Hasło:", "Hasło administratora:").
bool IsPasswordLabel(const QString& label);

// One value typed under a label; masked for the password labels.
class TEd1 : public InputWindow {
  Q_OBJECT
 public:
  explicit TEd1(QWidget* parent = nullptr);
  QString Run(const QString& caption, const QString& label, int maxLength);
  void Prepare(const QString& caption, const QString& label, int maxLength);
  QString Result() const;

 private:
  QLabel* label_;
  QLineEdit* field_;
};

// A new value for the current one, typed under "Zmień na:".
class TEd2E : public InputWindow {
  Q_OBJECT
 public:
  explicit TEd2E(QWidget* parent = nullptr);
  QString Run(const QString& caption, const QString& current, int maxLength);
  void Prepare(const QString& caption, const QString& current, int maxLength);
  QString Result() const;

 private:
  QLineEdit* current_;
  QLineEdit* field_;
};

// One of the choices, picked in a pick-only list that opens with nothing
// chosen; typed characters choose nothing.
class TCb1 : public InputWindow {
  Q_OBJECT
 public:
  explicit TCb1(QWidget* parent = nullptr);
  // `maxLength` is accepted for symmetry: nothing can be typed into the list.
  QString Run(const QString& caption, const QString& label, const QStringList& choices, int maxLength);
  void Prepare(const QString& caption, const QString& label, const QStringList& choices, int maxLength);
  QString Result() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* label_;
  QComboBox* list_;
};

// A new value for the current one, chosen under "Zmień na:" among all the
// choices (the list's text starts as the current value), or typed when typing
// is allowed. Without typing only the mouse changes the list. Stays on top of
// other windows.
class TEdCbE : public InputWindow {
  Q_OBJECT
 public:
  explicit TEdCbE(QWidget* parent = nullptr);
  QString Run(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
              int maxLength);
  void Prepare(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
               int maxLength);
  QString Result() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* current_;
  QComboBox* list_;
  bool allowTyping_ = true;
};

// The password prompt "HASŁO": one masked field of at most 15 characters. It
// only collects the text; checking it is the caller's business.
class To_pass : public InputWindow {
  Q_OBJECT
 public:
  explicit To_pass(QWidget* parent = nullptr);
  QString Run();
  void Prepare();
  QString Result() const;

 private:
  QLineEdit* field_;
};

}  // namespace orbik
