// Rules every window keeps: password fields mask with "*", Enter presses the
// button that has the focus, and windows fit the screen's available area.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <memory>

#include "admin/ui/to_newuser.h"
#include "admin/ui/to_options.h"
#include "admin/ui/to_updhaslo.h"
#include "admin/ui/to_user.h"
#include "app/ui/to_main.h"
#include "app/ui/to_rep.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_convert.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newqueststand.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/to_organize.h"
#include "authoring/ui/to_pyttresc.h"
#include "authoring/ui/to_reg.h"
#include "base/password.h"
#include "base/variabs.h"
#include "choice/ui/to_checktest.h"
#include "choice/ui/to_checktestone.h"
#include "choice/ui/to_checktestrozw.h"
#include "choice/ui/to_log.h"
#include "exchange/ui/to_import.h"
#include "exchange/ui/to_kopiaadd.h"
#include "exchange/ui/to_kopialokalizacja.h"
#include "exchange/ui/to_kopie.h"
#include "solving/ui/to_record.h"
#include "solving/ui/to_wynik.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/fields.h"
#include "support/ui/find.h"
#include "support/ui/modal.h"
#include "widgets/ui/input_windows.h"
#include "widgets/ui/screen_fit.h"
#include "widgets/ui/to_kom.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Gives the tests a store and the main window that some dialogs take as an argument. Members are
// built in the order they are declared, so "variabs" has to stay before "frame", which is
// constructed from it.
class WindowRules : public StoreFixture {
 protected:
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};  // the login reaches the new-user window through it
};

// A test definition window with "Tylko do odczytu" chosen: its password fields take typing.
std::unique_ptr<QDialog> Locked(std::unique_ptr<TestDataWindow> w) {
  // The click stands in for the user's choice, so the window's own reaction to the radio button is
  // what opens the password fields.
  Find<QRadioButton>(w.get(), "security1")->click();
  return w;
}

}  // namespace

TEST_F(WindowRules, EveryPasswordFieldMasksWithAStar) {
  // A locked test and a user, so that the choosers' password fields take typing.
  TestRow locked;
  locked.Nazwa = QStringLiteral("Zamknięty");
  locked.Rodzaj = 1;
  locked.Autoryzacja = 2;
  locked.Haslo = MakeStoredForm(QStringLiteral("klucz"));  // without one no password is asked
  AddTest(locked);
  AddUser(QStringLiteral("ala"));
  // "fields" is the number of password fields the window must have. Without it, a field that lost
  // its masking would just be skipped as an ordinary one and the test would still pass.
  const struct {
    const char* window;
    std::function<std::unique_ptr<QDialog>()> make;
    int fields;
  } windows[] = {
      {"NOWY UŻYTKOWNIK", [&] { return std::make_unique<To_NewUser>(session, dialogs); }, 2},
      {"ZMIEŃ HASŁO", [] { return std::make_unique<To_UpdHaslo>(); }, 3},
      {"NOWY TEST", [&] { return Locked(std::make_unique<To_NewTest>(tdm, dialogs, false)); }, 2},
      {"DANE OGÓLNE", [&] { return Locked(std::make_unique<To_TestDane>(tdm, dialogs)); }, 2},
      {"logowanie",
       [&] {
         auto w = std::make_unique<To_log>(frame, To_log::Mode::Solving);
         w->ChooseNick(QStringLiteral("ala"));
         return w;
       },
       1},
      {"WYBIERZ TEST", [&] { return std::make_unique<To_CheckTestOne>(tdm, session, 0, 0); }, 1},
      {"KONWERSJA", [&] { return std::make_unique<To_convert>(tdm, session, QStringLiteral("Zamknięty")); }, 1},
      {"HASŁO", [] { return std::make_unique<To_pass>(); }, 1},
  };
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window);
    // The table holds functions, not windows, so each window is built only here, with the locked
    // test and the user already in the store, and is destroyed before the next one is built.
    const std::unique_ptr<QDialog> window = w.make();
    window->show();
    int masked = 0;
    for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
      // The windows this one opens (the login's "NOWY UŻYTKOWNIK") come in their own turn.
      if (field->echoMode() == QLineEdit::Normal || field->window() != window.get()) continue;
      ++masked;
      EXPECT_EQ(field->echoMode(), QLineEdit::Password) << field->objectName().toStdString();
      // The mask character and the text displayed are checked apart. The field is emptied first in
      // case the window filled it, so that typing "abc" must show exactly three stars.
      EXPECT_EQ(MaskCharacter(field), QChar(u'*')) << field->objectName().toStdString();
      field->clear();
      Type(field, QStringLiteral("abc"));
      EXPECT_EQ(field->displayText(), QStringLiteral("***")) << field->objectName().toStdString();
    }
    // Catches both a missing password field and one left with normal echo, since neither is
    // counted in the loop.
    EXPECT_EQ(masked, w.fields);
    window->hide();
  }
}

TEST_F(WindowRules, EnterPressesTheButtonThatHasTheFocus) {
  // "Anuluj" of a question: the answer is "Anuluj", not the default OK.
  To_kom question;
  // The handler runs while Ask is blocking. If Return went to the default button and not to the
  // focused one, Ask would answer true and the check below would fail.
  WhenModal<To_kom>([](To_kom* k) {
    auto* cancel = Find<QPushButton>(k, "cancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
  });
  EXPECT_FALSE(question.Ask(QString(), QStringLiteral("Pytanie nie zostało zapisane."),
                            QStringLiteral("Czy zamknąć okno bez zapisu?"), QString(), true));

  // "Przegląd pytań" of the result window goes on to the review, not "Koniec".
  To_wynik result;
  result.Fill(QStringLiteral("Anonim"), 3, 4, QStringLiteral("4"));
  WhenModal<To_wynik>([](To_wynik* r) {
    auto* review = Find<QPushButton>(r, "review");
    review->setFocus();
    QTest::keyClick(review, Qt::Key_Return);
  });
  // Run reports which button ended the window, so Review can come only from the button that had
  // the focus.
  EXPECT_EQ(result.Run(), To_wynik::Choice::Review);

  // A window without a default button: "Nowy" of "DZIAŁY" opens "NOWY DZIAŁ".
  To_dzial sections(tdm, dialogs);
  sections.show();
  bool opened = false;
  // This window is shown, not run, so the key is sent from the test body itself. The handler has
  // to be armed before the key press that opens "NOWY DZIAŁ", and it rejects that window so that
  // it cannot stay open and block the test.
  WhenModal<To_NewDzial>([&opened](To_NewDzial* n) {
    opened = true;
    n->reject();
  });
  auto* newButton = Find<QPushButton>(sections, "new");
  newButton->setFocus();
  QTest::keyClick(newButton, Qt::Key_Return);
  // Returns at once if the window has already come and gone during the key press; otherwise it
  // keeps events running for up to 6 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }, 6000));  // the driver reports a window that never came
}

TEST_F(WindowRules, EveryWindowFitsTheSmallScreenFrameAndTitleBarIncluded) {
  // Filled as a school's store is: ten answers, long names.
  const qint64 t = AddTest(QStringLiteral("Sprawdzian historia1"), 1);
  // One question with ten answers of the same text, for the windows that lay out a row for each
  // answer.
  AddQuestion(t, 1, QStringList(10, QStringLiteral("odpowiedź")));
  for (int i = 0; i < 40; ++i) AddUser(QStringLiteral("uczeń%1").arg(i));
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  // Add a new window here to have its size checked. Each entry is built, shown, measured and
  // destroyed on its own, so windows do not influence one another.
  const std::function<std::unique_ptr<QDialog>()> windows[] = {
      [&] { return std::make_unique<To_NewQuestStand>(tdm, dialogs, 1, QStringLiteral("Sprawdzian historia1")); },
      [&] { return std::make_unique<To_NewQuestStand>(tdm, dialogs, 16, QStringLiteral("Sprawdzian historia1")); },
      [&] { return std::make_unique<To_NewQuestStand>(tdm, dialogs, 32, QStringLiteral("Sprawdzian historia1")); },
      [&] { return std::make_unique<To_NewTest>(tdm, dialogs, false); },
      [&] { return std::make_unique<To_dzial>(tdm, dialogs); },
      [&] { return std::make_unique<To_autor>(tdm, dialogs); },
      [&] { return std::make_unique<To_kryt>(tdm, dialogs); },
      [&] { return std::make_unique<To_NewKryt>(dialogs); },
      [&] { return std::make_unique<To_lista>(tdm, QStringLiteral("Sprawdzian historia1"), To_lista::kEditing); },
      [&] { return std::make_unique<TO_PytTresc>(tdm, dialogs, QStringLiteral("Pytanie 1"), t, 1); },
      [&] { return std::make_unique<To_user>(tdm, session, dialogs); },
      [&] { return std::make_unique<To_NewUser>(session, dialogs); },
      [&] { return std::make_unique<To_options>(session, dialogs); },
      [&] { return std::make_unique<To_log>(frame, To_log::Mode::Solving); },
      [&] { return std::make_unique<To_CheckTestOne>(tdm, session, 0, 0); },
      [&] { return std::make_unique<To_CheckTest>(tdm, session, dialogs, 0); },
      [&] { return std::make_unique<To_Reg>(tdm, QStringLiteral("Sprawdzian historia1")); },
      [&] { return std::make_unique<To_convert>(tdm, session, QString()); },
      [&] { return std::make_unique<To_organize>(frame); },
      [&] { return std::make_unique<To_CheckTestRozw>(tdm, session, dialogs, 1); },
      [&] { return std::make_unique<To_record>(tdm); },
      [&] { return std::make_unique<To_Import>(dialogs); },
      [&] { return std::make_unique<To_kopie>(tdm, session, dialogs, false); },
      [&] { return std::make_unique<TO_KopiaAdd>(); },
      [&] { return std::make_unique<TO_KopiaLokalizacja>(); },
      [&] { return std::make_unique<To_rep>(); },
      [&] { return std::make_unique<To_kom>(); },
  };
  for (const auto& make : windows) {
    const std::unique_ptr<QDialog> w = make();
    // The table has no names, so the object name tells which window failed.
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    // Read after show(), when the window has its final size and screen. The geometry leaves out
    // the system's frame, so the allowance is added to it: on an area starting at 0, a window at y
    // = 10 with a title bar of 30 would reach up to -20 and fail.
    const QRect area = w->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(w->geometry().marginsAdded(FrameAllowance(w.get()))))
        << w->width() << " x " << w->height() << " at " << w->x() << ", " << w->y();
    w->hide();
  }
}

TEST_F(WindowRules, ADialogOpensOverTheMiddleOfItsWindowEveryTimeItIsShown) {
  // Hides the fixture's "frame" in this test: a plain widget whose place and size the test
  // controls.
  QWidget frame;
  frame.setGeometry(400, 150, 560, 400);
  frame.show();
  To_kom message(&frame);
  To_wynik result(&frame);
  To_NewDzial section(dialogs, &frame);
  // Over the middle, give or take the title bar the system adds above it.
  const auto overMiddle = [&frame](const QWidget& w) {
    return frame.geometry().contains(w.geometry()) &&
           (w.geometry().center() - frame.geometry().center()).manhattanLength() <= 60;
  };
  // Prepare fills the message without running it, so it can be shown with a plain show() like the
  // other two.
  message.Prepare(QString(), QString(), QStringLiteral("Test usunięty."), QString(), false);
  for (QDialog* w : std::initializer_list<QDialog*>{&message, &result, &section}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    EXPECT_TRUE(overMiddle(*w)) << w->x() << ", " << w->y() << " over " << frame.x() << ", " << frame.y();
    w->hide();
  }
  // The message window lives for the whole run; shown again wider, after
  // the frame has moved, it is over the middle again.
  frame.move(100, 100);
  // The longer text changes the window's width, so a place worked out from the earlier size would
  // be off the middle too.
  message.Prepare(QString(), QStringLiteral("Maksymalna pojemność pliku z rysunkiem"),
                  QStringLiteral("nie może przekroczyć 300 kB"), QString(), false);
  message.show();
  EXPECT_TRUE(overMiddle(message)) << message.x() << ", " << message.y();
}
