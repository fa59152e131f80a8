// "OPCJE WYDRUKU" of the results lists, driven with the mouse and keys: the
// boxes follow their remembered bit set each time the window is shown and
// write it back at every click; a quiz show's list offers no class; the
// detail list's range fields step only and keep the first below the last.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <functional>
#include <memory>

#include "base/setting_keys.h"
#include "printing/ui/results_options.h"
#include "support/core/program_folder.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"

using namespace orbik;
using namespace orbik::printing;
using namespace orbik::test;

namespace {

class ResultsOptions : public ProgramFolderFixture {
 protected:
  static void Tick(QWidget& w, const char* name) {
    auto* box = Find<QCheckBox>(w, name);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  // The boxes in bit order as ticked or not.
  static QString Marks(QWidget& w, const QStringList& names) {
    QString out;
    for (const QString& n : names) out += Find<QCheckBox>(w, n)->isChecked() ? u'1' : u'0';
    return out;
  }
};

}  // namespace

TEST_F(ResultsOptions, BoxesFollowTheirRememberedSetAndEveryClickWritesItWhole) {
  const struct {
    const IntKey& key;
    std::function<ResultsOptionsWindow*()> make;
    QStringList names;
    QStringList texts;
  } windows[] = {
      {keys::kPrintOpcjeW, [] { return new TO_PrintOpWyn(0xFF, nullptr); },
       {"name", "nick", "klasa", "result", "date", "grade", "testOrRule", "blank"},
       {"Imię i nazwisko", "Nick", "Klasa", "Wynik", "Data", "Ocena", "Test / Reguła", "Puste pole"}},
      {keys::kPrintOpcjeK, [] { return new TO_PrintOpWK(0x0F, nullptr); },
       {"count", "max", "mean", "min"},
       {"Ilość", "Max. wynik", "Średni wynik", "Min. wynik"}},
      {keys::kPrintOpcjeU, [] { return new TO_PrintOpWU(0x1F, nullptr); },
       {"date", "result", "grade", "testOrRule", "blank"},
       {"Data", "Wynik", "Ocena", "Test / Reguła", "Puste pole"}},
  };
  for (const auto& c : windows) {
    SCOPED_TRACE(c.key.name);
    ASSERT_TRUE(Write(c.key, 2 | 4));
    std::unique_ptr<ResultsOptionsWindow> w(c.make());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("OPCJE WYDRUKU"));
    for (int i = 0; i < c.names.size(); ++i) EXPECT_EQ(Find<QCheckBox>(*w, c.names[i])->text(), c.texts[i]);
    EXPECT_EQ(Find<QPushButton>(*w, "cancel")->text(), QStringLiteral("Anuluj"));
    ASSERT_TRUE(ShowActive(w.get()));
    EXPECT_EQ(Marks(*w, c.names.mid(0, 4)), QStringLiteral("0110"));

    Tick(*w, c.names[0].toLatin1().constData());
    EXPECT_EQ(Read(c.key), 1 | 2 | 4);
    Tick(*w, c.names[2].toLatin1().constData());
    EXPECT_EQ(Read(c.key), 1 | 2);
    EXPECT_EQ(w->Options(), 1 | 2);

    // Shown again, the window takes the set as it now stands.
    w->hide();
    ASSERT_TRUE(Write(c.key, 8));
    w->show();
    EXPECT_EQ(Marks(*w, c.names.mid(0, 4)), QStringLiteral("0001"));
    QTest::mouseClick(Find<QPushButton>(*w, "ok"), Qt::LeftButton);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Options(), 8);
  }
}

TEST_F(ResultsOptions, QuizShowListOffersNoClassOrGradeAndKeepsTheirState) {
  ResultsListing quiz;
  quiz.quizShow = true;
  ASSERT_TRUE(Write(keys::kPrintOpcjeW, test_list::kClass | test_list::kGrade | test_list::kResult));
  TO_PrintOpWyn w(OfferedOptions(quiz), nullptr);
  ASSERT_TRUE(ShowActive(&w));
  for (const char* name : {"klasa", "grade"}) {
    EXPECT_FALSE(Find<QCheckBox>(w, name)->isEnabled()) << name;
    EXPECT_TRUE(Find<QCheckBox>(w, name)->isChecked()) << name;
  }
  for (const char* name : {"name", "nick", "result", "date", "testOrRule", "blank"})
    EXPECT_TRUE(Find<QCheckBox>(w, name)->isEnabled()) << name;
  Tick(w, "nick");
  EXPECT_EQ(Read(keys::kPrintOpcjeW), test_list::kClass | test_list::kGrade | test_list::kResult | test_list::kNick);
}

TEST_F(ResultsOptions, DetailRangeStepsOnlyAndKeepsTheFirstQuestionBelowTheLast) {
  To_PrintOpWD w(40, nullptr);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("OPCJE WYDRUKU"));
  ASSERT_TRUE(ShowActive(&w));
  auto* first = Find<QSpinBox>(w, "first");
  auto* last = Find<QSpinBox>(w, "last");
  auto* ok = Find<QPushButton>(w, "ok");
  EXPECT_EQ(w.Range(), (QuestionRange{1, 30}));
  EXPECT_EQ(last->maximum(), 40);

  // Typed keys change nothing; the arrow keys step.
  first->setFocus();
  Type(first, QStringLiteral("7"));
  Key(first, Qt::Key_Backspace);
  EXPECT_EQ(first->value(), 1);
  for (int i = 0; i < 4; ++i) Key(first, Qt::Key_Up);
  EXPECT_EQ(w.Range(), (QuestionRange{5, 30}));

  // Lowering the last below the first takes the first down with it.
  last->setFocus();
  Type(last, QStringLiteral("40"));
  EXPECT_EQ(last->value(), 30);
  for (int i = 0; i < 27; ++i) Key(last, Qt::Key_Down);
  EXPECT_EQ(w.Range(), (QuestionRange{3, 3}));
  EXPECT_TRUE(ok->isEnabled());
  // Raising the first above the last takes the last up with it.
  for (int i = 0; i < 2; ++i) Key(first, Qt::Key_Up);
  EXPECT_EQ(w.Range(), (QuestionRange{5, 5}));
  for (int i = 0; i < 35; ++i) Key(last, Qt::Key_Up);
  EXPECT_EQ(w.Range(), (QuestionRange{5, 40}));
  EXPECT_TRUE(ok->isEnabled());
  QTest::mouseClick(ok, Qt::LeftButton);
  EXPECT_EQ(w.result(), QDialog::Accepted);
}
