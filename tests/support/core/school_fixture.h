#pragma once
// A school's worth of results: thirty students of two classes who solved
// three tests on paper, each several times over a month, some of the
// attempts drawn by the rules. Every attempt is recorded as the manual entry
// records it, and the fixture keeps its own table of the answers and the
// weights, so that a test can work every figure out by hand.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <vector>

#include "support/core/store_fixture.h"

namespace orbik::test {

inline constexpr int kSchoolStudents = 30;

class SchoolFixture : public StoreFixture {
 protected:
  void SetUp() override;

  struct Student {
    QString nick, surname, firstName, klasa;
    qint64 id = 0;
    QString DisplayName() const { return surname + u' ' + firstName + QStringLiteral(" (") + nick + u')'; }
  };
  struct SchoolTest {
    QString name;
    int kind;
    QList<double> weights;  // of its questions, by number
    QList<qint64> questionIds;
  };
  struct Attempt {
    int student;  // index into students
    int test;     // index into tests
    QDate date;
    bool wholeTest;
    QString answers;  // one character a question by number: '1' right, '0' wrong, '-' not put
    int nr = 0;       // the number the store gave it
  };

  std::vector<Student> students;  // the first fifteen in "3a", the others in "3b"
  std::vector<SchoolTest> tests;  // under the criterion "Szkolne" (0, 30, 50, 70, 90 → 1 .. 5)
  std::vector<Attempt> attempts;  // in the order written, so numbered 1, 2, ...
};

}  // namespace orbik::test
