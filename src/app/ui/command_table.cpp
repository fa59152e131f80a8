/*
 * Holds the menu as data: menu captions, a shared submenu and one row for each command. The frame
 * walks the rows from first to last when it builds its menus, so row order decides what the user
 * sees. It goes through the same rows again to enable or disable the actions, and looks each
 * action up by the row's command. Lookup by command uses the row's position, so the order here and
 * the order of the Command enumeration have to change together.
 */
#include "app/ui/command_table.h"

namespace orbik {

// Captions are UTF-8 literals, which the frame decodes with QString::fromUtf8; reading them as
// Latin-1 would garble the Polish letters.
const char* MenuCaption(Menu menu) {
  switch (menu) {
    case Menu::Solving: return "Test - Rozwiązywanie";
    case Menu::Management: return "Test - zarządzanie";
    case Menu::Printing: return "Wydruki";
    case Menu::Results: return "Wyniki";
    case Menu::Help: return "Pomoc";
  }
  // Reached only by a value outside the enumeration. With no default case above, a compiler can
  // still warn when a new menu lacks its caption.
  return "";
}

namespace {

constexpr bool kByTest = true;  // a running test disables the command
constexpr bool kAlways = false;
constexpr bool kSeparated = true;
// The menu builder compares submenus by address, not by name, so rows of one submenu must point to
// this same object. They must also stand next to each other: a row without a submenu between two
// film rows would end the first submenu and start a second with the same object name.
constexpr Submenu kFilms{"M5_2", "Filmy instruktażowe"};

}  // namespace

// In the order of Command, which is the menu's order.
const std::vector<CommandEntry>& CommandTable() {
  using C = Command;
  using M = Menu;
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  // The fields are positional: the film rows spell out false for the separator only to reach the
  // submenu pointer after it. The numbers in the object names do not set the order; "M2_40" stands
  // before "M2_30" and is shown before it.
  static const std::vector<CommandEntry> table = {
      {C::SolveSingle, "M1_1", "Jednokrotnego wyboru", M::Solving, kByTest},
      {C::SolveMultiple, "M1_2", "Wielokrotnego wyboru", M::Solving, kByTest},
      {C::SolveCrossword, "M1_3", "Krzyżówka", M::Solving, kByTest},
      {C::SolveMiniCrossword, "M1_4", "Mini krzyżówka", M::Solving, kByTest},
      {C::SolveQuizShow, "M1_5", "Milionerzy", M::Solving, kByTest},
      {C::SolveBoardGame, "M1_6", "Gra", M::Solving, kByTest},
      {C::Exit, "M1_10", "Zakończ", M::Solving, kAlways, kSeparated},
      {C::NewTest, "M2_1", "Nowy test", M::Management, kByTest},
      {C::EditTest, "M2_2", "Edytuj test", M::Management, kByTest},
      {C::DeleteTest, "M2_3", "Usuń test", M::Management, kByTest},
      {C::ConvertTest, "M2_4", "Konwertuj test", M::Management, kByTest},
      {C::Rules, "M2_5", "Reguły", M::Management, kByTest},
      {C::Organize, "M2_10", "Organizuj", M::Management, kByTest, kSeparated},
      {C::Users, "M2_11", "Użytkownicy", M::Management, kByTest},
      {C::ImportTest, "M2_20", "Importuj test", M::Management, kByTest, kSeparated},
      {C::ExportTest, "M2_21", "Eksportuj test", M::Management, kByTest},
      {C::Sections, "M2_40", "Działy", M::Management, kByTest, kSeparated},
      {C::Authors, "M2_41", "Autorzy", M::Management, kByTest},
      {C::Criteria, "M2_42", "Kryteria ocen", M::Management, kByTest},
      {C::Administrator, "M2_30", "Administrator", M::Management, kByTest, kSeparated},
      {C::Archive, "M2_31", "Archiwum", M::Management, kByTest},
      {C::PrintSingle, "M3_1", "Test jednokrotnego wyboru", M::Printing, kByTest},
      {C::PrintMultiple, "M3_2", "Test wielokrotnego wyboru", M::Printing, kByTest},
      {C::PrintCrossword, "M3_3", "Krzyżówka", M::Printing, kByTest},
      {C::PrintMiniCrossword, "M3_4", "Mini krzyżówka", M::Printing, kByTest},
      {C::TestResults, "M4_1", "Wyniki testu", M::Results, kByTest},
      {C::ClassResults, "M4_2", "Wyniki klasy", M::Results, kByTest},
      {C::StudentResults, "M4_3", "Wyniki ucznia", M::Results, kByTest},
      {C::DetailedResults, "M4_4", "Wyniki szczegółowe", M::Results, kByTest},
      {C::ImportResults, "M4_10", "Importuj wyniki", M::Results, kByTest, kSeparated},
      {C::ExportResults, "M4_11", "Eksportuj wyniki", M::Results, kByTest},
      {C::ManualEntry, "M4_20", "Wprowadzanie ręczne", M::Results, kByTest, kSeparated},
      {C::About, "M5_1", "O programie", M::Help, kAlways},
      {C::FilmCreatingSingle, "M5_21", "Tworzenie testu jednokrotnego wyboru", M::Help, kAlways, false, &kFilms},
      {C::FilmCreatingCrossword, "M5_22", "Tworzenie testu typu \"Krzyżówka\"", M::Help, kAlways, false, &kFilms},
      {C::FilmCreatingGame, "M5_23", "Tworzenie testu typu \"Gra\"", M::Help, kAlways, false, &kFilms},
      {C::FilmDefiningCriterion, "M5_24", "Definiowanie kryterium oceny", M::Help, kAlways, false, &kFilms},
      {C::FilmSolvingMultiple, "M5_25", "Rozwiązywanie testu wielokrotnego wyboru", M::Help, kAlways, false, &kFilms},
      {C::FilmSolvingCrossword, "M5_26", "Rozwiązywanie testu typu \"Krzyżówka\"", M::Help, kAlways, false, &kFilms},
      {C::FilmSolvingGame, "M5_27", "Rozwiązywanie testu typu \"Gra\"", M::Help, kAlways, false, &kFilms},
      {C::Configuration, "Konfiguracja1", "Konfiguracja", M::Help, kByTest},
      {C::Help, "M5_5", "Pomoc", M::Help, kAlways},
  };
  return table;
}

// The command's numeric value is the row index, with no search and no bounds check. A command with
// value 6 gets the seventh row, "Zakończ"; a row inserted here but not at the same place in
// Command would shift every later lookup by one.
const CommandEntry& EntryOf(Command command) { return CommandTable()[static_cast<std::size_t>(command)]; }

}  // namespace orbik
