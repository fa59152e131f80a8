// The administrator window: its enabling rules, administrator mode on and off,
// the administrator password, and the settings its controls write.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "admin/options.h"
#include "admin/ui/to_options.h"
#include "app/ui/commands.h"
#include "app/ui/to_main.h"
#include "base/settings.h"
#include "base/variabs.h"
#include "support/core/store_fixture.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

namespace orbik::test {
namespace {

using OptionsTest = AdminFixture;

TEST_F(OptionsTest, OutsideAdministratorModeOnlyZalogujAndOkCanBeUsed) {
  const QByteArray before = ReadBytes(settings() + "orbik.ini");
  To_options w(session, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ADMINISTRATOR"));
  EXPECT_EQ(w.stateLine()->text(), QStringLiteral("Administrator wyłączony"));
  EXPECT_TRUE(w.loginButton()->isEnabled());
  EXPECT_TRUE(w.okButton()->isEnabled());
  for (QWidget* c : std::initializer_list<QWidget*>{w.logoutButton(), w.changeDataButton(), w.fixedFontButton(),
                                                    w.lastFontButton(), w.changeFontButton(), w.fixedParamsButton(),
                                                    w.lastParamsButton(), w.wholeTestButton(), w.byRulesButton(),
                                                    w.orderLabel(), w.byLevelButton(), w.shuffleBox()})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // Filling the controls writes nothing.
  EXPECT_EQ(ReadBytes(settings() + "orbik.ini"), before);
}

TEST_F(OptionsTest, ZalogujTakesOnlyTheAdministratorPasswordAndWylogujAsksFirst) {
  To_options w(session, dialogs);
  dialogs.inputs = {QString(), QStringLiteral("zle"), kAdminPassword};
  w.loginButton()->click();  // an empty answer does nothing
  EXPECT_TRUE(dialogs.messages.empty());
  w.loginButton()->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("ADMINISTRATOR"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
  EXPECT_FALSE(session.AdminMode);
  w.loginButton()->click();
  EXPECT_TRUE(session.AdminMode);
  EXPECT_EQ(w.stateLine()->text(), QStringLiteral("Administrator włączony"));
  EXPECT_FALSE(w.loginButton()->isEnabled());
  EXPECT_TRUE(w.logoutButton()->isEnabled());
  EXPECT_TRUE(w.changeDataButton()->isEnabled());
  EXPECT_TRUE(w.fixedFontButton()->isEnabled());

  dialogs.answer = false;
  w.logoutButton()->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Czy na pewno wyłączyć uprawnienia administratora ?|"));
  EXPECT_TRUE(dialogs.messages.back().withCancel);
  EXPECT_TRUE(session.AdminMode);
  dialogs.answer = true;
  w.logoutButton()->click();
  EXPECT_FALSE(session.AdminMode);
  EXPECT_TRUE(w.loginButton()->isEnabled());
  EXPECT_FALSE(w.fixedFontButton()->isEnabled());
}

TEST_F(OptionsTest, InAdministratorModeTheAutomatKeysDecideWhatCanBeChanged) {
  session.AdminMode = true;
  struct Case {
    int fontAutomat, paramAutomat;
  } cases[] = {{0, 0}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    WriteSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), c.fontAutomat);
    WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("Automat"), c.paramAutomat);
    To_options w(session, dialogs);
    const std::string at = std::to_string(c.fontAutomat) + "/" + std::to_string(c.paramAutomat);
    EXPECT_EQ(w.fixedFontButton()->isChecked(), c.fontAutomat == 0) << at;
    EXPECT_EQ(w.lastFontButton()->isChecked(), c.fontAutomat == 1) << at;
    EXPECT_EQ(w.changeFontButton()->isEnabled(), c.fontAutomat == 0) << at;
    EXPECT_EQ(w.fixedParamsButton()->isChecked(), c.paramAutomat == 0) << at;
    EXPECT_TRUE(w.lastParamsButton()->isEnabled()) << at;
    for (QWidget* p : std::initializer_list<QWidget*>{w.wholeTestButton(), w.byRulesButton(), w.byTestsButton(),
                                                      w.byLevelButton(), w.shuffleBox()})
      EXPECT_EQ(p->isEnabled(), c.paramAutomat == 0) << at << p->objectName().toStdString();
  }
}

TEST_F(OptionsTest, EachChangeIsWrittenAtOnce) {
  session.AdminMode = true;
  WriteSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), 0);
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("Automat"), 0);
  To_options w(session, dialogs);
  w.lastFontButton()->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), -1), 1);
  EXPECT_FALSE(w.changeFontButton()->isEnabled());
  w.fixedFontButton()->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), -1), 0);
  EXPECT_TRUE(w.changeFontButton()->isEnabled());

  w.byRulesButton()->click();
  w.byLevelButton()->click();
  w.shuffleBox()->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autotestreg"), -1), 1);
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autokolejnosc"), -1), 1);
  EXPECT_TRUE(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autolosodp"), false));
  w.lastParamsButton()->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("Automat"), -1), 1);
  EXPECT_FALSE(w.byRulesButton()->isEnabled());
  EXPECT_TRUE(w.byRulesButton()->isChecked());  // the fixed values stay shown
  // The chooser's last choices are its own, not the administrator's.
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("testreg"), -1), -1);
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("kolejnosc"), -1), -1);
}

TEST_F(OptionsTest, ZmienWritesTheChosenFontAsTheFixedOne) {
  session.AdminMode = true;
  WriteSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), 0);
  To_options w(session, dialogs);
  EXPECT_EQ(w.fontLine()->text(), QStringLiteral("Arial; 12;"));
  FontProfile seen;
  w.setFontChooser([&seen](QWidget*, const FontProfile& current) -> std::optional<FontProfile> {
    seen = current;
    FontProfile f = current;
    f.name = QStringLiteral("Times");
    f.size = 14;
    f.style = kBold | kItalic;
    return f;
  });
  w.changeFontButton()->click();
  EXPECT_EQ(seen.name, QStringLiteral("Arial"));
  EXPECT_EQ(seen.size, 12);
  const FontProfile stored = ReadFixedFont();
  EXPECT_EQ(stored.name, QStringLiteral("Times"));
  EXPECT_EQ(stored.size, 14);
  EXPECT_EQ(stored.style, kBold | kItalic);
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), -1), 0);
  EXPECT_EQ(w.fontLine()->text(), QStringLiteral("Times; 14;"));
  EXPECT_TRUE(w.fixedFontButton()->isChecked());

  w.setFontChooser([](QWidget*, const FontProfile&) { return std::optional<FontProfile>(); });
  w.changeFontButton()->click();  // cancelled: nothing changes
  EXPECT_EQ(ReadFixedFont().name, QStringLiteral("Times"));
}

class AdministratorCommand : public AdminFixture {
 protected:
  void SetUp() override {
    AdminFixture::SetUp();
    WireCommands(frame);
  }
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

TEST_F(AdministratorCommand, TheCaptionFollowsAdministratorModeWhenTheWindowCloses) {
  dialogs.inputs = {QString()};  // "Zaloguj" cancelled
  WhenModal<To_options>([](To_options* w) {
    w->loginButton()->click();
    w->okButton()->click();
  });
  MenuEntry(frame, QStringLiteral("M2_30"))->trigger();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK"));

  dialogs.inputs = {kAdminPassword};
  WhenModal<To_options>([](To_options* w) {
    w->loginButton()->click();
    w->okButton()->click();
  });
  MenuEntry(frame, QStringLiteral("M2_30"))->trigger();
  EXPECT_TRUE(frame.session().AdminMode);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK - UPRAWNIENIA ADMINISTRATORSKIE"));
}

}  // namespace
}  // namespace orbik::test
