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
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"

namespace orbik::test {
namespace {

using OptionsTest = AdminFixture;

TEST_F(OptionsTest, OutsideAdministratorModeOnlyZalogujAndOkCanBeUsed) {
  // Read before the window is built, because setting a control while filling it could write a
  // setting through its own handler; the last check compares the file with these bytes.
  const QByteArray before = ReadBytes(settings() + "orbik.ini");
  To_options w(session, dialogs);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ADMINISTRATOR"));
  EXPECT_EQ(Find<QLabel>(w, "state")->text(), QStringLiteral("Administrator wyłączony"));
  EXPECT_TRUE(Find<QPushButton>(w, "login")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
  // The element type is spelled out because a braced list of button, radio, label and check box
  // pointers has no common type to deduce. A failure names the control, so one line can cover the
  // whole group.
  for (QWidget* c : std::initializer_list<QWidget*>{
           Find<QPushButton>(w, "logout"), Find<QPushButton>(w, "changeData"), Find<QRadioButton>(w, "fixedFont"),
           Find<QRadioButton>(w, "lastFont"), Find<QPushButton>(w, "changeFont"), Find<QRadioButton>(w, "fixedParams"),
           Find<QRadioButton>(w, "lastParams"), Find<QRadioButton>(w, "wholeTest"), Find<QRadioButton>(w, "byRules"),
           Find<QLabel>(w, "order"), Find<QRadioButton>(w, "byLevel"), Find<QCheckBox>(w, "shuffle")})
    EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
  // Filling the controls writes nothing.
  EXPECT_EQ(ReadBytes(settings() + "orbik.ini"), before);
}

TEST_F(OptionsTest, ZalogujTakesOnlyTheAdministratorPasswordAndWylogujAsksFirst) {
  To_options w(session, dialogs);
  // Each click on "login" takes the next answer: the empty one leaves the message list empty,
  // "zle" adds one message, and the right password turns the mode on.
  dialogs.inputs = {QString(), QStringLiteral("zle"), kAdminPassword};
  Find<QPushButton>(w, "login")->click();  // an empty answer does nothing
  EXPECT_TRUE(dialogs.messages.empty());
  Find<QPushButton>(w, "login")->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("ADMINISTRATOR"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Niepoprawne hasło.|"));
  EXPECT_FALSE(session.AdminMode);
  Find<QPushButton>(w, "login")->click();
  EXPECT_TRUE(session.AdminMode);
  EXPECT_EQ(Find<QLabel>(w, "state")->text(), QStringLiteral("Administrator włączony"));
  EXPECT_FALSE(Find<QPushButton>(w, "login")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "logout")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>(w, "changeData")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(w, "fixedFont")->isEnabled());

  // A false answer refuses the question, which must leave the mode on; only the second click,
  // answered with true, ends it and greys the controls again.
  dialogs.answer = false;
  Find<QPushButton>(w, "logout")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Czy na pewno wyłączyć uprawnienia administratora ?|"));
  EXPECT_TRUE(dialogs.messages.back().withCancel);
  EXPECT_TRUE(session.AdminMode);
  dialogs.answer = true;
  Find<QPushButton>(w, "logout")->click();
  EXPECT_FALSE(session.AdminMode);
  EXPECT_TRUE(Find<QPushButton>(w, "login")->isEnabled());
  EXPECT_FALSE(Find<QRadioButton>(w, "fixedFont")->isEnabled());
}

TEST_F(OptionsTest, InAdministratorModeTheAutomatKeysDecideWhatCanBeChanged) {
  // Set directly, without the login prompt, and before the windows are built so that they open
  // with their controls already in administrator mode.
  session.AdminMode = true;
  // 0 stands for the fixed value and 1 for the last one used. The pair 0/1 shows that the two keys
  // work apart: the font can be changed while the parameter controls are greyed.
  struct Case {
    int fontAutomat, paramAutomat;
  } cases[] = {{0, 0}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    WriteSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), c.fontAutomat);
    WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("Automat"), c.paramAutomat);
    To_options w(session, dialogs);
    const std::string at = std::to_string(c.fontAutomat) + "/" + std::to_string(c.paramAutomat);
    EXPECT_EQ(Find<QRadioButton>(w, "fixedFont")->isChecked(), c.fontAutomat == 0) << at;
    EXPECT_EQ(Find<QRadioButton>(w, "lastFont")->isChecked(), c.fontAutomat == 1) << at;
    EXPECT_EQ(Find<QPushButton>(w, "changeFont")->isEnabled(), c.fontAutomat == 0) << at;
    EXPECT_EQ(Find<QRadioButton>(w, "fixedParams")->isChecked(), c.paramAutomat == 0) << at;
    EXPECT_TRUE(Find<QRadioButton>(w, "lastParams")->isEnabled()) << at;
    for (QWidget* p : std::initializer_list<QWidget*>{
             Find<QRadioButton>(w, "wholeTest"), Find<QRadioButton>(w, "byRules"), Find<QRadioButton>(w, "byTests"),
             Find<QRadioButton>(w, "byLevel"), Find<QCheckBox>(w, "shuffle")})
      EXPECT_EQ(p->isEnabled(), c.paramAutomat == 0) << at << p->objectName().toStdString();
  }
}

TEST_F(OptionsTest, EachChangeIsWrittenAtOnce) {
  session.AdminMode = true;
  WriteSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), 0);
  WriteSetting(QStringLiteral("PARAMETRY"), QStringLiteral("Automat"), 0);
  To_options w(session, dialogs);
  // click() toggles the button and emits its signals as a user's click does. The key is read back
  // straight after it, with the window still open.
  Find<QRadioButton>(w, "lastFont")->click();
  // The default of -1 is neither of the values expected, so a missing key cannot pass for a
  // written one.
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), -1), 1);
  EXPECT_FALSE(Find<QPushButton>(w, "changeFont")->isEnabled());
  Find<QRadioButton>(w, "fixedFont")->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), -1), 0);
  EXPECT_TRUE(Find<QPushButton>(w, "changeFont")->isEnabled());

  Find<QRadioButton>(w, "byRules")->click();
  Find<QRadioButton>(w, "byLevel")->click();
  // A click toggles the box, so the true read back below depends on its starting unchecked.
  Find<QCheckBox>(w, "shuffle")->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autotestreg"), -1), 1);
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autokolejnosc"), -1), 1);
  EXPECT_TRUE(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("autolosodp"), false));
  Find<QRadioButton>(w, "lastParams")->click();
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("Automat"), -1), 1);
  EXPECT_FALSE(Find<QRadioButton>(w, "byRules")->isEnabled());
  EXPECT_TRUE(Find<QRadioButton>(w, "byRules")->isChecked());  // the fixed values stay shown
  // The chooser's last choices are its own, not the administrator's.
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("testreg"), -1), -1);
  // Here the default is the wanted result: -1 shows that the clicks left this key without a value.
  EXPECT_EQ(ReadSetting(QStringLiteral("PARAMETRY"), QStringLiteral("kolejnosc"), -1), -1);
}

TEST_F(OptionsTest, ZmienWritesTheChosenFontAsTheFixedOne) {
  session.AdminMode = true;
  WriteSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), 0);
  To_options w(session, dialogs);
  EXPECT_EQ(Find<QLabel>(w, "fontLine")->text(), QStringLiteral("Arial; 12;"));
  FontProfile seen;
  // Takes the place of the font dialog. It notes the font it is offered and returns a copy with
  // name, size and style replaced, so the checks can tell what went in from what was stored.
  w.setFontChooser([&seen](QWidget*, const FontProfile& current) -> std::optional<FontProfile> {
    seen = current;
    FontProfile f = current;
    f.name = QStringLiteral("Times");
    f.size = 14;
    f.style = kBold | kItalic;
    return f;
  });
  Find<QPushButton>(w, "changeFont")->click();
  EXPECT_EQ(seen.name, QStringLiteral("Arial"));
  EXPECT_EQ(seen.size, 12);
  const FontProfile stored = ReadFixedFont();
  EXPECT_EQ(stored.name, QStringLiteral("Times"));
  EXPECT_EQ(stored.size, 14);
  EXPECT_EQ(stored.style, kBold | kItalic);
  EXPECT_EQ(ReadSetting(QStringLiteral("FONT"), QStringLiteral("Automat"), -1), 0);
  EXPECT_EQ(Find<QLabel>(w, "fontLine")->text(), QStringLiteral("Times; 14;"));
  EXPECT_TRUE(Find<QRadioButton>(w, "fixedFont")->isChecked());

  // An empty optional is how a chooser reports Cancel; the font stored by the first click must
  // survive it.
  w.setFontChooser([](QWidget*, const FontProfile&) { return std::optional<FontProfile>(); });
  Find<QPushButton>(w, "changeFont")->click();  // cancelled: nothing changes
  EXPECT_EQ(ReadFixedFont().name, QStringLiteral("Times"));
}

// Adds the main window, so that the administrator window is opened through its menu entry and the
// effect on the caption can be seen.
class AdministratorCommand : public AdminFixture {
 protected:
  void SetUp() override {
    // The store and the settings must be in place before the commands are wired. The frame is a
    // member and so is already built when SetUp runs.
    AdminFixture::SetUp();
    WireCommands(frame);
  }
  TO_Variabs variabs;
  // Declared after variabs, because members are built in declaration order and the frame is built
  // from it.
  To_main frame{tdm, dialogs, variabs};
};

TEST_F(AdministratorCommand, TheCaptionFollowsAdministratorModeWhenTheWindowCloses) {
  dialogs.inputs = {QString()};  // "Zaloguj" cancelled
  // The handler is set up before trigger(), which does not come back until the modal window has
  // closed.
  WhenModal<To_options>([](To_options* w) {
    Find<QPushButton>(w, "login")->click();
    Find<QPushButton>(w, "ok")->click();
  });
  MenuEntry(frame, QStringLiteral("M2_30"))->trigger();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK"));

  dialogs.inputs = {kAdminPassword};
  WhenModal<To_options>([](To_options* w) {
    Find<QPushButton>(w, "login")->click();
    Find<QPushButton>(w, "ok")->click();
  });
  MenuEntry(frame, QStringLiteral("M2_30"))->trigger();
  EXPECT_TRUE(frame.session().AdminMode);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("ORBIK - UPRAWNIENIA ADMINISTRATORSKIE"));
}

}  // namespace
}  // namespace orbik::test
