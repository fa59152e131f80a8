#pragma once
// The command-line tests' temporary store: installed from the template in the
// fixture's data folder, opened in this process only while a setup needs it,
// so that orbik-cli has it alone.
#include "store/tdm.h"
#include "support/fixtures.h"

namespace orbik::test {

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

}  // namespace orbik::test
