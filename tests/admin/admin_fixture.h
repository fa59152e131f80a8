#pragma once
// A fresh store with the program's settings files in place (config.cfg holds
// the build's administrator password), and builders of users and protected tests.
#include "app/startup.h"
#include "base/password.h"
#include "store/store_fixture.h"

namespace orbik::test {

inline const QString kAdminPassword = QStringLiteral(ORBIK_TEST_ADMIN_PASSWORD);

class AdminFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_TRUE(CopyDefaultSettings(program(), settings()));
  }
  qint64 AddUserWithPassword(const QString& nick, const QString& password, const QString& klasa = QStringLiteral("1a"),
                             const QString& surname = QStringLiteral("Kowalski"),
                             const QString& firstName = QStringLiteral("Adam")) {
    return tdm.users().InsertUser(nick, surname, klasa == kTeacherClass, password.isEmpty() ? QString() : MakeStoredForm(password),
                          klasa, firstName).value;
  }
  // A test of `kind` with `questions` questions of level 1 and the security level and password given.
  qint64 AddProtectedTest(const QString& name, int kind, int level, const QString& password, bool imported,
                          int questions = 1) {
    TestRow t;
    t.Nazwa = name;
    t.Rodzaj = kind;
    t.Autoryzacja = level;
    t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
    t.Import = imported;
    const qint64 id = InsertHistoriaTest(t);
    EXPECT_NE(id, 0);
    for (int i = 1; i <= questions; ++i) AddQuestion(id, i);
    return id;
  }
};

}  // namespace orbik::test
