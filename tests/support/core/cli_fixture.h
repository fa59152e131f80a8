#pragma once
// orbik-cli run end to end on the fixture's folders, and the command-line
// tests' temporary store: installed from the template in the fixture's data
// folder, opened in this process only while a setup needs it, so that
// orbik-cli has it alone.
#include <QByteArray>
#include <QStringList>

#include "store/tdm.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

namespace orbik::test {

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

class CliStoreFixture : public ProgramFolderFixture {
 protected:
  void SetUp() override {
    ProgramFolderFixture::SetUp();
    ASSERT_TRUE(Tdm::InstallTemplate(data()));
  }
  // Runs the store in this process for as long as `work` needs it.
  template <class F>
  void WithStore(F work) {
    RecordingDialogs dialogs;
    Tdm tdm(dialogs);
    tdm.DataDir = data();
    ASSERT_TRUE(tdm.OpenStore());
    work(tdm);
  }
};

// The same store filled by Fill in the setup, then closed again.
class FilledCliStoreFixture : public CliStoreFixture {
 protected:
  void SetUp() override {
    CliStoreFixture::SetUp();
    if (!HasFatalFailure()) WithStore([this](Tdm& tdm) { Fill(tdm); });
  }
  virtual void Fill(Tdm& tdm) = 0;
};

// Results to list and print: the single-choice test "Dodawanie" (weights 1
// and 3); ola 25 % on 4 March 2024 and 100 % on 6 March (in 300 seconds);
// jan 75 % on 6 March, drawn by the rules. Both are in 1a.
class DodawanieCliStoreFixture : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override;
};

}  // namespace orbik::test
