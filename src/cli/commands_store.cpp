// check, tests, show-test, users, grade, attempt-score: the store's checks,
// its contents and its grading, read through the store operations.
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "choice/choice.h"
#include "cli/commands_store.h"
#include "store/attempt_table.h"
#include "store/tdm.h"
#include "text/polish_format.h"

namespace orbik::cli {
namespace {

// A JSON document holds an array or an object; a value of another type would come out as an empty
// object.
void Print(CliContext& c, const QJsonValue& v) {
  c.out << (v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject())).toJson(QJsonDocument::Indented);
}

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

}  // namespace

namespace {

// The words are part of the printed JSON. The return after the switch gives an empty string for a
// value outside the enumerators.
QString FoundWord(AttemptTableCheck::Found found) {
  switch (found) {
    case AttemptTableCheck::Found::Sound: return QStringLiteral("sound");
    case AttemptTableCheck::Found::Missing: return QStringLiteral("missing");
    case AttemptTableCheck::Found::TriggerChanged: return QStringLiteral("trigger changed");
    case AttemptTableCheck::Found::IndexChanged: return QStringLiteral("index changed");
  }
  return {};
}

}  // namespace

// The opening has checked the tables and indexes and made the attempts'
// table again where it was not as defined; this checks every page, then
// compares the attempts' table with a fresh sum of the result rows and,
// when they differ, makes it again. Every difference is listed: those the
// opening found before it made the table again, or those found here.
int Check(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  QJsonArray pages;
  {
    // The block ends the statement before the attempts' table is compared and perhaps rebuilt on
    // the same database. SQLite answers with the single row "ok", or with a row for each problem.
    OnceStmt s = c.tdm.db().Once(QStringLiteral("PRAGMA quick_check"));
    while (s.Next()) pages << s.Text(0);
  }
  // A copy, so the changes below do not reach the store's own record; "at_opening" is read from
  // that record later and still tells what the opening found.
  AttemptTableCheck check = c.tdm.attemptTableCheck();
  // When the opening has already rebuilt the table, a new comparison would not show what was wrong
  // before, so the differences noted then are reported.
  if (!check.rebuilt) {
    QList<AttemptDifference> now;
    // A comparison that could not be carried out fails the command, as it must not pass for one
    // that found nothing.
    if (!CompareAttemptTable(c.tdm.db(), &now)) return kExitFailed;
    if (!now.isEmpty()) {
      check.differences = now;
      // Returns before anything is printed, so "rebuilt" is never true for a rebuild that failed.
      if (!ReportStoreFailure(c.dialogs, RebuildAttempts(c.tdm.db()))) return kExitFailed;
      check.rebuilt = true;
    }
  }
  QJsonArray differences;
  for (const AttemptDifference& d : check.differences)
    differences << QJsonObject{{QStringLiteral("Nr"), d.Nr},
                               {QStringLiteral("Uzytk"), d.Uzytk},
                               {QStringLiteral("Test"), d.Test},
                               {QStringLiteral("field"), d.field.isEmpty() ? QJsonValue::Null : QJsonValue(d.field)},
                               {QStringLiteral("stored"), d.stored.isEmpty() ? QJsonValue::Null : QJsonValue(d.stored)},
                               {QStringLiteral("fresh"), d.fresh.isEmpty() ? QJsonValue::Null : QJsonValue(d.fresh)}};
  // Tells what was found, not the state after the rebuild. With pages "ok" and one difference that
  // was put right, the output has rebuilt true and sound false, and the command exits with
  // failure.
  const bool sound = pages == QJsonArray{QStringLiteral("ok")} && differences.isEmpty();
  Print(c, QJsonObject{{QStringLiteral("quick_check"), pages},
                       {QStringLiteral("Podejscia"),
                        QJsonObject{{QStringLiteral("at_opening"), FoundWord(c.tdm.attemptTableCheck().found)},
                                    {QStringLiteral("rebuilt"), check.rebuilt},
                                    {QStringLiteral("differences"), differences}}},
                       {QStringLiteral("sound"), sound}});
  return sound ? kExitOk : kExitFailed;
}

// Prints plain names, one to a line, not JSON. Without --kind the filter is kind::kAll; the cast
// loses nothing, because the command table limits the option to the range of int.
int Tests(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  const int kindFilter = static_cast<int>(c.Number("kind", kind::kAll));
  const bool all = c.Has("all");
  for (const QString& name : c.tdm.tests().ListTestNames(kindFilter, all)) c.out << name << '\n';
  return kExitOk;
}

namespace {

// Gives the size and a SHA-256 digest in place of the picture itself, enough to tell whether two
// pictures are the same. No picture is null, not an object with size 0.
QJsonValue Picture(const QByteArray& bytes) {
  if (bytes.isEmpty()) return QJsonValue::Null;
  return QJsonObject{
      {QStringLiteral("bytes"), static_cast<qint64>(bytes.size())},
      {QStringLiteral("sha256"),
       QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}};
}

}  // namespace

// Shows which answers are correct, so a protected test needs its password,
// one line on standard input, as export-test does.
int ShowTest(CliContext& c) {
  if (c.args.size() != 1) return kExitUsage;
  const QString name = c.args.first();
  const TestRow t = c.tdm.tests().GetTestRow(name);
  // A row with id 0 stands for a name that was not found. This comes before the password is asked
  // for, so a mistyped name reads no line from standard input.
  if (t.ID_Test == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);
  // Must stay ahead of the reads below, which collect the correct answers.
  if (!AskTestAccess(c.tdm, c.session, c.dialogs, name, 0)) {
    // Speaks only when the access check has told nothing itself, so that the user gets one message
    // and not two.
    if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
    return kExitFailed;
  }
  const AuthorRow a = c.tdm.tests().GetTestAuthor(name);

  QJsonArray questions;
  for (const QuestionRow& q : c.tdm.questions().OpenQuestionList(t.ID_Test)) {
    QJsonArray answers;
    // Answers are read question by question and nested under their question, with the correct ones
    // marked.
    for (const AnswerRow& o : c.tdm.questions().GetAnswers(q.ID_Pytania))
      answers << QJsonObject{{QStringLiteral("ID_Odp"), o.ID_Odp},
                             {QStringLiteral("Nr"), o.Nr},
                             {QStringLiteral("Tresc"), o.Tresc},
                             {QStringLiteral("Poprawna"), o.Poprawna}};
    questions << QJsonObject{{QStringLiteral("ID_Pytania"), q.ID_Pytania},
                             {QStringLiteral("Nr"), q.Nr},
                             {QStringLiteral("Tresc"), q.Tresc},
                             {QStringLiteral("Waga"), q.Waga},
                             {QStringLiteral("Poziom"), q.Poziom},
                             {QStringLiteral("Rys"), Picture(q.Rys)},
                             {QStringLiteral("Odpowiedzi"), answers}};
  }
  QJsonArray rules;
  for (const RuleRow& r : c.tdm.questions().GetRules(name))
    rules << QJsonObject{{QStringLiteral("Poziom"), r.Poziom}, {QStringLiteral("Ilosc"), r.Ilosc}};
  QJsonArray cells;
  for (const KeywordCell& k : c.tdm.questions().ListKeywordCells(t.ID_Test))
    cells << QJsonObject{{QStringLiteral("Nr"), k.Nr}, {QStringLiteral("Pozycja"), k.Pozycja}};

  // Stays null when the test has no author, which the store shows by an id of 0.
  QJsonValue author = QJsonValue::Null;
  if (a.ID_Autor != 0)
    author = QJsonObject{{QStringLiteral("ID_Autor"), a.ID_Autor},
                         {QStringLiteral("Tytul"), a.Tytul},
                         {QStringLiteral("Nazwisko"), a.Nazwisko},
                         {QStringLiteral("Imie"), a.Imie},
                         {QStringLiteral("Email"), a.Email}};
  // Whether the test has a password, never its stored form.
  const QJsonObject o{{QStringLiteral("ID_Test"), t.ID_Test},
                      {QStringLiteral("Nazwa"), t.Nazwa},
                      {QStringLiteral("Dzial"), c.tdm.tests().GetTestSection(name).Nazwa},
                      {QStringLiteral("Poziom"), t.Poziom},
                      {QStringLiteral("Autor"), author},
                      {QStringLiteral("Rodzaj"), t.Rodzaj},
                      {QStringLiteral("KryteriumOc"), t.KryteriumOc},
                      {QStringLiteral("Autoryzacja"), t.Autoryzacja},
                      {QStringLiteral("Haslo"), !t.Haslo.isEmpty()},
                      {QStringLiteral("Opis"), t.Opis},
                      {QStringLiteral("Czas"), t.Czas},
                      {QStringLiteral("Import"), t.Import},
                      {QStringLiteral("Pytania"), questions},
                      {QStringLiteral("Reguly"), rules},
                      {QStringLiteral("Rozw"), cells}};
  // Printed in one piece at the end, after all the reads.
  Print(c, o);
  return kExitOk;
}

// With no users this prints an empty array and still succeeds.
int Users(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  QJsonArray users;
  for (const UserRow& u : c.tdm.users().ListUsers())
    users << QJsonObject{{QStringLiteral("ID_User"), u.ID_User},
                         {QStringLiteral("Nick"), u.Nick},
                         {QStringLiteral("Nazwisko"), u.Nazwisko},
                         {QStringLiteral("Imie"), u.Imie},
                         {QStringLiteral("Klasa"), u.Klasa}};
  Print(c, users);
  return kExitOk;
}

int Grade(CliContext& c) {
  double percent = 0;
  // The order matters: the count is tested first, so args[1] is read only when it exists. A
  // percentage that does not parse is a usage error, while an unknown test is a refusal with a
  // message.
  if (c.args.size() != 2 || !ParseDecimal(c.args[1], &percent)) return kExitUsage;
  if (c.tdm.tests().GetTestId(c.args[0]) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + c.args[0]);
  c.out << c.tdm.results().GradeFor(c.args[0], percent) << '\n';
  return kExitOk;
}

int AttemptScoreCommand(CliContext& c) {
  bool ok = false;
  // With a wrong number of arguments ok is never set, so the one test below catches both a wrong
  // count and a number that does not parse.
  const int nr = c.args.size() == 2 ? c.args[1].toInt(&ok) : 0;
  if (!ok) return kExitUsage;
  const qint64 user = c.tdm.users().GetUserId(c.args[0]);
  // Told apart from a missing attempt, so that a mistyped nick gets its own message.
  if (user == 0) return Refuse(c, QStringLiteral("Nie ma użytkownika o nazwie: ") + c.args[0]);
  const AttemptScore s = c.tdm.results().GetAttemptScore(user, nr);
  if (!s.found) return Refuse(c, QStringLiteral("Brak wyników podejścia nr %1").arg(nr));
  // An attempt without a percentage prints null, which keeps it distinct from a score of 0.
  Print(c, QJsonObject{{QStringLiteral("Nr"), nr},
                       {QStringLiteral("Procent"), s.hasPercent ? QJsonValue(s.Procent) : QJsonValue::Null},
                       {QStringLiteral("Ocena"), s.Ocena}});
  return kExitOk;
}

}  // namespace orbik::cli
