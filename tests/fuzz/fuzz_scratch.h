#pragma once
// What the fuzz entries share: a broken promise aborts, like a crash, so
// the fuzzer reports it; and a scratch store every input meets the same.
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "base/dialogs.h"
#include "store/tdm.h"

namespace orbik::fuzz {

inline void Require(bool held, const char* promise) {
  if (held) return;
  std::fprintf(stderr, "file reader: broken promise: %s\n", promise);
  std::abort();
}

// Nobody answers: every message goes nowhere, every question is cancelled.
class NoOne : public Dialogs {
 public:
  bool Ask(const QString&, const QString&, const QString&, const QString&, bool) override { return false; }
  QString Password() override { return {}; }
  QString InputValue(const QString&, const QString&, int) override { return {}; }
  QString ChangeValue(const QString&, const QString&, int) override { return {}; }
  QString PickFromList(const QString&, const QString&, const QStringList&, int) override { return {}; }
  QString ChangeByChoosing(const QString&, const QString&, const QStringList&, bool, int) override { return {}; }
  bool Repair() override { return false; }
};

// A store of its own, created from the schema on first use. It holds a
// section, an author, a criterion, tests and users under the corpus's names
// with other contents, so that imports of the corpus's offspring go the
// ways of names already taken.
class Scratch {
 public:
  Scratch() {
    Require(dir_.isValid(), "a scratch folder");
    tdm_.DataDir = dir_.path() + u'/';
    Require(tdm_.OpenStore().ok(), "the scratch store opens");
    Require(tdm_.dictionaries().InsertSection(QStringLiteral("Ułamki"), QStringLiteral("inny opis")).value != 0 &&
                tdm_.dictionaries().InsertAuthor(QString(), QStringLiteral("Żółkiewski"), QStringLiteral("Stanisław"),
                                  QStringLiteral("inny@adres.pl")).value != 0 &&
                tdm_.dictionaries().InsertCriterionRow(QStringLiteral("Szkolne"), 0, QStringLiteral("2")),
            "the scratch store's dictionaries");
    for (const char* name : {"Jednokrotny", "Krzyżówka", "Milionerzy[1]"}) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      Require(tdm_.tests().InsertTestByIds(t).value != 0, "the scratch store's tests");
    }
    for (const char* nick : {"ola", "pani[1]"})
      Require(tdm_.users().InsertUser(QString::fromUtf8(nick), QStringLiteral("Inna"), false, QString(), QStringLiteral("1a"),
                                      QStringLiteral("Osoba")).value != 0,
              "the scratch store's users");
  }
  Tdm& tdm() { return tdm_; }

 private:
  QTemporaryDir dir_;
  NoOne dialogs_;
  Tdm tdm_{dialogs_};
};

}  // namespace orbik::fuzz
