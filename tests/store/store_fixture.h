#pragma once
// A freshly installed store in a temporary program folder, opened through
// Tdm with recorded dialogs, and a few builders of typical rows.
#include <QDate>
#include <QStringList>
#include <ostream>

#include "base/session.h"
#include "store/tdm.h"
#include "support/fixtures.h"

namespace orbik::test {

class StoreFixture : public ProgramFolderFixture {
 protected:
  void SetUp() override {
    ProgramFolderFixture::SetUp();
    ASSERT_TRUE(Tdm::InstallTemplate(data()));
    tdm.DataDir = data();
    ASSERT_TRUE(tdm.OpenStore());
    StartSession(session);
  }

  // A test of `kind` in section "Historia" by author "Nowak Jan".
  qint64 AddTest(const QString& name, int kind = kind::kSingle, const QString& criterion = QString()) {
    TestRow t;
    t.Nazwa = name;
    t.Rodzaj = kind;
    t.KryteriumOc = criterion;
    return InsertHistoriaTest(t);
  }
  // Stores `t` in section "Historia" by author "Nowak Jan", adding them when missing.
  qint64 InsertHistoriaTest(const TestRow& t) {
    if (tdm.dictionaries().GetSectionId(QStringLiteral("Historia")) == 0) {
      EXPECT_TRUE(tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).ok());
    }
    if (tdm.dictionaries().GetAuthorId(QStringLiteral("Nowak Jan")) == 0) {
      EXPECT_TRUE(
          tdm.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).ok());
    }
    return tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
  }
  // A question with answers; the first answer is the correct one.
  qint64 AddQuestion(qint64 test, int nr, const QStringList& answers = {QStringLiteral("tak"), QStringLiteral("nie")},
                     double weight = 1, int level = 1) {
    const qint64 q = tdm.questions().InsertQuestion(test, level, QStringLiteral("Pytanie %1").arg(nr), weight, nr).value;
    for (int i = 0; i < answers.size(); ++i) EXPECT_TRUE(tdm.questions().InsertAnswer(i + 1, q, i == 0, answers[i]).ok());
    return q;
  }
  qint64 AddUser(const QString& nick, const QString& klasa = QStringLiteral("1a")) {
    return tdm.users().InsertUser(nick, QStringLiteral("Kowalski"), false, QString(), klasa, QStringLiteral("Adam")).value;
  }
  // The criterion 0 → "1", 30 → "2", 50 → "3", 70 → "4", 90 → "5".
  void AddSchoolCriterion(const QString& name) {
    ASSERT_TRUE(tdm.dictionaries().InsertCriterion(name, {{QStringLiteral("Procent"), QStringLiteral("Ocena")},
                                           {QStringLiteral("0"), QStringLiteral("1")},
                                           {QStringLiteral("30"), QStringLiteral("2")},
                                           {QStringLiteral("50"), QStringLiteral("3")},
                                           {QStringLiteral("70"), QStringLiteral("4")},
                                           {QStringLiteral("90"), QStringLiteral("5")}}));
  }
  // The sections' names and the authors' "surname first name", in list order.
  QStringList SectionNames() {
    QStringList out;
    for (const SectionRow& s : tdm.dictionaries().ListSections()) out << s.Nazwa;
    return out;
  }
  QStringList AuthorNames() {
    QStringList out;
    for (const AuthorRow& a : tdm.dictionaries().ListAuthors()) out << a.Nazwisko + u' ' + a.Imie;
    return out;
  }
  // Makes every later insert into `table` that matches `when` fail.
  void FailInserts(const char* table, const char* when) {
    ASSERT_TRUE(tdm.db().Exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE INSERT ON %1 WHEN %2 "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                  .arg(QString::fromUtf8(table), QString::fromUtf8(when))));
  }
  qint64 Count(const char* sqlCount) {
    Stmt& s = tdm.db().Query(sqlCount);
    const qint64 v = s.Next() ? s.Int(0) : -1;
    s.Reset();
    return v;
  }

  RecordingDialogs dialogs;
  Tdm tdm{dialogs};
  Session session;
};

inline const QString kWriteFailureSecond = QStringLiteral("Podana wartość jest już wprowadzona lub tablica jest uszkodzona");

// A write failure of `table` as the store gives it.
inline StoreResult Refused(const QString& table) { return StoreResult::WriteFailed(table); }

}  // namespace orbik::test

namespace orbik {
// Store results in the tests' messages.
inline void PrintTo(const StoreResult& r, std::ostream* os) {
  static const char* const kKinds[] = {"ok", "write failed", "locked", "damaged"};
  *os << kKinds[static_cast<int>(r.kind)];
  if (!r.table.isEmpty()) *os << " (" << r.table.toStdString() << ")";
}
}  // namespace orbik
