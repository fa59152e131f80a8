#pragma once
// Plain rows handed out by the store operations, with the store's own field
// names. A read that finds nothing gives a row whose identifier is 0.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace orbik {

// Test kinds (`Test`.`Rodzaj`) and the two extra values of the kind filters.
namespace kind {
inline constexpr int kSingle = 1;
inline constexpr int kMultiple = 2;
inline constexpr int kCrossword = 4;
inline constexpr int kMiniCrossword = 8;
inline constexpr int kQuizShow = 16;
inline constexpr int kBoardGame = 32;
inline constexpr int kAll = 0;             // filter: every kind
inline constexpr int kAllButCrosswords = 64;  // filter: every kind but 4 and 8
}  // namespace kind

// The tables as the store write failure message names them.
namespace store_table {
inline const QString kDzial = QStringLiteral("DZIAL");
inline const QString kAutor = QStringLiteral("AUTOR");
inline const QString kKryterium = QStringLiteral("KRYTERIUM");
inline const QString kTest = QStringLiteral("TEST");
inline const QString kPytania = QStringLiteral("PYTANIA");
inline const QString kOdpowiedzi = QStringLiteral("ODPOWIEDZI");
inline const QString kReguly = QStringLiteral("REGUŁ");
inline const QString kUzytk = QStringLiteral("UŻYTKOWNIKÓW");
inline const QString kWyniki = QStringLiteral("WYNIKÓW");
inline const QString kArchiwum = QStringLiteral("ARCHIWUM");
}  // namespace store_table

inline const QString kTeacherClass = QStringLiteral("Nauczyciel");
inline const QString kAnonymousNick = QStringLiteral("Anonim");

struct SectionRow {
  qint64 ID_Dzial = 0;
  QString Nazwa, Opis;
};

struct AuthorRow {
  qint64 ID_Autor = 0;
  QString Tytul, Nazwisko, Imie, Email;
};

struct CriterionRow {
  QString Nazwa;
  double Procent = 0;
  QString Ocena;
};

struct UserRow {
  qint64 ID_User = 0;
  QString Nick;
  QString Haslo;  // stored form
  QString Nazwisko, Imie, Klasa;
};

// Field widths of users as typed.
inline constexpr int kNickLength = 20;
inline constexpr int kSurnameLength = 25;
inline constexpr int kFirstNameTyped = 20;   // typed; the store keeps 15
inline constexpr int kFirstNameStored = 15;
inline constexpr int kClassLength = 10;
inline constexpr int kUserPasswordLength = 15;

// A user with one attempt at a test (the results views).
struct UserAttemptRow {
  qint64 ID_User = 0;
  QString Nick, Nazwisko, Imie, Klasa;
  QString Haslo;  // stored form
  int Nr = 0;
};

struct TestRow {
  qint64 ID_Test = 0;
  QString Nazwa;
  qint64 Dzial = 0;
  QString Poziom;
  qint64 Autor = 0;
  int Rodzaj = 0;
  QString KryteriumOc;
  int Autoryzacja = 0;
  QString Haslo;  // stored form, empty for none
  QString Opis;
  int Czas = 0;
  bool Import = false;
};

// The general data of a test with its section's name and its author.
struct TestGeneral {
  bool found = false;
  QString Poziom, KryteriumOc;
  int Rodzaj = 0;
  QString Opis;
  int Autoryzacja = 0;
  QString Haslo;
  int Czas = 0;
  QString NazwaD;  // section name (joined form only)
  QString NazIm;   // title, first name and surname (joined form only)
};

// One line of the test organizer.
struct OrganizerRow {
  QString Nazwa;
  int Rodzaj = 0;
  QString NazwaD;  // section name
  QString Poziom;
  QString NazIm;   // title, surname and first name
  QString KryteriumOc;
  int Autoryzacja = 0;
};

// The organizer's orders, each followed by the test name.
enum class OrganizerSort { Nazwa, Rodzaj, Dzial, Poziom, Autor, Kryterium, Dostep };

struct QuestionRow {
  qint64 ID_Pytania = 0;
  qint64 Test = 0;
  QString Tresc;
  double Waga = 0;
  int Poziom = 0;
  int Nr = 0;
  QByteArray Rys;  // empty when there is no picture
};

struct AnswerRow {
  qint64 ID_Odp = 0;
  qint64 Pytanie = 0;
  QString Tresc;
  bool Poprawna = false;
  int Nr = 0;
};

// A question joined with one of its answers.
struct ContentRow {
  qint64 ID_Pytania = 0;
  QString PTresc;
  double Waga = 0;
  int Poziom = 0;
  QByteArray Rys;
  QString OTresc;
  bool Poprawna = false;
};

// A question's place and level: all the drawing reads of it.
struct QuestionNumber {
  qint64 ID_Pytania = 0;
  int Nr = 0;
  int Poziom = 0;
};

struct LevelCount {
  int Poziom = 0;
  int ILP = 0;
};

struct RuleRow {
  int Poziom = 0;
  int Ilosc = 0;
};

struct KeywordCell {
  int Nr = 0;
  QString Pozycja;
};

// One `Wyniki` row an attempt writes: a per-question row (`Cross` -1,
// `Pytanie` the question put to the user), or the attempt's own row that a
// crossword or a quiz show writes (`Pytanie` the test, `Odpowiedz` true,
// `Cross` the crossword's percent or the quiz show's -10 - level).
struct AttemptRow {
  qint64 Pytanie = 0;
  bool Odpowiedz = false;
  double Cross = -1;
};

// One `Wyniki` row whole, as a results file carries it: a per-question row
// (`Cross` -1, `Pytanie` the question, `PytanieNr` its number in its test)
// or an attempt row (`Pytanie` the test, `PytanieNr` 0).
struct ResultRow {
  int Nr = 0;
  qint64 Uzytk = 0;
  qint64 Pytanie = 0;
  int PytanieNr = 0;
  bool Odpowiedz = false;
  QDate Data;
  double Cross = -1;
  bool TR = true;
};

// A per-question row of an attempt with its question's number and weight.
struct AttemptAnswer {
  int Nr = 0;
  double Waga = 0;
  bool Odpowiedz = false;
};

// The score of one attempt: percent and grade by the test's criterion.
struct AttemptScore {
  bool found = false;
  QString Test;  // the test's name
  int Rodzaj = 0;
  double Procent = 0;
  bool hasPercent = true;  // false for the quiz show, whose level word is the grade
  QString Ocena;
};

// One attempt at one test as the results views read it: its row of the
// derived table `Podejscia` (one row per attempt and test it has rows of,
// of every kind, kept in step with `Wyniki` by the store itself) with its
// test and its user. The figures after the kind are the whole attempt's.
struct AttemptInfo {
  int Nr = 0;
  qint64 Uzytk = 0;
  qint64 TestId = 0;   // `Podejscia`.`Test`
  QString Test;        // the test's name
  int Rodzaj = 0;      // the test's kind
  QDate Data;
  bool TR = true;      // the whole test was put (false: drawn by the rules)
  double Cross = -1;   // the attempt row's value for kinds 4, 8 and 16, else -1
  int Wiersze = 0;     // per-question rows of the attempt
  qint64 WagaAll = 0;  // weights of its questions, in ten-thousandths
  qint64 WagaOk = 0;   // the same over the rows answered correctly
  double Procent = 0;  // 100 × WagaOk ÷ WagaAll, 0 when WagaAll is not above 0
  QString Nick, Imie, Nazwisko, Klasa;
  // "Nazwisko Imie (Nick)", as every results list shows a user.
  QString DisplayName() const { return Nazwisko + u' ' + Imie + QStringLiteral(" (") + Nick + u')'; }
};

// One per-question row of an attempt, for the answer matrix.
struct AttemptAnswerRow {
  qint64 Uzytk = 0;
  int Nr = 0;            // the attempt's number
  qint64 Pytanie = 0;    // the question's identifier
  int PytanieNr = 0;     // the question's `Nr` in its test
  double Waga = 0;
  bool Odpowiedz = false;
};

}  // namespace orbik
