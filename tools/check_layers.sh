#!/usr/bin/env bash
# Checks that includes run only downwards between the source folders:
#   base, text  <  store  <  crossword, widgets  <  choice  <  subsystems  <  app, cli
# A file of base, text or store never includes a higher folder; the core
# (everything outside the ui/ folders) never includes a ui/ folder,
# QtGui or QtWidgets; a subsystem's ui/ never includes another subsystem's ui/.
# orbik-cli writes PDF files through the printed pages' own header, which
# needs QtGui and no widgets.
# Prints every arrow that runs upwards and exits 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

level() {
  case $1 in
    base|text) echo 0 ;;
    store) echo 1 ;;
    crossword|widgets) echo 2 ;;
    choice) echo 3 ;;
    app|cli) echo 5 ;;
    *) echo 4 ;;
  esac
}

bad=0
while IFS= read -r file; do
  from=${file%%/*}
  from_ui=0
  case $file in */ui/*) from_ui=1 ;; esac
  while IFS= read -r inc; do
    to=${inc%%/*}
    [ -d "$to" ] || continue
    to_ui=0
    case $inc in */ui/*) to_ui=1 ;; esac
    why=
    if [ "$(level "$to")" -gt "$(level "$from")" ]; then
      why="runs up from $from to $to"
    elif [ $from_ui -eq 0 ] && [ $to_ui -eq 1 ] && ! { [ "$from" = cli ] && [ "$inc" = printing/ui/report_output.h ]; }; then
      why="core includes windows"
    elif [ $from_ui -eq 1 ] && [ $to_ui -eq 1 ] && [ "$to" != "$from" ] && [ "$(level "$to")" -eq 4 ] && [ "$(level "$from")" -eq 4 ]; then
      why="one subsystem's windows include another's"
    fi
    if [ -n "$why" ]; then echo "$file: $inc: $why"; bad=1; fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
  if [ "$from" = cli ]; then
    if grep -qE '^#include <Q(Widget|Dialog|Application|Widgets|Print)' "$file"; then
      echo "$file: orbik-cli includes QtWidgets"; bad=1
    fi
  elif [ $from_ui -eq 0 ] && grep -qE '^#include <Q(Widget|Dialog|Painter|Image|Font|Color|Pixmap|Application|Gui|Widgets|Print)' "$file"; then
    echo "$file: the core includes QtGui or QtWidgets"; bad=1
  fi
done < <(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||' | sort)
exit $bad
