#pragma once
// What the core may ask of the person at the keyboard. The windows answer
// with the message and input windows, orbik-cli with stderr and standard
// input, tests with a recorder. Progress and file choice have answers for
// those without windows: no gauge, no file.
#include <QString>
#include <QStringList>

namespace orbik {

inline const QString kDefaultCaption = QStringLiteral("ORBIK");

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // The message window: a caption and three lines (top, middle, bottom).
  // True when the user pressed OK (the close box counts as cancel).
  virtual bool Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
                   bool withCancel) = 0;
  // The password prompt "HASŁO"; an empty text is a cancel.
  virtual QString Password() = 0;
  // One value typed under a label (masked for password labels); empty on cancel.
  virtual QString InputValue(const QString& caption, const QString& label, int maxLength) = 0;
  // A new value for `current`; empty on cancel.
  virtual QString ChangeValue(const QString& caption, const QString& current, int maxLength) = 0;
  // One of `choices`; empty on cancel.
  virtual QString PickFromList(const QString& caption, const QString& label, const QStringList& choices,
                               int maxLength) = 0;
  // A new value for `current` chosen (or, when allowed, typed) in a list; empty on cancel.
  virtual QString ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices,
                                   bool allowTyping, int maxLength) = 0;
  // The repair window shown when the store cannot be opened. True when the
  // user restored a copy, so opening is tried again; false ends the program.
  virtual bool Repair() = 0;

  // The progress window "POSTĘP" of long work: shown with `caption` (the
  // window's own when empty) and its gauge at 0 of `maximum`, moved as the
  // work goes on, closed when it ends.
  virtual void StartProgress(const QString& /*caption*/, int /*maximum*/) {}
  virtual void StepProgress(int /*position*/) {}
  virtual void EndProgress() {}
  // An existing file to read, chosen from `folder` with Qt's filter syntax
  // ("Test (*.tst)"); empty on cancel.
  virtual QString ChooseFileToOpen(const QString& /*caption*/, const QString& /*folder*/, const QString& /*filter*/) {
    return {};
  }
  // A file to write: replacing one is asked first, a name without an
  // extension gets `suffix`; empty on cancel.
  virtual QString ChooseFileToSave(const QString& /*caption*/, const QString& /*folder*/, const QString& /*filter*/,
                                   const QString& /*suffix*/) {
    return {};
  }

  // A message with one line, shown on the middle line.
  void Inform(const QString& text, const QString& caption = kDefaultCaption) {
    Ask(caption, QString(), text, QString(), false);
  }
  // A message of two lines.
  void Inform2(const QString& first, const QString& second, const QString& caption = kDefaultCaption) {
    Ask(caption, first, second, QString(), false);
  }
};

}  // namespace orbik
