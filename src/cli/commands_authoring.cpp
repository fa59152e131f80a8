// rules and convert: what "REGUŁA" and "KONWERSJA" do, without windows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "authoring/conversion.h"
#include "authoring/drawing_rules.h"
#include "choice/choice.h"
#include "cli/commands_authoring.h"
#include "store/tdm.h"
#include "text/textrules.h"

namespace orbik::cli {
namespace {

int Refuse(CliContext& c, const QString& text) {
  c.dialogs.Inform(text);
  return kExitFailed;
}

// A protected test is changed or converted with its password only, one line
// on standard input, as the windows ask for it.
bool Unlocked(CliContext& c, const QString& name) {
  if (AskTestAccess(c.tdm, c.session, c.dialogs, name, 0)) return true;
  if (!c.dialogs.told) c.dialogs.Inform(QStringLiteral("Niepoprawne hasło"));
  return false;
}

// "1=N,2=N,..." over `counts`: each level at most once. False when malformed.
bool ParseCounts(const QString& text, LevelCounts* counts) {
  bool seen[kRuleLevels] = {};
  for (const QString& part : text.split(u',')) {
    const QStringList pair = part.split(u'=');
    if (pair.size() != 2) return false;
    bool levelOk = false, countOk = false;
    const int level = pair[0].toInt(&levelOk);
    const int count = pair[1].toInt(&countOk);
    if (!levelOk || !countOk || level < 1 || level > kRuleLevels || count < 0 || seen[level - 1]) return false;
    seen[level - 1] = true;
    (*counts)[level - 1] = count;
  }
  return true;
}

// The criterion given with --criterion, as the conversion's choice asks for it.
class GivenCriterion : public CliDialogs {
 public:
  explicit GivenCriterion(const QString& criterion) : criterion_(criterion) {}
  QString PickFromList(const QString&, const QString&, const QStringList& choices, int) override {
    return choices.contains(criterion_) ? criterion_ : QString();
  }

 private:
  QString criterion_;
};

}  // namespace

// Prints the five levels with their counts and questions as JSON; with
// --set, stores the counts given (the other levels keep theirs) first.
int Rules(CliContext& c) {
  if (c.args.size() != 1) return kExitUsage;
  const QString& name = c.args.first();
  DrawingRules rules = ReadDrawingRules(c.tdm, name);
  if (!rules.found) return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + name);
  if (c.Has("set")) {
    LevelCounts counts = rules.counts;
    if (!ParseCounts(c.Value("set"), &counts)) return kExitUsage;
    if (!KindTakesRules(rules.kind)) return Refuse(c, QStringLiteral("Krzyżówka nie ma reguł."));
    if (!CountsFit(rules, counts)) {
      QStringList levels;
      for (int i = 0; i < kRuleLevels; ++i) levels << QStringLiteral("%1=%2").arg(i + 1).arg(rules.questions[i]);
      return Refuse(c, QStringLiteral("Pytań na poziomach: ") + levels.join(u','));
    }
    if (!Unlocked(c, name)) return kExitFailed;
    if (!ReportStoreFailure(c.dialogs, SaveDrawingRules(c.tdm, name, counts))) return kExitFailed;
    rules = ReadDrawingRules(c.tdm, name);
  }
  QJsonArray levels;
  for (int i = 0; i < kRuleLevels; ++i)
    levels << QJsonObject{{QStringLiteral("Poziom"), i + 1},
                          {QStringLiteral("Ilosc"), rules.counts[i]},
                          {QStringLiteral("Pytania"), rules.questions[i]}};
  c.out << QJsonDocument(QJsonObject{{QStringLiteral("Nazwa"), name},
                                     {QStringLiteral("Reguly"), !c.tdm.questions().GetRules(name).isEmpty()},
                                     {QStringLiteral("Poziomy"), levels}})
               .toJson(QJsonDocument::Indented);
  return kExitOk;
}

// Prints the new test's name and the number of questions copied as JSON.
int Convert(CliContext& c) {
  if (c.args.size() != 1 || !c.Has("to") || !c.Has("name")) return kExitUsage;
  const QString& source = c.args.first();
  const int target = static_cast<int>(c.Number("to", 0));
  bool known = false;
  for (int i = 0; i < kConversionItems; ++i) known = known || ConversionTargetKind(i) == target;
  if (!known) return kExitUsage;
  const QString newName = Capitalise(c.Value("name"));
  if (newName.isEmpty()) return kExitUsage;
  const TestRow t = c.tdm.tests().GetTestRow(source);
  if (t.ID_Test == 0 || t.Rodzaj == kind::kCrossword || t.Rodzaj == kind::kMiniCrossword)
    return Refuse(c, QStringLiteral("Nie ma testu o nazwie: ") + source);
  // Only a quiz show going to another kind chooses its criterion.
  const bool choosesCriterion = t.Rodzaj == kind::kQuizShow && target != kind::kQuizShow;
  if (c.Has("criterion") != choosesCriterion) return kExitUsage;
  const QString criterion = c.Value("criterion");
  if (choosesCriterion && !c.tdm.dictionaries().ListCriterionNames().contains(criterion))
    return Refuse(c, QStringLiteral("Nie ma kryterium o nazwie: ") + criterion);
  if (!Unlocked(c, source)) return kExitFailed;
  GivenCriterion dialogs(criterion);
  const ConversionResult result = ConvertTest(c.tdm, dialogs, source, newName, target);
  c.dialogs.told = c.dialogs.told || dialogs.told;
  if (!result.created) return kExitFailed;
  c.out << QJsonDocument(QJsonObject{{QStringLiteral("Nazwa"), newName},
                                     {QStringLiteral("Rodzaj"), target},
                                     {QStringLiteral("Pytania"), result.copied}})
               .toJson(QJsonDocument::Indented);
  return kExitOk;
}

}  // namespace orbik::cli
