// orbik-cli rules and convert, end to end on a temporary store.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/password.h"
#include "store/tdm.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Checks how orbik-cli rules and convert read, change and copy tests, and which exit status tells
// a refusal (1) from a malformed command (2). Fill stores four tests that differ in kind,
// protection and answers, and the expected numbers below come straight from that data. Each
// command's JSON is parsed by Json, and Levels folds the level rows into one line that can be
// compared at a glance. Within a test the commands share the store, so later expectations rest on
// earlier successes.
class CliAuthoring : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
    EXPECT_TRUE(tdm.dictionaries().InsertCriterion(QStringLiteral("Szkolne"), {{QStringLiteral("Procent"), QStringLiteral("Ocena")},
                                                                            {QStringLiteral("0"), QStringLiteral("1")}}));
    // The parameter kind does not hide the scope in kind::kQuizShow, since a name before :: is not
    // looked up among variables. The quiz show is stored without a criterion, which the
    // conversions below depend on.
    const auto test = [&](const char* name, int kind, int security) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      t.Autoryzacja = security;
      t.Haslo = security > 0 ? MakeStoredForm(QStringLiteral("tajne")) : QString();
      t.KryteriumOc = kind == kind::kQuizShow ? QString() : QStringLiteral("Szkolne");
      return tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
    };
    // Four questions on levels 1, 1, 2, 4; the third with two correct answers.
    const qint64 multiple = test("Wielo", kind::kMultiple, 0);
    const qint64 locked = test("Zamknięty", kind::kSingle, 2);
    const qint64 quiz = test("Quiz", kind::kQuizShow, 0);
    test("Krzyżówka", kind::kCrossword, 0);
    // Indexed by nr - 1, so level 1 holds two questions, levels 2 and 4 one each, and levels 3 and
    // 5 none.
    const int levels[] = {1, 1, 2, 4};
    for (qint64 t : {multiple, locked, quiz})
      for (int nr = 1; nr <= 4; ++nr) {
        const qint64 q = tdm.questions().InsertQuestion(t, levels[nr - 1], QStringLiteral("Pytanie %1").arg(nr), 1, nr).value;
        // Answer 1 is correct throughout. Answer 2 is correct as well only in question 3 of the
        // multiple-choice test, the one question that cannot become single choice.
        for (int a = 1; a <= 4; ++a)
          EXPECT_TRUE(tdm.questions().InsertAnswer(a, q, a == 1 || (a == 2 && nr == 3 && t == multiple),
                                                   QStringLiteral("Odpowiedź %1").arg(a)).ok());
      }
  }
  QJsonObject Json(const QByteArray& out) { return QJsonDocument::fromJson(out).object(); }
  // Gives "level:count/questions" for each row, so "1:2/2" means a count of 2 set on level 1,
  // which holds 2 questions.
  QString Levels(const QJsonObject& rules) {
    QStringList out;
    for (const QJsonValue& v : rules[QStringLiteral("Poziomy")].toArray())
      out << QStringLiteral("%1:%2/%3").arg(v[QStringLiteral("Poziom")].toInt()).arg(v[QStringLiteral("Ilosc")].toInt())
                 .arg(v[QStringLiteral("Pytania")].toInt());
    return out.join(u' ');
  }
};

}  // namespace

TEST_F(CliAuthoring, RulesAreReadAndSetWithTheWindowsChecks) {
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {"rules", "Wielo"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(Levels(Json(out)), QStringLiteral("1:0/2 2:0/1 3:0/0 4:0/1 5:0/0"));
  // No rules have been set yet, although the five level rows are already printed with zero counts.
  EXPECT_FALSE(Json(out)[QStringLiteral("Reguly")].toBool());

  ASSERT_EQ(RunCli(*this, {"rules", "Wielo", "--set", "1=2,4=1"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(Levels(Json(out)), QStringLiteral("1:2/2 2:0/1 3:0/0 4:1/1 5:0/0"));
  EXPECT_TRUE(Json(out)[QStringLiteral("Reguly")].toBool());
  // Given levels change; the others keep their counts. All zeros keep five rows.
  ASSERT_EQ(RunCli(*this, {"rules", "Wielo", "--set=1=0,4=0"}, &out, &err), 0) << err.toStdString();
  EXPECT_EQ(Levels(Json(out)), QStringLiteral("1:0/2 2:0/1 3:0/0 4:0/1 5:0/0"));
  // Rules set to zeros are still rules: the flag stays true, unlike before the first --set.
  EXPECT_TRUE(Json(out)[QStringLiteral("Reguly")].toBool());

  // More than a level holds, or malformed.
  EXPECT_EQ(RunCli(*this, {"rules", "Wielo", "--set", "2=2"}, &out, &err), 1);
  // In turn: a level above 5, a negative count, a level given twice, no equals sign, and no
  // numbers. These are usage errors, status 2.
  for (const char* bad : {"6=1", "1=-1", "1=1,1=2", "1", "a=b"})
    EXPECT_EQ(RunCli(*this, {"rules", "Wielo", "--set", bad}, &out, &err), 2) << bad;
  // A crossword takes no rules, not even a zero count.
  EXPECT_EQ(RunCli(*this, {"rules", "Krzyżówka", "--set", "1=0"}, &out, &err), 1);
  EXPECT_EQ(RunCli(*this, {"rules", "Brak"}, &out, &err), 1);
  EXPECT_EQ(err.trimmed(), QStringLiteral("Nie ma testu o nazwie: Brak").toUtf8());

  // A protected test's rules change with its password only.
  EXPECT_EQ(RunCli(*this, {"rules", "Zamknięty", "--set", "1=1"}, &out, &err, "zle\n"), 1);
  EXPECT_EQ(err.trimmed(), QStringLiteral("Niepoprawne hasło").toUtf8());
  ASSERT_EQ(RunCli(*this, {"rules", "Zamknięty", "--set", "1=1"}, &out, &err, "tajne\n"), 0) << err.toStdString();
  EXPECT_EQ(Levels(Json(out)), QStringLiteral("1:1/2 2:0/1 3:0/0 4:0/1 5:0/0"));
}

TEST_F(CliAuthoring, ConvertPrintsTheNewTestAndTheQuestionsCopied) {
  QByteArray out, err;
  ASSERT_EQ(RunCli(*this, {"convert", "Wielo", "--to", "1", "--name", "jedno"}, &out, &err), 0) << err.toStdString();
  // The name comes back with a capital letter, "jedno" as "Jedno", and 3 of the 4 questions are
  // copied because question 3 has two correct answers. The outer parentheses keep the commas
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Json(out), (QJsonObject{{"Nazwa", "Jedno"}, {"Rodzaj", 1}, {"Pytania", 3}}));
  ASSERT_EQ(RunCli(*this, {"show-test", "Jedno"}, &out, &err), 0);
  QStringList numbers;
  for (const QJsonValue& q : Json(out)[QStringLiteral("Pytania")].toArray()) numbers << QString::number(q[QStringLiteral("Nr")].toInt());
  // The copied questions keep their old numbers, so the gap at 3 stays.
  EXPECT_EQ(numbers, (QStringList{"1", "2", "4"}));

  // The name is taken now.
  EXPECT_EQ(RunCli(*this, {"convert", "Wielo", "--to", "2", "--name", "Jedno"}, &out, &err), 1);
  EXPECT_EQ(err.trimmed(), QStringLiteral("Istnieje już Test o nazwie: Jedno").toUtf8());

  // A quiz show to another kind takes its criterion; nothing else takes one.
  EXPECT_EQ(RunCli(*this, {"convert", "Quiz", "--to", "1", "--name", "Z quizu"}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {"convert", "Wielo", "--to", "1", "--name", "Inny", "--criterion", "Szkolne"}, &out, &err), 2);
  EXPECT_EQ(RunCli(*this, {"convert", "Quiz", "--to", "1", "--name", "Z quizu", "--criterion", "Brak"}, &out, &err), 1);
  ASSERT_EQ(RunCli(*this, {"convert", "Quiz", "--to", "32", "--name", "Z quizu", "--criterion", "Szkolne"}, &out, &err), 0)
      << err.toStdString();
  // Each question of the quiz has one correct answer, so none is dropped.
  EXPECT_EQ(Json(out)[QStringLiteral("Pytania")].toInt(), 4);

  // The kinds a conversion makes, and no crossword.
  for (const char* to : {"4", "3", "0"})
    EXPECT_EQ(RunCli(*this, {"convert", "Wielo", "--to", to, "--name", "Inny"}, &out, &err), 2) << to;
  EXPECT_EQ(RunCli(*this, {"convert", "Krzyżówka", "--to", "1", "--name", "Inny"}, &out, &err), 1);

  // A protected source's password from standard input.
  EXPECT_EQ(RunCli(*this, {"convert", "Zamknięty", "--to", "16", "--name", "Kopia"}, &out, &err, "zle\n"), 1);
  // The same name as in the refused run, which therefore must not have stored a test.
  ASSERT_EQ(RunCli(*this, {"convert", "Zamknięty", "--to", "16", "--name", "Kopia"}, &out, &err, "tajne\n"), 0)
      << err.toStdString();
  EXPECT_EQ(Json(out), (QJsonObject{{"Nazwa", "Kopia"}, {"Rodzaj", 16}, {"Pytania", 4}}));
}
