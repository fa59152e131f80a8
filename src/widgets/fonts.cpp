/*
 * Converts between stored font profiles and Qt fonts, and stored colour numbers to Qt colours.
 * ChooseFontProfile makes the round trip through both font conversions.
 */
#include "widgets/fonts.h"

#include <QFontDialog>

namespace orbik {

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
  // A font sized in pixels reports a point size of -1; the size of `base` then stays.
  if (font.pointSize() > 0) f.size = font.pointSize();
  f.style = (font.bold() ? kBold : 0) | (font.italic() ? kItalic : 0) | (font.underline() ? kUnderline : 0) |
            (font.strikeOut() ? kStrikeOut : 0);
  return f;
}

std::optional<FontProfile> ChooseFontProfile(QWidget* parent, const FontProfile& current) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, ToQFont(current), parent);
  if (!ok) return std::nullopt;
  return FromQFont(font, current);
}

QColor ToQColor(Colour c, const QPalette& palette) {
  // Red sits in the lowest byte and blue in the third: 0x0000FF is pure red, 0xFF0000 pure blue.
  if (!IsSystemColour(c)) return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  // For a system colour the low byte is the index of the role.
  switch (c & 0xFF) {
    case 5: return palette.color(QPalette::Base);      // window background
    case 15: return palette.color(QPalette::Button);   // button face
    default: return palette.color(QPalette::WindowText);
  }
}

}  // namespace orbik
