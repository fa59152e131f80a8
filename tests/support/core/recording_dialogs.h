#pragma once
// The core's dialogs without windows: every question and message recorded,
// with scripted answers.
#include <QString>
#include <QStringList>
#include <vector>

#include "base/dialogs.h"

namespace orbik::test {

class RecordingDialogs : public Dialogs {
 public:
  struct Message {
    QString caption, first, second, third;
    bool withCancel;
  };
  std::vector<Message> messages;
  bool answer = true;          // the answer to questions with "Anuluj"
  QStringList inputs;          // answers of the password and input windows, in order
  int repairs = 0;             // times the repair window was shown
  std::vector<bool> repairAnswers;  // what each showing returns (false when run out)
  QStringList files;           // answers of the file choosers, in order
  struct FileChoice {
    QString caption, folder, filter, suffix;
    bool save;
  };
  std::vector<FileChoice> fileChoices;  // what each file chooser was asked
  struct Choosing {
    QString caption, current;
    QStringList choices;
    bool allowTyping;
    int maxLength;
  };
  std::vector<Choosing> choosings;  // what each change-by-choosing window was given
  // The progress window: its caption and maximum as last shown, the
  // positions its gauge was moved to, and whether it is still shown.
  QString progressCaption;
  int progressMaximum = 0;
  QList<int> gauge;
  bool progressShown = false;

  bool Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
           bool withCancel) override;
  QString Password() override;
  QString InputValue(const QString& caption, const QString& label, int maxLength) override;
  QString ChangeValue(const QString& caption, const QString& current, int maxLength) override;
  QString PickFromList(const QString& caption, const QString& label, const QStringList& choices, int maxLength) override;
  QString ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
                           int maxLength) override;
  bool Repair() override;
  void StartProgress(const QString& caption, int maximum) override;
  void StepProgress(int position) override;
  void EndProgress() override;
  QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override;
  QString ChooseFileToSave(const QString& caption, const QString& folder, const QString& filter,
                           const QString& suffix) override;

  QString NextInput();
  // The last message as "first|second|third".
  QString Last() const;
};

}  // namespace orbik::test
