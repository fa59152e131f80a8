// draw and records: the question drawing of the solving windows and the
// records table, printed as JSON.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/random.h"
#include "cli/cli.h"
#include "solving/drawing.h"
#include "solving/records.h"
#include "store/tdm.h"

namespace orbik {
namespace {

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

// draw [--rules] [--by-level] [--shuffle-answers] [--seed N] TEST...
int Draw(CliContext& c) {
  bool rules = false, byLevel = false, shuffle = false, seeded = false;
  Random::result_type seed = 0;
  QStringList tests;
  QStringList args = c.args;
  while (!args.isEmpty()) {
    const QString a = args.takeFirst();
    if (a == QStringLiteral("--rules")) {
      rules = true;
    } else if (a == QStringLiteral("--by-level")) {
      byLevel = true;
    } else if (a == QStringLiteral("--shuffle-answers")) {
      shuffle = true;
    } else if (a == QStringLiteral("--seed") && !args.isEmpty()) {
      bool ok = false;
      seed = args.takeFirst().toUInt(&ok);
      if (!ok) return kExitUsage;
      seeded = true;
    } else if (a.startsWith(QStringLiteral("--"))) {
      return kExitUsage;
    } else {
      tests << a;
    }
  }
  if (tests.isEmpty()) return kExitUsage;
  for (const QString& name : tests)
    if (c.tdm.tests().GetTestId(name) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);

  Random own(seed);
  Random& rng = seeded ? own : ProcessRandom();
  const std::vector<DrawTest> pool = LoadDrawTests(c.tdm, tests);
  const DrawnList drawn = DrawQuestions(pool, rules, !byLevel, rng);
  QJsonArray out;
  for (const DrawnQuestion& q : drawn) {
    const QList<AnswerRow> answers = c.tdm.questions().GetAnswers(q.id);
    const int k = static_cast<int>(answers.size());
    const AnswerOrder order = shuffle ? RandomAnswerOrder(k, rng) : StoredAnswerOrder(k);
    QJsonArray numbers;
    for (int place : order) numbers << answers[place - 1].Nr;
    out << QJsonObject{{QStringLiteral("Test"), pool[static_cast<std::size_t>(q.test)].name},
                       {QStringLiteral("Nr"), q.nr},
                       {QStringLiteral("Poziom"), q.level},
                       {QStringLiteral("Kolejnosc"), numbers}};
  }
  c.out << QJsonDocument(out).toJson(QJsonDocument::Indented);
  return kExitOk;
}

QJsonArray GridRows(const RecordGrid& grid) {
  QJsonArray rows;
  for (const QStringList& row : grid.rows) {
    QJsonObject o;
    for (int i = 0; i < grid.captions.size() && i < row.size(); ++i) o.insert(grid.captions[i], row[i]);
    rows << o;
  }
  return rows;
}

// records KIND [TEST]
int Records(CliContext& c) {
  if (c.args.isEmpty() || c.args.size() > 2) return kExitUsage;
  bool ok = false;
  const int kind = c.args.first().toInt(&ok);
  if (!ok || RecordHeading(kind).isEmpty()) return kExitUsage;
  const QString test = c.args.size() == 2 ? c.args[1] : QString();
  if (!test.isEmpty() && c.tdm.tests().GetTestId(test) == 0) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + test);
  const RecordTables t = ReadRecords(c.tdm, kind, test);
  const QJsonObject o{{QStringLiteral("kind"), GridRows(t.kind)}, {QStringLiteral("test"), GridRows(t.test)}};
  c.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  return kExitOk;
}

const CliRegistrar registrar{
    {"draw", "[--rules] [--by-level] [--shuffle-answers] [--seed N] TEST...", true, Draw},
    {"records", "KIND [TEST]", true, Records},
};

}  // namespace
}  // namespace orbik
