// enter-result: a test solved on paper recorded as one attempt, as the
// manual entry window's "Zapisz" does.
#include "cli/commands_entry.h"

#include <QDate>
#include <optional>

#include "choice/choice.h"
#include "results/manual_entry.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

// One character a question, in the list's order: 1 right, 0 wrong, - not
// put (only for a test drawn by the rules). Nothing for any other text.
std::optional<QList<results::PaperMark>> ParseMarks(const QString& answers, bool byRules) {
  QList<results::PaperMark> marks;
  for (QChar c : answers) {
    if (c == u'1') marks.push_back(results::PaperMark::Right);
    else if (c == u'0') marks.push_back(results::PaperMark::Wrong);
    else if (c == u'-' && byRules) marks.push_back(results::PaperMark::Absent);
    else return std::nullopt;
  }
  return marks;
}

}  // namespace

int EnterResult(CliContext& c) {
  if (c.args.size() != 3 || c.args[2].isEmpty()) return kExitUsage;
  const QString& name = c.args[0];
  const QString& nick = c.args[1];
  const bool byRules = c.Has("rules");
  const QDate date = QDate::fromString(c.Value("date"), Qt::ISODate);
  const std::optional<QList<results::PaperMark>> marks = ParseMarks(c.args[2], byRules);
  if (!date.isValid() || !marks) return kExitUsage;
  // The administrator's password stands for administrator mode; a teacher
  // gives a locked test's password too, on the next line.
  if (!MayChangeResults(c)) return kExitFailed;
  const bool adminMode = !c.Has("teacher");

  if (c.tdm.tests().GetTestId(name) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);
  if (!results::PaperTestNames(c.tdm).contains(name))
    return Refuse(c, QStringLiteral("Dotyczy testów jednokrotnego i wielokrotnego wyboru."));
  const qint64 user = c.tdm.users().GetUserId(nick);
  if (user == 0) return Refuse(c, QStringLiteral("Nie ma użytkownika o nazwie: ") + nick);
  const QList<results::PaperQuestion> questions = results::PaperQuestions(c.tdm, name);
  if (questions.size() != marks->size()) return kExitUsage;
  if (SolvingTickNeedsPassword(adminMode, c.tdm.tests().GetTestSecurity(name), TestHasPassword(c.tdm, name)) &&
      !TestPasswordMatches(c.tdm, name, c.dialogs.Password()))
    return Refuse(c, QStringLiteral("Niepoprawne hasło"));

  QList<results::PaperAnswer> answers;
  for (qsizetype i = 0; i < questions.size(); ++i) answers.push_back({questions[i].id, (*marks)[i]});
  const StoreValue<int> written = results::WritePaperAttempt(c.tdm, user, !byRules, date, answers);
  if (!ReportStoreFailure(c.dialogs, written.result)) return kExitFailed;
  c.out << written.value << '\n';
  return kExitOk;
}

}  // namespace orbik::cli
