#include "support/core/school_fixture.h"

#include "results/manual_entry.h"

namespace orbik::test {
namespace {

// Surnames in no particular order, Polish letters among them, so that the
// lists' Polish order is not the order of writing.
const char* const kSurnames[kSchoolStudents] = {
    "Nowak",     "Żak",       "Kowalska",  "Ćwik",      "Wiśniewski", "Łuczak",   "Zając",   "Adamczyk",
    "Śliwa",     "Bąk",       "Kamińska",  "Lewandowski", "Dudek",   "Ostrowska", "Ziółkowski", "Górski",
    "Mazur",     "Krawczyk",  "Pawlak",    "Michalska", "Król",     "Wieczorek", "Jabłoński", "Nowicka",
    "Majewski",  "Olszewska", "Jaworski",  "Malinowska", "Łęcki",   "Czarnecka"};
const char* const kFirstNames[kSchoolStudents] = {
    "Anna",   "Bartosz", "Celina", "Dawid",  "Edyta",  "Filip",  "Grażyna", "Henryk", "Iga",    "Jacek",
    "Kinga",  "Łukasz",  "Marta",  "Norbert", "Ola",   "Paweł",  "Renata",  "Szymon", "Tamara", "Urszula",
    "Wiktor", "Zofia",   "Adam",   "Beata",  "Cezary", "Dorota", "Emil",    "Felicja", "Gustaw", "Halina"};

// A fixed spread of answers: student `s` answers question `q` of test `t`
// in round `a` right when a mixed number falls below the student's ability
// and the question's ease; nothing random, so every run sees the same store.
bool AnsweredRight(int s, int t, int a, int q) {
  unsigned h = static_cast<unsigned>(s * 73 + t * 151 + a * 37 + q * 19 + 11);
  h = (h * 2654435761u) >> 16;
  const int ability = 15 + 70 * s / (kSchoolStudents - 1) + 10 * a;
  const int ease = (q % 3 == 0) ? 25 : (q % 3 == 1) ? 0 : -20;
  return static_cast<int>(h % 100) < ability + ease;
}

}  // namespace

void SchoolFixture::SetUp() {
  StoreFixture::SetUp();
  if (HasFatalFailure()) return;
  AddSchoolCriterion(QStringLiteral("Szkolne"));
  for (int s = 0; s < kSchoolStudents; ++s) {
    Student st{QStringLiteral("u%1").arg(s + 1, 2, 10, QChar(u'0')), QString::fromUtf8(kSurnames[s]),
               QString::fromUtf8(kFirstNames[s]), s < kSchoolStudents / 2 ? QStringLiteral("3a") : QStringLiteral("3b")};
    st.id = AddUserWithPassword(st.nick, QString(), st.klasa, st.surname, st.firstName);
    ASSERT_NE(st.id, 0) << st.nick.toStdString();
    students.push_back(st);
  }
  tests = {
      {QStringLiteral("Algebra"), kind::kSingle, {1, 2, 0.5, 1.5, 1, 3}, {}},
      {QStringLiteral("Biologia"), kind::kMultiple, {1, 1, 1, 1, 1, 1, 1, 1}, {}},
      {QStringLiteral("Chemia"), kind::kSingle, {2, 0.25, 1, 0.75, 1}, {}},
  };
  for (SchoolTest& t : tests) {
    TestRow row = TestRowOf(t.name, t.kind);
    row.KryteriumOc = QStringLiteral("Szkolne");
    const qint64 id = AddTest(row);
    for (int nr = 1; nr <= t.weights.size(); ++nr)
      t.questionIds << AddQuestion(id, nr, {QStringLiteral("tak"), QStringLiteral("nie")}, t.weights[nr - 1]);
  }

  // Round by round, so that numbers and dates disagree: a later round may
  // be dated before an earlier one. Student s solves test t (s + t) % 4
  // times (some never); every fifth student takes the second round of
  // Algebra drawn by the rules with every question put, and the third round
  // of Biologia is drawn by the rules with a third of its questions left out.
  // Students 4, 11, 18 and 25 solve their third round on the day of the second.
  const QDate first(2025, 3, 3);
  for (int a = 0; a < 3; ++a)
    for (int t = 0; t < static_cast<int>(tests.size()); ++t)
      for (int s = 0; s < kSchoolStudents; ++s) {
        if (a >= (s + t) % 4) continue;
        const int day = a == 2 && s % 7 == 4 ? (s * 7 + t * 3 + 11) % 25 : (s * 7 + t * 3 + a * 11) % 25;
        Attempt at{s, t, first.addDays(day), true, QString(), 0};
        if (t == 0 && a == 1 && s % 5 == 0) at.wholeTest = false;
        const bool leavesOut = t == 1 && a == 2;
        if (leavesOut) at.wholeTest = false;
        QList<results::PaperAnswer> marks;
        for (int q = 0; q < tests[t].weights.size(); ++q) {
          const bool absent = leavesOut && (s + q) % 3 == 0;
          const bool right = AnsweredRight(s, t, a, q);
          at.answers += absent ? u'-' : right ? u'1' : u'0';
          marks.push_back({tests[t].questionIds[q], absent  ? results::PaperMark::Absent
                                                    : right ? results::PaperMark::Right
                                                            : results::PaperMark::Wrong});
        }
        const StoreValue<int> written = results::WritePaperAttempt(tdm, students[s].id, at.wholeTest, at.date, marks);
        ASSERT_TRUE(written.ok()) << s << "/" << t << "/" << a;
        at.nr = written.value;
        attempts.push_back(at);
      }
}

}  // namespace orbik::test
