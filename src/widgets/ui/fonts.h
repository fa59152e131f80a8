#pragma once
// Font profiles and colour numbers of the settings files, as the windows use them.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <functional>
#include <optional>

#include "base/settings.h"

namespace orbik {

// The fonts the settings name are not installed on Linux: each is drawn with
// a free font of the same measures, so layouts made for them keep their sizes.
void SubstituteNamedFonts();

QFont ToQFont(const FontProfile& profile);
// A font chooser picks family, size and style; colour and character set stay those of `base`.
FontProfile FromQFont(const QFont& font, const FontProfile& base);
// An RGB colour number as it is; a system colour as the palette's colour of that role.
QColor ToQColor(Colour colour, const QPalette& palette);

// The font chooser over a profile, opened on the font the profile is drawn
// with; nothing when it is cancelled. OK on that same font gives the profile
// back as it was. Windows keep it replaceable so that their tests choose
// without a modal chooser.
using FontChooser = std::function<std::optional<FontProfile>(QWidget* parent, const FontProfile& current)>;
std::optional<FontProfile> ChooseFontProfile(QWidget* parent, const FontProfile& current);

}  // namespace orbik
