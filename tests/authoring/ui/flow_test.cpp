// A teacher's first session through the main window's commands: a criterion,
// a section and an author, a single-choice test of three questions (one with
// a picture) and a multiple-choice test, then one of them edited and its
// questions reordered. The store is read back through Tdm and orbik-cli.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include "app/ui/to_main.h"
#include "authoring/ui/to_autor.h"
#include "authoring/ui/to_dzial.h"
#include "authoring/ui/to_kryt.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newqueststand.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/wire_authoring.h"
#include "base/variabs.h"
#include "choice/ui/to_checktestone.h"
#include "support/core/bitmaps.h"
#include "support/core/cli_fixture.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/menu.h"
#include "support/ui/modal.h"
#include "widgets/ui/to_rys.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Fixture that drives the real main window over a temporary store. Each scenario triggers a menu
// command and works the dialogs through handlers registered with WhenModal. A handler must be
// registered before the click or command that opens its dialog, because a modal dialog holds up
// the opening call until it closes. Nested dialogs therefore have nested handlers, the inner one
// registered from inside the outer.
class AuthoringFlow : public StoreFixture {
 protected:
  // The store is set up first, then the authoring commands are wired to the frame, so both are in
  // place before a test body calls Run.
  void SetUp() override {
    StoreFixture::SetUp();
    WireAuthoringCommands(frame);
  }
  // Triggers the menu action named by the command. When the command opens a modal dialog, this
  // returns after the registered handlers have closed it.
  void Run(const char* command) { MenuEntry(frame, QString::fromLatin1(command))->trigger(); }

  // Writes a question into the editor's fields and appends it.
  static void Append(To_NewQuestStand* e, const QString& text, const QStringList& answers, const QList<int>& correct,
                     const QString& points, int level) {
    Find<QPushButton>(e, "new")->click();
    Find<QPlainTextEdit>(e, "question")->setPlainText(text);
    // The field names count from 1 while the list counts from 0, so answers[0] goes into
    // "answer1".
    for (int i = 0; i < answers.size(); ++i)
      Find<QPlainTextEdit>(e, QStringLiteral("answer%1").arg(i + 1))->setPlainText(answers[i]);
    // The indexes in correct are zero-based too: {1} clicks "mark2", the second answer. Looking up
    // QAbstractButton lets one line serve both radio buttons and check boxes.
    for (int i : correct) Find<QAbstractButton>(e, QStringLiteral("mark%1").arg(i + 1))->click();
    Find<QLineEdit>(e, "points")->setText(points);
    Find<QSpinBox>(e, "level")->setValue(level);
    // Clicking a disabled button does nothing in Qt, so without this check a rejected question
    // would go unnoticed until a later count failed. A failed ASSERT leaves just this function,
    // and the caller carries on.
    ASSERT_TRUE(Find<QPushButton>(e, "append")->isEnabled()) << text.toStdString();
    Find<QPushButton>(e, "append")->click();
  }

  // "Nowy test" with the fields of a test of `kind`, then `edit` in its editor.
  void NewTest(const QString& typedName, int kind, std::function<void(To_NewQuestStand*)> edit) {
    WhenModal<To_NewTest>([=](To_NewTest* w) {
      Type(Find<QLineEdit>(w, "name"), typedName);
      Leave(Find<QLineEdit>(w, "name"));
      // Index 0 picks the first entry of the section list, as with author and criterion below, so
      // all three dictionaries need an entry before this runs.
      Find<QComboBox>(w, "section")->setCurrentIndex(0);
      Type(Find<QLineEdit>(w, "level"), QStringLiteral("klasa 2"));
      Leave(Find<QLineEdit>(w, "level"));
      Find<QComboBox>(w, "author")->setCurrentIndex(0);
      Find<QRadioButton>(w, QStringLiteral("kind%1").arg(kind))->click();
      Find<QComboBox>(w, "criterion")->setCurrentIndex(0);
      Find<QRadioButton>(w, "security0")->click();
      // The time is entered by key presses instead of setValue; fifteen presses are later expected
      // to be stored as Czas 15.
      for (int i = 0; i < 15; ++i) Key(Find<QSpinBox>(w, "time"), Qt::Key_Up);
      // The trailing line break is deliberate input: the stored description is expected to be
      // "Powtórka" without it.
      Find<QPlainTextEdit>(w, "description")->setPlainText(QStringLiteral("Powtórka\r\n"));
      ASSERT_TRUE(Find<QPushButton>(w, "ok")->isEnabled());
      // Registered before "ok" is clicked, since that click opens the question editor.
      WhenModal<To_NewQuestStand>(edit);
      Find<QPushButton>(w, "ok")->click();
    });
    Run("M2_1");
  }

  // Declared before frame because frame's initializer takes it. Members are built in declaration
  // order and destroyed in reverse, so variabs outlives the window that uses it.
  TO_Variabs variabs;
  To_main frame{tdm, dialogs, variabs};
};

}  // namespace

// Runs the whole session in dependency order: dictionaries, two tests that select from them, an
// edit with a reorder, then two independent readings of the stored result.
TEST_F(AuthoringFlow, DictionariesTestsQuestionsAndTheirOrder) {
  // The dictionaries a new store lacks.
  WhenModal<To_kryt>([](To_kryt* k) {
    WhenModal<To_NewKryt>([](To_NewKryt* n) {
      Type(Find<QLineEdit>(n, "name"), QStringLiteral("szkolne"));
      // Each pair is a threshold and the grade it gives. With 0, 50 and 90 as thresholds, a score
      // of 60 reaches 50 but not 90 and earns "3", which the GradeFor check below relies on.
      for (const auto& [value, grade] : {std::pair{"0", "1"}, {"50", "3"}, {"90", "5"}}) {
        Find<QLineEdit>(n, "value")->setText(QString::fromLatin1(value));
        Find<QComboBox>(n, "grade")->setCurrentText(QString::fromLatin1(grade));
        Find<QPushButton>(n, "add")->click();
      }
      Find<QPushButton>(n, "ok")->click();
    });
    Find<QPushButton>(k, "newCriterion")->click();
    Find<QPushButton>(k, "close")->click();
  });
  Run("M2_42");
  WhenModal<To_dzial>([](To_dzial* d) {
    WhenModal<To_NewDzial>([](To_NewDzial* n) {
      Type(Find<QLineEdit>(n, "name"), QStringLiteral("historia"));
      Leave(Find<QLineEdit>(n, "name"));
      Find<QPushButton>(n, "ok")->click();
    });
    Find<QPushButton>(d, "new")->click();
    Find<QPushButton>(d, "close")->click();
  });
  Run("M2_40");
  WhenModal<To_autor>([](To_autor* a) {
    WhenModal<To_NewAutor>([](To_NewAutor* n) {
      // The title goes in as free text in an editable combo box; it is read back at the end as the
      // author's Tytul.
      Find<QComboBox>(n, "title")->setEditText(QStringLiteral("mgr"));
      Type(Find<QLineEdit>(n, "surname"), QStringLiteral("łuczak"));
      Type(Find<QLineEdit>(n, "firstName"), QStringLiteral("ewa"));
      Find<QPushButton>(n, "ok")->click();
    });
    Find<QPushButton>(a, "new")->click();
    Find<QPushButton>(a, "close")->click();
  });
  Run("M2_41");
  // These are ASSERTs because later steps pick index 0 from these lists. The expected names also
  // show that lower-case input gains a capital and that an author is listed surname first.
  ASSERT_EQ(tdm.dictionaries().ListCriterionNames(), (QStringList{"Szkolne"}));
  ASSERT_EQ(SectionNames(), (QStringList{"Historia"}));
  ASSERT_EQ(AuthorNames(), (QStringList{"Łuczak Ewa"}));

  const QString picture = root() + QStringLiteral("mapa.bmp");
  WriteBytes(picture, MakeBitmap(40, 30));
  // The lower-case initial and trailing space are intended: the editor title must already show the
  // tidied name "Ćwiczenia 1".
  NewTest(QStringLiteral("ćwiczenia 1 "), 1, [this, picture](To_NewQuestStand* e) {
    EXPECT_EQ(e->windowTitle(), QStringLiteral("TEST: Ćwiczenia 1"));
    Append(e, QStringLiteral("Stolica Polski?"), {"Kraków", "Warszawa", "Gdańsk"}, {1}, QStringLiteral("1"), 1);
    // The points use a decimal comma; "2,5" must be read back as 2.5.
    Append(e, QStringLiteral("Rok chrztu Polski?"), {"966", "1410"}, {0}, QStringLiteral("2,5"), 2);
    Append(e, QStringLiteral("Rzeka na mapie?"), {"Wisła", "Odra"}, {0}, QStringLiteral("1"), 1);
    // The editor stands on the question just appended, so the picture added next belongs to the
    // third one.
    EXPECT_EQ(Find<QLabel>(e, "position")->text(), QStringLiteral("3/3"));
    // The third question gets its picture through the file chooser.
    WhenModal<To_rys>([this, picture](To_rys* r) {
      // Sets the file the chooser will return, so it has to precede the click on "insert".
      dialogs.files = {picture};
      Find<QPushButton>(r, "insert")->click();
      EXPECT_FALSE(r->Shown().isEmpty());
      Find<QPushButton>(r, "ok")->click();
    });
    Find<QPushButton>(e, "picture")->click();
    Find<QPushButton>(e, "close")->click();
  });
  NewTest(QStringLiteral("wybór wielu"), 2, [](To_NewQuestStand* e) {
    Append(e, QStringLiteral("Miasta nad Wisłą?"), {"Kraków", "Poznań", "Toruń"}, {0, 2}, QStringLiteral("3"), 3);
    Find<QPushButton>(e, "close")->click();
  });
  ASSERT_EQ(tdm.tests().ListTestNames(0), (QStringList{"Ćwiczenia 1", "Wybór wielu"}));

  // "Edytuj test": the chooser, then one question edited and the third moved up.
  WhenModal<To_CheckTestOne>([](To_CheckTestOne* c) {
    // findText gives -1 when the name is missing, which would leave no test selected.
    Find<QComboBox>(c, "tests")->setCurrentIndex(Find<QComboBox>(c, "tests")->findText(QStringLiteral("Ćwiczenia 1")));
    WhenModal<To_NewQuestStand>([](To_NewQuestStand* e) {
      EXPECT_EQ(e->Position(), 1) << "opens on the first question";
      Find<QPushButton>(e, "next")->click();
      Find<QPlainTextEdit>(e, "question")->setPlainText(QStringLiteral("Rok chrztu Polski"));
      // This question had two answers, so filling the third field adds one. It is not marked, and
      // is expected back with Poprawna false.
      Find<QPlainTextEdit>(e, "answer3")->setPlainText(QStringLiteral("1066"));
      // Saved before the list is opened, so the edited text is stored when the order changes.
      Find<QPushButton>(e, "save")->click();
      WhenModal<To_lista>([](To_lista* l) {
        // Moving question 3 up one place swaps it with question 2: the order becomes Stolica,
        // Rzeka, Rok.
        l->Select(3);
        Find<QPushButton>(l, "up")->click();
        Find<QPushButton>(l, "close")->click();
      });
      Find<QPushButton>(e, "list")->click();
      // The editor keeps its position, not its question: it was on "Rok chrztu Polski" at 2 and
      // must now show what moved there.
      EXPECT_EQ(Find<QPlainTextEdit>(e, "question")->toPlainText(), QStringLiteral("Rzeka na mapie?"))
          << "now at position 2";
      Find<QPushButton>(e, "close")->click();
    });
    Find<QPushButton>(c, "ok")->click();
  });
  Run("M2_2");
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.Last().toStdString();

  // The store through Tdm.
  const TestRow t = tdm.tests().GetTestRow(QStringLiteral("Ćwiczenia 1"));
  EXPECT_EQ(t.Rodzaj, 1);
  EXPECT_EQ(t.Dzial, tdm.dictionaries().GetSectionId(QStringLiteral("Historia")));
  EXPECT_EQ(t.Autor, tdm.dictionaries().GetAuthorId(QStringLiteral("Łuczak Ewa")));
  EXPECT_EQ(t.Poziom, QStringLiteral("Klasa 2"));
  EXPECT_EQ(t.KryteriumOc, QStringLiteral("Szkolne"));
  EXPECT_EQ(t.Autoryzacja, 0);
  EXPECT_TRUE(t.Haslo.isEmpty());
  EXPECT_EQ(t.Opis, QStringLiteral("Powtórka"));
  EXPECT_EQ(t.Czas, 15);
  EXPECT_FALSE(t.Import);
  const QList<QuestionRow> qs = tdm.questions().OpenQuestionList(t.ID_Test);
  ASSERT_EQ(qs.size(), 3);
  EXPECT_EQ(qs[0].Tresc, QStringLiteral("Stolica Polski?"));
  EXPECT_EQ(qs[1].Tresc, QStringLiteral("Rzeka na mapie?"));
  EXPECT_EQ(qs[2].Tresc, QStringLiteral("Rok chrztu Polski"));
  // Nr must follow the new order without gaps or repeats, not keep the numbers given on appending.
  EXPECT_EQ((QList<int>{qs[0].Nr, qs[1].Nr, qs[2].Nr}), (QList<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(qs[2].Waga, 2.5);
  EXPECT_EQ(qs[2].Poziom, 2);
  // The picture has to travel with its question to the new position, byte for byte the same as the
  // file that was inserted.
  EXPECT_EQ(qs[1].Rys, MakeBitmap(40, 30));
  EXPECT_TRUE(qs[0].Rys.isEmpty());
  const QList<AnswerRow> years = tdm.questions().GetAnswers(qs[2].ID_Pytania);
  ASSERT_EQ(years.size(), 3);
  EXPECT_EQ(years[2].Tresc, QStringLiteral("1066"));
  // The first answer, "966", keeps its mark although the question was edited and moved.
  EXPECT_TRUE(years[0].Poprawna);
  EXPECT_FALSE(years[2].Poprawna);
  EXPECT_EQ(tdm.results().GradeFor(QStringLiteral("Ćwiczenia 1"), 60), QStringLiteral("3"));

  // The same through orbik-cli.
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {QStringLiteral("show-test"), QStringLiteral("Wybór wielu")}, &out, &err), 0) << err.constData();
  const QJsonObject multiple = QJsonDocument::fromJson(out).object();
  EXPECT_EQ(multiple[QStringLiteral("Rodzaj")].toInt(), 2);
  EXPECT_EQ(multiple[QStringLiteral("Dzial")].toString(), QStringLiteral("Historia"));
  EXPECT_EQ(multiple[QStringLiteral("Autor")].toObject()[QStringLiteral("Tytul")].toString(), QStringLiteral("mgr"));
  const QJsonArray mq = multiple[QStringLiteral("Pytania")].toArray();
  ASSERT_EQ(mq.size(), 1);
  const QJsonArray ma = mq[0].toObject()[QStringLiteral("Odpowiedzi")].toArray();
  ASSERT_EQ(ma.size(), 3);
  // Joins each answer with "+" or "-" for its mark, so one comparison covers text, order and
  // correctness.
  QStringList marks;
  for (const QJsonValue& a : ma)
    marks << a.toObject()[QStringLiteral("Tresc")].toString() + (a.toObject()[QStringLiteral("Poprawna")].toBool() ? "+" : "-");
  EXPECT_EQ(marks, (QStringList{"Kraków+", "Poznań-", "Toruń+"}));
  EXPECT_EQ(mq[0].toObject()[QStringLiteral("Poziom")].toInt(), 3);

  ASSERT_EQ(RunCli(*this, {QStringLiteral("show-test"), QStringLiteral("Ćwiczenia 1")}, &out, &err), 0) << err.constData();
  const QJsonArray sq = QJsonDocument::fromJson(out).object()[QStringLiteral("Pytania")].toArray();
  ASSERT_EQ(sq.size(), 3);
  EXPECT_EQ(sq[1].toObject()[QStringLiteral("Tresc")].toString(), QStringLiteral("Rzeka na mapie?"));
  // The command-line output gives a picture's size in bytes instead of its content, and null for a
  // question without one.
  EXPECT_EQ(sq[1].toObject()[QStringLiteral("Rys")].toObject()[QStringLiteral("bytes")].toInt(), MakeBitmap(40, 30).size());
  EXPECT_TRUE(sq[0].toObject()[QStringLiteral("Rys")].isNull());
}

// The typed "zajęty" differs from the existing name in its first letter's case, so the clash
// appears once the name is capitalised.
TEST_F(AuthoringFlow, ANewTestUnderAUsedNameIsNotStored) {
  AddTest(QStringLiteral("Zajęty"), 1, QStringLiteral("Szkolne"));
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  WhenModal<To_NewTest>([](To_NewTest* w) {
    Type(Find<QLineEdit>(w, "name"), QStringLiteral("zajęty"));
    Find<QComboBox>(w, "section")->setCurrentIndex(0);
    Type(Find<QLineEdit>(w, "level"), QStringLiteral("1"));
    Find<QComboBox>(w, "author")->setCurrentIndex(0);
    // The stored test has kind 1. Choosing kind 2 here makes an overwrite visible in the final
    // check.
    Find<QRadioButton>(w, "kind2")->click();
    Find<QComboBox>(w, "criterion")->setCurrentIndex(0);
    Find<QRadioButton>(w, "security0")->click();
    Find<QPushButton>(w, "ok")->click();  // no editor follows
  });
  // RunNewTest is called directly instead of through the menu so that its result can be checked:
  // it is empty when no test was created.
  EXPECT_TRUE(RunNewTest(frame).isEmpty());
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Test o nazwie: Zajęty| jest już wprowadzony.|"));
  // The count shows that nothing was added, and the kind below that the existing test was left as
  // it was.
  EXPECT_EQ(tdm.tests().CountTests(0), 1);
  EXPECT_EQ(tdm.tests().GetTestKind(QStringLiteral("Zajęty")), 1);
}
