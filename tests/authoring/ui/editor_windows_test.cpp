// The standard question editor driven through its buttons, its board-game
// letter boxes, and its picture, list and question windows.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QScreen>
#include <QFontDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include "authoring/ui/letter_boxes.h"
#include "authoring/ui/to_lista.h"
#include "authoring/ui/to_newqueststand.h"
#include "authoring/ui/to_newtest.h"
#include "authoring/ui/to_pyttresc.h"
#include "base/setting_keys.h"
#include "base/settings.h"
#include "support/core/bitmaps.h"
#include "support/core/store_fixture.h"
#include "support/ui/drive.h"
#include "support/ui/find.h"
#include "support/ui/modal.h"
#include "widgets/ui/pictures.h"
#include "widgets/ui/screen_fit.h"
#include "widgets/ui/to_rys.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Drives the question editor and the windows opened from it, for pictures, the question list, a
// single question and fonts, against a store that each case fills itself. `Filled` and `Order`
// prepare a test and read back its numbering, so a case can act through buttons and then compare
// the stored questions with the widgets. Handlers for modal windows and `dialogs.answer` must be
// set before the action that needs them. Later cases use only the keyboard or the window's own
// geometry, and therefore show the editor first.
class Editor : public AuthoringFixture {
 protected:
  // Adds questions numbered from 1 to `n`, so the numbering starts without gaps, and returns the
  // test's id. The cases rely on their texts being "Pytanie 1", "Pytanie 2" and so on.
  qint64 Filled(const QString& name, int kind, int n) {
    const qint64 t = AddTest(name, kind, QStringLiteral("Szkolne"));
    for (int i = 1; i <= n; ++i) AddQuestion(t, i);
    return t;
  }
  // Gives each question as "number:text" in the order of the list, so one comparison covers both
  // the order and the renumbering.
  QStringList Order(qint64 test) {
    QStringList out;
    for (const QuestionRow& q : tdm.questions().OpenQuestionList(test)) out << QString::number(q.Nr) + u':' + q.Tresc;
    return out;
  }
  // `click()` on a disabled button does nothing, so a case should check `Enabled` first where a
  // silent miss would be misleading.
  static void Click(To_NewQuestStand& e, const char* name) { Find<QPushButton>(e, QString::fromLatin1(name))->click(); }
  static bool Enabled(To_NewQuestStand& e, const char* name) {
    return Find<QPushButton>(e, QString::fromLatin1(name))->isEnabled();
  }
  // Each key goes to the box the focus is in, as the keyboard sends it.
  static void TypeInBoxes(LetterBoxes* boxes, const QString& text) {
    // The focused box is looked up again for each character because typing moves the focus.
    // `Key_A` is sent every time, as the boxes go by the text and not by the key code.
    for (QChar c : text)
      Key(Find<QLineEdit>(boxes, QStringLiteral("box%1").arg(boxes->FocusedBox())), Qt::Key_A, QString(c));
  }
  static void KeyInBoxes(LetterBoxes* boxes, int key) {
    Key(Find<QLineEdit>(boxes, QStringLiteral("box%1").arg(boxes->FocusedBox())), key);
  }
};

}  // namespace

TEST_F(Editor, TheWindowFitsTheKind) {
  AddTest(QStringLiteral("J"), 1, QStringLiteral("Szkolne"));
  AddTest(QStringLiteral("M"), 16);
  AddTest(QStringLiteral("G"), 32, QStringLiteral("Szkolne"));
  To_NewQuestStand single(tdm, dialogs, 1, QStringLiteral("J"));
  EXPECT_EQ(single.windowTitle(), QStringLiteral("TEST: J"));
  EXPECT_EQ(single.AnswerFields(), 10);
  EXPECT_EQ(Find<QLabel>(single, "answersLabel")->text(), QStringLiteral("Odpowiedzi"));
  EXPECT_EQ(Find<QLabel>(single, "position")->text(), QStringLiteral("0/0"));
  EXPECT_EQ(Find<QLineEdit>(single, "points")->text(), QStringLiteral("1"));
  // The rows that can be reached grow with the answers written.
  EXPECT_EQ(single.ReachableRows(), 4);
  // One row beyond the last written one can be reached, with at least 4 and at most 10: answer 4
  // opens row 5, and answer 10 opens nothing more. The last written row counts, not how many are
  // written, as rows 5 to 9 are still empty when answer 10 is filled.
  Find<QPlainTextEdit>(single, "answer4")->setPlainText(QStringLiteral("d"));
  EXPECT_EQ(single.ReachableRows(), 5);
  Find<QPlainTextEdit>(single, "answer10")->setPlainText(QStringLiteral("j"));
  EXPECT_EQ(single.ReachableRows(), 10);
  // Too long by 45 characters and ending in one that code page 1250 lacks; what remains is exactly
  // 255 times "x".
  Find<QPlainTextEdit>(single, "question")->setPlainText(QString(300, u'x') + QStringLiteral("\u4e2d"));
  EXPECT_EQ(Find<QPlainTextEdit>(single, "question")->toPlainText(), QString(255, u'x'))
      << "255 characters of code page 1250";
  EXPECT_FALSE(Enabled(single, "save")) << "nothing to save in an empty test";
  EXPECT_FALSE(Enabled(single, "delete"));
  EXPECT_FALSE(Enabled(single, "list"));

  To_NewQuestStand quiz(tdm, dialogs, 16, QStringLiteral("M"));
  EXPECT_EQ(quiz.AnswerFields(), 4);
  EXPECT_FALSE(Find<QLineEdit>(quiz, "points")->isEnabled());
  // The same step that opened a fifth row in the single-choice test has no effect here.
  Find<QPlainTextEdit>(quiz, "answer4")->setPlainText(QStringLiteral("d"));
  EXPECT_EQ(quiz.ReachableRows(), 4) << "no row beyond the four";

  To_NewQuestStand game(tdm, dialogs, 32, QStringLiteral("G"));
  // This kind has no answer rows at all; the answer is written into letter boxes instead.
  EXPECT_EQ(game.AnswerFields(), 0);
  ASSERT_NE(Find<LetterBoxes>(game, "letterBoxes"), nullptr);
  EXPECT_EQ(Find<QLabel>(game, "answersLabel")->text(), QStringLiteral("Odpowiedź"));
  EXPECT_FALSE(Find<QPushButton>(game, "font")->isVisibleTo(&game));
  // `grab()` renders a window without showing it. The result of `save()` is not checked, so a
  // failed write does not fail the case.
  game.grab().save(QStringLiteral("/tmp/orbik_editor_game.png"));
  single.grab().save(QStringLiteral("/tmp/orbik_editor_single.png"));
}

TEST_F(Editor, InsertInNewModeDeleteAndNavigate) {
  const qint64 t = Filled(QStringLiteral("Pięć"), 1, 5);
  To_NewQuestStand e(tdm, dialogs, 1, QStringLiteral("Pięć"));
  EXPECT_EQ(Find<QLabel>(e, "position")->text(), QStringLiteral("1/5"));
  EXPECT_FALSE(Enabled(e, "first"));
  EXPECT_FALSE(Enabled(e, "previous"));
  EXPECT_TRUE(Enabled(e, "next"));
  EXPECT_EQ(Find<QPlainTextEdit>(e, "question")->toPlainText(), QStringLiteral("Pytanie 1"));
  EXPECT_TRUE(Find<QAbstractButton>(e, "mark1")->isChecked());
  // Moves to question 3 first, since the place where "insert" puts a new question depends on the
  // current position.
  Click(e, "next");
  Click(e, "next");
  EXPECT_EQ(e.Position(), 3);

  Click(e, "new");
  EXPECT_TRUE(e.InNewMode());
  EXPECT_TRUE(Find<QPushButton>(e, "cancelNew")->isVisibleTo(&e));
  EXPECT_FALSE(Find<QPushButton>(e, "save")->isVisibleTo(&e));
  EXPECT_FALSE(Find<QPushButton>(e, "delete")->isVisibleTo(&e));
  // Moving about and the windows working on a stored question are closed off while the new
  // question has no row in the store yet.
  for (const char* b : {"first", "previous", "next", "last", "picture", "list"}) EXPECT_FALSE(Enabled(e, b)) << b;
  EXPECT_TRUE(Find<QPlainTextEdit>(e, "question")->toPlainText().isEmpty());
  EXPECT_FALSE(Enabled(e, "insert"));
  Find<QPlainTextEdit>(e, "question")->setPlainText(QStringLiteral("Nowe pytanie"));
  // Row 2 is left empty on purpose, to see what happens to the gap when the question is saved.
  Find<QPlainTextEdit>(e, "answer1")->setPlainText(QStringLiteral("raz"));
  Find<QPlainTextEdit>(e, "answer3")->setPlainText(QStringLiteral("dwa"));
  EXPECT_FALSE(Enabled(e, "insert")) << "no answer marked";
  Find<QAbstractButton>(e, "mark3")->click();
  ASSERT_TRUE(Enabled(e, "insert"));
  // The new question takes the current position 3, and the former questions 3 to 5 move up to 4 to
  // 6.
  Click(e, "insert");
  EXPECT_FALSE(e.InNewMode());
  EXPECT_EQ(Find<QLabel>(e, "position")->text(), QStringLiteral("3/6"));
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 1", "2:Pytanie 2", "3:Nowe pytanie", "4:Pytanie 3", "5:Pytanie 4",
                                   "6:Pytanie 5"}));
  const QList<AnswerRow> answers = tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(t, 3));
  ASSERT_EQ(answers.size(), 2);
  EXPECT_EQ(answers[1].Tresc, QStringLiteral("dwa"));
  // The gap is closed on saving: the text of row 3 is stored as answer 2, and the mark moves along
  // with its text.
  EXPECT_EQ(answers[1].Nr, 2);
  EXPECT_TRUE(answers[1].Poprawna);

  // "Anuluj" leaves new mode and shows the current question again.
  Click(e, "new");
  Click(e, "cancelNew");
  EXPECT_EQ(Find<QPlainTextEdit>(e, "question")->toPlainText(), QStringLiteral("Nowe pytanie"));

  // Saving an edited question stays on its position.
  Find<QPlainTextEdit>(e, "answer3")->setPlainText(QStringLiteral("trzy"));
  Click(e, "save");
  EXPECT_EQ(e.Position(), 3);
  // After the reload the two stored answers fill rows 1 and 2, so writing in row 3 adds a third
  // answer instead of changing one.
  EXPECT_EQ(tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(t, 3)).size(), 3);

  // "Usuń" on the last position shows the one before.
  Click(e, "last");
  dialogs.answer = true;
  Click(e, "delete");
  // Question 6 of 6 was "Pytanie 5", so after its deletion position 5 shows "Pytanie 4".
  EXPECT_EQ(Find<QLabel>(e, "position")->text(), QStringLiteral("5/5"));
  EXPECT_EQ(Find<QPlainTextEdit>(e, "question")->toPlainText(), QStringLiteral("Pytanie 4"));
  // The spin button steps within the bounds.
  e.findChild<QAbstractButton*>(QStringLiteral("spinDown"))->click();
  EXPECT_EQ(e.Position(), 4);
}

TEST_F(Editor, GeneralDataRenameTheTestAndTheCaption) {
  const qint64 t = Filled(QStringLiteral("Stary"), 1, 1);
  AddTest(QStringLiteral("Inny"), 1, QStringLiteral("Szkolne"));
  To_NewQuestStand e(tdm, dialogs, 1, QStringLiteral("Stary"));
  // Only sets the handler; the window opens with the click on "general" that follows each call.
  // The name is captured by value because the lambda runs after `rename` has returned.
  const auto rename = [](const QString& name) {
    WhenModal<To_TestDane>([name](To_TestDane* d) {
      // Holds the second time too, because the first rename was refused and left the old name in
      // place.
      EXPECT_EQ(Find<QLineEdit>(d, "name")->text(), QStringLiteral("Stary"));
      Find<QLineEdit>(d, "name")->setText(name);
      Find<QLineEdit>(d, "level")->setText(QStringLiteral("Klasa 3"));  // a level text is needed for OK
      Find<QPushButton>(d, "ok")->click();
    });
  };
  rename(QStringLiteral("Inny"));
  Find<QPushButton>(e, "general")->click();
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Test o nazwie: Inny| jest już wprowadzony.|"));
  EXPECT_EQ(e.windowTitle(), QStringLiteral("TEST: Stary"));
  rename(QStringLiteral("Nowy"));
  Find<QPushButton>(e, "general")->click();
  // An accepted rename also changes the form of the caption, not just the name inside it.
  EXPECT_EQ(e.windowTitle(), QStringLiteral("NOWY TEST - PYTANIA - Nowy"));
  EXPECT_EQ(e.TestName(), QStringLiteral("Nowy"));
  EXPECT_EQ(tdm.tests().GetTestId(QStringLiteral("Nowy")), t);
  // The editor goes on with the renamed test.
  Click(e, "delete");
  // The question is captioned with the new name, so the editor did not hold on to the one it was
  // opened with.
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("Nowy"));
}

// The 34 boxes form two rows, 1 to 17 and 18 to 34. Arrow keys stay within a row or change between
// the rows, while typing moves forward by itself.
TEST_F(Editor, BoardGameLetterBoxes) {
  const qint64 t = AddTest(QStringLiteral("Gra"), 32, QStringLiteral("Szkolne"));
  To_NewQuestStand e(tdm, dialogs, 32, QStringLiteral("Gra"));
  LetterBoxes* boxes = Find<LetterBoxes>(e, "letterBoxes");
  Find<QLineEdit>(boxes, "box1")->setFocus();
  TypeInBoxes(boxes, QStringLiteral("ko"));
  EXPECT_EQ(boxes->FocusedBox(), 3) << "typing moves on";
  // Delete works on the box in focus and leaves the focus there, unlike Backspace, which is
  // checked at the end.
  KeyInBoxes(boxes, Qt::Key_Delete);
  Key(Find<QLineEdit>(boxes, "box3"), Qt::Key_Exclam, QStringLiteral("!"));
  EXPECT_EQ(boxes->FocusedBox(), 3) << "refused keys do not move";
  EXPECT_TRUE(Find<QLineEdit>(boxes, "box3")->text().isEmpty());
  // Skips box 3, so the word gets a gap in the middle.
  KeyInBoxes(boxes, Qt::Key_Right);
  TypeInBoxes(boxes, QStringLiteral("tek"));
  // Letters are turned into capitals, the empty box 3 counts as a space, and the unused boxes
  // after the last letter add nothing.
  EXPECT_EQ(boxes->Word(), QStringLiteral("KO TEK"));
  Find<QPlainTextEdit>(e, "question")->setPlainText(QStringLiteral("Małe zwierzę"));
  ASSERT_TRUE(Enabled(e, "append"));
  Click(e, "append");
  const QList<AnswerRow> answers = tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(t, 1));
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(answers[0].Tresc, QStringLiteral("KO TEK"));
  // There is nothing to mark in this kind; the single answer is stored as the correct one.
  EXPECT_TRUE(answers[0].Poprawna);
  EXPECT_EQ(Find<QLineEdit>(boxes, "box4")->text(), QStringLiteral("T")) << "loaded back box by box";

  // Moves between the boxes, wrapping within a row or to the other row.
  const struct {
    // Box the focus starts in, key pressed, and box expected afterwards. Down adds 17, so 5 leads
    // to 22; Right from 17 wraps to 1 within its own row.
    int from, key, to;
  } moves[] = {{1, Qt::Key_Left, 17},  {18, Qt::Key_Left, 34}, {17, Qt::Key_Right, 1}, {34, Qt::Key_Right, 18},
               {5, Qt::Key_Down, 22},  {22, Qt::Key_Up, 5},    {18, Qt::Key_Up, 1},   {34, Qt::Key_Backspace, 33}};
  for (const auto& m : moves) {
    Find<QLineEdit>(boxes, QStringLiteral("box%1").arg(m.from))->setFocus();
    Key(Find<QLineEdit>(boxes, QStringLiteral("box%1").arg(m.from)), m.key);
    EXPECT_EQ(boxes->FocusedBox(), m.to) << m.from << " key " << m.key;
  }
  Find<QLineEdit>(boxes, "box34")->setFocus();
  // Typing differs from the arrows at this point: Right in box 34 goes to 18, while a typed letter
  // goes on to box 1.
  TypeInBoxes(boxes, QStringLiteral("x"));
  EXPECT_EQ(boxes->FocusedBox(), 1) << "from the last box to the first";
  // Backspace takes the character before the focus.
  Find<QLineEdit>(boxes, "box5")->setFocus();
  // Box 4 loses its "T" and gets the focus, while the "E" in box 5, where the key was pressed,
  // stays.
  KeyInBoxes(boxes, Qt::Key_Backspace);
  EXPECT_EQ(boxes->FocusedBox(), 4);
  EXPECT_TRUE(Find<QLineEdit>(boxes, "box4")->text().isEmpty());
  EXPECT_EQ(Find<QLineEdit>(boxes, "box5")->text(), QStringLiteral("E"));
}

TEST_F(Editor, FontComesFromTheProfilesAndTheChooserSavesIt) {
  AddTest(QStringLiteral("F"), 2, QStringLiteral("Szkolne"));
  Write(keys::kFontAutomat, 1);
  // Distinct from the later choice in both size and style, so each check below shows which of the
  // two fonts is in use.
  SaveFontProfile(kProfileAutomat, FontProfile{QStringLiteral("Arial"), 12, kWindowText, 238, kBold});
  Write(keys::kFontAutomat, 1);  // the save above switched it off
  {
    // With the flag at 1 the editor opens in the fixed font, copies it to its own profile and
    // resets the flag. From then on it reads only that profile, which is how the font chosen below
    // survives.
    To_NewQuestStand e(tdm, dialogs, 2, QStringLiteral("F"));
    EXPECT_EQ(e.EditorFont().pointSize(), 12);
    EXPECT_TRUE(e.EditorFont().bold());
    EXPECT_EQ(Read(keys::kFontAutomat), 0) << "the fixed font became the editor's own";
    EXPECT_EQ(ReadFontProfile(kProfileEditStand).size, 12);
    EXPECT_EQ(Find<QPlainTextEdit>(e, "question")->font().pointSize(), 12);

    WhenModal<QFontDialog>([](QFontDialog* d) {
      // Starts from the font the chooser offers and changes only size and style, so the saved
      // profile must end at exactly 15 and `kItalic`, with bold gone.
      QFont f = d->currentFont();
      f.setPointSize(15);
      f.setBold(false);
      f.setItalic(true);
      d->setCurrentFont(f);
      d->accept();
    });
    Find<QPushButton>(e, "font")->click();
    EXPECT_EQ(Find<QPlainTextEdit>(e, "answer1")->font().pointSize(), 15);
  }
  const FontProfile saved = ReadFontProfile(kProfileEditStand);
  EXPECT_EQ(saved.size, 15);
  EXPECT_EQ(saved.style, kItalic);
  // A fresh editor shows that the choice came from the store and not from the window that made it.
  To_NewQuestStand again(tdm, dialogs, 2, QStringLiteral("F"));
  EXPECT_EQ(again.EditorFont().pointSize(), 15);
}

TEST_F(Editor, PictureFilesAreSizeCheckedAndStoredAsBitmaps) {
  const qint64 t = Filled(QStringLiteral("Obrazki"), 1, 1);
  const qint64 q = tdm.questions().GetQuestionIdByNr(t, 1);
  const QString fits = root() + QStringLiteral("fits.bmp");
  const QString over = root() + QStringLiteral("over.bmp");
  // 300 kB is 300 × 1024 = 307200 bytes. This file has exactly that size and the next one a single
  // byte more, so the pair pins the limit as inclusive.
  WriteBytes(fits, MakeBitmapOfSize(307200));
  WriteBytes(over, MakeBitmapOfSize(307201));
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(Qt::red);
  const QString jpeg = root() + QStringLiteral("zdjecie.jpg");
  ASSERT_TRUE(photo.save(jpeg, "JPEG"));
  // The size limit concerns the bitmap, not the file: 400 × 400 pixels at three bytes each are
  // already 480000 bytes, although a JPEG of one colour is small.
  QImage huge(400, 400, QImage::Format_RGB32);
  huge.fill(Qt::blue);
  const QString big = root() + QStringLiteral("duze.jpg");
  ASSERT_TRUE(huge.save(big, "JPEG"));
  const QString text = root() + QStringLiteral("tekst.bmp");
  // Begins with the letters of a bitmap file but holds no picture, so checking the first two bytes
  // would not be enough.
  WriteBytes(text, "BM to nie jest rysunek");

  To_rys w(tdm, dialogs, q, To_rys::kEditing);
  EXPECT_EQ(Find<QLabel>(w, "picture")->text(), QStringLiteral("Brak\nrysunku"));
  EXPECT_FALSE(w.TakeFile(over));
  EXPECT_EQ(dialogs.messages.back().caption, QStringLiteral("RYSUNEK"));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("Maksymalna pojemność pliku z rysunkiem|nie może przekroczyć 300 kB|"));
  EXPECT_FALSE(w.TakeFile(big)) << "a JPEG whose bitmap would be too large";
  EXPECT_FALSE(w.TakeFile(root() + QStringLiteral("brak.bmp")));
  EXPECT_EQ(dialogs.Last(), QStringLiteral("|Brak wskazanego pliku.|"));
  EXPECT_FALSE(w.TakeFile(text));
  // Four refused files in a row have left the window without a picture; a failed attempt shows
  // nothing half loaded.
  EXPECT_TRUE(w.Shown().isEmpty());
  ASSERT_TRUE(w.TakeFile(fits));
  EXPECT_EQ(w.Shown().size(), 307200);
  Find<QPushButton>(w, "ok")->click();
  // A bitmap is stored byte for byte as it was read, without being encoded again.
  EXPECT_EQ(tdm.questions().GetPicture(q), MakeBitmapOfSize(307200));

  // A JPEG is stored as a bitmap; "Anuluj" stores nothing.
  {
    To_rys again(tdm, dialogs, q, To_rys::kEditing);
    ASSERT_TRUE(again.TakeFile(jpeg));
    EXPECT_TRUE(again.Shown().startsWith("BM"));
    // The dimensions are compared rather than the bytes, because the JPEG was converted on the way
    // in.
    EXPECT_EQ(DecodePicture(again.Shown()).size(), QSize(64, 48));
    Find<QPushButton>(again, "cancel")->click();
    // Still the 307200 bytes saved earlier: taking a file changes only what the window shows until
    // "ok" is pressed.
    EXPECT_EQ(tdm.questions().GetPicture(q).size(), 307200);
  }
  {
    To_rys again(tdm, dialogs, q, To_rys::kEditing);
    ASSERT_TRUE(again.TakeFile(jpeg));
    Find<QPushButton>(again, "ok")->click();
    EXPECT_EQ(DecodePicture(tdm.questions().GetPicture(q)).size(), QSize(64, 48));
  }
  // "Usuń" asks, then OK stores the absence.
  {
    To_rys again(tdm, dialogs, q, To_rys::kEditing);
    // First refused, then confirmed. Only the confirmed removal empties the window, and only "ok"
    // carries it to the store.
    dialogs.answer = false;
    Find<QPushButton>(again, "remove")->click();
    EXPECT_FALSE(again.Shown().isEmpty());
    EXPECT_EQ(dialogs.Last(), QStringLiteral("|Czy na pewno usunąć rysunek ?|"));
    dialogs.answer = true;
    Find<QPushButton>(again, "remove")->click();
    Find<QPushButton>(again, "ok")->click();
    EXPECT_FALSE(tdm.questions().HasPicture(q));
  }
  // Viewing mode offers OK only, and Enter where the focus is closes it.
  To_rys view(tdm, dialogs, q, To_rys::kViewing);
  EXPECT_FALSE(Find<QPushButton>(view, "insert")->isVisibleTo(&view));
  EXPECT_FALSE(Find<QPushButton>(view, "cancel")->isVisibleTo(&view));
  EXPECT_TRUE(Find<QPushButton>(view, "ok")->isVisibleTo(&view));
  // Must be set before `exec()`, which blocks until the handler's Return has closed the window.
  WhenModal<To_rys>([](To_rys* r) { Press(r, Qt::Key_Return); });
  EXPECT_EQ(view.exec(), QDialog::Accepted);
}

TEST_F(Editor, ListMovesQuestionsAndShowsOneInTheEditor) {
  const qint64 t = Filled(QStringLiteral("Lista"), 2, 3);
  To_lista list(tdm, QStringLiteral("Lista"), To_lista::kEditing);
  EXPECT_EQ(list.windowTitle(), QStringLiteral("LISTA PYTAŃ"));
  ASSERT_EQ(Find<QListWidget>(list, "list")->count(), 3);
  EXPECT_EQ(Find<QListWidget>(list, "list")->item(0)->text(), QStringLiteral("1 - Pytanie 1"));
  list.Select(1);
  EXPECT_FALSE(Find<QPushButton>(list, "up")->isEnabled()) << "the first cannot move up";
  EXPECT_TRUE(Find<QPushButton>(list, "down")->isEnabled());
  list.Select(2);
  Find<QPushButton>(list, "up")->click();
  // Moving up swaps the stored numbers of the two neighbours, so the move is in the store at once,
  // without waiting for the list to close.
  EXPECT_EQ(Order(t), (QStringList{"1:Pytanie 2", "2:Pytanie 1", "3:Pytanie 3"}));
  EXPECT_EQ(list.SelectedNr(), 1) << "the moved question stays selected";
  EXPECT_EQ(Find<QListWidget>(list, "list")->item(0)->text(), QStringLiteral("1 - Pytanie 2"));
  list.Select(3);
  EXPECT_FALSE(Find<QPushButton>(list, "down")->isEnabled());

  // The editor follows a double click and reloads when the list closes.
  To_NewQuestStand e(tdm, dialogs, 2, QStringLiteral("Lista"));
  WhenModal<To_lista>([](To_lista* l) {
    l->Select(3);
    // Emits the signal directly in place of a mouse double click, after `Select` has made question
    // 3 the current item.
    emit Find<QListWidget>(l, "list")->itemDoubleClicked(Find<QListWidget>(l, "list")->currentItem());
    Find<QPushButton>(l, "close")->click();
  });
  Find<QPushButton>(e, "list")->click();
  // The editor was opened on question 1, so this position can only come from the double click in
  // the list.
  EXPECT_EQ(e.Position(), 3);
  EXPECT_EQ(Find<QPlainTextEdit>(e, "question")->toPlainText(), QStringLiteral("Pytanie 3"));

  To_lista readOnly(tdm, QStringLiteral("Lista"), To_lista::kReadOnly);
  EXPECT_FALSE(Find<QPushButton>(readOnly, "up")->isVisibleTo(&readOnly));
  EXPECT_FALSE(Find<QPushButton>(readOnly, "down")->isVisibleTo(&readOnly));
}

TEST_F(Editor, ListEntriesWrapUnderThePrefix) {
  const QFontMetrics metrics(QApplication::font());
  const QString text = QStringLiteral("jeden dwa trzy cztery pięć sześć siedem osiem dziewięć dziesięć\r\njedenaście");
  // The width is measured from the text itself, so the first line has room for about three words
  // whatever font the machine uses, and the rest has to wrap.
  const QString entry = To_lista::EntryText(12, text, metrics, metrics.horizontalAdvance(QStringLiteral("12 - jeden dwa trzy")));
  const QStringList lines = entry.split(u'\n');
  ASSERT_GT(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("12 - jeden")));
  for (int i = 1; i < lines.size(); ++i) EXPECT_TRUE(lines[i].startsWith(QStringLiteral("    "))) << lines[i].toStdString();
  EXPECT_FALSE(entry.contains(u'\r')) << "line breaks of the text become spaces";
  // `simplified()` reduces each run of white space to one space, so this shows that wrapping and
  // indenting lost or reordered no word.
  EXPECT_EQ(entry.simplified(), QStringLiteral("12 - ") + text.simplified());
}

TEST_F(Editor, QuestionViewMarksTheCorrectAnswers) {
  const qint64 t = AddTest(QStringLiteral("Widok"), 2, QStringLiteral("Szkolne"));
  const qint64 q = AddQuestion(t, 1, {"a", "b", "c", "d", "e"});
  // Marks a second answer directly in the store; the question came with its first answer marked,
  // so both "a" and "c" must show as correct.
  tdm.db().Exec("UPDATE Odpowiedzi SET Poprawna = 1 WHERE Tresc = 'c'");
  TO_PytTresc view(tdm, dialogs, QStringLiteral("Pytanie 1"), t, 2);
  EXPECT_EQ(view.windowTitle(), QStringLiteral("TREŚĆ"));
  ASSERT_EQ(view.AnswerCount(), 5);
  EXPECT_TRUE(Find<QAbstractButton>(view, "mark1")->isChecked());
  EXPECT_FALSE(Find<QAbstractButton>(view, "mark2")->isChecked());
  EXPECT_TRUE(Find<QAbstractButton>(view, "mark3")->isChecked());
  EXPECT_EQ(Find<QPlainTextEdit>(view, "answer5")->toPlainText(), QStringLiteral("e"));
  EXPECT_EQ(Find<QScrollArea>(view, "answers")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn)
      << "more than four answers";
  EXPECT_FALSE(Find<QPushButton>(view, "picture")->isEnabled());
  ASSERT_TRUE(tdm.questions().SetPicture(q, MakeBitmap(4, 4)).ok());
  // Opened anew after the picture was stored, so the button is judged by the store's present
  // state.
  TO_PytTresc withPicture(tdm, dialogs, QStringLiteral("Pytanie 1"), t, 2);
  EXPECT_TRUE(Find<QPushButton>(withPicture, "picture")->isEnabled());
}

// Goes through a whole question as a teacher would, by keyboard alone, once with single choice and
// once with several correct answers. Stopping at each wrong focus matters, because text typed
// after it would land in the wrong field.
TEST_F(Editor, TabGoesFromTheQuestionThroughEachAnswerAndItsMark) {
  for (const int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    // Both tests end up in the same store, so each kind gets a name of its own.
    const QString name = QStringLiteral("Ułamki %1").arg(kind);
    const qint64 t = AddTest(name, kind, QStringLiteral("Szkolne"));
    To_NewQuestStand e(tdm, dialogs, kind, name);
    e.show();
    Find<QPlainTextEdit>(e, "question")->setFocus();
    TypeHere(&e, QStringLiteral("Który ułamek to połowa?"));
    // The teacher types each answer, Tab to its mark, Tab to the next answer.
    const QStringList answers{QStringLiteral("3/4"), QStringLiteral("2/6"), QStringLiteral("1/8"),
                              QStringLiteral("2/4")};
    for (int i = 0; i < answers.size(); ++i) {
      Press(&e, Qt::Key_Tab);
      ASSERT_EQ(e.focusWidget(), Find<QPlainTextEdit>(e, QStringLiteral("answer%1").arg(i + 1))) << "answer " << i + 1;
      TypeHere(&e, answers[i]);
      Press(&e, Qt::Key_Tab);
      ASSERT_EQ(e.focusWidget(), Find<QAbstractButton>(e, QStringLiteral("mark%1").arg(i + 1))) << "mark " << i + 1;
      // 3/4 marked first, then 2/4, the half; a second Space keeps a
      // single-choice mark set.
      if (i == 0 || i == 3) Press(&e, Qt::Key_Space, QStringLiteral(" "));
      // Sent for single choice only; with several correct answers a second Space would take the
      // mark away again.
      if (i == 3 && kind == 1) Press(&e, Qt::Key_Space, QStringLiteral(" "));
    }
    // In single choice, marking answer 4 clears answer 1; in the other kind both marks stay.
    EXPECT_EQ(Find<QAbstractButton>(e, "mark1")->isChecked(), kind == 2)
        << "one correct answer in a single-choice test";
    EXPECT_TRUE(Find<QAbstractButton>(e, "mark4")->isChecked());
    // The row after the last answer is reached and scrolled into view.
    Press(&e, Qt::Key_Tab);
    // Row 5 can be reached because row 4 has just been written, and it lies below the part of the
    // list first visible.
    ASSERT_EQ(e.focusWidget(), Find<QPlainTextEdit>(e, "answer5"));
    QWidget* viewport = Find<QScrollArea>(e, "answers")->viewport();
    // Checks the centre of the field in the coordinates of the scroll area's viewport; having the
    // focus alone would not prove that the field can be seen.
    EXPECT_TRUE(viewport->rect().contains(
        Find<QPlainTextEdit>(e, "answer5")->mapTo(viewport, Find<QPlainTextEdit>(e, "answer5")->rect().center())));
    Press(&e, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
    EXPECT_EQ(e.focusWidget(), Find<QAbstractButton>(e, "mark4"));
    // Past the last reachable row come the points.
    for (int i = 0; i < 3; ++i) Press(&e, Qt::Key_Tab);
    EXPECT_EQ(e.focusWidget(), Find<QLineEdit>(e, "points"));

    ASSERT_TRUE(Enabled(e, "append"));
    Click(e, "append");
    QStringList texts;
    for (const AnswerRow& a : tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(t, 1)))
      texts << a.Tresc + (a.Poprawna ? QStringLiteral("+") : QString());
    // "+" stands for a correct answer. The two kinds differ only in "3/4", whose mark single
    // choice lost to "2/4".
    const QStringList expected = kind == 2 ? QStringList{"3/4+", "2/6", "1/8", "2/4+"} : QStringList{"3/4", "2/6", "1/8", "2/4+"};
    EXPECT_EQ(texts, expected);
  }
}

TEST_F(Editor, EscapeAndTheCloseBoxDoWhatZakonczDoesAskingAboutAnUnsavedQuestion) {
  const qint64 t = Filled(QStringLiteral("Dwa"), 1, 2);
  const struct {
    const char* way;
    std::function<void(To_NewQuestStand&)> close;
  } ways[] = {
      {"Zakończ", [](To_NewQuestStand& e) { Find<QPushButton>(e, "close")->click(); }},
      {"Escape", [](To_NewQuestStand& e) { Press(&e, Qt::Key_Escape); }},
      {"close box", [](To_NewQuestStand& e) { e.close(); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    // Each way of closing gets its own editor, while the test is shared; that works because no
    // round stores anything.
    To_NewQuestStand e(tdm, dialogs, 1, QStringLiteral("Dwa"));
    dialogs.messages.clear();
    // The question as shown: the window closes without a word.
    e.show();
    Find<QPlainTextEdit>(e, "question")->setFocus();
    w.close(e);
    EXPECT_FALSE(e.isVisible());
    // `Accepted` for every way, including Escape, which in a plain `QDialog` would give
    // `Rejected`.
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.messages.empty());

    // A changed question: asked first; "Anuluj" keeps the window and the typing.
    e.show();
    Find<QPlainTextEdit>(e, "answer2")->setFocus();
    // Puts the cursor behind the stored "nie", so the typed words are added to it and the later
    // comparison can tell kept typing from a reload.
    Press(&e, Qt::Key_End, QString(), Qt::ControlModifier);
    TypeHere(&e, QStringLiteral(" albo tak"));
    dialogs.answer = false;
    w.close(e);
    EXPECT_TRUE(e.isVisible());
    // Exactly one question per attempt to close, whichever way was used.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("TEST: Dwa"));
    EXPECT_EQ(dialogs.Last(), QStringLiteral("Pytanie nie zostało zapisane.|Czy zamknąć okno bez zapisu?|"));
    EXPECT_TRUE(dialogs.messages[0].withCancel);
    EXPECT_EQ(Find<QPlainTextEdit>(e, "answer2")->toPlainText(), QStringLiteral("nie albo tak"));
    dialogs.answer = true;
    w.close(e);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(tdm.questions().GetAnswers(tdm.questions().GetQuestionIdByNr(t, 1))[1].Tresc, QStringLiteral("nie")) << "nothing stored";

    // A new question begun and left empty is nothing to lose; one typed is.
    e.show();
    Click(e, "new");
    dialogs.messages.clear();
    dialogs.answer = false;
    w.close(e);
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
    e.show();
    Click(e, "new");
    // Typed without choosing a field, so "new" has to leave the focus in one whose text counts as
    // unsaved.
    TypeHere(&e, QStringLiteral("Trzecie"));
    w.close(e);
    EXPECT_TRUE(e.isVisible());
    // The list was cleared before the empty new question was closed, so this single message
    // belongs to the typed one.
    EXPECT_EQ(dialogs.messages.size(), 1u);
    // The refused close left this window open; it is ended here before the next round builds its
    // own.
    e.done(QDialog::Accepted);
  }
}

TEST_F(Editor, FitsASmallScreenWithEveryButtonOnIt) {
  Filled(QStringLiteral("Mały ekran"), 1, 1);
  To_NewQuestStand e(tdm, dialogs, 1, QStringLiteral("Mały ekran"));
  e.show();
  const QRect screen = e.screen()->availableGeometry();
  // A condition on the test's surroundings rather than on the editor: on a larger screen the
  // checks below would pass without proving anything.
  ASSERT_LE(screen.height(), 600) << "the test screen is smaller than the editor's own size";
  // `geometry()` leaves out the frame and the title bar, so their allowance is added before
  // comparing with the screen.
  const QMargins frame = FrameAllowance(&e);
  EXPECT_TRUE(screen.contains(e.geometry().marginsAdded(frame))) << "frame and title bar on the screen";
  for (const char* name : {"font", "general", "close", "new", "next"}) {
    QPushButton* b = Find<QPushButton>(e, QString::fromLatin1(name));
    // Compares the button's full rectangle in window coordinates, so one cut off at the edge fails
    // too.
    EXPECT_TRUE(e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size()))) << name;
  }
  // The answers still show a whole row, and scroll to the rest.
  EXPECT_GE(Find<QScrollArea>(e, "answers")->viewport()->height(), 80);
}
