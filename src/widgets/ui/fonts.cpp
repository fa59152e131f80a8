#include "widgets/ui/fonts.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace orbik {

void SubstituteNamedFonts() {
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
}

QFont ToQFont(const FontProfile& f) {
  QFont font(f.name, f.size);
  font.setBold(f.style & kBold);
  font.setItalic(f.style & kItalic);
  font.setUnderline(f.style & kUnderline);
  font.setStrikeOut(f.style & kStrikeOut);
  return font;
}

FontProfile FromQFont(const QFont& font, const FontProfile& base) {
  FontProfile f = base;
  f.name = font.family();
  if (font.pointSize() > 0) f.size = font.pointSize();
  f.style = (font.bold() ? kBold : 0) | (font.italic() ? kItalic : 0) | (font.underline() ? kUnderline : 0) |
            (font.strikeOut() ? kStrikeOut : 0);
  return f;
}

std::optional<FontProfile> ChooseFontProfile(QWidget* parent, const FontProfile& current) {
  // The chooser lists installed families only: it opens on the one that
  // draws the profile's font, not on a name it does not know.
  QFont shown = ToQFont(current);
  const QString drawnWith = QFontInfo(shown).family();
  shown.setFamily(drawnWith);
  // It also finds the style by its name, and asks for the translated one
  // ("Pogrubiony") unless the font names its own ("Bold").
  for (const QString& style : QFontDatabase::styles(drawnWith)) {
    const QFont face = QFontDatabase::font(drawnWith, style, current.size);
    if (face.bold() == shown.bold() && face.italic() == shown.italic()) {
      shown.setStyleName(style);
      break;
    }
  }
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, shown, parent);
  if (!ok) return std::nullopt;
  FontProfile chosen = FromQFont(font, current);
  if (chosen.name == drawnWith) chosen.name = current.name;
  return chosen;
}

QColor ToQColor(Colour c, const QPalette& palette) {
  if (!IsSystemColour(c)) return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  switch (c & 0xFF) {
    case 5: return palette.color(QPalette::Base);      // window background
    case 15: return palette.color(QPalette::Button);   // button face
    default: return palette.color(QPalette::WindowText);
  }
}

}  // namespace orbik
