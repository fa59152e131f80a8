// orbik-cli building crosswords word by word and printing them laid out.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "base/password.h"
#include "support/core/cli_fixture.h"

using namespace orbik;
using namespace orbik::test;

namespace {

// Builds crosswords through orbik-cli and checks the printed grid, key word, word list and clues,
// then the refusals. Cli runs one command and checks its status; Add places a word through it and
// Show reads the whole crossword back as JSON. A cell is a column letter and a row number, so C2
// is the third character of the second grid line, and direction 1 runs across, 2 down.
// BuildCrossword gives the layout that two of the tests reason about, and its letters must stay in
// step with kCrosswordGrid and the expected messages.
class CliCrossword : public FilledCliStoreFixture {
 protected:
  void Fill(Tdm& tdm) override {
    // A test given a password is stored with Autoryzacja 2 and the password's stored form; without
    // one both stay at their open values.
    const auto add = [&](const char* name, int kind, const QString& password = {}) {
      TestRow t;
      t.Nazwa = QString::fromUtf8(name);
      t.Rodzaj = kind;
      t.Autoryzacja = password.isEmpty() ? 0 : 2;
      t.Haslo = password.isEmpty() ? QString() : MakeStoredForm(password);
      EXPECT_NE(tdm.tests().InsertTestByIds(t).value, 0);
    };
    add("Krzyżówka", kind::kCrossword);
    add("Mini", kind::kMiniCrossword);
    add("Tajna", kind::kCrossword, QStringLiteral("sekret"));
    // Not a crossword, for the refusal of the crossword command.
    add("Zwykły", kind::kSingle);
  }
  // Runs orbik-cli expecting `code`; what it says on stderr is kept in `err`.
  QByteArray Cli(const QStringList& args, int code = 0, const QByteArray& input = {}) {
    QByteArray out;
    err.clear();
    EXPECT_EQ(RunCli(*this, args, &out, &err, input), code) << args.join(u' ').toStdString() << ": " << err.toStdString();
    return out;
  }
  // Expects success and sends no password, so it suits the unprotected crosswords.
  void Add(const QString& test, const char* clue, const char* at, int dir, const char* answer) {
    Cli({"crossword-add", test, "--clue", QString::fromUtf8(clue), "--at", at, "--dir", QString::number(dir),
         "--answer", QString::fromUtf8(answer)});
  }
  QJsonObject Show(const QString& test) { return QJsonDocument::fromJson(Cli({"crossword", test})).object(); }
  static QStringList Strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& s : v.toArray()) out << s.toString();
    return out;
  }
  // The words as "Pozycja/Poziom/Waga/Odpowiedz".
  static QStringList Words(const QJsonObject& o) {
    QStringList out;
    for (const QJsonValue& v : o[QStringLiteral("Pytania")].toArray()) {
      const QJsonObject w = v.toObject();
      out << QStringLiteral("%1/%2/%3/%4")
                 .arg(w[QStringLiteral("Pozycja")].toString())
                 .arg(w[QStringLiteral("Poziom")].toInt())
                 .arg(w[QStringLiteral("Waga")].toInt())
                 .arg(w[QStringLiteral("Odpowiedz")].toString());
    }
    return out;
  }
  // Eight crossing words, the key word linked to ten of their letters.
  void BuildCrossword() {
    const QString k = QStringLiteral("Krzyżówka");
    Add(k, "Najlepszy przyjaciel człowieka", "C2", 1, "PIES");
    // Given in small letters; the grid and the word list show it as IGŁA.
    Add(k, "Służy do szycia", "D2", 2, "igła");
    Add(k, "Rysunek terenu", "C5", 1, "MAPA");
    Add(k, "Ptak nocny", "F2", 2, "SOWA");
    Add(k, "Bałtyk", "C5", 2, "MORZE");
    Add(k, "Wskazuje godzinę", "C8", 1, "ZEGAR");
    Add(k, "Okrywa pień drzewa", "G6", 2, "KORA");
    Add(k, "Rysy lub Giewont", "E8", 2, "GÓRA");
    // Raised before use, so the cells fill slots 1 to 10 in the order written.
    int slot = 0;
    for (const char* at : {"C2", "D3", "D5", "F3", "F4", "C7", "E9", "G7", "E11", "G8"})
      Cli({"crossword-key", k, "--slot", QString::number(++slot), "--at", at});
  }
  QByteArray err;
};

// Fifteen rows of twenty cells, with a dot where there is no letter.
const QStringList kCrosswordGrid{
    "....................", "..PIES..............", "...G.O..............", "...Ł.W..............",
    "..MAPA..............", "..O...K.............", "..R...O.............", "..ZEGAR.............",
    "..E.Ó.A.............", "....R...............", "....A...............", "....................",
    "....................", "....................", "...................."};

}  // namespace

TEST_F(CliCrossword, ACrosswordOfEightCrossingWordsWithATenLetterKeyWord) {
  BuildCrossword();
  // Looks at the last command of the build, since err is cleared before each run.
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  const QJsonObject o = Show(QStringLiteral("Krzyżówka"));
  EXPECT_EQ(o[QStringLiteral("Rodzaj")].toInt(), kind::kCrossword);
  EXPECT_EQ(Strings(o[QStringLiteral("Siatka")]), kCrosswordGrid);
  // The key word is padded with spaces to its 15 slots. The cells spell it in slot order: C2 is P,
  // D3 is G, D5 is A, and so on to G8, which is R.
  EXPECT_EQ(o[QStringLiteral("Haslo")].toString(), QStringLiteral("PGAOWRÓOAR     "));
  // By start column, then row; the word across before the word down from C5
  // as they were stored.
  EXPECT_EQ(Words(o), (QStringList{"C2/1/302/PIES", "C5/1/305/MAPA", "C5/2/305/MORZE", "C8/1/308/ZEGAR",
                                   "D2/2/402/IGŁA", "E8/2/508/GÓRA", "F2/2/602/SOWA", "G6/2/706/KORA"}));
  EXPECT_EQ(o[QStringLiteral("Pytania")].toArray()[4].toObject()[QStringLiteral("Tresc")].toString(),
            QStringLiteral("Służy do szycia"));
  EXPECT_EQ(Strings(o[QStringLiteral("Lista")]),
            (QStringList{"   POZIOMO", "C2 - Najlepszy przyjaciel człowieka", "C5 - Rysunek terenu",
                         "C8 - Wskazuje godzinę", "   PIONOWO", "C5 - Bałtyk", "D2 - Służy do szycia",
                         "E8 - Rysy lub Giewont", "F2 - Ptak nocny", "G6 - Okrywa pień drzewa"}));
  // Lists the linked slots only, so there are ten entries and not fifteen; index 8 is slot 9.
  const QJsonArray key = o[QStringLiteral("Rozw")].toArray();
  ASSERT_EQ(key.size(), 10);
  EXPECT_EQ(key[8].toObject(), (QJsonObject{{"Nr", 9}, {"Pozycja", "E11"}}));

  // Deleting MAPA unlinks the key letter on its cell D5, which IGŁA shares.
  Cli({"crossword-delete", "Krzyżówka", "--at", "C5", "--dir", "1"});
  const QJsonObject after = Show(QStringLiteral("Krzyżówka"));
  EXPECT_EQ(after[QStringLiteral("Haslo")].toString(), QStringLiteral("PG OWRÓOAR     "));
  // Of MAPA only the P on E5 disappears: MORZE holds the M, IGŁA the first A and SOWA the last.
  EXPECT_EQ(Strings(after[QStringLiteral("Siatka")])[4], QStringLiteral("..MA.A.............."));
  EXPECT_EQ(after[QStringLiteral("Pytania")].toArray().size(), 7);
  // Linked again elsewhere; unlinked with no cell.
  Cli({"crossword-key", "Krzyżówka", "--slot", "3", "--at", "D4"});
  Cli({"crossword-key", "Krzyżówka", "--slot", "10"});
  EXPECT_EQ(Show(QStringLiteral("Krzyżówka"))[QStringLiteral("Haslo")].toString(), QStringLiteral("PGŁOWRÓOA      "));
}

TEST_F(CliCrossword, AMiniCrosswordOfSixRowsWithAKeyColumn) {
  const QString m = QStringLiteral("Mini");
  Add(m, "Pora roku z wakacjami", "A1", 1, "LATO");
  Add(m, "Pora roku ze śniegiem", "B2", 1, "ZIMA");
  Add(m, "Pora roku z kwiatami", "C3", 1, "WIOSNA");
  Add(m, "Pora roku z liśćmi", "D4", 1, "JESIEŃ");
  // The column may be given as a small letter. It must be chosen before the next two words are
  // added, because they test that a later word joins the key.
  Cli({"crossword-key", m, "--column", "d"});
  // Words placed after the key column is chosen get their row's key letter
  // when they cross it.
  Add(m, "Mieszkamy w nim", "B5", 1, "DOM");
  Add(m, "Łapie myszy", "F6", 1, "KOT");
  const QJsonObject o = Show(m);
  EXPECT_EQ(o[QStringLiteral("Rodzaj")].toInt(), kind::kMiniCrossword);
  EXPECT_EQ(Strings(o[QStringLiteral("Siatka")]).mid(0, 7),
            (QStringList{"LATO................", ".ZIMA...............", "..WIOSNA............",
                         "...JESIEŃ...........", ".DOM................", ".....KOT............",
                         "...................."}));
  // Slot n belongs to row n. Column D meets O, M, I, J and M in rows 1 to 5, while KOT starts at
  // F6, to the right of the column, and leaves slot 6 blank.
  EXPECT_EQ(o[QStringLiteral("Haslo")].toString(), QStringLiteral("OMIJM          "));
  QStringList key;
  for (const QJsonValue& v : o[QStringLiteral("Rozw")].toArray())
    key << QString::number(v[QStringLiteral("Nr")].toInt()) + u':' + v[QStringLiteral("Pozycja")].toString();
  EXPECT_EQ(key, (QStringList{"1:D1", "2:D2", "3:D3", "4:D4", "5:D5"}));
  // Listed by row, so B5 comes after D4 although its number, 205, is smaller than 404.
  EXPECT_EQ(Words(o), (QStringList{"A1/1/101/LATO", "B2/1/202/ZIMA", "C3/1/303/WIOSNA", "D4/1/404/JESIEŃ",
                                   "B5/1/205/DOM", "F6/1/606/KOT"}));
  EXPECT_EQ(Strings(o[QStringLiteral("Lista")]),
            (QStringList{"   POZIOMO", "A1 - Pora roku z wakacjami", "B2 - Pora roku ze śniegiem",
                         "C3 - Pora roku z kwiatami", "D4 - Pora roku z liśćmi", "B5 - Mieszkamy w nim",
                         "F6 - Łapie myszy"}));
}

TEST_F(CliCrossword, ARefusedWordIsToldAndChangesNothing) {
  BuildCrossword();
  // Occupies row 1 of the mini crossword, which the refusal of a second word at F1 relies on.
  Add(QStringLiteral("Mini"), "Lato", "A1", 1, "LATO");
  // The complete printed output is kept, so a change to the grid, the key or any listed word would
  // show at the end.
  const QByteArray before = Cli({"crossword", "Krzyżówka"});
  const QByteArray miniBefore = Cli({"crossword", "Mini"});
  // Several refusals follow from the layout. H8 comes directly after the last letter of ZEGAR.
  // From A10 two letters fit, as C10 lies just below the end of MORZE. KOTEK from A11 would put
  // its K on E11, where GÓRA has an A. C2 begins PIES across but no word down, and it is already
  // slot 1 of the key. F1 is an empty cell, yet its row holds LATO.
  struct Case {
    QStringList args;
    const char* message;
  } cases[] = {
      {{"crossword-add", "Krzyżówka", "--clue", "Bałtyk", "--at", "A12", "--dir", "1", "--answer", "KOT"},
       "Pytanie o podanej treści  jest już zawarte w teście"},
      {{"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "C2", "--dir", "1", "--answer", "KOT"},
       "Pozycja jest już zajęta."},
      {{"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "H8", "--dir", "1", "--answer", "KOT"},
       "Wyraz poziomy nie może zaczynać się w polu H8."},
      {{"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "A10", "--dir", "1", "--answer", "KOT"},
       "Wyraz zaczynający się w polu A10 może mieć najwyżej 2 litery."},
      {{"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "A11", "--dir", "1", "--answer", "KOTEK"},
       "W polu E11 wyraz musi mieć literę A."},
      {{"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "Z1", "--dir", "1", "--answer", "KOT"},
       "Niepoprawna pozycja: Z1"},
      {{"crossword-add", "Mini", "--clue", "Kot", "--at", "A7", "--dir", "2", "--answer", "KOT"},
       "W mini krzyżówce wyrazy biegną tylko poziomo."},
      {{"crossword-add", "Mini", "--clue", "Kot", "--at", "F1", "--dir", "1", "--answer", "KOT"},
       "W wierszu 1 jest już wyraz."},
      {{"crossword-delete", "Krzyżówka", "--at", "C2", "--dir", "2"}, "W polu C2 nie zaczyna się wyraz pionowy."},
      {{"crossword-key", "Krzyżówka", "--slot", "11", "--at", "C2"}, "Pole C2 należy już do hasła."},
      {{"crossword-key", "Krzyżówka", "--slot", "11", "--at", "A1"}, "W polu A1 nie ma litery."},
      {{"crossword-key", "Krzyżówka", "--column", "C"}, "Hasło krzyżówki składa się z pól: podaj --slot i --at."},
      {{"crossword-key", "Mini", "--slot", "1", "--at", "A1"}, "Hasło mini krzyżówki to kolumna: podaj --column."},
      {{"crossword-key", "Mini", "--column", "T"}, "Niepoprawna kolumna: T"},
      {{"crossword", "Zwykły"}, "Test Zwykły nie jest krzyżówką."},
      {{"crossword", "Brak"}, "Nie ma testu o nazwie: Brak"},
  };
  // The cases run on one store without a reset, so each relies on the earlier ones having changed
  // nothing.
  for (const Case& c : cases) {
    EXPECT_TRUE(Cli(c.args, 1).isEmpty());
    // The full message is compared, not just its start; as std::string, so that a failure prints
    // readable text.
    EXPECT_EQ(QString::fromUtf8(err).trimmed().toStdString(), c.message);
  }
  EXPECT_EQ(Cli({"crossword", "Krzyżówka"}), before);
  EXPECT_EQ(Cli({"crossword", "Mini"}), miniBefore);
}

TEST_F(CliCrossword, AProtectedCrosswordNeedsItsPasswordAndBadArgumentsAreUsageErrors) {
  Cli({"crossword-add", "Tajna", "--clue", "Kot", "--at", "A1", "--dir", "1", "--answer", "KOT"}, 1, "zle\n");
  EXPECT_EQ(QString::fromUtf8(err).trimmed(), QStringLiteral("Niepoprawne hasło"));
  // The same word at the same cell as in the refused run. Had that run stored it, the clue and the
  // position would be taken now.
  Cli({"crossword-add", "Tajna", "--clue", "Kot", "--at", "A1", "--dir", "1", "--answer", "KOT"}, 0, "sekret\n");
  // Reading a protected crossword is given the password as well.
  EXPECT_EQ(Strings(QJsonDocument::fromJson(Cli({"crossword", "Tajna"}, 0, "sekret\n")).object()[QStringLiteral("Siatka")])[0],
            QStringLiteral("KOT................."));
  // Only the first list names its type; the bare braces after it convert to the same one. The
  // usage errors include a direction other than 1 or 2, a missing answer, a blank clue, a delete
  // without a direction, slot 16 of 15, and --column mixed with --slot or --at. The last gives
  // neither slot nor column, whereas a slot alone would be valid and empty it.
  for (const QStringList& args : {QStringList{"crossword"},
                                  {"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "A1", "--dir", "3", "--answer", "KOT"},
                                  {"crossword-add", "Krzyżówka", "--clue", "Kot", "--at", "A1", "--dir", "1"},
                                  {"crossword-add", "Krzyżówka", "--clue", " ", "--at", "A1", "--dir", "1", "--answer", "KOT"},
                                  {"crossword-delete", "Krzyżówka", "--at", "A1"},
                                  {"crossword-key", "Krzyżówka", "--slot", "16", "--at", "A1"},
                                  {"crossword-key", "Krzyżówka", "--slot", "1", "--column", "A"},
                                  {"crossword-key", "Krzyżówka", "--column", "A", "--at", "A1"},
                                  {"crossword-key", "Krzyżówka"}})
    Cli(args, 2);
}
