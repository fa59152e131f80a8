#pragma once
// Test fixtures shared by every subsystem's tests.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "base/dialogs.h"

namespace orbik::test {

// Every question and message the core shows, with scripted answers.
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

  bool Ask(const QString& caption, const QString& first, const QString& second, const QString& third,
           bool withCancel) override;
  QString Password() override;
  QString InputValue(const QString& caption, const QString& label, int maxLength) override;
  QString ChangeValue(const QString& caption, const QString& current, int maxLength) override;
  QString PickFromList(const QString& caption, const QString& label, const QStringList& choices, int maxLength) override;
  QString ChangeByChoosing(const QString& caption, const QString& current, const QStringList& choices, bool allowTyping,
                           int maxLength) override;
  bool Repair() override;
  QString ChooseFileToOpen(const QString& caption, const QString& folder, const QString& filter) override;
  QString ChooseFileToSave(const QString& caption, const QString& folder, const QString& filter,
                           const QString& suffix) override;

  QString NextInput();
  // The last message as "first|second|third".
  QString Last() const;
};

// A temporary program folder laid out as the build lays out build/orbik
// (template store, config.cfg, kom.mln), with settings and data folders of
// its own. It becomes the process's program folder and settings directory;
// the machine's common folder is `common()`, not made.
class ProgramFolderFixture : public ::testing::Test {
 public:
  QString program() const { return root_.path() + QStringLiteral("/program/"); }
  QString settings() const { return root_.path() + QStringLiteral("/settings/"); }
  QString data() const { return root_.path() + QStringLiteral("/data/"); }
  QString common() const { return root_.path() + QStringLiteral("/common/"); }
  QString root() const { return root_.path() + u'/'; }

 protected:
  void SetUp() override;
  QTemporaryDir root_;
};

QByteArray ReadBytes(const QString& path);
void WriteBytes(const QString& path, const QByteArray& bytes);
// Writes junk over the second half of the page that holds the index named
// `index` in the closed store at `path`: its entries can no longer be read,
// while the tables' own pages stay as they were.
void DamageIndexPage(const QString& path, const char* index);
// Records that the store in `dataDir` had every page checked today and was
// closed cleanly, so its next opening checks its tables and indexes only.
void MarkPagesCheckedToday(const QString& dataDir);
// A journal as a unit of another store leaves it when its process is
// killed: pages already written over that store (made in `dir`), their old
// contents in the journal.
QByteArray JournalOfAKilledUnit(const QString& dir);
// The arguments that run orbik-cli with the fixture's folders.
QStringList CliArguments(const ProgramFolderFixture& f, const QStringList& args);
// Runs orbik-cli with the fixture's folders; returns the exit code.
int RunCli(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr,
           const QByteArray& input = {});
// The same with only the program and common folders given: the settings and
// data directories are found as the program finds them (the account's own
// data folder is `root()` + "home").
int RunCliFindingLocations(const ProgramFolderFixture& f, const QStringList& args, QByteArray* out = nullptr,
                           QByteArray* err = nullptr, const QByteArray& input = {});

}  // namespace orbik::test
