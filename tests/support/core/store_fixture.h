#pragma once
// A freshly installed store in a temporary program folder, opened through
// Tdm with recorded dialogs, and a few builders of typical rows.
#include <QDate>
#include <QStringList>
#include <ostream>

#include "app/startup.h"
#include "base/password.h"
#include "base/session.h"
#include "store/tdm.h"
#include "support/core/program_folder.h"
#include "support/core/recording_dialogs.h"

namespace orbik::test {

inline const QString kAdminPassword = QStringLiteral(ORBIK_TEST_ADMIN_PASSWORD);

class StoreFixture : public ProgramFolderFixture {
 protected:
  void SetUp() override {
    ProgramFolderFixture::SetUp();
    ASSERT_TRUE(Tdm::InstallTemplate(data()));
    tdm.DataDir = data();
    ASSERT_TRUE(tdm.OpenStore());
    StartSession(session);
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

  // Stores `t` in section "Historia" by author "Nowak Jan", adding them when
  // missing, with `questions` questions of level 1: the one way a fixture
  // stores a test.
  qint64 AddTest(const TestRow& t, int questions = 0) {
    HistoriaSection();
    NowakAuthor();
    const qint64 id = tdm.tests().InsertTest(t, QStringLiteral("Historia"), QStringLiteral("Nowak Jan")).value;
    for (int i = 1; i <= questions; ++i) AddQuestion(id, i);
    return id;
  }
  // A test of `kind` in section "Historia" by author "Nowak Jan".
  qint64 AddTest(const QString& name, int kind = kind::kSingle, const QString& criterion = QString()) {
    TestRow t;
    t.Nazwa = name;
    t.Rodzaj = kind;
    t.KryteriumOc = criterion;
    return AddTest(t);
  }
  // The row of a test of `kind` at security `level` with `password` (none when empty).
  static TestRow TestRowOf(const QString& name, int kind, int level = 0, const QString& password = QString(),
                           bool imported = false) {
    TestRow t;
    t.Nazwa = name;
    t.Rodzaj = kind;
    t.Autoryzacja = level;
    t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
    t.Import = imported;
    return t;
  }
  // The section "Historia" and the author "Nowak Jan", added when missing.
  qint64 HistoriaSection() {
    const qint64 id = tdm.dictionaries().GetSectionId(QStringLiteral("Historia"));
    return id != 0 ? id : tdm.dictionaries().InsertSection(QStringLiteral("Historia"), QString()).value;
  }
  qint64 NowakAuthor() {
    const qint64 id = tdm.dictionaries().GetAuthorId(QStringLiteral("Nowak Jan"));
    return id != 0 ? id : tdm.dictionaries().InsertAuthor(QStringLiteral("mgr"), QStringLiteral("Nowak"), QStringLiteral("Jan"), QString()).value;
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
  // A user of `klasa` (a teacher in the teachers' class) with `password` in stored form.
  qint64 AddUserWithPassword(const QString& nick, const QString& password, const QString& klasa = QStringLiteral("1a"),
                             const QString& surname = QStringLiteral("Kowalski"),
                             const QString& firstName = QStringLiteral("Adam")) {
    return tdm.users().InsertUser(nick, surname, klasa == kTeacherClass, password.isEmpty() ? QString() : MakeStoredForm(password),
                          klasa, firstName).value;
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

// The same store with the program's settings files in place, as after the
// program's first start: config.cfg holds the build's administrator password.
class AdminFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_TRUE(CopyDefaultSettings(program(), settings()));
  }
};

// The same store with the dictionary entries a new test is made of: the
// section "Historia", the author "Nowak Jan" and the criterion "Szkolne".
class AuthoringFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    section = HistoriaSection();
    author = NowakAuthor();
    AddSchoolCriterion(QStringLiteral("Szkolne"));
  }
  qint64 section = 0;
  qint64 author = 0;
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
