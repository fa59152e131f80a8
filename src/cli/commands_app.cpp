// init and info: the store and its locations.
#include <QJsonDocument>
#include <QJsonObject>

#include "base/locations.h"
#include "base/settings.h"
#include "cli/cli.h"
#include "store/tdm.h"

namespace orbik {
namespace {

int Init(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  c.out << c.tdm.DataDir << '\n';
  return kExitOk;
}

int Info(CliContext& c) {
  if (!c.args.isEmpty()) return kExitUsage;
  QJsonObject tables;
  const auto counts = c.tdm.RowCounts();
  for (auto it = counts.begin(); it != counts.end(); ++it) tables.insert(it.key(), it.value());
  QJsonObject o{{QStringLiteral("program"), ProgramFolder()},
                {QStringLiteral("settings"), SettingsDir()},
                {QStringLiteral("data"), c.tdm.DataDir},
                {QStringLiteral("tables"), tables}};
  c.out << QJsonDocument(o).toJson(QJsonDocument::Indented);
  return kExitOk;
}

const CliRegistrar registrar{
    {"init", "", true, Init},
    {"info", "", true, Info},
};

}  // namespace
}  // namespace orbik
