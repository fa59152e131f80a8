// draw and records: the question drawing of the solving windows and the
// records table, printed as JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/random.h"
#include "cli/commands_solving.h"
#include "solving/drawing.h"
#include "solving/records.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

}  // namespace

// draw [--rules] [--by-level] [--shuffle-answers] [--seed N] TEST...
int Draw(CliContext& c) {
  const bool rules = c.Has("rules"), byLevel = c.Has("by-level"), shuffle = c.Has("shuffle-answers");
  const bool seeded = c.Has("seed");
  // The command table limits the seed to the range of unsigned, checked when the arguments are
  // parsed.
  const auto seed = static_cast<Random::result_type>(c.Number("seed", 0));
  const QStringList& tests = c.args;
  if (tests.isEmpty()) return kExitUsage;
  // All the names are checked before anything is loaded, so one unknown name refuses the whole
  // draw.
  for (const QString& name : tests)
    if (c.tdm.tests().GetTestId(name) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);

  Random own(seed);
  // Without --seed the process-wide generator is used, and own is made but left alone.
  Random& rng = seeded ? own : ProcessRandom();
  const std::vector<DrawTest> pool = LoadDrawTests(c.tdm, tests);
  // The option is passed on inverted: --by-level makes the third argument false.
  const DrawnList drawn = DrawQuestions(pool, rules, !byLevel, rng);
  QJsonArray out;
  for (const DrawnQuestion& q : drawn) {
    const QList<AnswerRow> answers = c.tdm.questions().GetAnswers(q.id);
    const int k = static_cast<int>(answers.size());
    // Uses the same generator that drew the questions, so with a seed the result depends on the
    // order of these calls; moving one changes what a given seed prints.
    const AnswerOrder order = shuffle ? RandomAnswerOrder(k, rng) : StoredAnswerOrder(k);
    QJsonArray numbers;
    // Places count from 1: an order of 2, 1 lists the number of answers[1], then that of
    // answers[0].
    for (int place : order) numbers << answers[place - 1].Nr;
    out << QJsonObject{{QStringLiteral("Test"), pool[static_cast<std::size_t>(q.test)].name},
                       {QStringLiteral("Nr"), q.nr},
                       {QStringLiteral("Poziom"), q.level},
                       {QStringLiteral("Kolejnosc"), numbers}};
  }
  c.out << QJsonDocument(out).toJson(QJsonDocument::Indented);
  return kExitOk;
}

namespace {

QJsonArray GridRows(const RecordGrid& grid) {
  QJsonArray rows;
  for (const QStringList& row : grid.rows) {
    QJsonObject o;
    // Stops at the shorter of captions and row, so a short row simply lacks its last fields.
    for (int i = 0; i < grid.captions.size() && i < row.size(); ++i) o.insert(grid.captions[i], row[i]);
    rows << o;
  }
  return rows;
}

}  // namespace

// records KIND [TEST]
int Records(CliContext& c) {
  if (c.args.isEmpty() || c.args.size() > 2) return kExitUsage;
  bool ok = false;
  const int kind = c.args.first().toInt(&ok);
  // An empty heading marks a kind that does not exist.
  if (!ok || RecordHeading(kind).isEmpty()) return kExitUsage;
  const QString test = c.args.size() == 2 ? c.args[1] : QString();
  // An empty name passes unchecked, since it means that no test was given.
  if (!test.isEmpty() && c.tdm.tests().GetTestId(test) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + test);
  const RecordTables t = ReadRecords(c.tdm, kind, test);
  const QJsonObject o{{QStringLiteral("kind"), GridRows(t.kind)}, {QStringLiteral("test"), GridRows(t.test)}};
  c.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  return kExitOk;
}

}  // namespace orbik::cli
