// orbik-cli enter-result end to end: a paper attempt recorded as the manual
// entry window records it, behind the administrator's or a teacher's password.
#include "base/password.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Holds the bytes without a line end. Calls append '\n' themselves, because the command takes the
// password as a line on standard input.
const QByteArray kAdmin = QByteArrayLiteral(ORBIK_TEST_ADMIN_PASSWORD);

// Fill puts in the tests and users the cases name, and Enter runs the command on that store.
// RowsOf and Rows then open the store through WithStore, so the checks rest on what was written
// and not only on what the command printed.
class EntryCli : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    // The section and the author go in before the tests, because InsertTest below refers to them
    // by name, the author as surname then first name.
    ASSERT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    ASSERT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("dr"), QStringLiteral("Łuczak"), QStringLiteral("Ewa"), QString()).ok());
    // Adds a one-choice, multiple-choice or crossword test with the given number of questions. A
    // level and a password are given only for a locked test, and the password is kept in its
    // stored form; without one Haslo stays empty.
    const auto test = [&](const char* name, int kind, int questions, int level = 0, const QString& password = {}) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      t.Autoryzacja = level;
      t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
      const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Łuczak Ewa")).value;
      // Stored in falling number order: the answers follow the list's order, not the store's.
      for (int nr = questions; nr >= 1; --nr)
        ids[t.Nazwa].prepend(tdm.questions().InsertQuestion(id, 1, QStringLiteral("Pytanie %1").arg(nr), 1, nr).value);
    };
    test("Ułamki", kind::kSingle, 3);
    // The one locked test: level 2, with a password that a teacher has to give as a second input
    // line.
    test("Zamek", kind::kMultiple, 2, 2, QStringLiteral("tajne"));
    // A crossword is here only to be refused, since the command takes one-choice and
    // multiple-choice tests.
    test("Krzyżówka", kind::kCrossword, 1);
    // The student has no password, which lets a later case try an empty line under her nick with
    // --teacher.
    ASSERT_TRUE(tdm.users().InsertUser(QStringLiteral("ala"), QStringLiteral("Kot"), false, QString(), QStringLiteral("2b"),
                                       QStringLiteral("Alicja")).ok());
    ASSERT_TRUE(tdm.users().InsertUser(QStringLiteral("pani"), QStringLiteral("Nowak"), true, MakeStoredForm(QStringLiteral("kreda")),
                                       kTeacherClass, QStringLiteral("Ewa")).ok());
  }
  struct Ran {
    int rc;
    QString out, err;
  };
  // Runs enter-result with `input` as its standard input. Stderr is trimmed so that messages can
  // be compared whole; stdout is left as it is, so the line end after the attempt number is
  // checked too.
  Ran Enter(const QStringList& args, const QByteArray& input) {
    QByteArray out, err;
    const int rc = RunCli(*this, QStringList{QStringLiteral("enter-result")} + args, &out, &err, input);
    return {rc, QString::fromUtf8(out), QString::fromUtf8(err).trimmed()};
  }
  // The rows of attempt `nr` as "test/question number:Odpowiedz:TR:Data", by test and number.
  QStringList RowsOf(int nr) {
    QStringList out;
    WithStore([&](Tdm& tdm) {
      // Query returns a reference, so the statement is not owned here, and it is reset once the
      // rows are read.
      Stmt& s = tdm.db().Query(
          "SELECT T.Nazwa, P.Nr, W.Odpowiedz, W.TR, W.Data, W.Cross, U.Nick FROM Wyniki W "
          "JOIN Pytania P ON P.ID_Pytania = W.Pytanie JOIN Test T ON T.ID_Test = P.Test "
          "JOIN Uzytk U ON U.ID_User = W.Uzytk WHERE W.Nr = :n ORDER BY T.Nazwa, P.Nr");
      s.Bind(":n", nr);
      while (s.Next()) {
        // Column 5 is Cross and column 6 the nick. They are the same for every row these tests
        // write, so they are checked here and left out of the returned strings.
        EXPECT_EQ(s.Double(5), -1);
        EXPECT_EQ(s.Text(6), QStringLiteral("ala"));
        out << QStringLiteral("%1/%2:%3:%4:%5").arg(s.Text(0)).arg(s.Int(1)).arg(s.Int(2)).arg(s.Int(3)).arg(s.Text(4));
      }
      s.Reset();
    });
    return out;
  }
  qint64 Rows() {
    // Starts at -1 so that a failed read cannot pass for an empty table where a test expects 0.
    qint64 n = -1;
    WithStore([&](Tdm& tdm) {
      Stmt& s = tdm.db().Query("SELECT count(*) FROM Wyniki");
      if (s.Next()) n = s.Int(0);
      s.Reset();
    });
    return n;
  }
  // Question identifiers by test name, in question number order. The trigger in the last test uses
  // them to pick one question.
  QHash<QString, QList<qint64>> ids;
};

}  // namespace

TEST_F(EntryCli, RecordsOneAttemptPerCallAndPrintsItsNumber) {
  // The answers are matched by question number: "110" gives 1 to questions 1 and 2 and 0 to
  // question 3. Taken in the order of insertion it would come out as 0, 1, 1. Without --rules the
  // TR column is 1.
  Ran r = Enter({"Ułamki", "ala", "--date", "2026-03-05", "110"}, kAdmin + '\n');
  ASSERT_EQ(r.rc, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, QStringLiteral("1\n"));
  EXPECT_EQ(RowsOf(1), (QStringList{"Ułamki/1:1:1:2026-03-05", "Ułamki/2:1:1:2026-03-05", "Ułamki/3:0:1:2026-03-05"}));

  // Options may stand before, between or after the names, and --date takes its value after "=" as
  // well. With --rules TR is 0, and "-" marks a question not put: "01-" writes rows for questions
  // 1 and 2 and none for 3.
  r = Enter({"--rules", "Ułamki", "ala", "01-", "--date=2026-03-06"}, kAdmin + '\n');
  EXPECT_EQ(r.out, QStringLiteral("2\n"));
  EXPECT_EQ(RowsOf(2), (QStringList{"Ułamki/1:0:0:2026-03-06", "Ułamki/2:1:0:2026-03-06"}));

  // Every question not put: nothing written, no number used. Answers that
  // begin with "-" come after "--", where options end.
  EXPECT_EQ(Enter({"Ułamki", "ala", "--rules", "--date", "2026-03-06", "---"}, kAdmin + '\n').rc, 2);
  // Having nothing to write is a success: exit code 0, with 0 printed in place of an attempt
  // number.
  r = Enter({"Ułamki", "ala", "--rules", "--date", "2026-03-06", "--", "---"}, kAdmin + '\n');
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, QStringLiteral("0\n"));
  // The number is 3 because neither the usage error nor the empty attempt took one. Wrong answers
  // are still answers, so "000" writes three rows.
  EXPECT_EQ(Enter({"Ułamki", "ala", "--date", "2026-03-07", "000"}, kAdmin + '\n').out, QStringLiteral("3\n"));
  // 3 rows from the first attempt, 2 from the second and 3 from the third.
  EXPECT_EQ(Rows(), 8);
}

TEST_F(EntryCli, WrongAnswersOrDatesAreUsageErrorsAndNothingIsWritten) {
  // These are variations on a good call with the answers "110" for a test of three questions.
  // 2026-02-30 has the right form but is no day of the calendar, so the form alone is not enough.
  const QStringList cases[] = {
      {"Ułamki", "ala", "--date", "2026-03-05", "11"},            // one answer short
      {"Ułamki", "ala", "--date", "2026-03-05", "1101"},          // one too many
      {"Ułamki", "ala", "--date", "2026-03-05", "1x0"},
      {"Ułamki", "ala", "--date", "2026-03-05", "1-0"},           // "-" only with --rules
      {"Ułamki", "ala", "--date", "5.03.2026", "110"},
      {"Ułamki", "ala", "--date", "2026-02-30", "110"},
      {"Ułamki", "ala", "110"},                                   // no day
      {"Ułamki", "ala", "--date", "2026-03-05"},                  // no answers
      {"Ułamki", "ala", "--date", "2026-03-05", "110", "1"},
  };
  for (const QStringList& args : cases) {
    // The right password is given each time, so exit code 2 can only come from the arguments.
    const Ran r = Enter(args, kAdmin + '\n');
    EXPECT_EQ(r.rc, 2) << args.join(' ').toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("usage: orbik-cli"))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_EQ(Rows(), 0);
}

TEST_F(EntryCli, TheAdministratorOrATeacherWithALockedTestsPassword) {
  // The order of the cases matters: those with exit code 0 add attempts to one store, and their
  // numbers are checked in turn. The input holds the administrator's or teacher's password on its
  // first line and, for a teacher with a locked test, that test's password on the second. With
  // --teacher the administrator's password is not accepted, and a student's nick is refused even
  // with an empty line.
  struct Case {
    QStringList args;
    QByteArray input;
    int rc;
    const char* message;  // on stderr; none when empty
  } cases[] = {
      {{"Ułamki", "ala", "--date", "2026-03-05", "1-1"}, "zle\n", 2, nullptr},  // usage before any password
      {{"Ułamki", "ala", "--date", "2026-03-05", "111"}, "zle\n", 1, "Niepoprawne hasło."},
      {{"Ułamki", "ala", "--date", "2026-03-05", "111"}, "", 1, "Niepoprawne hasło."},
      {{"Ułamki", "ala", "--teacher", "ala", "--date", "2026-03-05", "111"}, "\n", 1, "Niepoprawne hasło."},
      {{"Ułamki", "ala", "--teacher", "pani", "--date", "2026-03-05", "111"}, kAdmin + '\n', 1, "Niepoprawne hasło."},
      {{"Brak", "ala", "--date", "2026-03-05", "111"}, kAdmin + '\n', 1, "Nie ma testu o nazwie: Brak"},
      {{"Krzyżówka", "ala", "--date", "2026-03-05", "1"}, kAdmin + '\n', 1,
       "Dotyczy testów jednokrotnego i wielokrotnego wyboru."},
      {{"Ułamki", "ola", "--date", "2026-03-05", "111"}, kAdmin + '\n', 1, "Nie ma użytkownika o nazwie: ola"},
      // A teacher gives the password of a locked test; the administrator needs none.
      {{"Zamek", "ala", "--teacher", "pani", "--date", "2026-03-05", "11"}, "kreda\nzle\n", 1, "Niepoprawne hasło"},
      {{"Zamek", "ala", "--teacher", "pani", "--date", "2026-03-05", "11"}, "kreda\n", 1, "Niepoprawne hasło"},
      {{"Zamek", "ala", "--teacher", "pani", "--date", "2026-03-05", "11"}, "kreda\ntajne\n", 0, nullptr},
      {{"Ułamki", "ala", "--teacher", "pani", "--date", "2026-03-05", "111"}, "kreda\n", 0, nullptr},
      {{"Zamek", "ala", "--date", "2026-03-05", "01"}, kAdmin + '\n', 0, nullptr},
  };
  // Counts the attempts written so far. Refused cases do not raise it, so the next success must
  // print the very next number, which shows that a refusal uses none up.
  int written = 0;
  for (const Case& c : cases) {
    const Ran r = Enter(c.args, c.input);
    EXPECT_EQ(r.rc, c.rc) << c.args.join(' ').toStdString() << ": " << r.err.toStdString();
    // With no message given, stderr is not looked at; for the usage case the exit code 2 is the
    // check.
    if (c.message) {
      // The whole text is compared. "Niepoprawne hasło." with a full stop answers a wrong
      // administrator or teacher password, and the same words without it a wrong test password, so
      // a substring check would mix them up.
      EXPECT_EQ(r.err, QString::fromUtf8(c.message)) << c.args.join(' ').toStdString();
    }
    if (c.rc == 0) {
      EXPECT_EQ(r.out, QStringLiteral("%1\n").arg(++written));
    } else {
      EXPECT_TRUE(r.out.isEmpty());
    }
  }
  // Attempt 1 is the teacher's "11" for the locked test, 2 is her "111" for Ułamki, and 3 is the
  // administrator's "01" for the locked test.
  EXPECT_EQ(RowsOf(1), (QStringList{"Zamek/1:1:1:2026-03-05", "Zamek/2:1:1:2026-03-05"}));
  EXPECT_EQ(RowsOf(3), (QStringList{"Zamek/1:0:1:2026-03-05", "Zamek/2:1:1:2026-03-05"}));
  // 2 + 3 + 2 rows from the three attempts that went in.
  EXPECT_EQ(Rows(), 7);
}

TEST_F(EntryCli, ARefusedRowIsToldAndLeavesTheAttemptUnwritten) {
  WithStore([this](Tdm& tdm) {
    // The trigger refuses the row of question 3 only. In SQLite, RAISE(ABORT) undoes the failing
    // statement but keeps earlier ones of the same transaction, so the zero rows expected below
    // also need the command to take back rows it had already inserted.
    ASSERT_TRUE(tdm.db().Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Wyniki WHEN NEW.Pytanie = %1 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(ids[QStringLiteral("Ułamki")][2])));
  });
  const Ran r = Enter({"Ułamki", "ala", "--date", "2026-03-05", "111"}, kAdmin + '\n');
  EXPECT_EQ(r.rc, 1);
  // No attempt number may be printed for an attempt that was not kept.
  EXPECT_TRUE(r.out.isEmpty());
  EXPECT_EQ(r.err, QStringLiteral("Błąd zapisu do tablicy WYNIKÓW Podana wartość jest już wprowadzona lub tablica jest uszkodzona"));
  EXPECT_EQ(Rows(), 0);
}
