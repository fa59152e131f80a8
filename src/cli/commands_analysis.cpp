/*
 * Analyses the answers to one test and prints the result as a single JSON document. Arguments are
 * checked first and end in kExitUsage; then the test's existence, kind and access are checked,
 * ending in kExitFailed with a message. Only after that is the answer matrix read and passed to
 * results::Analyse. The remaining code turns the matrix and the figures into JSON, matching them
 * by question index.
 */
#include "cli/commands_analysis.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

#include "choice/choice.h"
#include "results/analysis.h"
#include "store/tdm.h"

namespace orbik::cli {
namespace {

using namespace orbik::results;

// A figure without a value becomes null, so a reader can tell it from a real 0.
QJsonValue Number(const std::optional<double>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

QJsonArray Numbers(const QList<int>& list) {
  QJsonArray out;
  for (int n : list) out << n;
  return out;
}

// An ISO date option; false when it is given and no date.
bool DateOption(CliContext& c, const char* option, QDate* date) {
  // An absent option counts as valid and leaves the date untouched. A given one must exist in the
  // calendar: 2024-02-30 yields an invalid QDate and the command ends with a usage error.
  if (!c.Has(option)) return true;
  *date = QDate::fromString(c.Value(option), Qt::ISODate);
  return date->isValid();
}

}  // namespace

int Analyse(CliContext& c) {
  if (c.args.size() != 1) return kExitUsage;
  DetailFilter f;
  f.test = c.args.first();
  f.klasa = c.Value("class");
  if (!DateOption(c, "from", &f.from) || !DateOption(c, "to", &f.to)) return kExitUsage;
  // Without --repeat the rule is "first". The comparison below is exact, so "First" is a usage
  // error.
  const QString repeat = c.Value("repeat", QStringLiteral("first"));
  const std::pair<const char*, Repeat> rules[] = {
      {"first", Repeat::First}, {"last", Repeat::Last}, {"best", Repeat::Best}, {"worst", Repeat::Worst}};
  const auto rule = std::find_if(std::begin(rules), std::end(rules),
                                 [&repeat](const auto& r) { return repeat == QLatin1String(r.first); });
  if (rule == std::end(rules)) return kExitUsage;
  f.rule = rule->second;

  const int k = c.tdm.tests().GetTestKind(f.test);
  // Tested before the kind, so an unknown name gets its own message and not the one about kinds.
  if (c.tdm.tests().GetTestId(f.test) == 0) {
    c.dialogs.Inform(QStringLiteral("Nie ma testu o nazwie: ") + f.test);
    return kExitFailed;
  }
  if (k != kind::kSingle && k != kind::kMultiple) {
    c.dialogs.Inform(QStringLiteral("Wyniki szczegółowe są tylko dla testów jednokrotnego i wielokrotnego wyboru."));
    return kExitFailed;
  }
  // A locked test asks its password, as the detail window does.
  if (!AskTestAccess(c.tdm, c.session, c.dialogs, f.test, 1)) {
    // Speaks only if the dialogs have not, so a refusal is told once.
    if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
    return kExitFailed;
  }

  const AnswerMatrix m = ReadAnswerMatrix(c.tdm, f);
  const ItemAnalysis a = results::Analyse(m);

  QJsonArray columns;
  for (const AnalysisQuestion& q : m.questions) columns << q.nr;
  QJsonArray rows;
  for (const MatrixRow& r : m.rows) {
    QJsonArray cells;
    // Spaces around the cell text are cut off, leaving just the mark.
    for (AnswerCell cell : r.cells) cells << CellText(cell).trimmed();
    rows << QJsonObject{{QStringLiteral("Uzytk"), r.attempt.Uzytk},
                        {QStringLiteral("Użytkownik"), r.attempt.DisplayName()},
                        {QStringLiteral("Klasa"), r.attempt.Klasa},
                        {QStringLiteral("Nr"), r.attempt.Nr},
                        {QStringLiteral("Data"), r.attempt.Data.toString(Qt::ISODate)},
                        {QStringLiteral("Procent"), r.attempt.Procent},
                        {QStringLiteral("cells"), cells}};
  }
  QJsonArray questions;
  for (int i = 0; i < m.questions.size(); ++i) {
    // The figures, verdicts and weights are read with the index of m.questions, so these lists
    // must keep the same order and length.
    const QuestionFigures& q = a.questions[i];
    // Waga is the stored weight divided by 10000: 2500 is printed as 0.25.
    questions << QJsonObject{{QStringLiteral("Nr"), m.questions[i].nr},
                             {QStringLiteral("ID_Pytania"), m.questions[i].id},
                             {QStringLiteral("Poziom"), m.questions[i].level},
                             {QStringLiteral("Waga"), static_cast<double>(m.weights[i]) / 10000.0},
                             {QStringLiteral("C"), q.correct},
                             {QStringLiteral("W"), q.wrong},
                             {QStringLiteral("E"), q.easiness.Value()},
                             {QStringLiteral("E_u"), q.upper.Value()},
                             {QStringLiteral("E_l"), q.lower.Value()},
                             {QStringLiteral("D"), q.power.Value()},
                             {QStringLiteral("easiness"), QuestionEasinessText(EasinessOf(q.easiness))},
                             {QStringLiteral("verdict"), VerdictText(a.verdicts[i])},
                             {QStringLiteral("point_biserial"), Number(q.pointBiserial)}};
  }
  QJsonObject levels, classes;
  // Keys count from 1 while the array counts from 0, so a.levels[0] is printed under "1".
  for (int l = 0; l < kLevels; ++l) levels.insert(QString::number(l + 1), Numbers(a.levels[l]));
  // Relies on the Easiness values running from 0 in the order of a.classes. Each class also needs
  // its own text, since inserting an existing key replaces its entry.
  for (int e = 0; e < kEasinessClasses; ++e)
    classes.insert(QuestionEasinessText(static_cast<Easiness>(e)), Numbers(a.classes[e]));
  // The numeric value of a verdict is its index in a.groups, so reordering the enum means
  // reordering the groups with it.
  const auto group = [&a](Verdict v) { return Numbers(a.groups[static_cast<int>(v)]); };
  QJsonArray histogram;
  for (int n : a.histogram) histogram << n;
  // The norms are scaled like the weights: a stored 7000 is printed as 0.7.
  const QJsonObject summary{
      {QStringLiteral("easiness"), TestEasinessText(a.testClass)},
      {QStringLiteral("levels"), levels},
      {QStringLiteral("classes"), classes},
      {QStringLiteral("norms"), QJsonObject{{QStringLiteral("low"), a.norms.low / 10000.0},
                                            {QStringLiteral("high"), a.norms.high / 10000.0}}},
      {QStringLiteral("groups"), QJsonObject{{QStringLiteral("too_easy"), group(Verdict::TooEasy)},
                                             {QStringLiteral("too_hard"), group(Verdict::TooHard)},
                                             {QStringLiteral("high_norm"), group(Verdict::HighNorm)},
                                             {QStringLiteral("low_norm"), group(Verdict::LowNorm)},
                                             {QStringLiteral("not_discriminating"), group(Verdict::NotDiscriminating)}}},
      {QStringLiteral("KR-20"), Number(a.kr20)},
      {QStringLiteral("students"), a.students},
      {QStringLiteral("histogram"), histogram}};
  // QJsonObject keeps its keys sorted, so the order written here is not the order printed. Lists
  // whose order matters are therefore arrays.
  const QJsonObject out{{QStringLiteral("Test"), f.test},
                        {QStringLiteral("matrix"), QJsonObject{{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}}},
                        {QStringLiteral("questions"), questions},
                        {QStringLiteral("summary"), summary}};
  // Nothing goes to c.out before this point, so a refused run leaves it empty and a script never
  // sees half a document.
  c.out << QJsonDocument(out).toJson(QJsonDocument::Indented);
  return kExitOk;
}

}  // namespace orbik::cli
