// The administrator password: its change and the login it opens.
#include <QFile>

#include "admin/options.h"
#include "base/settings.h"
#include "support/core/store_fixture.h"

namespace orbik::test {
namespace {

using OptionsTest = AdminFixture;

// Records the field widths the input windows are asked for.
struct WidthRecorder : RecordingDialogs {
  std::vector<int> widths;
  QString InputValue(const QString& caption, const QString& label, int maxLength) override {
    widths.push_back(maxLength);
    return RecordingDialogs::InputValue(caption, label, maxLength);
  }
};

TEST_F(OptionsTest, ANewPasswordOfTwentyFiveCharactersLogsIn) {
  WidthRecorder d;
  const QString longPassword(25, u'x');
  d.inputs = {longPassword, longPassword};
  ASSERT_TRUE(ChangeAdminPassword(d));
  EXPECT_EQ(d.Last(), QStringLiteral("|Hasło zostało zmienione.|"));
  EXPECT_FALSE(CheckAdminPassword(kAdminPassword));
  ASSERT_TRUE(AdminLogin(session, d));
  EXPECT_TRUE(session.AdminMode);
  EXPECT_EQ(d.widths, (std::vector<int>{25, 25}));
  // Neither the typed text nor the stored form is written anywhere readable.
  EXPECT_FALSE(ReadBytes(settings() + "config.cfg").contains(longPassword.toLatin1()));

  QFile::remove(settings() + "config.cfg");
  d.inputs = {QStringLiteral("nowe")};
  EXPECT_FALSE(ChangeAdminPassword(d));
  EXPECT_EQ(d.Last(), QStringLiteral("|Błąd zapisu pliku.|"));
}
}  // namespace
}  // namespace orbik::test
