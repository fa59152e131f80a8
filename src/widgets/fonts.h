#pragma once
// Font profiles and colour numbers of the settings files, as the windows use them.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <functional>
#include <optional>

#include "base/settings.h"

namespace orbik {

QFont ToQFont(const FontProfile& profile);
// A font chooser picks family, size and style; colour and character set stay those of `base`.
FontProfile FromQFont(const QFont& font, const FontProfile& base);
// An RGB colour number as it is; a system colour as the palette's colour of that role.
QColor ToQColor(Colour colour, const QPalette& palette);

// The font chooser over a profile; nothing when it is cancelled. Windows keep
// it replaceable so that their tests choose without a modal chooser.
using FontChooser = std::function<std::optional<FontProfile>(QWidget* parent, const FontProfile& current)>;
std::optional<FontProfile> ChooseFontProfile(QWidget* parent, const FontProfile& current);

}  // namespace orbik
