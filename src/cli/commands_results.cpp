// results and delete-results: the results lists by test, class and user as
// JSON, and deleting what they list, as the windows do.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <optional>

#include "base/store_result.h"
#include "cli/commands_results.h"
#include "results/views.h"
#include "store/tdm.h"

namespace orbik::cli {

using namespace results;

namespace {

// Tells the reason and yields the failure code in one expression, so a caller can write it after
// return. Wrong arguments do not come here: they return kExitUsage with no message, and Run then
// prints the command's usage line.
int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

// An option's word among `words`, as its index; `fallback` when the option
// is not given, nothing for another word.
std::optional<int> Word(const CliContext& c, const char* option, const QStringList& words, int fallback = 0) {
  // An absent option gives the fallback, not nothing, so callers can treat an empty result as a
  // wrong word. The index is what callers cast to their enum: with date, name and result, "--sort
  // name" gives 1.
  if (!c.Has(option)) return fallback;
  const qsizetype i = words.indexOf(c.Value(option));
  if (i < 0) return std::nullopt;
  return static_cast<int>(i);
}

// --from and --to as ISO dates, each missing one from the list's own bounds.
std::optional<DateRange> Range(const CliContext& c, const DateRange& bounds) {
  DateRange r = bounds;
  // The pairs hold pointers into r, so writing through date changes the range that is returned.
  for (auto [option, date] : {std::pair{"from", &r.from}, std::pair{"to", &r.to}}) {
    if (!c.Has(option)) continue;
    *date = QDate::fromString(c.Value(option), Qt::ISODate);
    // One bad date refuses the whole range instead of falling back to the bound: "2024-02-30" has
    // the right form but is no day, so it ends as a usage error.
    if (!date->isValid()) return std::nullopt;
  }
  return r;
}

// The choice inside stays as its constructor left it, so callers must test refused before they
// read it.
template <class Choice>
Chosen<Choice> NoChoice(int code) {
  Chosen<Choice> c;
  c.refused = code;
  return c;
}

}  // namespace

// The count is checked first because args[1] is read straight after; args[0] is the word "test"
// itself. The count is a parameter because delete-results with --attempt leaves one more argument
// in the list.
Chosen<TestChoice> ChooseTest(CliContext& c, int arguments) {
  if (c.args.size() != arguments) return NoChoice<TestChoice>(kExitUsage);
  TestChoice choice;
  choice.test = c.args[1];
  // An id of 0 means there is no test of that name.
  if (c.tdm.tests().GetTestId(choice.test) == 0)
    return NoChoice<TestChoice>(Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + choice.test));
  choice.kind = c.tdm.tests().GetTestKind(choice.test);
  choice.klasa = c.Value("class");
  // The index found is cast to TestSort below, so the order of these words must stay that of the
  // enumerators. The same holds for the word lists of ChooseClass and ChooseStudent.
  const auto sort = Word(c, "sort", {QStringLiteral("date"), QStringLiteral("name"), QStringLiteral("result")});
  // The kind must be filled in by now, as the default bounds are asked for by test and kind.
  const auto range = Range(c, TestDates(c.tdm, choice.test, choice.kind, QDate::currentDate()));
  if (!sort || !range) return NoChoice<TestChoice>(kExitUsage);
  choice.sort = static_cast<TestSort>(*sort);
  choice.from = range->from;
  choice.to = range->to;
  // Leaves refused at -1, which is how callers know that the choice is valid.
  return {choice};
}

// The class name is not looked up here, so an unknown class is not refused as an unknown test or
// user is; it goes on to ClassDates and ClassLines as typed.
Chosen<ClassChoice> ChooseClass(CliContext& c) {
  if (c.args.size() != 2) return NoChoice<ClassChoice>(kExitUsage);
  ClassChoice choice;
  choice.klasa = c.args[1];
  // Set before the range is worked out, since ClassDates takes it too.
  choice.withRules = c.Has("rules");
  // The delete-results command declares no --repeat, so it gets index 0, the word "all".
  const auto repeat = Word(c, "repeat",
                           {QStringLiteral("all"), QStringLiteral("first"), QStringLiteral("last"),
                            QStringLiteral("best"), QStringLiteral("worst"), QStringLiteral("mean")});
  const auto sort = Word(c, "sort", {QStringLiteral("test"), QStringLiteral("max"), QStringLiteral("mean"),
                                     QStringLiteral("min")});
  const auto range = Range(c, ClassDates(c.tdm, choice.klasa, choice.withRules));
  if (!repeat || !sort || !range) return NoChoice<ClassChoice>(kExitUsage);
  choice.repeat = static_cast<Repeat>(*repeat);
  choice.sort = static_cast<ClassSort>(*sort);
  choice.from = range->from;
  choice.to = range->to;
  return {choice};
}

Chosen<StudentChoice> ChooseStudent(CliContext& c) {
  if (c.args.size() != 2) return NoChoice<StudentChoice>(kExitUsage);
  StudentChoice choice;
  choice.user = c.tdm.users().GetUserId(c.args[1]);
  if (choice.user == 0)
    return NoChoice<StudentChoice>(Refuse(c, QStringLiteral("Nie ma użytkownika o nazwie: ") + c.args[1]));
  const auto sort = Word(c, "sort", {QStringLiteral("date"), QStringLiteral("test"), QStringLiteral("result")});
  const auto range = Range(c, StudentDates(c.tdm, choice.user));
  if (!sort || !range) return NoChoice<StudentChoice>(kExitUsage);
  choice.sort = static_cast<StudentSort>(*sort);
  choice.from = range->from;
  choice.to = range->to;
  return {choice};
}

namespace {

// The subcommand's list: what it prints, and what deleting it deletes.
struct Listing {
  QJsonArray rows;
  // The keys of all the listed attempts; DeleteResults deletes these unless a single row was asked
  // for.
  QList<AttemptKey> everything;
  // The attempts of one printed row, found by its identifying fields.
  std::function<std::optional<QList<AttemptKey>>()> selected;
  int refused = -1;  // an exit code when the list could not be made
};

// Rows and keys stay empty here, so a caller has to look at refused before it prints or deletes.
Listing Refused(int code) {
  Listing l;
  l.refused = code;
  return l;
}

// The fields that the test and user lists share; each list then inserts its own. Where a field is
// inserted does not matter, as QJsonObject keeps its keys sorted. A quiz show attempt has the text
// from ResultText under "Oc." in place of a grade.
QJsonObject AttemptFields(const AttemptLine& l) {
  const AttemptInfo& a = l.attempt;
  return {{QStringLiteral("Data"), a.Data.toString(Qt::ISODate)},
          {QStringLiteral("Wynik"), l.result},
          {QStringLiteral("Oc."), a.Rodzaj == kind::kQuizShow ? ResultText(a) : l.grade},
          {QStringLiteral("T/R"), a.TR ? QStringLiteral("T") : QStringLiteral("R")},
          {QStringLiteral("Nr"), a.Nr}};
}

// Searches only the lines already listed, so an attempt that --class, --from or --to left out is
// not found even if it is stored. A number that does not parse gives the same empty result as one
// that is not there.
std::optional<QList<AttemptKey>> OneAttempt(const QList<AttemptLine>& lines, qint64 user, const QString& nr) {
  bool ok = false;
  const int n = nr.toInt(&ok);
  if (!ok) return std::nullopt;
  for (const AttemptLine& l : lines)
    if (l.attempt.Uzytk == user && l.attempt.Nr == n) return QList<AttemptKey>{AttemptKey(n, user)};
  return std::nullopt;
}

Listing TestListing(CliContext& c, bool deleting) {
  // delete-results test NAME --attempt NICK NR leaves NR among the arguments.
  const bool one = deleting && c.Has("attempt");
  // The parser takes one value for an option, so "--attempt NICK 3" sets the option to NICK and
  // leaves 3 as a third argument after "test" and the name.
  const Chosen<TestChoice> chosen = ChooseTest(c, one ? 3 : 2);
  if (chosen.refused >= 0) return Refused(chosen.refused);
  const TestChoice& choice = chosen.choice;
  const QList<AttemptLine> lines = TestLines(c.tdm, choice);
  Listing l;
  for (const AttemptLine& line : lines) {
    QJsonObject o = AttemptFields(line);
    // The row is not appended yet, so the size plus one numbers it: the first gets 1.
    o.insert(QStringLiteral("Lp."), static_cast<int>(l.rows.size()) + 1);
    o.insert(QStringLiteral("Użytkownik"), line.attempt.DisplayName());
    o.insert(QStringLiteral("Klasa"), line.attempt.Klasa);
    o.insert(QStringLiteral("Uzytk"), line.attempt.Uzytk);
    l.rows << o;
  }
  l.everything = KeysOf(lines);
  if (one) {
    const qint64 user = c.tdm.users().GetUserId(c.Value("attempt"));
    const QString nr = c.args[2];
    // Captures copies, because DeleteResults calls this after the function has returned and its
    // locals are gone.
    l.selected = [lines, user, nr] { return OneAttempt(lines, user, nr); };
  }
  return l;
}

Listing ClassListing(CliContext& c, bool deleting) {
  const Chosen<ClassChoice> chosen = ChooseClass(c);
  if (chosen.refused >= 0) return Refused(chosen.refused);
  const ClassChoice& choice = chosen.choice;
  const QList<ClassLine> lines = ClassLines(c.tdm, choice);
  Listing l;
  for (const ClassLine& line : lines)
    l.rows << QJsonObject{{QStringLiteral("Lp."), static_cast<int>(l.rows.size()) + 1},
                          {QStringLiteral("Test"), line.test},
                          {QStringLiteral("Ilość"), line.count},
                          {QStringLiteral("Max wyn"), line.max},
                          {QStringLiteral("Śr wyn"), line.mean},
                          {QStringLiteral("Min wyn"), line.min}};
  l.everything = KeysOf(lines);
  // A row here is a whole test, so choosing one by name selects all the attempts gathered in it.
  if (deleting && c.Has("test")) {
    const QString test = c.Value("test");
    // The return type is spelled out because the two returns have different types and none could
    // be deduced.
    l.selected = [lines, test]() -> std::optional<QList<AttemptKey>> {
      for (const ClassLine& line : lines)
        if (line.test == test) return line.attempts;
      return std::nullopt;
    };
  }
  return l;
}

Listing UserListing(CliContext& c, bool deleting) {
  const Chosen<StudentChoice> chosen = ChooseStudent(c);
  if (chosen.refused >= 0) return Refused(chosen.refused);
  const StudentChoice& choice = chosen.choice;
  const QList<AttemptLine> lines = StudentLines(c.tdm, choice);
  Listing l;
  for (const AttemptLine& line : lines) {
    QJsonObject o = AttemptFields(line);
    o.insert(QStringLiteral("Lp."), static_cast<int>(l.rows.size()) + 1);
    o.insert(QStringLiteral("Test"), line.attempt.Test);
    l.rows << o;
  }
  l.everything = KeysOf(lines);
  if (deleting && c.Has("attempt")) {
    const qint64 user = choice.user;
    // The user is already named by the second argument, so here the option's value is the attempt
    // number, not a nick as in the test list.
    const QString nr = c.Value("attempt");
    l.selected = [lines, user, nr] { return OneAttempt(lines, user, nr); };
  }
  return l;
}

Listing ListingOf(CliContext& c, bool deleting) {
  // Without arguments value(0) gives an empty string, which matches no word and ends as a usage
  // error; args[0] would read past the end.
  const QString what = c.args.value(0);
  if (what == QStringLiteral("test")) return TestListing(c, deleting);
  if (what == QStringLiteral("class")) return ClassListing(c, deleting);
  if (what == QStringLiteral("user")) return UserListing(c, deleting);
  return Refused(kExitUsage);
}

}  // namespace

int Results(CliContext& c) {
  const Listing l = ListingOf(c, false);
  if (l.refused >= 0) return l.refused;
  c.out << QJsonDocument(l.rows).toJson(QJsonDocument::Indented);
  return kExitOk;
}

// Works in a fixed order: make the list, narrow it to one row if asked, require --yes, check the
// right to change results, and only then delete. Each refusal returns before the store is touched.
int DeleteResults(CliContext& c) {
  const Listing l = ListingOf(c, true);
  if (l.refused >= 0) return l.refused;
  QList<AttemptKey> doomed = l.everything;
  if (l.selected) {
    const std::optional<QList<AttemptKey>> one = l.selected();
    if (!one) return Refuse(c, QStringLiteral("Nie ma takiego wyniku na liście."));
    doomed = *one;
  }
  if (!c.Has("yes")) {  // the warning the windows ask, answered only by --yes
    // The answer is not used: the call is there to print the warning, and without --yes the
    // command fails whatever Ask returns.
    c.dialogs.Ask(QStringLiteral("WYNIKI"), QStringLiteral("Usuwane wyniki są tracone bezpowrotnie."),
                  QStringLiteral("Czy kontynuować operację?"), QString(), true);
    return kExitFailed;
  }
  if (!MayChangeResults(c)) return kExitFailed;
  if (!ReportStoreFailure(c.dialogs, c.tdm.results().DeleteAttempts(doomed))) return kExitFailed;
  // Counts the keys handed to the store, not rows the store reports as removed.
  c.out << QJsonDocument(QJsonObject{{QStringLiteral("deleted"), static_cast<int>(doomed.size())}}).toJson(QJsonDocument::Indented);
  return kExitOk;
}

}  // namespace orbik::cli
